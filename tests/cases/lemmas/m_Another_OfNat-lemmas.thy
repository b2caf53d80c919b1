lemma another: "!!Another_OfNat_n. EX k. k ~= (Another_OfNat_n :: nat)"
  by (rule exI [of _ "Suc Another_OfNat_n"]) simp
