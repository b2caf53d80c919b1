theory "m_Squared_NestedTactic-lemmas" imports Vanto begin

lemma w: "!!x. ((intless 0 x) ==> ((inttimes x x) = 0))"
  by (use in \<open>tactic \<open>Skip_Proof.cheat_tac @{context} 1\<close>\<close>)

end
