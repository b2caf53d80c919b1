#include "form/rewrite/engine.h"

#include <algorithm>

#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "form/walk.h"
#include "util/messages.h"

namespace vanto::TermRewrite {

using namespace FormUtil;

namespace {

/// How far the work on a subformula has come.
struct Pass {
  /// The rule being applied, and the end of those that follow it.
  const Rule* rule;
  const Rule* end;
  Polarity pos;
  bool inside_term;
  /// The formula on which this rule started, for messages.
  Form start;

  Pass negated() const { return {rule, end, opposite(pos), inside_term, start}; }
  Pass nested() const { return {rule, end, pos, true, start}; }
};

bool is_relation(ConstValue c) {
  switch (c) {
    // clang-format off
    case Eq: case Elem: case Disjoint: case Lt: case Gt: case LtEq: case GtEq:
    case Subseteq: case Subset: case Seteq: return true;
    // clang-format on
    default: return false;
  }
}

bool mentions_any(const Binding& binding, const Idents& names) {
  return contains_any_var(binding.term, names) ||
         contains_any_var(binding.decl.constraint.value_or(mk_true()), names);
}

/// Is the variable universal once the polarity of its place is taken into account?
bool is_global(const Binding& binding) {
  return binding.kind == (binding.polarity == Polarity::Goal ? Forall : Exists);
}

/// Distributes over a definition by cases, so that each case can be solved for the variable.
Form conjoin(Form definition, Form f) {
  if (definition.op() != Or) return smk_and({definition, f});
  Forms cases = map_forms(definition.args(), [&](Form d) { return smk_and({f, d}); });
  std::ranges::reverse(cases);
  return smk_or(cases);
}

/// One call of `rewrite`. The open bindings form a stack in the order of their introduction; as a
/// definition mentions only older variables, quantifying from the top down captures every one.
class Engine {
 public:
  Engine(const Rules& rules, const TypeEnv& genv, Form whole)
      : rules_(rules), genv_(genv), whole_(whole) {}

  std::pair<Form, TypeEnv> run(Polarity pos);

 private:
  class Place;

  Form start(Pass pass, Form f);
  Form walk(const Pass& pass, Form f);
  Form walk_equivalence(const Pass& pass, Form f);
  Form walk_binder(const Pass& pass, Form f);
  Form rewrite_atom(const Pass& pass, Form atom);
  Form rewrite_arguments(const Pass& pass, Form application, Ident head);
  Form apply_rule(const Pass& pass, Form f);

  Form bind(Polarity pos, const Binding& binding, Form f);
  Form bind_dependent(Polarity pos, std::size_t first, Idents names, Form f);
  Form definition_of(const Binding& binding);

  Type type_of_var(Ident name) const;
  bool is_taken(Ident name) const;

  const Rules& rules_;
  const TypeEnv& genv_;
  const Form whole_;
  /// The variables of the enclosing binders, outermost first.
  TypedIdents bound_;
  std::vector<Binding> open_;
  MemoTable table_;
};

class Engine::Place final : public Site {
 public:
  Place(Engine& engine, const Pass& pass) : engine_(engine), pass_(pass) {}

  Polarity pos() const override { return pass_.pos; }
  bool inside_term() const override { return pass_.inside_term; }
  MemoTable& table() override { return engine_.table_; }
  Type type_of_var(Ident name) const override { return engine_.type_of_var(name); }
  void introduce(Binding binding) override { engine_.open_.push_back(std::move(binding)); }
  std::size_t open_bindings() const override { return engine_.open_.size(); }

  void roll_back(std::size_t count) override {
    for (; engine_.open_.size() > count; engine_.open_.pop_back())
      engine_.table_.remove(engine_.open_.back().decl.var.name);
  }

  Form rewrite(Form f) override { return engine_.start(pass_.nested(), f); }
  Form rewrite_body(Form binder) override { return engine_.walk_binder(pass_.nested(), binder); }

  Form rewrite_alone(Form f, const TypedIdents& vars) override {
    TypedIdents& bound = engine_.bound_;
    bound.insert(bound.end(), vars.rbegin(), vars.rend());
    Pass alone = pass_.nested();
    alone.end = alone.rule + 1;
    const Form result = engine_.start(alone, f);
    bound.resize(bound.size() - vars.size());
    return result;
  }

 private:
  Engine& engine_;
  const Pass& pass_;
};

std::pair<Form, TypeEnv> Engine::run(Polarity pos) {
  Form f = start({rules_.data(), rules_.data() + rules_.size(), pos, false, whole_}, whole_);

  TypeEnv env;
  Forms definitions;
  for (auto binding = open_.rbegin(); binding != open_.rend(); ++binding) {
    if (is_global(*binding)) {
      env.push_back(binding->decl.var);
      definitions.push_back(definition_of(*binding));
    } else {
      f = bind(pos, *binding, f);
    }
  }
  env.insert(env.end(), genv_.begin(), genv_.end());
  std::ranges::reverse(definitions);

  if (pos == Polarity::Goal) return {smk_impl(smk_and(definitions), f), env};
  definitions.insert(definitions.begin(), f);
  return {smk_and(definitions), env};
}

Form Engine::start(Pass pass, Form f) {
  pass.start = f;
  return pass.rule == pass.end ? f : walk(pass, f);
}

Form Engine::walk(const Pass& pass, Form f) {
  Form a, b;
  if (f.is_typed()) return Form::typed(walk(pass, f.inner()), f.type());
  if (f.is_binder(Forall) || f.is_binder(Exists)) return walk_binder(pass, f);
  if (match(f, op(Comment, &a, &b))) return Form::app(Comment, {a, walk(pass, b)});
  if (match(f, op(Not, &a))) return mk_not(walk(pass.negated(), a));
  if (match(f, either(op(Impl, &a, &b), op(MetaImpl, &a, &b))))
    return Form::app(f.head(), {walk(pass.negated(), a), walk(pass, b)});
  if (f.op() == And || f.op() == Or || f.op() == MetaAnd)
    return map_args(f, [&](Form operand) { return walk(pass, operand); });
  if (Type t; match(f, op(Iff, _, _)) || (match(f, op(Eq, typed(_, &t), _)) && t.is(TypeBool)))
    return walk_equivalence(pass, f);

  const std::size_t first = open_.size();
  const Form replacement = rewrite_atom(pass, f);
  Pass next = pass;
  ++next.rule;
  return start(next, bind_dependent(pass.pos, first, {}, replacement));
}

/// Each side stands at both polarities. It stays an equivalence if that makes no difference.
Form Engine::walk_equivalence(const Pass& pass, Form f) {
  const Form a = f.args()[0], b = f.args()[1];
  const Form a_premise = walk(pass.negated(), a);
  const Form b_premise = walk(pass.negated(), b);
  if (a_premise == a && b_premise == b) return f;
  const Form a_conclusion = walk(pass, a);
  const Form b_conclusion = walk(pass, b);
  if (equal(a_premise, a_conclusion) && equal(b_premise, b_conclusion))
    return Form::app(f.head(), {a_premise, b_premise});
  return smk_and({smk_impl(a_premise, b_conclusion), smk_impl(b_premise, a_conclusion)});
}

Form Engine::walk_binder(const Pass& pass, Form f) {
  // With no name shadowed, a term in the table means the same wherever it is met again.
  f = mk_unique_names(f, [&](Ident x) { return is_taken(x); });
  const TypedIdents& vars = f.vars();
  const std::size_t first = open_.size();
  bound_.insert(bound_.end(), vars.rbegin(), vars.rend());
  Form body = walk(pass, f.body());
  bound_.resize(bound_.size() - vars.size());

  body = bind_dependent(pass.pos, first, names_of(vars), body);

  if (f.is_binder(Lambda) || f.is_binder(Comprehension))
    return Form::binder(f.binder_kind(), vars, body);
  for (const TypedIdent& v : vars)
    body = f.is_binder(Forall) ? smk_foralls({v}, body) : smk_exists({v}, body);
  return body;
}

Form Engine::rewrite_atom(const Pass& pass, Form atom) {
  if (pass.rule->target == Target::Atoms || !atom.is_app()) return apply_rule(pass, atom);
  if (Ident head; match(atom.head(), through_types(var(&head))))
    return rewrite_arguments(pass, atom, head);
  if (atom.op() == NoOp || atom.args().size() != 2) return apply_rule(pass, atom);
  if (!is_relation(atom.op()))
    Util::voice().fail("TermRewrite.rewrite_atom: {}", some_error(pass.start));
  return map_args(atom, [&](Form side) { return apply_rule(pass, side); });
}

/// The arguments of a predicate variable: formulas and predicates are walked, terms go to the rule.
Form Engine::rewrite_arguments(const Pass& pass, Form application, Ident head) {
  const Forms& args = application.args();
  const Type type = normalize_type(type_of_var(head));
  if (!type.is(TypeKind::Fun) && !type.is(TypeKind::Universe))
    Util::voice().fail("TermRewrite.rewrite: type error (1):\n{}",
                       Util::Quote(PrintForm::wr_form(application)));
  const Types types = type.is(TypeKind::Fun) ? type.args() : Types(args.size());
  if (args.size() > types.size())
    Util::voice().fail("TermRewrite.rewrite: type error (2):\n{}",
                       Util::Quote(PrintForm::wr_form(args[types.size()])));

  auto next_type = types.begin();
  return map_args(application, [&](Form arg) {
    const Type t = *next_type++;
    if (t.is(TypeBool)) return walk(pass.nested(), arg);
    if (t.is(TypeKind::Fun) && t.result().is(TypeBool) && arg.is_binder(Lambda))
      return walk_binder(pass.nested(), arg);
    return apply_rule(pass, arg);
  });
}

Form Engine::apply_rule(const Pass& pass, Form f) {
  Place place(*this, pass);
  return pass.rule->apply(place, f);
}

/// Ends the life of the variable in the table, and says what is known of it.
Form Engine::definition_of(const Binding& binding) {
  const ConstDecl& decl = binding.decl;
  table_.remove(decl.var.name);
  return smk_and(
      {decl.constraint.value_or(mk_true()), decl.definition ? decl.definition(table_) : mk_true()});
}

Form Engine::bind(Polarity pos, const Binding& binding, Form f) {
  const Form definition = definition_of(binding);
  const TypedIdent var = binding.decl.var;
  if (binding.kind == Lambda || binding.kind == Comprehension)
    return mk_binder(binding.kind, var, smk_and({definition, f}));
  const bool universal = (binding.kind == Forall) == (binding.polarity == pos);
  return universal ? smk_foralls({var}, smk_impl(definition, f))
                   : smk_exists({var}, conjoin(definition, f));
}

/// Quantifies around `f` the bindings from `first` on that cannot travel further out: the inner
/// ones, and those that depend on one of `names` or on another that stays.
Form Engine::bind_dependent(Polarity pos, std::size_t first, Idents names, Form f) {
  std::vector<Binding> staying;
  for (auto it = open_.begin() + std::ptrdiff_t(first); it != open_.end();) {
    if (!it->inner && !mentions_any(*it, names)) {
      ++it;
      continue;
    }
    names.push_back(it->decl.var.name);
    staying.push_back(std::move(*it));
    it = open_.erase(it);
  }
  for (auto it = staying.rbegin(); it != staying.rend(); ++it) f = bind(pos, *it, f);
  return f;
}

Type Engine::type_of_var(Ident name) const {
  for (auto v = bound_.rbegin(); v != bound_.rend(); ++v)
    if (v->name == name) return v->type;
  for (const Binding& binding : open_)
    if (binding.decl.var.name == name) return binding.decl.var.type;
  return get_type(name, genv_);
}

/// The free variables count too, since a caller's environment need not list them all.
bool Engine::is_taken(Ident name) const {
  return is_bound(name, bound_) || is_bound(name, genv_) || whole_.free_names().contains(name);
}

}  // namespace

std::pair<Form, TypeEnv> rewrite(Polarity pos, const Rules& rules, const TypeEnv& env, Form f) {
  return Engine(rules, env, f).run(pos);
}

}  // namespace vanto::TermRewrite
