theory "m_Squared_AfterDefinition-lemmas" imports Vanto begin

definition inttimes :: "int => int => int" where "inttimes x y = 0"

lemma w: "!!x. ((inttimes x x) = 0)"
  by (simp add: inttimes_def)

end
