theory "m_Parity_ImportsMain-lemmas" imports Main begin
lemma "!!x. (x::int) mod 2 = 0 | x mod 2 = 1" by arith
end
