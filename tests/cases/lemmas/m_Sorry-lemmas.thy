theory "m_Sorry-lemmas" imports Vanto begin

lemma step: "!!a b. ([|(0 <= (a::int)); (intless a b)|] ==> (intless a (intplus b 1)))"
by simp

lemma wrong: "!!a b. ([|(0 <= (a::int)); (intless a b)|] ==> (intless (inttimes b b) (inttimes a a)))"
sorry

lemma unused: "!!a. ((intless a 0) ==> (a ~= (0::int)))"
sorry

end
