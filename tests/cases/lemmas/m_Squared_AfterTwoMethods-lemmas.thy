lemma one: "True" by simp arith

lemma p: "!!x. ((intless 0 x) ==>
    (intless 0 (inttimes x x)))"
  by simp
