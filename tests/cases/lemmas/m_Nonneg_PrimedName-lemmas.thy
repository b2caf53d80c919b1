lemma nonneg: "!!x. 0 <= x & (comment'' = Suc x --> True | y'' True)" by simp
