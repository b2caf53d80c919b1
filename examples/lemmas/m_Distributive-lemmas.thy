lemma distributive: "Distributive_a Un Distributive_b Int Distributive_c = (Distributive_a Un Distributive_b) Int (Distributive_a Un Distributive_c)"
