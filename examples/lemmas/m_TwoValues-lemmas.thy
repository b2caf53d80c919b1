lemma two_values: "[| (TwoValues_g :: bool => int) a ~= TwoValues_g b; TwoValues_g c ~= TwoValues_g a |] ==> TwoValues_g c = TwoValues_g b"
