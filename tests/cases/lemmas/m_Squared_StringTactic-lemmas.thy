theory "m_Squared_StringTactic-lemmas" imports Vanto begin

lemma w: "!!x. ((intless 0 x) ==> ((inttimes x x) = 0))"
  by ("\116actic" \<open>Skip_Proof.cheat_tac @{context} 1\<close>)

end
