theory "m_Parity-lemmas" imports Vanto begin

lemma "!!x. (((x mod 2) = 0) | ((x mod 2) = 1) | ((x mod 2) = -1))"
  by (auto simp add: sgn_if)

end
