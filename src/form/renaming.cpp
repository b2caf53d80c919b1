#include "form/renaming.h"

#include <unordered_set>

#include "form/builders.h"
#include "form/free_variables.h"
#include "form/special_predicates.h"
#include "form/substitution.h"
#include "form/walk.h"
#include "util/lists.h"

namespace vanto::FormUtil {
namespace {

/// Each occurrence of a shared binder needs names of its own, so nothing is memoised here.
class UniqueNames {
 public:
  explicit UniqueNames(const Idents& in_use)
      : oldest_first_(Util::reversed(in_use)), in_use_(in_use.begin(), in_use.end()) {}

  Idents in_use() const { return Util::reversed(oldest_first_); }

  Form operator()(Form f) {
    if (!f.has_binder()) return f;
    if (!f.is_binder()) return map_children(f, *this);
    if (f.vars().empty()) return f;

    TypedIdents vars = f.vars();
    SubstMap renaming;
    Idents earlier;
    for (TypedIdent& v : vars) {
      const Ident name = std::exchange(v.name, claim(v.name));
      if (v.name != name && !Util::contains(earlier, name))
        renaming.push_back({name, mk_var(v.name)});
      earlier.push_back(name);
    }
    const Form body = (*this)(subst(renaming, f.body()));

    // A binder whose last variable was renamed does not join the one below it.
    const BinderKind kind = f.binder_kind();
    if (vars.back() != f.vars().back() || !body.is_binder(kind))
      return Form::binder(kind, vars, body);
    return Form::binder(kind, Util::concat(vars, body.vars()), body.body());
  }

 private:
  /// `x` if it is not in use yet, and else a fresh name.
  Ident claim(Ident x) {
    if (!in_use_.insert(x).second) return Util::fresh_name(x);
    oldest_first_.push_back(x);
    return x;
  }

  Idents oldest_first_;
  std::unordered_set<Ident> in_use_;
};

}  // namespace

Form rename_fvs(Form f, const Idents& avoid) {
  const NameSet taken(avoid);
  int number = 0;
  const auto next_name = [&] {
    for (;;)
      if (const Ident y = "y" + std::to_string(number++); !taken.contains(y)) return y;
  };
  SubstMap renaming;
  for (Ident x : fv(f))
    if (!is_interpreted_name(x)) renaming.push_back({x, mk_var(next_name())});
  return subst(renaming, f);
}

std::pair<Form, Idents> unique_variables(Form f, const Idents& in_use) {
  auto [renamed, names] = unique_variables_list({f}, in_use);
  return {renamed.front(), std::move(names)};
}

std::pair<Forms, Idents> unique_variables_list(const Forms& fs, const Idents& in_use) {
  UniqueNames rename(in_use);
  return {map_forms(fs, rename), rename.in_use()};
}

Form make_unique_variables(Form f) { return unique_variables(f, fv(f)).first; }

}  // namespace vanto::FormUtil
