lemma w: "!!x. ((inttimes x x) = 0)"
  by simp sorry
