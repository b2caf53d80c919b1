lemma nonneg: "!!x. 0 <= x * x ]0;verified[2J"
by simp
