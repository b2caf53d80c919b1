lemma distributive: "!!Distributive_a Distributive_b Distributive_c. ((Distributive_a Un (Distributive_b Int Distributive_c)) = ((Distributive_a Un Distributive_b) Int (Distributive_a Un Distributive_c)))"
  by blast
