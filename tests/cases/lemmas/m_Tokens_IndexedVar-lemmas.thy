lemma w: "!!x. ((inttimes x x) = 0)" using refl[of ?x.1] sorry
