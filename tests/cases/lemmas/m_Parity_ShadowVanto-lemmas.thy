theory "m_Parity_ShadowVanto-lemmas" imports "shadow/Vanto" begin

lemma "!!x. (x::int) mod 2 = 0 | x mod 2 = 1" by presburger

end
