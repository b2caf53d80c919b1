theory "m_Squared_SubscriptedName-lemmas" imports Vanto begin

lemma w: "!!x. ((inttimes x x) = 0)"
  using conjI[of x\<^sub>by this] oops

lemma v: "!!x. ((inttimes x x) = 0)"
  using conjI[of \<alpha>by this] oops

lemma u: "!!x. ((inttimes x x) = 0)"
  using conjI[of xéby this] oops

end
