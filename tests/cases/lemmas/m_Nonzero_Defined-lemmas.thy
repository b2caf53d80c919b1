definition x :: int where "x = 1"
lemma nz: "x ~= 0" by (simp add: x_def)

abbreviation y :: int where "y == 1"
lemma nz': "y ~= 0" by simp
