lemma w: "!!x. ((inttimes x x) = 0)" proof - fix y :: 'qed show ?thesis sorry qed
