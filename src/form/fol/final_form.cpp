/*
 * Takes flat intermediate formulas to the form provers read, in two separate passes. The first
 * replaces atoms by predicates and equalities, tells bound variables from constants, and records
 * the sorts of the constants, sets and set-valued fields it meets. The second removes quantifiers
 * over names that are used as predicate or function symbols, which first-order logic cannot bind,
 * by putting fresh symbols in their place. It works on the predicates and equalities the first one
 * makes, so it has to come second.
 */
#include "form/fol/final_form.h"

#include <optional>
#include <unordered_set>

#include "util/errors.h"
#include "util/lists.h"
#include "util/scoped_value.h"

namespace vanto::FolTranslation {
namespace {

bool is_truth_value(const Term& t) { return t.is(Term::True_o) || t.is(Term::False_o); }

class FinalConversion {
 public:
  FinalConversion(TranslationMode mode, SymbolSorts& symbols) : mode_(mode), symbols_(symbols) {}

  Formula operator()(const Formula& f) {
    if (const auto* atom = f.as<Atom>()) return convert(*atom);
    const std::size_t outer = bound_.size();
    // The names are dropped again after the body, so that the same name outside its quantifier
    // counts as a constant.
    for (const SortedName& v : bound_by(f)) bound_.push_back(v.name);
    Formula result = map_parts(f, std::ref(*this));
    bound_.resize(outer);
    return result;
  }

 private:
  Formula convert(const Atom& atom) {
    if (atom.kind == Atom::Relation) return Predicate{atom.name, terms(atom.args)};
    if (atom.kind == Atom::Eq_o) return equality(atom.sort, atom.args[0], atom.args[1]);
    require_function_symbols();
    // Set equalities, inclusions and cardinality constraints must have been rewritten into
    // memberships before this pass.
    if (atom.kind != Atom::Member) throw InvalidArgument("FolTranslation.fol_of_unnested");

    const Term element = term(atom.args[0], atom.sort);
    // A set is either a named set or a field read, and its name becomes the predicate: `x in S` is
    // `S(x)`, and `x in y.f` is `f(y, x)`.
    const Term& set = atom.args[1];
    if (set.is(Term::Vs)) {
      symbols_.sets[set.name] = atom.sort;
      return Predicate{set.name, {element}};
    }
    symbols_.set_fields[set.args[1].name] = atom.sort;
    return Predicate{set.args[1].name, {term(set.args[0]), element}};
  }

  Formula equality(const Sort& sort, const Term& x, const Term& y) {
    // An equation with a truth value becomes the formula itself: `True = b` is `b`, and `False =
    // x.f` is the negation of `f(x)`. Any other term opposite a truth value falls through and
    // fails below.
    if (is_truth_value(x))
      if (const auto holds = has_value(y, x)) return *holds;
    // The result can be dereferenced unchecked because `has_value` gives a formula for each
    // variable.
    if (x.is(Term::Vo) && is_truth_value(y)) return *has_value(x, y);
    if (x.is(Term::False_o) || y.is(Term::False_o)) throw Failure("no");
    if (!y.is_simple()) require_function_symbols();
    return Equality{term(x, sort), term(y, sort)};
  }

  /// `t = truth_value`, if `t` can be read as a formula.
  std::optional<Formula> has_value(const Term& t, const Term& truth_value) {
    if (is_truth_value(t)) return t.kind == truth_value.kind ? Formula(True{}) : False{};
    if (!t.is(Term::Vo) && !t.is(Term::FieldRead_o)) return {};
    const Formula holds =
        t.is(Term::Vo) ? Predicate{t.name, {}} : Predicate{t.args[1].name, {term(t.args[0])}};
    return truth_value.is(Term::True_o) ? holds : Negation{holds};
  }

  /// The sort of its place counts where `t` has none of its own.
  Term term(const Term& t, const Sort& place = {}) {
    // For instance, a variable without a sort in `x in S` takes the sort of the atom.
    const Sort sort = merge_basesort(place, t.sort);
    switch (t.kind) {
      case Term::Int: return t;
      case Term::Null: return constant(null_symbol, Sort::O);
      // A name that no enclosing quantifier binds is a constant, and is recorded with its sort.
      case Term::Vo:
        return Util::contains(bound_, t.name) ? name_term(Term::Variable, t.name, sort)
                                              : constant(t.name, sort);
      case Term::Fun: return {Term::Function, sort, terms(t.args), t.name};
      case Term::FieldRead_o:
        return {Term::Function, sort, {term(t.args[0], Sort::O)}, t.args[1].name};
      case Term::ArrayRead: {
        // The array's name becomes a binary function of the object and the index: arguments `a`,
        // `o` and `i` give `a(o, i)`.
        const Terms args{term(t.args[1], Sort::O), term(t.args[2], Sort::I)};
        return {Term::Function, sort, args, t.args[0].name};
      }
      case Term::True_o:
      case Term::False_o: throw Failure("I don't like the truth");
      default: throw InvalidArgument("FolTranslation.fol_of_unnested");
    }
  }

  Terms terms(const Terms& ts) {
    return Util::map(ts, [&](const Term& t) { return term(t); });
  }

  Term constant(Ident name, const Sort& sort) {
    symbols_.constants[name] = sort;
    return name_term(Term::Constant, name, sort);
  }

  // In any other mode the pass stops at a membership, or at an equality whose right side is not
  // simple; relations still go through.
  void require_function_symbols() const {
    if (mode_ == TranslationMode::FunctionSymbols) return;
    throw Failure(
        "this code (for predicate translation) is not up to date. Do not use it. I kept it because "
        "I'm too lazy to remove it.");
  }

  const TranslationMode mode_;
  SymbolSorts& symbols_;
  Idents bound_;
};

// Rewrites from the outside in, carrying the replacements and the universal variables in force at
// each point. In the assumption `forall x. exists p. p(x)`, `p` is used as a predicate, so it
// becomes a fresh `q` that depends on `x`, and the result is `forall x. q(x, x)`.
class SymbolQuantifiers {
 public:
  SymbolQuantifiers(Polarity polarity, const Formula& whole) : polarity_(polarity) {
    // The names are collected from the whole formula first, because a quantifier is met before the
    // uses in its body.
    for_each_subformula(whole, [&](const Formula& f) {
      if (const auto* b = f.as<BoolVar>()) symbols_.insert(b->name);
      if (const auto* b = f.as<NegatedBoolVar>()) symbols_.insert(b->name);
      if (const auto* p = f.as<Predicate>()) symbols_.insert(p->name);
    });
    for_each_term(whole, [&](const Term& t) {
      if (t.is(Term::Function)) symbols_.insert(t.name);
    });
  }

  Formula operator()(const Formula& f) {
    if (f.is<Forall, Exists>()) return quantifier(f);
    // With no replacement in force the terms can stay as they are, but quantifiers further down
    // still need a visit.
    if (stand_ins_.empty()) return map_parts(f, std::ref(*this));
    if (const auto* b = f.as<BoolVar>(); b && stand_ins_.contains(b->name))
      return predicate(b->name, {});
    if (const auto* b = f.as<NegatedBoolVar>(); b && stand_ins_.contains(b->name))
      return Negation{predicate(b->name, {})};
    if (const auto* p = f.as<Predicate>()) return predicate(p->name, p->args);
    if (const auto* e = f.as<Equality>()) return Equality{term(e->left), term(e->right)};
    return map_parts(f, std::ref(*this));
  }

 private:
  struct StandIn {
    Ident symbol;
    Terms args;
  };

  /// The symbols are fresh because rewriting may have copied the quantifier.
  Formula quantifier(const Formula& f) {
    // `Forall` in an assumption and `Exists` in a goal count as universal. The polarity is not
    // flipped on the way down, so no quantifier may stand under a negation or left of an
    // implication.
    const bool universal = f.is<Forall>() == (polarity_ == Polarity::Assumption);
    const ScopedValue outer_stand_ins(stand_ins_);
    const std::size_t outer_universals = universals_.size();
    Variables kept;
    for (const SortedName& v : bound_by(f)) {
      if (symbols_.contains(v.name)) {
        // An existential symbol takes the universal variables around it as arguments, since its
        // choice may depend on them; a universal one takes none.
        stand_ins_[v.name] = {fresh_ident(v.name.str()), universal ? Terms{} : universals_};
      } else {
        kept.push_back(v);
        if (universal) universals_.push_back(v.variable());
      }
    }
    const Formula body = (*this)(parts_of(f).front());
    // These variables are universal for this body alone; left in place, they would become
    // arguments of symbols outside their quantifier.
    universals_.erase(universals_.begin() + std::ptrdiff_t(outer_universals), universals_.end());
    // A quantifier that has lost all its variables disappears.
    return kept.empty() ? body : requantify(f, kept, body);
  }

  /// What becomes of `name` applied to `args`.
  StandIn applied(Ident name, const Terms& args) const {
    const auto found = stand_ins_.find(name);
    // Without a replacement the name stays and its arguments alone are rewritten. With one, the
    // universal variables come before the original arguments.
    StandIn result = found == stand_ins_.end() ? StandIn{name, {}} : found->second;
    for (const Term& arg : args) result.args.push_back(term(arg));
    return result;
  }

  Formula predicate(Ident name, const Terms& args) const {
    const auto [symbol, all_args] = applied(name, args);
    return Predicate{symbol, all_args};
  }

  Term term(const Term& t) const {
    // A plain variable can have a replacement too, if its name serves as a symbol elsewhere. It
    // then becomes a constant, or a function of the universal variables.
    if (t.args.empty() && !stand_ins_.contains(t.name)) return t;
    const auto [symbol, args] = applied(t.name, t.args);
    return {args.empty() ? Term::Constant : Term::Function, t.sort, args, symbol};
  }

  const Polarity polarity_;
  std::unordered_set<Ident> symbols_;
  /// The enclosing variables that are universal once the goal is negated.
  Terms universals_;
  std::map<Ident, StandIn> stand_ins_;
};

}  // namespace

// Each call starts with no bound names, while `symbols` gathers entries over several calls.
Formula fol_of_unnested(TranslationMode mode, SymbolSorts& symbols, const Formula& f) {
  return FinalConversion(mode, symbols)(f);
}

Formula remove_symbol_quantifiers(Polarity polarity, const Formula& f) {
  return SymbolQuantifiers(polarity, f)(f);
}

}  // namespace vanto::FolTranslation
