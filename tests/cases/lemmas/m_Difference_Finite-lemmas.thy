lemma diff_subset: "!!x y. x - y <= x & (finite x | ~ finite x)" by auto
