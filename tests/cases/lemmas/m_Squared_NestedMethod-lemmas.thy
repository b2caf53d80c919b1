theory "m_Squared_NestedMethod-lemmas" imports Vanto begin

lemma p: "!!x. ((intless 0 x) ==> (intless 0 (inttimes x x)))"
  by (use mult_pos_pos in \<open>simp\<close>)

end
