(* The vocabulary of the lemmas that Vanto hands to Coq, and the hints with which its default
   tactic proves them. Truth values are propositions, sets are ensembles, fields are functions. *)

From Coq Require Export ZArith Lia Ensembles Finite_sets.
From Coq Require Import Classical ClassicalDescription FunctionalExtensionality Relation_Operators.
From Coq Require Strings.String.
Export String.StringSyntax.

(* lia would leave its cache in the user's working directory. *)
Global Unset Lia Cache.

Open Scope Z_scope.

(** Integer division rounds towards zero, as in Java. Nothing is known of a division by zero. *)

Parameters quotient_by_zero remainder_by_zero : Z -> Z.
Definition quotient (x y : Z) := if y =? 0 then quotient_by_zero x else Z.quot x y.
Definition remainder (x y : Z) := if y =? 0 then remainder_by_zero x else Z.rem x y.

Global Set Warnings "-notation-overridden".
Infix "div" := quotient (at level 40, no associativity) : Z_scope.
Infix "mod" := remainder (at level 40, no associativity) : Z_scope.

(** Strings and lists *)

Notation string := String.string.
Delimit Scope string_scope with string.

Notation "[ ]" := nil.
Notation "[ x ; .. ; y ]" := (cons x .. (cons y nil) ..).

(** The heap *)

Parameter obj : Set.
Parameter null : obj.

Definition update {K V : Type} (f : K -> V) (k : K) (v : V) : K -> V :=
  fun k' => if excluded_middle_informative (k' = k) then v else f k'.

Definition fieldWrite {V : Type} (f : obj -> V) (x : obj) (v : V) : obj -> V := update f x v.

Definition ArrayWrite {V : Type} (state : obj -> Z -> V) (a : obj) (i : Z) (v : V) :=
  update state a (update (state a) i v).

Definition rtrancl_pt (r : obj -> obj -> Prop) : obj -> obj -> Prop := clos_refl_trans obj r.

(* Left uninterpreted: a goal about trees follows only from an assumption about them. *)
Parameter tree : list (obj -> obj) -> Prop.

Definition image {A B : Type} (r : Ensemble (A * B)) (s : Ensemble A) : Ensemble B :=
  fun y => exists x, In _ s x /\ In _ r (x, y).

Infix "``" := image (at level 35, right associativity).

(** Membership in a set expression, as a proposition about its operands *)

Section Membership.
  Context {U : Type} (A B : Ensemble U) (x y : U).

  Lemma in_empty : In _ (Empty_set _) x <-> False.
  Proof. split; intros []. Qed.

  Lemma in_singleton : In _ (Singleton _ y) x <-> x = y.
  Proof. split; intros []; constructor. Qed.

  Lemma in_union : In _ (Union _ A B) x <-> In _ A x \/ In _ B x.
  Proof. split; intros []; auto with sets. Qed.

  Lemma in_intersection : In _ (Intersection _ A B) x <-> In _ A x /\ In _ B x.
  Proof. split; intros []; auto with sets. Qed.

  Lemma in_difference : In _ (Setminus _ A B) x <-> In _ A x /\ ~ In _ B x.
  Proof. reflexivity. Qed.

  Lemma equal_members : A = B -> forall z, In _ A z <-> In _ B z.
  Proof. now intros ->. Qed.
End Membership.

#[global] Hint Rewrite @in_empty @in_singleton @in_union @in_intersection @in_difference
  : membership.

(** Automation. Each tactic closes its goal or fails, so that a search over them ends. *)

Ltac by_arithmetic :=
  unfold quotient, remainder in *;
  repeat match goal with
         | |- context [?y =? 0] => destruct (Z.eqb_spec y 0)
         | _ : context [?y =? 0] |- _ => destruct (Z.eqb_spec y 0)
         end;
  Z.quot_rem_to_equations; lia.

Ltac by_cases_on_writes :=
  try (simple apply functional_extensionality; intro);
  unfold fieldWrite, ArrayWrite, update in *;
  repeat match goal with
         | |- context [excluded_middle_informative ?p] => destruct (excluded_middle_informative p)
         | _ : context [excluded_middle_informative ?p] |- _ =>
             destruct (excluded_middle_informative p)
         end;
  subst; solve [intuition (congruence || lia)].

Ltac split_hypotheses := repeat match goal with H : _ /\ _ |- _ => destruct H end.

(* States each inclusion and equation between sets for every element in sight. *)
Ltac instantiate_set_facts :=
  repeat match goal with
         | H : @eq (Ensemble _) _ _ |- _ => generalize (equal_members _ _ H); clear H; intro H
         end;
  unfold Included, Add in *;
  repeat match goal with
         | H : forall z : ?U, _, x : ?U |- _ =>
             let fact := type of (H x) in
             lazymatch goal with _ : fact |- _ => fail | _ => pose proof (H x) end
         end.

Ltac by_elements :=
  try apply Extensionality_Ensembles;
  unfold Same_set, Included; repeat (intro || split); instantiate_set_facts;
  autorewrite with membership in *; solve [intuition (subst; congruence || auto 2 with nocore)].

Ltac by_membership :=
  unfold Strict_Included, not in *; intros; split_hypotheses; subst;
  first [ by_elements
        | match goal with H : @eq (Ensemble _) _ _ -> False |- False => apply H; by_elements end ].

(* Where the premises of a hint name variables that its conclusion does not, as the assumptions of
   a lemma proved by hand do, eauto leaves existential variables in the goals of the premises. The
   tactics above are for goals without them: on `In _ ?S x`, autorewrite would make ?S a union of
   unknown sets, and each of those again, without end. *)
Ltac has_existential_variable :=
  match goal with |- ?g => has_evar g | _ : ?t |- _ => has_evar t end.
Ltac no_existential_variable := tryif has_existential_variable then fail else idtac.

#[global] Hint Extern 1 =>
  no_existential_variable;
  intros; first [by_arithmetic | by_cases_on_writes | by_membership] : core.
#[global] Hint Extern 1 (rtrancl_pt _ ?x ?x) => apply rt_refl : core.

(** What a proof of Vanto's may rest on besides the rules of Coq: the parameters above, classical
    logic, and the extensionality of functions and of sets. Vanto lists the assumptions of each
    lemma that Coq has accepted, and counts it as proved only if they are among these. *)
Definition trusted_axioms : True :=
  let _ := (quotient_by_zero, remainder_by_zero, null, tree) in
  let _ := (@classic, @Coq.Logic.Description.constructive_definite_description) in
  let _ := (@functional_extensionality_dep, @Extensionality_Ensembles) in
  I.
