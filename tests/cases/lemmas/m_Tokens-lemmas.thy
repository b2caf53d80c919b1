lemma a: "True"
proof -
  fix y :: 'qed
  from TrueI show ?thesis.
qed
lemma b: "True" using refl[of ?x.1] refl[of ?'b.1] by simp
lemma c: "True" proof - from TrueI show ?thesis.qed
lemma p: "!!x. ((intless 0 x) ==>
    (intless 0 (inttimes x x)))"
  by (simp add: mult_pos_pos)
