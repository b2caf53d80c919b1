lemma t [intro!]: "True" by sat
lemma p [simp]: "!!x. ((intless 0 x) ==>
    (intless 0 (inttimes x x)))"
  including lifting_syntax
  by (simp add: mult_pos_pos)
