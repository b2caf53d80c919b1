theory "m_Parity_VantoBeside-lemmas" imports Vanto begin

lemma "!!x. (x::int) mod 2 = 0 | x mod 2 = 1" by presburger

end
