lemma nonneg: "!!x. EX _x. 0 <= (x::int)" by auto
