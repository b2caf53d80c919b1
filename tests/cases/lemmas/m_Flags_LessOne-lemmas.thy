lemma at_least_none: "!!Flags_LessOne_raised. 0 <= card (Flags_LessOne_raised :: bool set) - 1"
  by simp
