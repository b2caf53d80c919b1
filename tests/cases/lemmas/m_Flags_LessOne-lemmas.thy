lemma at_least_none: "0 <= card (Flags_LessOne_raised :: bool set) - 1"
