lemma a: "True" using TrueI.
lemma b: "True" using HOL.TrueI..
lemma p: "!!x. ((intless 0 x) ==>
    (intless 0 (inttimes x x)))"
  by (simp add: mult_pos_pos)
