lemma helper: "!!a. ((intless a 0) ==> (a ~= (0::int)))"
sorry

lemma step: "!!a b. ([|(0 <= (a::int)); (intless a b)|] ==> (intless a (intplus b 1)))"
by (simp add: helper)
