lemma diff_subset: "!!x y. x - y <= x & setminus x y <= x" by auto
