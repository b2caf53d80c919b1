lemma distributive: "!!Distributive_AsGrouped_a Distributive_AsGrouped_b Distributive_AsGrouped_c. Distributive_AsGrouped_a Un Distributive_AsGrouped_b Int Distributive_AsGrouped_c = (Distributive_AsGrouped_a Un Distributive_AsGrouped_b) Int (Distributive_AsGrouped_a Un Distributive_AsGrouped_c)"
  by blast
