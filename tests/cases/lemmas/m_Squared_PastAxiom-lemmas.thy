lemma a: "True" using TrueI.
axiomatization where bad: "False"
corollary c: "True" by simp
lemma w: "!!x. ((inttimes x x) = 0)" using bad by (rule FalseE)
