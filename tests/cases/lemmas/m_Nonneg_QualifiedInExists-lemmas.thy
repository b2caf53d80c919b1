lemma nonneg: "!!x. 0 <= x & (EX n. n = Nat.Suc x)" by simp
