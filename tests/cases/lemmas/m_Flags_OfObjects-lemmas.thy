lemma at_most_two: "!!Flags_OfObjects_raised. ((cardinality (Flags_OfObjects_raised :: bool set)) <= 2)"
  by (simp, metis UNIV_bool card_UNIV_bool card_mono finite subset_UNIV)
