// run: -method Tokens_CommandInProof.m -usedp proven_lemmas
// expect: failed
// why: every command of the theory is known, so none stands unseen among the arguments of a step of a proof
// prints: Note: file m_Tokens_CommandInProof-lemmas.thy, line 4: the proof of the lemma of line 1 has no qed after its proof block before the command "declaration", so the lemmas from here on are not read. End the block with qed.
// never-prints: Lemma file proved 1 out of
// beside: m_Tokens_CommandInProof-lemmas.thy

class Tokens_CommandInProof {
    static void m(int x)
    /*: requires "0 < x" ensures "x * x = 0" */ { }
}
