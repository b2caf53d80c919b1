theory "m_Sums_HexNumeral-lemmas" imports Vanto begin

lemma h: "!!xa x0a. ((intplus 0xa) = (intplus 0x0a))" by (rule refl)

end
