lemma nonneg: "!!x. 0 <= x & Suc x ~= 0" by simp
