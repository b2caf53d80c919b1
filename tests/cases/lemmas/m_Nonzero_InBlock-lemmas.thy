locale pos = fixes x :: int assumes pos: "0 < x"
begin
lemma nz: "x ~= 0" using pos by simp
lemma nz': "!!x. x ~= 0" using pos by simp
end

context fixes x :: int assumes pos: "0 < x"
begin
lemma nz: "x ~= 0" using pos by simp
lemma nz': "!!x. x ~= 0" using pos by simp
end
