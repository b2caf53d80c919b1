lemma nonneg: "!!x. 0 <= x & (* (* *) comment '' *) comment '' True (* '' (Suc x ~= 0) (* *)" by simp
