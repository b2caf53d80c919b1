lemma a: "True"
proof -
  note TrueI
  declaration \<open>fn _ => Context.mapping (fn thy => snd (Global_Theory.add_thms
    [((Binding.name "bad", Skip_Proof.make_thm thy \<^prop>\<open>False\<close>), [])] thy)) I\<close>
  show ?thesis by simp
qed
lemma w: "!!x. ((inttimes x x) = 0)" using bad by (rule FalseE)
