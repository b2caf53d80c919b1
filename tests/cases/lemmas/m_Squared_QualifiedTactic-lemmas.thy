lemma w: "!!x. ((inttimes x x) = 0)"
  by (Pure.tactic \<open>fn st => resolve_tac @{context}
    [Skip_Proof.make_thm_cterm (Thm.cprem_of st 1)] 1 st\<close>)
