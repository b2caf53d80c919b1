lemma step: "!!a b. ([|(0 <= (a::int)); (intless a b)|] ==> (intless a (intplus b 1)))"
by simp
