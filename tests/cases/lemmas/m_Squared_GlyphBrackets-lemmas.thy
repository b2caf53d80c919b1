theory "m_Squared_GlyphBrackets-lemmas" imports Vanto begin

text \<open>This text ends here›

lemma w2: "False" sorry

text ‹and this one begins here.\<close>

lemma w: "!!x. ((intless 0 x) ==> ((inttimes x x) = 0))" by (simp add: w2)

end
