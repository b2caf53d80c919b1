lemma at_most_two: "card (Flags_raised :: bool set) <= 2"
