lemma step: "!!a b. ([|(0 <= (a::int)); (intless a b)|] ==> (intless a (intplus b 1)))"
by simp

(* Needed by no sequent, and proved by no one. *)
lemma helper: "!!a. ((intless a 0) ==> (a ~= (0::int)))"
sorry
