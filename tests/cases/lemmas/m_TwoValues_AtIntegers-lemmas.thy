lemma two_values: "!!TwoValues_AtIntegers_g a b c. ([|(((TwoValues_AtIntegers_g :: (bool => int)) a) ~= (TwoValues_AtIntegers_g b));
((TwoValues_AtIntegers_g c) ~= (TwoValues_AtIntegers_g a))|] ==>
    ((TwoValues_AtIntegers_g c) = (TwoValues_AtIntegers_g b)))"
  by (cases a; cases b; cases c) auto
