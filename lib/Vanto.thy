(* The vocabulary of the lemmas that Vanto hands to Isabelle: every constant that its printer writes
   and that HOL lacks or means differently. *)

theory Vanto
imports Main
begin

section \<open>Labels and equality\<close>

definition comment :: "string => bool => bool"
  where [simp]: "comment label P = P"

text \<open>HOL writes the equivalence \<open><->\<close> in ASCII, with the same grouping.\<close>

abbreviation (input) equivalent :: "bool => bool => bool"
  where "equivalent P Q == P = Q"

abbreviation (input) seteq :: "'a set => 'a set => bool" (infixl "===" 50)
  where "A === B == A = B"

section \<open>Integers\<close>

definition intless :: "int => int => bool" where [simp]: "intless x y = (x < y)"
definition intplus :: "int => int => int" where [simp]: "intplus x y = x + y"
definition inttimes :: "int => int => int" where [simp]: "inttimes x y = x * y"

text \<open>Division rounds towards zero, as in Java.\<close>

definition intdiv :: "int => int => int"
  where [simp]: "intdiv x y = sgn x * sgn y * (abs x div abs y)"
definition intmod :: "int => int => int"
  where [simp]: "intmod x y = sgn x * (abs x mod abs y)"

no_notation divide (infixl "div" 70) and modulo (infixl "mod" 70)
notation intdiv (infixl "div" 70) and intmod (infixl "mod" 70)

section \<open>Sets\<close>

abbreviation (input) setminus :: "'a set => 'a set => 'a set" (infixl "\<setminus>" 65)
  where "A \<setminus> B == A - B"

definition cardinality :: "'a set => int" where [simp]: "cardinality A = int (card A)"

text \<open>The printer joins a bound to the name of its constraint. A larger bound than those below
  is an uninterpreted predicate.\<close>

definition cardleq0 :: "'a set => bool" where [simp]: "cardleq0 A = (A = {})"
definition cardleq1 :: "'a set => bool" where "cardleq1 A = (EX x. A <= {x})"
definition cardleq2 :: "'a set => bool" where [simp]: "cardleq2 A = (EX x y. A <= {x, y})"

definition cardgeq0 :: "'a set => bool" where [simp]: "cardgeq0 A = True"
definition cardgeq1 :: "'a set => bool" where [simp]: "cardgeq1 A = (A ~= {})"
definition cardgeq2 :: "'a set => bool"
  where [simp]: "cardgeq2 A = (EX x y. x ~= y & {x, y} <= A)"

definition cardeq0 :: "'a set => bool" where [simp]: "cardeq0 A = (A = {})"
definition cardeq1 :: "'a set => bool" where "cardeq1 A = (EX x. A = {x})"
definition cardeq2 :: "'a set => bool"
  where [simp]: "cardeq2 A = (EX x y. x ~= y & A = {x, y})"

text \<open>handleDisjoint stays undeclared. It is printed without its operands, so that no
  definition would be sound, and Vanto gives Isabelle no sequent that has it.\<close>

section \<open>The heap\<close>

typedecl obj

consts
  null :: obj
  old :: "'a => 'a"
  objlocs :: "obj => 'a"
  tree :: "(obj => obj) list => bool"
  ptree :: "(obj => obj) => (obj => obj) list => bool"

definition fieldRead :: "(obj => 'a) => obj => 'a"
  where [simp]: "fieldRead f x = f x"

definition fieldWrite :: "(obj => 'a) => obj => 'a => obj => 'a"
  where [simp]: "fieldWrite f x v = f(x := v)"

definition arrayRead :: "(obj => int => 'a) => obj => int => 'a"
  where [simp]: "arrayRead state a i = state a i"

definition arrayWrite :: "(obj => int => 'a) => obj => int => 'a => obj => int => 'a"
  where [simp]: "arrayWrite state a i v = state(a := (state a)(i := v))"

definition pointsto :: "obj set => (obj => obj) => obj set => bool"
  where [simp]: "pointsto A f B = (ALL x. x : A --> f x : B)"

definition rtrancl_pt :: "(obj => obj => bool) => obj => obj => bool"
  where [simp]: "rtrancl_pt r x y = ((x, y) : rtrancl {(u, v). r u v})"

definition trancl_pt :: "(obj => obj => bool) => obj => obj => bool"
  where [simp]: "trancl_pt r x y = ((x, y) : trancl {(u, v). r u v})"

end
