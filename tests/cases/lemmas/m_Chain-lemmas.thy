lemma cube: "!!b. ((((inttimes (inttimes b b) b) - b) mod 3) = 0)"
  sorry
