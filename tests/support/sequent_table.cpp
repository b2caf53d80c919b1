/*
 * Runs a prover over two tables of sequents written as text and fails the test where its verdict
 * is wrong. Each text goes through `dispatched_sequent`, which parses it and works out the types,
 * and then to `attempt`, which calls the prover, captures what is printed and turns an `Error`
 * into an attempt without proof. The table of false sequents is tried in full, since a prover must
 * not claim even what it cannot express. The table of true sequents is filtered by the theories
 * that each row needs, so a back end answers only for what its test declares.
 */
#include "support/sequent_table.h"

#include <gtest/gtest.h>

#include "form/type_reconstruct.h"
#include "support/formulas.h"
#include "support/output.h"
#include "util/errors.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::test {
namespace {

// clang-format off
constexpr const char* false_sequents[] = {
    "False",
    "(a :: obj) ~= b ==> b ~= c",

    // Names that a printer may merge with each other, or with a word of the prover.
    "(n :: obj) = N",
    "(n :: int) = N",
    "(a :: obj) = A.b | (A.b :: obj) = aB | (A.b :: obj) = A_b",
    "(Null :: obj) = null",
    "x : (s :: objset) ==> x : S",
    "(x :: obj)..Node.next = (y :: obj) ==> x..nodeNext = y | x..Node_next = y",
    "(TRUE :: bool) | (tRUE :: bool)",
    "ALL (n :: obj) (N :: obj). n = N",
    "lteq (a :: int) (b :: int) ==> a <= b",
    "plus (a :: int) (b :: int) = a + b",
    "comment ''a\nfof(x,axiom,$false).\n%'' (p (a :: obj)) ==> q",
    "comment ''a\nformula(false).\n%'' (p (a :: obj)) ==> q",
    "(xor :: bool) | (distinct :: bool) | (ite :: bool) | (iff :: bool) | (not :: bool)",
    "ALL (x :: 'Bool) y z. x = y | y = z | x = z",

    // Division and remainder truncate towards zero.
    "2 * (x div 2) = x",
    "0 <= x mod 2",
    "x = -7 ==> x div 2 = -4",
    "x div 0 = 0",

    // Quantifiers.
    "(ALL (x :: obj). EX (y :: obj). r x y) ==> (EX y. ALL x. r x y)",
    "[| (EX (x :: obj). p x); (EX (x :: obj). q x) |] ==> (EX x. p x & q x)",
    "(ALL (y :: obj). y = y) ==> (ALL (x :: obj). x = y)",
    "(EX (x :: obj). p x) = b ==> (ALL x. p x) = b",
    "((% (x :: obj) (y :: obj). x = y) y) z",
    "f = (% (x :: int) (y :: int). x - y) ==> f 3 1 = -2",
    "[| (ALL (x :: obj). EX (b :: bool). b = (x : S)); a : S |] ==> c : S",
    "[| (ALL (x :: obj). EX (h :: obj => obj). h null = x); p (a :: obj) |] ==> p c",
    "(ALL (b :: bool). (b | p b) & (~ b | q b)) ==> p x | q y",
    "[| (a :: obj) : S; c ~: S; (ALL x. x..g = (if q then x : S else x : S)) |] ==> False",
    "[| (ALL x. x : A <-> x..f : {b. b}); a : A |] ==> c : A",
    "{x. EX (h :: obj => obj). h null = x & p x} = (UNIV :: objset) ==> (a :: obj) = c",
    "(x :: obj) : Object",

    // The size of one type says nothing of another.
    "(UNIV :: bool set) = {p, q} ==> (x :: obj) = y | y = z | x = z",
    "(ALL (t :: bool * obj). t = (p, a) | t = (q, a)) ==> (i :: int) = j | j = k | i = k",
    "(ALL (x :: unit) y. x = y) ==> (a :: obj) = b",

    // A name for a term must not leave the quantifier that the term depends on.
    "(ALL (x :: obj). g x = (if p x then a else (b :: obj))) ==> g c = g d",
    "EX (x :: int). x = (if 0 < x then (if 1 < x then 0 else 2) else 1 + (if 1 < x then 0 else 2))",
    "(x :: obj)..f = (if p x then a else (b :: obj)) ==> (ALL x. (if p x then a else b) ~= c) | x..f = c",
    "[| card (x..(s :: obj => objset)) = 1; (EX x. card (x..s) = 2) |] ==> False",
    "[| rtrancl_pt (% u v. u..n = v & u ~= x) a b;"
    "   (EX x. ~ rtrancl_pt (% u v. u..n = v & u ~= x) a b) |] ==> False",
    "h (ALL (x :: obj). 0 < x..n) ==> h (ALL (x :: obj). 1 < x..m)",

    // Fields and arrays.
    "(fieldWrite f x (v :: obj)) y = v",
    "(fieldWrite (fieldWrite f x (v :: obj)) y w) x = v",
    "EX (x :: obj). (fieldWrite (fieldWrite (fieldWrite f x a) b c) d x) x = (e :: obj)",
    "g = fieldWrite f x (v :: obj) ==> g = f",
    "(fieldWrite ((fieldWrite (f :: obj => obj => obj) x g) y) z v) w = v",
    "arrayRead (arrayWrite s a i (v :: obj)) b i = v",
    "arrayRead (arrayWrite s a i (v :: obj)) a j = v",

    // Sets.
    "(x :: obj) : A Un B ==> x : A",
    "(A :: objset) <= B ==> B <= A",
    "(A :: objset) <= B ==> A \\<subset> B",
    "~ ((A :: objset) <= B) ==> B <= A",
    "(a :: obj) : {y. 0 < y..n} ==> c : {y. 0 < y..n}",
    "{x. ALL y. (x..n :: int) <= y..n} <= (B :: objset)",
    "(x :: obj) : (if (ALL y. 0 < y..n) then A else B) ==> x : B",

    // Tuples.
    "(EX (p :: obj * obj). p ~= q) ==> r | (ALL (p :: obj * obj). p ~= q)",
    "((a :: obj), (b :: obj)) = (c, d) ==> a = b",
    "((a :: obj), (b :: obj)) : R ==> (b, a) : R",
    "g (x :: obj) = ((a :: obj), (b :: obj)) ==> a = b",
    "[| (ALL x. EX y. (f x :: obj * obj) = g y); a..f = p | r; b..f = q | r; s p |] ==> s q | r",
    "((a :: obj), (b :: obj)) : R ==> (EX (p :: obj * obj). p : R & p = (a, p_1))",

    // Cardinalities, reachability and trees.
    "card ((A :: objset) Un B) = card A + card B",
    "card (A :: objset) = card (B :: objset) ==> A = B",
    "card {(a :: obj), b} = 2",
    "card {(A :: objset)} = card A",
    "(A :: objset) <= B ==> A : {B}",
    "card (UNIV :: bool set) = card (UNIV :: objset)",
    "S = ({} :: bool set) ==> card (A :: objset) <= card (UNIV Un S)",
    "card (UNIV :: bool set) = 2 ==> card (UNIV :: int set) = 2",
    "rtrancl_pt (% u v. u..next = v) a b ==> rtrancl_pt (% u v. u..next = v) b a",
    "[| tree [next]; rtrancl_pt (% u v. u..next = v) a b |] ==> a = b | a..next = b",
    "[| tree [left, right]; a ~= null; b ~= null; a ~= b; a..left = null; a..right = null;"
    "   b..left = null; b..right = null; (ALL x. x..left ~= b & x..right ~= b) |]"
    " ==> tree [fieldWrite left a b, fieldWrite right a b]",
    "pointsto A next B ==> pointsto B next A",
    "rtrancl_pt (% u v. v..next = u) a (a..next)",
    "rtrancl_pt (% u v. u..left = v | u..right = v) a b ==> rtrancl_pt (% u v. u..left = v) a b",
    "a..next = c ==> rtrancl_pt (% u v. u..next = v & v ~= c) a c",
    "rtrancl_pt (% u v. u..(fieldWrite (fieldWrite next o a) o b) = v) o a",
    "[| ptree up [left, right]; x..right = y |] ==> rtrancl_pt (% u v. u..left = v) x y",
    "[| ptree prev [next]; x..prev ~= null; rtrancl_pt (% u v. u..next = v) x null |] ==> False",
    "ptree up [left, right] ==> rtrancl_pt (% u v. v..up = u) x (x..up)",
    "(ALL (x :: obj). lst (g x) = cons (x, null)) ==> a = (b :: obj)",
    "lst (a :: obj) = cons ((c :: obj), rev (b :: obj)) ==> tail a = b",
};

// A row of the table of true sequents. `needs` is a union of `Theory` bits, and it must name all
// that a proof needs: with a bit left out, the row also goes to provers that never promised that
// theory, and their tests fail.
struct TrueSequent {
  unsigned needs;
  const char* text;
};

constexpr TrueSequent true_sequents[] = {
    {Equality, "[| (a :: obj) = b; b ~= c |] ==> c ~= a"},
    {Equality, "[| (a :: obj)..next = b..next; a..next ~= null |] ==> b..next ~= null"},
    {Equality, "[| p | q; p --> r; q --> r |] ==> r"},
    {Sets, "[| (node :: obj) : Node; Node <= Object.alloc |] ==> node : Object.alloc"},
    {Sets, "[| (status :: obj) : Set; Set <= select Int abs; ite ~: select |] ==> status ~= ite"},

    {Quantifiers, "(ALL (x :: obj). x..next ~= (a :: obj)) ==> b..next ~= a"},
    {Quantifiers | Predicates, "(EX (y :: obj). ALL (x :: obj). r x y) ==> (ALL x. EX y. r x y)"},
    {Quantifiers | Predicates, "(ALL (x :: obj). p x <-> (EX (y :: obj). r x y)) ==> (r a b --> p a)"},
    {Predicates, "((% (x :: obj) (y :: obj). r x y) y) z ==> r y z | q"},

    {Updates, "x ~= y ==> (fieldWrite f x (v :: obj)) y = f y"},
    {Updates, "x ~= y ==> (fieldWrite (fieldWrite f x (v :: obj)) y w) x = v"},
    {Updates, "[| x ~= y; x ~= z |] ==> (fieldWrite (fieldWrite (fieldWrite f x (v :: obj)) y w) z u) x = v"},
    {Updates, "f x = (v :: obj) ==> fieldWrite f x v = f"},
    {Updates | Sets, "x ~= y ==> (fieldWrite (s :: obj => objset) x (s x Un {e})) y <= s y"},
    {Conditionals, "(a :: obj) ~= b ==> (if p then a else c) ~= b | ~ p"},
    {Conditionals | Arithmetic, "0 <= (if x < 0 then 0 - x else x)"},
    {Conditionals | Arithmetic | Quantifiers, "(ALL (x :: obj). x..n = (if x = a then 1 else 2)) ==> 0 < b..n"},

    {Arithmetic, "[| a < b; b < a + 2 |] ==> b = a + 1"},
    {Arithmetic, "-3 < x ==> 0 < 2 * x + 5"},
    {Arithmetic, "[| (a..n :: int) <= b..n; b..n <= c..n |] ==> a..n <= c..n"},
    {Arithmetic | Quantifiers, "t = p + p ==> (EX k. t = 2 * k)"},
    {Arithmetic | Division, "x = -7 ==> x div 2 = -3 & x mod 2 = -1"},
    {Arithmetic | Division, "x = 7 ==> x div (-2) = -3 & x mod (-2) = 1"},
    {Arithmetic | Division, "2 * (x div 2) + x mod 2 = x"},

    {Arrays | Arithmetic, "i < j ==> arrayRead (arrayWrite s a i (v :: obj)) a j = arrayRead s a j"},
    {Arrays, "[| a = b; i = j |] ==> arrayRead (arrayWrite s a i (v :: obj)) b j = v"},
    {Arrays | Updates, "arrayWrite s a i (arrayRead s a i :: obj) = s"},

    {Sets, "[| (A :: objset) <= B Un C; x : A; x ~: B |] ==> x : C"},
    {Sets, "(x :: obj) ~: A ==> (A Un {x}) - {x} = A"},
    {Sets, "[| (A :: objset) Int B = {}; x : A |] ==> x ~: B"},
    {Sets, "(A :: objset) \\<subset> B ==> B ~= {}"},
    {Sets, "{x. x : (A :: objset) & x ~= a} <= A"},
    {Sets | Arithmetic, "{y. 1 < y..n} <= {y. 0 < y..n}"},
    {Sets | Conditionals, "(x :: obj) : (if p then A else B) ==> x : A Un B"},

    {Tuples, "((a :: obj), (b :: obj)) = (c, d) ==> b = d"},
    {Tuples | Sets, "[| ((a :: obj), (b :: obj)) : R Un {(c, d)}; a ~= c |] ==> (a, b) : R"},
    {Tuples | Sets | Quantifiers, "(ALL (p :: obj * obj). p : R --> p : S) ==> R <= S"},

    {Sets | Cardinalities | Arithmetic, "(x :: obj) ~: A ==> card (A Un {x}) = card A + 1"},
    {Sets | Cardinalities | Arithmetic, "(A :: objset) <= B ==> card A <= card B"},
    {Cardinalities | Arithmetic, "[| (i :: int) <= j; j <= k |] ==> i <= k"},
    {Sets | Cardinalities | Arithmetic, "card ((A :: objset) Un B) + card (A Int B) = card A + card B"},
    {Sets | Cardinalities | Arithmetic, "[| (A :: objset) <= B; card B <= card A |] ==> A = B"},
    {Sets | Cardinalities, "[| card A = 1; (a :: obj) : A |] ==> A = {a}"},
    {Sets | Cardinalities | Arithmetic | Updates,
     "e ~: s x ==> card ((fieldWrite (s :: obj => objset) x (s x Un {e})) x) = card (s x) + 1"},
    {Reachability, "a..next = b ==> rtrancl_pt (% u v. u..next = v) a b"},
    {Reachability, "[| rtrancl_pt (% u v. u..next = v) a b; rtrancl_pt (% u v. u..next = v) b c |]"
                   " ==> rtrancl_pt (% u v. u..next = v) a c"},
    {Reachability | Trees, "[| tree [next]; a..next = a |] ==> a = null"},
    {Trees, "[| tree [left, right]; x..left = x..right |] ==> x..left = null"},
};
// clang-format on

struct Attempt {
  // Starts as false, so a prover that throws before it gives a verdict counts as one that proved
  // nothing.
  bool proved = false;
  std::string output;
};

// One run of the prover on one text. The text is parsed and typed before the capture and outside
// the `try`, so an error in the table itself is not mistaken for a prover that gives up; it leaves
// this function as an exception.
Attempt attempt(const Prover& prover, const char* text) {
  const DispatchedSequent dispatched = dispatched_sequent(text);
  Attempt result;
  result.output = output_of([&] {
    try {
      // Only `Valid` is a proof. Any other verdict is the same as no proof, so a prover may give
      // up on a false sequent without failing the test.
      result.proved = prover(dispatched.env, dispatched.sequent) == Verdict::Valid;
    } catch (const Error& error) {
      // An `Error` ends here and leaves `proved` false; an exception of another type passes on to
      // the caller. The message is issued inside the callback, while the capture is still active,
      // so that a failed test can show why there was no proof.
      Util::voice().amsg(error.printed_form());
    }
  });
  return result;
}

}  // namespace

// Types are found for the whole sequent at once. The assumptions and the goal become the arguments
// of one `And`, so an annotation in one of them settles the type of that variable in the others.
// For `[| (a :: obj) = b; b ~= c |] ==> c ~= a` there are three arguments; the first two come back
// as assumptions and the last as the goal, although only the first `a` is annotated.
DispatchedSequent dispatched_sequent(std::string_view text) {
  const Sequent plain = sequent(text);
  // The goal must be appended last, because the split below finds it by position alone.
  const Form all = Form::app(And, Util::concat(plain.assumptions, Forms{plain.goal}));
  // The environment starts empty, so all types come from the annotations and from how the names
  // are used. The one that results is handed on with the sequent.
  const auto typed = TypeReconstruct::reconstruct_types({}, all);
  // A reference into `typed`, which lives until the result has been built.
  const Forms& parts = typed.form.args();
  // `parts` holds at least the goal, so `end() - 1` is valid. For a sequent without assumptions,
  // such as `0 <= x mod 2`, the first range is empty and the single part is the goal.
  return {typed.env, {{parts.begin(), parts.end() - 1}, parts.back()}};
}

// Takes no set of theories, unlike its counterpart below: soundness does not depend on what a
// prover supports. `EXPECT_FALSE` lets the loop go on, so one run names every false sequent that
// was proved.
void expect_no_false_sequent_proved(const Prover& prover) {
  for (const char* text : false_sequents)
    EXPECT_FALSE(attempt(prover, text).proved) << "proved the false sequent " << text;
}

// Picks rows by two tests on bits. With `theories` = Sets | Arithmetic = 128 + 16 = 144, a row
// that needs Sets | Conditionals = 136 has bit 8 left over and is skipped, while a row that needs
// Sets alone is tried. A row that needs `Equality`, which is 0, passes the first test for every
// prover.
void expect_true_sequents_proved(const Prover& prover, unsigned theories, unsigned speciality) {
  for (const auto& [needs, text] : true_sequents) {
    // The second test skips a row that lacks some bit of `speciality`. With `Trees` there, the row
    // for `Equality` is skipped even though the prover supports all that it needs. The default, 0,
    // has no bits to lack, so it skips nothing.
    if ((needs & ~theories) != 0 || (speciality & ~needs) != 0) continue;
    const Attempt result = attempt(prover, text);
    // The captured output goes into the failure message, since the verdict alone does not tell a
    // time-out from an error or a sequent that was translated badly.
    EXPECT_TRUE(result.proved) << "did not prove " << text << "\n" << result.output;
  }
}

}  // namespace vanto::test
