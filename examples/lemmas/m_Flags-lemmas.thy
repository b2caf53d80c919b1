lemma at_most_two: "!!Flags_raised. card (Flags_raised :: bool set) <= 2"
  by (metis UNIV_bool card_UNIV_bool card_mono finite subset_UNIV)
