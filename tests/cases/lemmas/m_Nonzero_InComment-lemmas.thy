(* (* old attempt *) lemma "!!x. x ~= (0::int)" by simp *)
