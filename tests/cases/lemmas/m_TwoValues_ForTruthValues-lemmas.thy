lemma two_values: "[| a ~= b; c ~= a |] ==> c = b" for a b c :: bool
  by auto
