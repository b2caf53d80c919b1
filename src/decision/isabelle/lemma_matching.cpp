#include "decision/isabelle/lemma_matching.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <ranges>
#include <span>

#include "decision/isabelle/theory_vocabulary.h"
#include "form/builders.h"
#include "form/connectives.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/substitution.h"
#include "form/type_reconstruct.h"
#include "form/type_signatures.h"
#include "form/type_unifier.h"
#include "form/walk.h"
#include "util/debug.h"
#include "util/lists.h"

namespace vanto::Vclemmas {
namespace {

using namespace FormUtil;

void collect_type_vars(Type t, Types& vars) {
  if (!t.has_vars()) return;
  if (!t.is(TypeKind::Var)) {
    t.map_children([&](Type part) { return collect_type_vars(part, vars), part; });
  } else if (!Util::contains(vars, t)) {
    vars.push_back(t);
  }
}

/// Does a type variable of `signature` occur in none of its first `arity` parameters?
bool leaves_open(Type signature, std::size_t arity) {
  if (!signature.has_vars()) return false;
  if (!signature.is(TypeKind::Fun)) return true;
  Types fixed, all;
  for (Type param : signature.args() | std::views::take(arity)) collect_type_vars(param, fixed);
  collect_type_vars(signature, all);
  return std::ranges::any_of(all, [&](Type var) { return !Util::contains(fixed, var); });
}

/// Is `f` a term whose type its parts do not fix? A variable, a constant of many types standing
/// alone, or an operator whose operands leave a type of it open, as those of `{}` or `[]`. The type
/// of any other term follows from those of its parts.
bool needs_own_type(Form f) {
  if (f.is_var()) return true;
  if (f.is_const()) {
    const auto signature = TypeReconstruct::signature_of_const(f.value(), 0);
    return !signature || signature->has_vars();
  }
  if (!f.is_app() || !f.head().is_const()) return false;
  const auto signature = TypeReconstruct::signature_of_const(f.op(), f.args().size());
  return signature && leaves_open(*signature, f.args().size());
}

/// `t` with fresh type variables, for one use of a constant of many types.
Type fresh_instance(Type t) {
  Types vars;
  collect_type_vars(t, vars);
  const Types fresh = Util::map(vars, [](Type) { return TypeReconstruct::fresh_type_var(); });
  const auto renamed = [&](Type part, auto& self) -> Type {
    if (!part.has_vars()) return part;
    if (part.is(TypeKind::Var)) return fresh[std::ranges::find(vars, part) - vars.begin()];
    return part.map_children([&](Type child) { return self(child, self); });
  };
  return renamed(t, renamed);
}

/// The type of a name that a statement leaves free, as far as the theory fixes it.
Type own_type(Form f) {
  if (f.is_var()) {
    for (const TypedIdent& constant : Decider::theory_constants())
      if (constant.name == f.name()) return fresh_instance(constant.type);
  }
  return Type::universe();
}

/// Asks type reconstruction for the type of each term that needs one; a constant of the theory
/// has its own.
Form with_open_types(Form f) {
  return transform(f, [](Form g, auto& recur) -> Form {
    const Form rebuilt =
        g.is_app() && g.head().is_const() ? map_args(g, recur) : map_children(g, recur);
    return needs_own_type(g) ? Form::typed(rebuilt, own_type(g)) : rebuilt;
  });
}

/// `-(1::int)` is the numeral `-1`, which a text without types has in its place.
Form with_negative_numerals(Form f) {
  return transform(f, [](Form g, auto& recur) -> Form {
    std::int64_t n = 0;
    if (match(g, op(UMinus, through_types(int_const(&n))))) return Form::integer(-n);
    return map_children(g, recur);
  });
}

/// Keeps the annotations of the terms that need one.
Form without_implied_types(Form f) {
  return transform(f, [](Form g, auto& recur) -> Form {
    if (g.is_typed() && !needs_own_type(skip_types(g.inner()))) return recur(g.inner());
    return map_children(g, recur);
  });
}

Type rigid(Type t) {
  if (!t.has_vars()) return t;
  if (t.is(TypeKind::Var)) return Type::defined("'" + t.name().str());
  return t.map_children(rigid);
}

Form with_rigid_types(Form f) {
  return transform(f, [](Form g, auto& recur) -> Form {
    if (!g.has_open_type()) return g;
    if (g.is_typed()) return Form::typed(recur(g.inner()), rigid(g.type()));
    if (!g.is_binder()) return map_children(g, recur);
    TypedIdents vars = g.vars();
    for (TypedIdent& v : vars) v.type = rigid(v.type);
    return Form::binder(g.binder_kind(), vars, recur(g.body()));
  });
}

/// What one match makes of the lemma: the types for which its type variables stand, and the
/// variables of the sequent for which its own variables stand. Only the lemma has type variables:
/// those of the sequent are rigid.
class Instance {
 public:
  /// Can the two types be made equal by the choices made so far and new ones?
  bool unify(Type a, Type b) {
    try {
      unifier_.unify(a, b);
    } catch (const TypeReconstruct::TypeClash&) {
      return false;
    } catch (const TypeReconstruct::CyclicType&) {
      return false;
    }
    equations_.emplace_back(a, b);
    return true;
  }

  /// May the lemma's variable stand for the sequent's? Each stands for one throughout, and no two
  /// for the same: the match renames the variables that the lemma binds, and instantiates none.
  bool rename(Ident lemma_variable, Ident sequent_variable) {
    for (const auto& [from, to] : renaming_) {
      if (from == lemma_variable || to == sequent_variable)
        return from == lemma_variable && to == sequent_variable;
    }
    renaming_.emplace_back(lemma_variable, sequent_variable);
    return true;
  }

  /// Could `other` be joined, as far as the renaming goes? A cheap test, which `join` completes.
  bool agrees_with(const Instance& other) const {
    return std::ranges::all_of(other.renaming_, [&](const auto& r) {
      return std::ranges::all_of(renaming_, [&](const auto& mine) {
        return (mine.first == r.first) == (mine.second == r.second);
      });
    });
  }

  /// The pairs of the renaming of `other` that this instance, with which it agrees, lacks.
  std::vector<std::pair<Ident, Ident>> added_by(const Instance& other) const {
    std::vector<std::pair<Ident, Ident>> added;
    for (const auto& pair : other.renaming_)
      if (!Util::contains(renaming_, pair)) added.push_back(pair);
    return added;
  }

  bool join(const Instance& other) {
    return std::ranges::all_of(other.equations_,
                               [&](const auto& e) { return unify(e.first, e.second); }) &&
           std::ranges::all_of(other.renaming_,
                               [&](const auto& r) { return rename(r.first, r.second); });
  }

 private:
  TypeReconstruct::Unifier unifier_;
  std::vector<std::pair<Type, Type>> equations_;  ///< what `unifier_` has been told, to join
  std::vector<std::pair<Ident, Ident>> renaming_;
};

/// A match gives the instance of the lemma that it needs, or nothing.
using Outcome = std::optional<Instance>;

Outcome both(Outcome first, const auto& second) {
  if (!first) return std::nullopt;
  Outcome next = second();
  if (!next || !first->join(*next)) return std::nullopt;
  return first;
}

Outcome either(Outcome first, const auto& second) { return first ? first : second(); }

/// What the rest of a match asks of the instance that its first part chose: the final instance,
/// or nothing, where the first part tries its next choice.
using Rest = std::function<Outcome(const Instance&)>;

/// The end of a match, which takes the instance that it was given.
Outcome accept(const Instance& instance) { return instance; }

/// The instance `so_far` with what `part` needs besides, as the rest of the match takes it.
Outcome joined(const Instance& so_far, const Outcome& part, const Rest& rest) {
  if (!part) return std::nullopt;
  Instance extended = so_far;
  if (!extended.join(*part)) return std::nullopt;
  return rest(extended);
}

/// Each part, each in the instance that those before it chose.
Outcome for_all(std::span<const Form> parts, const auto& test, const Instance& so_far,
                const Rest& rest) {
  if (parts.empty()) return rest(so_far);
  return test(parts.front(), so_far,
              [&](const Instance& i) { return for_all(parts.subspan(1), test, i, rest); });
}

/// The first part with which the rest of the match succeeds.
Outcome for_some(const Forms& parts, const auto& test, const Instance& so_far, const Rest& rest) {
  for (Form part : parts)
    if (Outcome outcome = test(part, so_far, rest)) return outcome;
  return std::nullopt;
}

bool is_equation(Form f) { return match(f, either(op(Eq, _, _), op(Seteq, _, _), op(Iff, _, _))); }

/// The body of the binder `g` in the names of the variables of `f`, if no other variable of `g`
/// has one of these names.
std::optional<Form> body_in_names_of(Form f, Form g) {
  SubstMap renaming;
  for (std::size_t i = 0; i < f.vars().size(); ++i)
    if (f.vars()[i].name != g.vars()[i].name)
      renaming.push_back({g.vars()[i].name, mk_var(f.vars()[i].name)});
  if (renaming.empty()) return g.body();
  const Idents names = Util::map(f.vars(), [](const TypedIdent& v) { return v.name; });
  const Idents own = Util::map(g.vars(), [](const TypedIdent& v) { return v.name; });
  const Idents bound = bound_variables({}, g.body());
  const auto clashes = [&](Ident x) {
    return Util::contains(bound, x) || (contains_var(g.body(), x) && !Util::contains(own, x));
  };
  if (!Util::find_dups(names).empty() || std::ranges::any_of(names, clashes)) return std::nullopt;
  return nsubst(renaming, g.body());
}

/// Compares a lemma with a sequent, in formulas whose annotations stand on the terms that need
/// them. Where a part of one side may match any of several parts of the other, `impl` tries each
/// in turn, until the rest of the match succeeds in the renaming that it chose. `same` asks `impl`
/// in both directions at every depth, so its answers are remembered; they depend on no earlier
/// choice, and are joined with them.
class Matcher {
 public:
  Matcher(const Statement& lemma, const Statement& query)
      : lemma_variables_(lemma.variables), query_variables_(query.variables) {}

  /// Does `impl` look into `f`, rather than compare its parts with those of the other formula?
  static bool is_taken_apart(Form f) {
    return is_equation(f) || f.is_binder() || is_conjunction(f) || f.op() == Or ||
           f.op() == MetaImpl || is_labelled(f);
  }

  /// Does `f` imply `g` in an instance that extends `so_far`, and with which `rest` succeeds?
  Outcome impl(Form f, Form g, const Instance& so_far, const Rest& rest) {
    // The choices multiply where many parts are alike; past the limit the lemma proves nothing.
    if (++steps_ > step_limit) return std::nullopt;
    if (f == g) return rest(so_far);
    // Equality at the truth values or at sets is written apart, where its type is known.
    if (is_equation(f) && is_equation(g)) {
      return either(joined(so_far, same_all(f.args(), g.args()), rest), [&] {
        return joined(so_far, same_all(f.args(), Util::reversed(g.args())), rest);
      });
    }
    Form a, b, c, d;
    if (match(f, op(MetaImpl, &a, &b)) && match(g, op(MetaImpl, &c, &d))) {
      // The conclusions first: they fix most of the renaming.
      return impl(b, d, so_far, [&](const Instance& i) { return impl(c, a, i, rest); });
    }
    if (alike_binders(f, g)) {
      return binding(f, g, so_far,
                     [&](Form x, Form y, const Instance& i) { return impl(x, y, i, rest); });
    }

    const auto follows = [&](Form part, const Instance& i, const Rest& r) {
      return impl(f, part, i, r);
    };
    const auto suffices = [&](Form part, const Instance& i, const Rest& r) {
      return impl(part, g, i, r);
    };
    if (is_conjunction(g)) return all_follow(f, g.args(), so_far, rest);
    if (match(g, op(MetaImpl, _, &d))) return follows(d, so_far, rest);
    if (f.op() == Or) return for_all(f.args(), suffices, so_far, rest);
    // A conjunction implies a disjunction where a part of the one implies the whole other, or
    // the whole one implies a part of the other, as when the two are alike.
    if (is_conjunction(f)) {
      return either(for_some(f.args(), suffices, so_far, rest), [&] {
        const Form alternatives = skip_labels(g);
        return alternatives.op() == Or ? for_some(alternatives.args(), follows, so_far, rest)
                                       : std::nullopt;
      });
    }
    if (g.op() == Or) return for_some(g.args(), follows, so_far, rest);
    if (is_labelled(f)) return suffices(f.args()[1], so_far, rest);
    if (is_labelled(g)) return follows(g.args()[1], so_far, rest);
    return joined(so_far, same_parts(f, g), rest);
  }

  /// Did the search stop at its bound?
  bool was_cut() const { return steps_ > step_limit; }

  Outcome same(Form a, Form b) {
    a = skip_labels(a);
    b = skip_labels(b);
    if (a == b) return Instance{};
    if (const auto found = known_[a].find(b); found != known_[a].end()) return found->second;
    // Where `impl` takes neither apart, it compares their parts both ways, as `same_parts` does.
    if (!is_taken_apart(a) && !is_taken_apart(b)) return known_[a][b] = same_parts(a, b);
    return known_[a][b] =
               either(both(impl(a, b, {}, accept), [&] { return impl(b, a, {}, accept); }),
                      [&] { return same_parts(a, b); });
  }

 private:
  /// From the last operand to the first: that of `==>` is the goal, where two sequents differ most
  /// often, while their assumptions are alike and large.
  Outcome same_all(const Forms& as, const Forms& bs) {
    if (as.size() != bs.size()) return std::nullopt;
    Outcome outcome = Instance{};
    for (std::size_t i = as.size(); i-- > 0;)
      outcome = both(std::move(outcome), [&] { return same(as[i], bs[i]); });
    return outcome;
  }

  /// Does each of `parts` follow from `f`, in one instance that extends `so_far` and with which
  /// `rest` succeeds? Each part is paired with `f` once, alone, for all the ways in which `f`
  /// implies it; then the part that the fewest of them fit in the choices made so far is taken
  /// first. So a premise that fixes the renaming goes before those that many alike assumptions
  /// match, and a part that nothing fits ends the search at once, as do parts that need more
  /// variables of the sequent than their ways give.
  Outcome all_follow(Form f, const Forms& parts, const Instance& so_far, const Rest& rest) {
    std::vector<std::vector<Instance>> ways;
    for (Form part : parts) {
      std::vector<Instance>& found = ways.emplace_back();
      impl(f, part, {}, [&](const Instance& way) {
        found.push_back(way);
        return Outcome{};
      });
      if (found.empty()) return std::nullopt;
    }
    std::vector<std::size_t> open(parts.size());
    std::iota(open.begin(), open.end(), 0);
    return choose(ways, open, so_far, rest);
  }

  Outcome choose(const std::vector<std::vector<Instance>>& ways, std::vector<std::size_t> open,
                 const Instance& so_far, const Rest& rest) {
    if (open.empty()) return rest(so_far);
    auto first = open.end();
    std::ptrdiff_t fewest = 0;
    // The variables of the lemma that every fitting way of a part renames, and those of the
    // sequent that any fitting way gives them. Each of the first needs one of the second of its
    // own: where there are fewer, no order of the choices succeeds, as where more alike premises
    // than alike assumptions are left.
    Idents needed, given;
    for (auto it = open.begin(); it != open.end(); ++it) {
      std::ptrdiff_t fitting = 0;
      Idents renamed_by_all;
      for (const Instance& way : ways[*it]) {
        if (!so_far.agrees_with(way)) continue;
        Idents renamed;
        for (const auto& [lemma_variable, sequent_variable] : so_far.added_by(way)) {
          renamed.push_back(lemma_variable);
          if (!Util::contains(given, sequent_variable)) given.push_back(sequent_variable);
        }
        if (fitting++ == 0) {
          renamed_by_all = std::move(renamed);
        } else {
          std::erase_if(renamed_by_all, [&](Ident x) { return !Util::contains(renamed, x); });
        }
      }
      if (fitting == 0) return std::nullopt;
      needed = Util::union_of(needed, renamed_by_all);
      if (first == open.end() || fitting < fewest) first = it, fewest = fitting;
    }
    if (needed.size() > given.size()) return std::nullopt;
    const std::size_t part = *first;
    open.erase(first);
    for (const Instance& way : ways[part]) {
      if (++steps_ > step_limit) return std::nullopt;
      Instance extended = so_far;
      if (!so_far.agrees_with(way) || !extended.join(way)) continue;
      if (Outcome outcome = choose(ways, open, extended, rest)) return outcome;
    }
    return std::nullopt;
  }

  static bool alike_binders(Form f, Form g) {
    return f.is_binder() && g.is_binder(f.binder_kind()) && f.vars().size() == g.vars().size();
  }

  Outcome binding(Form f, Form g, Instance types, const auto& compare_bodies) {
    for (std::size_t i = 0; i < f.vars().size(); ++i)
      if (!types.unify(f.vars()[i].type, g.vars()[i].type)) return std::nullopt;
    const std::optional<Form> body = body_in_names_of(f, g);
    if (!body) return std::nullopt;
    return compare_bodies(f.body(), *body, types);
  }

  /// A variable of the lemma and one of the sequent, on either side. A name that a binder binds
  /// is none of them, so no variable of the lemma stands for it, which would capture it.
  Outcome renamed(Ident a, Ident b) {
    Instance renaming;
    const auto is_pair = [&](Ident lemma_variable, Ident sequent_variable) {
      return Util::contains(lemma_variables_, lemma_variable) &&
             Util::contains(query_variables_, sequent_variable) &&
             renaming.rename(lemma_variable, sequent_variable);
    };
    if (is_pair(a, b) || is_pair(b, a)) return renaming;
    return std::nullopt;
  }

  /// Are the two terms of one shape, with the same parts?
  Outcome same_parts(Form a, Form b) {
    if (a.is_typed() && b.is_typed()) {
      Instance types;
      if (!types.unify(a.type(), b.type())) return std::nullopt;
      return both(std::move(types), [&] { return same(a.inner(), b.inner()); });
    }
    if (a.is_app() && b.is_app())
      return both(same(a.head(), b.head()), [&] { return same_all(a.args(), b.args()); });
    if (alike_binders(a, b)) {
      return binding(a, b, {}, [&](Form x, Form y, const Instance& i) {
        return joined(i, same(x, y), accept);
      });
    }
    if (a.is_var() && b.is_var()) {
      if (Outcome renaming = renamed(a.name(), b.name())) return renaming;
    }
    Debug::msg([&] {
      return "\nNOTE:\n" + PrintForm::wr_form(a) + "\n    APPARENTLY NOT SAME AS:    \n" +
             PrintForm::wr_form(b) + "\n";
    });
    return std::nullopt;
  }

  static constexpr int step_limit = match_step_limit;

  const Idents& lemma_variables_;
  const Idents& query_variables_;
  FormMap<FormMap<Outcome>> known_;
  int steps_ = 0;
};

/// `fieldRead f x` as `f x`, which Vanto.thy defines it to be: the compact form of a pending proof
/// writes the one, and the full form the other.
Form with_plain_field_reads(Form f) {
  return transform(f, [](Form g, auto& recur) -> Form {
    if (!g.contains(FieldRead)) return g;
    Form field, object;
    if (match(g, op(FieldRead, &field, &object))) return Form::app(recur(field), {recur(object)});
    return map_children(g, recur);
  });
}

/// Is `head` an associative operator? One of ours, or the theory's `inttimes`, a constant as
/// `with_constants` makes it, in which the printer writes our product.
bool is_associative(Form head) {
  head = skip_types(head);
  if (head.is_const()) {
    return head.value() == And || head.value() == Or || head.value() == Plus ||
           head.value() == Mult || head.value() == Cup || head.value() == Cap;
  }
  return head == Form::app(mk_string("inttimes"), {});
}

/// `A ==> [| B; C |] ==> D` as `[| A; B; C |] ==> D`, which is one theorem to Isabelle. Only the
/// premises of the outermost chain are gathered: `[| A; B |]` is notation for them, and means
/// nothing anywhere else.
Form with_premises_together(Form f) {
  Forms premises;
  Form conclusion = f, premise;
  int links = 0;
  while (match(conclusion, op(MetaImpl, &premise, &conclusion))) {
    Forms listed;
    if (match(premise, op_args(MetaAnd, &listed))) {
      Util::append(premises, listed);
    } else {
      premises.push_back(premise);
    }
    ++links;
  }
  return links < 2 ? f : mk_metaimpl(Form::app(MetaAnd, premises), conclusion);
}

/// What `f` concludes, under its labels and its assumptions.
Form conclusion(Form f) {
  for (f = skip_labels(f); match(f, op(MetaImpl, _, &f));) f = skip_labels(f);
  return f;
}

/// Could two conclusions match? False only where `Matcher` surely finds them apart: where neither
/// is taken apart, it compares the two parts for parts, and a constant matches only itself. The
/// test looks only so deep, and takes a variable for anything, so that it costs little for the
/// many lemmas that match no sequent.
bool may_match(Form a, Form b, int depth = 8) {
  a = skip_labels(a);
  b = skip_labels(b);
  if (a == b || depth == 0 || Matcher::is_taken_apart(a) || Matcher::is_taken_apart(b) ||
      a.is_var() || b.is_var()) {
    return true;
  }
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case FormKind::Const: return false;
    case FormKind::TypedForm: return may_match(a.inner(), b.inner(), depth - 1);
    case FormKind::App: {
      if (a.args().size() != b.args().size() || !may_match(a.head(), b.head(), depth - 1))
        return false;
      for (std::size_t i = 0; i < a.args().size(); ++i)
        if (!may_match(a.args()[i], b.args()[i], depth - 1)) return false;
      return true;
    }
    default: return true;
  }
}

}  // namespace

std::optional<Form> read_types(Form parsed, TypeVariables meaning) {
  using namespace TypeReconstruct;
  const Form open = with_open_types(with_negative_numerals(parsed));
  if (!is_typable({}, open)) return std::nullopt;
  const Form typed = without_implied_types(disambiguate(reconstruct_types({}, open).form));
  return meaning == TypeVariables::Any ? typed : with_rigid_types(typed);
}

Form with_constants(Form f, const Idents& variables, Role role) {
  // Apart from each other and from every name that a binder binds, which no name of the parser
  // can be, so that a variable of the lemma is told from one of the sequent on either side.
  const char mark = role == Role::Lemma ? '?' : '!';
  SubstMap meanings;
  for (Ident x : fv(f)) {
    // An application to nothing, which neither a variable nor a string of the sequent can be.
    meanings.push_back({x, Util::contains(variables, x) ? mk_var(Ident(mark + x.str()))
                                                        : Form::app(mk_string(x.str()), {})});
  }
  return nsubst(meanings, f);
}

Form with_flat_chains(Form f) {
  return transform(f, [](Form g, auto& recur) -> Form {
    if (!g.is_app() || !is_associative(g.head())) return map_children(g, recur);
    Forms operands;
    for (Form operand : g.args()) {
      const Form flat = recur(operand);
      if (flat.is_app() && flat.head() == g.head()) {
        Util::append(operands, flat.args());
      } else {
        operands.push_back(flat);
      }
    }
    return Form::app(g.head(), operands);
  });
}

Statement prepared(Form f) {
  f = with_premises_together(with_flat_chains(with_plain_field_reads(f)));
  return {f, fv(f), conclusion(f)};
}

Implication implies(const Statement& lemma, const Statement& query) {
  if (!may_match(lemma.goal, query.goal)) return Implication::None;
  Matcher matcher(lemma, query);
  if (matcher.impl(lemma.form, query.form, {}, accept)) return Implication::Shown;
  return matcher.was_cut() ? Implication::Cut : Implication::None;
}

}  // namespace vanto::Vclemmas
