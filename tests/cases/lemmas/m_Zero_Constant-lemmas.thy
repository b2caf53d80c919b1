lemma "zero = (0::int)" by simp
