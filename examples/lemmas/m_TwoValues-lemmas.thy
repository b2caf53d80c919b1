lemma two_values: "!!TwoValues_g a b c. ([|(((TwoValues_g :: (bool => int)) a) ~= (TwoValues_g b));
((TwoValues_g c) ~= (TwoValues_g a))|] ==>
    ((TwoValues_g c) = (TwoValues_g b)))"
  by (cases a; cases b; cases c) auto
