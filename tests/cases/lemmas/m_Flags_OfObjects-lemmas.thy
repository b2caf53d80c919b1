lemma at_most_two: "card (Flags_OfObjects_raised :: bool set) <= 2"
