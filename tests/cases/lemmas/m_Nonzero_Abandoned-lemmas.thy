lemma "!!x. x ~= (0::int)" oops
lemma "!!x. x ~= (0::int)"
proof -
  show ?thesis
  oops
