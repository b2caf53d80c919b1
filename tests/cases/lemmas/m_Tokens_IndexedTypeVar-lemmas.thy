lemma w: "!!x. ((inttimes x x) = 0)" using refl[of ?'b.1] sorry
