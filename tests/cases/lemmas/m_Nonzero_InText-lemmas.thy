text \<open>The lemma "!!x. x ~= 0" holds only for positive x.\<close>
text \<open>Not lemma "!!x. x ~= (0::int)" by simp, for it is false.\<close>
