lemma some_pairs: "!!a b c. c < b ==> (a, b) : {(x, x). c < x}" by simp
