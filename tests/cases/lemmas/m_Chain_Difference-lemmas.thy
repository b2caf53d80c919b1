lemma difference: "!!a b c. (((a-b) - c) = (a - (intplus b c)))"
  by simp
