#include "form/unlambda.h"

#include <algorithm>

#include "form/builders.h"
#include "form/decorations.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/substitution.h"
#include "form/type_builders.h"
#include "form/walk.h"
#include "util/lists.h"

namespace vanto::FormUtil {
namespace {

/// Binds the leading variables to the values, as far as both go.
SubstMap bind_leading(const TypedIdents& vars, const Forms& values) {
  SubstMap m;
  for (std::size_t i = 0; i < std::min(vars.size(), values.size()); ++i)
    m.push_back({vars[i].name, values[i]});
  return m;
}

/// One step of reduction for a lambda, perhaps annotated, with its arguments.
Form beta_step(Form function, const Forms& args) {
  const Form lambda = skip_types(function);
  const SubstMap m = bind_leading(lambda.vars(), args);
  TypedIdents params_left = Util::unappend(lambda.vars(), m.size()).second;
  const Forms args_left = Util::unappend(args, m.size()).second;
  // Of two parameters with one name the first counts, so the second must not hide it.
  for (TypedIdent& param : params_left)
    if (lookup_binding(m, param.name)) param.name = Util::fresh_name(param.name);

  // The remaining parameters are bound while we substitute, so that they capture nothing.
  Form result = subst(
      m, params_left.empty() ? lambda.body() : Form::binder(Lambda, params_left, lambda.body()));
  if (params_left.empty() && args_left.empty()) return result;
  if (function.is_typed())
    if (const auto type = type_after_args(function.type(), m.size()))
      result = mk_typedform(result, *type);
  return args_left.empty() ? result : Form::app(result, args_left);
}

class LambdaEliminator {
 public:
  explicit LambdaEliminator(Membership membership) : membership_(membership) {}

  Form operator()(Form f) {
    if (!f.contains(Lambda) && !f.contains(FieldRead) && !f.contains(Comprehension)) return f;
    return memo_(f, [&] { return f.is_app() ? application(f) : other(f); });
  }

 private:
  Form other(Form f) {
    TypedIdent v;
    Ident element;
    Form set;
    if (match(f, binder1(Comprehension, &v, op(Elem, through_types(var(&element)), &set))) &&
        element == v.name && !contains_var(set, element))
      return (*this)(set);
    return map_children(f, *this);
  }

  Form application(Form f) {
    const Forms& args = f.args();
    if (f.op() == FieldRead && !args.empty())
      return (*this)(args.size() == 1 ? args[0]
                                      : Form::app(args[0], {args.begin() + 1, args.end()}));

    Form element, set;
    if (membership_ == Membership::Expand && match(f, op(Elem, &element, through_types(&set))) &&
        set.is_binder(Comprehension))
      return expand_membership((*this)(element), set);

    const auto is_lambda = [](Form g) { return skip_types(g).is_binder(Lambda); };
    const Form head = is_lambda(f.head()) ? f.head() : (*this)(f.head());
    if (is_lambda(head)) return (*this)(beta_step(head, args));
    return Form::app(head, map_forms(args, *this));
  }

  Form expand_membership(Form element, Form comprehension) {
    const Form bare = normalize(1, element);
    const Forms components = bare.op() == Tuple ? bare.args() : Forms{element};
    if (components.size() != comprehension.vars().size())
      return mk_elem(element, map_children(comprehension, *this));
    return (*this)(subst(bind_leading(comprehension.vars(), components), comprehension.body()));
  }

  Membership membership_;
  Memo<> memo_;
};

}  // namespace

Form unlambda(Form f, Membership membership) {
  // These keep their results for the whole run, as sequents share most of their assumptions.
  static LambdaEliminator keeping(Membership::Keep), expanding(Membership::Expand);
  return membership == Membership::Keep ? keeping(f) : expanding(f);
}

}  // namespace vanto::FormUtil
