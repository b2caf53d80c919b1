// Abstraction of the parts of an atom that a decision procedure does not understand.
#include "form/match.h"
#include "form/print_form.h"
#include "form/rewrite/rules.h"
#include "form/type_reconstruct.h"
#include "util/debug.h"
#include "util/fresh_names.h"

namespace vanto::TermRewrite {

namespace {

// A variable or an annotation is kept by its type, a constant by `is_const`. A part that gets
// replaced must also have a type that passes `is_type`.
struct Theory {
  std::function<bool(Type)> is_type;
  std::function<bool(Form)> is_const;
};

void trace(LazyText text) {
  Debug::debug_lmsg(Debug::register_debug_module("TermRewrite"), 4, text);
}

/// The search in one atom. A part that can be neither kept nor replaced gives nothing, and the
/// application around it is replaced instead.
class Abstraction {
 public:
  Abstraction(const Theory& theory, Site& site) : theory_(theory), site_(site) {}

  std::optional<Form> abstract_form(Form t) {
    trace([&] { return "checking formula:\n" + PrintForm::wr_form(t) + "\n"; });
    if (t.is_var()) return abstract_var(t);
    if (t.is_const() || (t.op() != NoOp && t.args().empty()))
      return theory_.is_const(t.is_app() ? t.head() : t) ? t : replace(t);
    if (t.is_binder()) return replace(t);
    if (t.is_typed()) {
      // A replacement would have this same type, so an annotation outside the theory fails at
      // once.
      if (!theory_.is_type(t.type())) return {};
      const auto inner = abstract_form(t.inner());
      return inner ? Form::typed(*inner, t.type()) : inner;
    }
    if (Form label, f; match(t, op(Comment, &label, &f))) {
      const auto inner = abstract_form(f);
      return inner ? Form::app(Comment, {label, *inner}) : inner;
    }

    // Names introduced for some arguments are of no use once another argument fails, so their
    // bindings are undone before the whole application is named.
    const std::size_t before = site_.open_bindings();
    if (const auto kept = abstract_parts(t)) return kept;
    site_.roll_back(before);
    trace([&] { return "backtracked to formula:\n" + PrintForm::wr_form(t); });
    return replace(t);
  }

 private:
  std::optional<Form> abstract_var(Form v) {
    const Type type = site_.type_of_var(v.name());
    if (theory_.is_type(type)) return v;
    trace([&] { return "type:\n" + PrintForm::wr_type(type) + "\n"; });
    return replace(v);
  }

  // With `int` and `+` understood, `x + card s` becomes `x + b`: the head `card` has a function
  // type and fails, so `card s` is replaced as a whole by a new variable `b` of type `int`.
  std::optional<Form> abstract_parts(Form application) {
    const auto head = abstract_form(application.head());
    if (!head) return {};
    Forms args = application.args();
    for (auto arg = args.rbegin(); arg != args.rend(); ++arg) {
      const auto abstracted = abstract_form(*arg);
      if (!abstracted) return {};
      *arg = *abstracted;
    }
    return Form::app(*head, args);
  }

  std::optional<Form> replace(Form t) {
    trace([&] { return "abstracting part of formula:\n" + PrintForm::wr_form(t) + "\n"; });
    // A term replaced before keeps its name, so equal terms stay equal.
    if (const auto known = site_.table().find(t)) return Form::var(known->name);
    const Type type = TypeReconstruct::get_type(site_.env_of(t), t);
    if (!theory_.is_type(type)) {
      trace("backtracking...\n");
      return {};
    }
    // The declaration holds only a name and a type, so what `t` said is forgotten.
    return site_.name_term(
        mk_outer_forall(site_.pos(), t, mk_const_decl({Util::fresh_name("b_"), type})));
  }

  const Theory& theory_;
  Site& site_;
};

}  // namespace

Rule rewrite_non_theory_atoms(std::function<bool(Type)> is_type,
                              std::function<bool(Form)> is_const) {
  // The closure owns the theory, to which each short-lived `Abstraction` holds a reference. An
  // atom that can be neither kept nor replaced comes back unchanged.
  return {[theory = Theory{std::move(is_type), std::move(is_const)}](Site& site, Form atom) {
            // Forgetting is sound only at a known polarity. The atom around this one comes later.
            if (site.inside_term()) return atom;
            return Abstraction(theory, site).abstract_form(atom).value_or(atom);
          },
          Target::Atoms};
}

}  // namespace vanto::TermRewrite
