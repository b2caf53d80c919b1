theory PendingVC = Vanto:

lemma nonneg: "!!x. ((0 <= (inttimes x x)) & x)"
by simp

end
