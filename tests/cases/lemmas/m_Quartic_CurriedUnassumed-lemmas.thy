lemma quartic: "!!b a. ((intless a b) ==>
    ((0 <= (a::int)) ==>
    (intless (inttimes a (inttimes a (inttimes a a))) (inttimes b (inttimes b (inttimes b b))))))"
by (simp add: mult_strict_mono)
