theory "m_Nonzero-lemmas"
imports Vanto
begin

(* A first attempt (* with a comment inside *) failed. *)

text \<open>The lemma "x ~= 0" holds for positive x, as \<open>nz\<close> says.\<close>

section \<open>Products\<close>

lemma nz: "!!x. ((intless 0 x) ==>
    ((inttimes x x) ~= (0::int)))"
  by simp

end
