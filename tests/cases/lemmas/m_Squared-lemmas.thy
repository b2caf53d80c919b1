theory "m_Squared-lemmas" imports Vanto begin

lemma p: "!!x. ((intless 0 x) ==>
    (intless 0 (inttimes x x)))"
  by (simp add: sorry_free mult_pos_pos) simp

end
