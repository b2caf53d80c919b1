lemma quartic: "!!a b. ([|(0 <= (a::int)); (intless a b)|] ==> (intless (inttimes a (inttimes a (inttimes a a))) (inttimes b (inttimes b (inttimes b b)))))"
by (simp add: mult_strict_mono)
