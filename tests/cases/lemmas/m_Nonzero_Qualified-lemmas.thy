lemma nz: "!!x. x ~= (0::int)" (is "?P") if "0 < x" using that by simp
lemma nz2: "!!x. x ~= (0::int)" "0 < x" if "0 < x" using that by simp
lemma nz3: "!!x. x ~= (0::int)" \<comment> \<open>for positive x\<close> if "0 < x" using that by simp
lemma nz4: "!!x. x ~= (0::int)" -- "for positive x" if "0 < x" using that by simp
