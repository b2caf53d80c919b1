theory "m_Difference_Renotated-lemmas" imports Vanto begin

no_notation minus (infixl "-" 65)
notation plus (infixl "-" 65)

lemma "!!a b. (a::int) - b = b - a" by (simp add: add.commute)

end
