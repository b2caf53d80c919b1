/*
 * Walks the assumptions and then the goal with one `Abstraction`, so that a symbol made for one
 * formula can serve in the others. `abst_form` descends and carries the variables bound on the
 * way; where a construct is applied or stands alone, `replace` finds an earlier symbol or has
 * `apply_fresh_symbol` make one. Fresh symbols gather in `globals_`, so `env` is complete only
 * after the last formula.
 */
#include "form/typed_abstraction.h"

#include "form/builders.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/total_order.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "util/format.h"
#include "util/fresh_names.h"
#include "util/lists.h"

namespace vanto::LargeFormUtils {

using namespace FormUtil;

namespace {

// A head that is neither a variable nor a constant has no name. It then reserves none in
// `head_names_`, and its symbols are named after `v`.
std::optional<Ident> name_of_head(Form head) {
  const Form bare = skip_types(head);
  if (bare.is_var()) return bare.name();
  if (bare.is_const()) return Ident(string_of_const(bare));
  return std::nullopt;
}

class Abstraction {
 public:
  Abstraction(const std::vector<TypedConstruct>& constructs, const mapVarType& env)
      : constructs_(constructs), globals_(env) {
    // Binders and fresh symbols must both keep clear of these names, or a new variable would be
    // taken for a construct.
    for (const TypedConstruct& construct : constructs) {
      if (const auto name = name_of_head(construct.head)) head_names_.insert(*name);
    }
  }

  const mapVarType& env() const { return globals_; }

  /// From the last formula to the first.
  Forms abst_list(Forms fs, const mapVarType& bound) {
    for (auto f = fs.rbegin(); f != fs.rend(); ++f) *f = abst_form(*f, bound);
    return fs;
  }

  Form abst_form(Form f, const mapVarType& bound) {
    switch (f.kind()) {
      case FormKind::Var:
      // A head without arguments is hidden whatever its `count`, under a symbol that has the type
      // of the head itself.
      case FormKind::Const: return construct_of(f) ? replace(f, {}, bound) : f;
      case FormKind::App: return abstract_application(f, bound);
      case FormKind::Binder: return abstract_binder(f, bound);
      case FormKind::TypedForm: break;
    }
    return Form::typed(abst_form(f.inner(), bound), f.type());
  }

 private:
  struct Replacement {
    Form form;
    mapVarType parameters;
  };

  const TypedConstruct* construct_of(Form head) const {
    const auto found = std::find_if(constructs_.begin(), constructs_.end(),
                                    [&](const TypedConstruct& c) { return c.head == head; });
    return found == constructs_.end() ? nullptr : &*found;
  }

  Form abstract_application(Form f, const mapVarType& bound) {
    const bool annotated = f.head().is_typed();
    const Form head = annotated ? f.head().inner() : f.head();
    const TypedConstruct* construct = construct_of(head);
    if (!construct) {
      // The head may itself be an application of a construct and come back annotated, so the old
      // annotation is added only where there is none.
      const Form new_head = abst_form(head, bound);
      return Form::app(
          annotated ? attach_type_if_not_attached(new_head, f.head().type()) : new_head,
          abst_list(f.args(), bound));
    }
    if (annotated && !equal_types(f.head().type(), construct->type)) {
      throw Failure(fmt::format(
          "smart_abstract_constructs_in_sequent, subfunction abst_form: to be substituted variable "
          "and the variable in the formula have different types {} and {}.\n",
          PrintForm::wr_type(construct->type), PrintForm::wr_type(f.head().type())));
    }
    // With a `count` of 1, `f x y` hides `f x` and applies the symbol to `y`. With a `count` of 3,
    // both arguments are hidden, as there are no more. Hidden arguments are not walked, since they
    // vanish into the symbol; the rest are.
    const auto [own, rest] = Util::unappend(f.args(), std::min(construct->count, f.args().size()));
    if (!own.empty() && !type_after_args(construct->type, own.size()))
      throw Failure(
          fmt::format("smart_abstract_constructs_in_sequent: {} hides more operands than "
                      "its type {} allows.\n",
                      PrintForm::wr_form(head), PrintForm::wr_type(construct->type)));
    const Form replacement = replace(head, own, bound);
    return rest.empty() ? replacement : Form::app(replacement, abst_list(rest, bound));
  }

  /// A bound variable is no construct, so one that is named like a head is renamed.
  Form abstract_binder(Form f, const mapVarType& bound) {
    TypedIdents vars = f.vars();
    SubstMap renaming;
    for (TypedIdent& var : vars) {
      if (!head_names_.contains(var.name)) continue;
      const Ident fresh = fresh_name_unlike_heads(var.name);
      // `exchange` yields the old name for the substitution while it puts the fresh one into the
      // binder.
      renaming.push_back({std::exchange(var.name, fresh), mk_var(fresh)});
    }
    // The renaming must come before the walk, which would otherwise replace the bound variable as
    // if it were the construct.
    const Form body =
        abst_form(nsubst(renaming, f.body()), unionMapVarType(mapVarType_of_list(vars), bound));
    return Form::binder(f.binder_kind(), vars, body);
  }

  Ident fresh_name_unlike_heads(Ident base) const {
    const Ident name = Util::fresh_name(base);
    return head_names_.contains(name) ? fresh_name_unlike_heads(name) : name;
  }

  // Returns the form that stands for `head` applied to `args`, making a new symbol unless an
  // earlier one fits.
  Form replace(Form head, const Forms& args, const mapVarType& bound) {
    const mapVarType context = unionMapVarType(bound, globals_);
    // Only variables bound here become parameters. In `ALL x. f x y` with `f x y` hidden, `x` is
    // one and the free `y` is not, as `y` has one value throughout.
    const mapVarType parameters = interMapVarType(typed_fv_set_of_formlist(args, context), bound);
    // A symbol stands for one value per choice of its parameters, so it serves again only if no
    // other variable of the construct is bound here.
    std::vector<Replacement>& earlier = replacements_[Form::app(head, args)];
    for (const Replacement& r : earlier) {
      const auto is_known = [&](const auto& parameter) {
        return r.parameters.contains(parameter.first);
      };
      // If `y` was free at the earlier use and is bound here, it is missing from the old
      // parameters and a new symbol is needed. The reverse is fine: an old symbol applied to `x`
      // also serves where `x` is free.
      if (std::all_of(parameters.begin(), parameters.end(), is_known)) return r.form;
    }
    const Form construct = args.empty() ? head : Form::app(head, args);
    // The construct may mention bound variables, so its type is found in `context` and not in
    // `globals_` alone.
    const Type type = TypeReconstruct::get_type(list_of_mapVarType(context), construct);
    earlier.push_back(
        {apply_fresh_symbol(head, Util::reversed(list_of_mapVarType(parameters)), type),
         parameters});
    return earlier.back().form;
  }

  Form apply_fresh_symbol(Form head, const TypedIdents& parameters, Type result) {
    const std::string base = name_of_head(head).value_or("v").str();
    const Ident name =
        fresh_name_unlike_heads(head_names_.contains(base + "_") ? base + "_" : base);
    // The type and the arguments below come from the same list, so their orders agree. For a
    // parameter `x` of object type and an integer result, the symbol maps objects to integers and
    // its application is annotated as an integer.
    const Type type = parameters.empty() ? result : mk_fun_type(types_of(parameters), result);
    globals_[name] = type;
    if (parameters.empty()) return mk_typedvar(name, type);
    const Forms args =
        Util::map(parameters, [](const TypedIdent& p) { return mk_typedvar(p.name, p.type); });
    return Form::typed(Form::app(mk_typedvar(name, type), args), result);
  }

  // Held by reference, so the caller's vector must outlive this object.
  const std::vector<TypedConstruct>& constructs_;
  StringSet head_names_;
  mapVarType globals_;
  FormMap<std::vector<Replacement>> replacements_;
};

}  // namespace

std::pair<mapVarType, Sequent> smart_abstract_constructs_in_sequent(
    const std::vector<TypedConstruct>& constructs, const mapVarType& env, const Sequent& s) {
  Abstraction abstraction(constructs, env);
  // Nothing is bound at the top of a formula. The braces fix the order: assumptions first, then
  // the goal.
  const Sequent result = {abstraction.abst_list(s.assumptions, {}),
                          abstraction.abst_form(s.goal, {})};
  return {abstraction.env(), result};
}

}  // namespace vanto::LargeFormUtils
