/*
 * Converts between the `Old` construct and variables that carry the pre-state prefix. `oldify`
 * walks a formula with its bound variables in view, drops each `Old` and renames free variables,
 * while `remove_old` takes the prefix off again by substitution.
 */
#include "form/old_state.h"

#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/scoped_memo.h"
#include "form/substitution.h"
#include "util/errors.h"
#include "util/lists.h"

namespace vanto::FormUtil {

Ident oldname(Ident x) { return std::string(Util::old_prefix) + x.str(); }

bool is_oldname(Ident x) {
  // The prefix alone does not count, so `unoldname` cannot return an empty name.
  return x.str().size() > Util::old_prefix.size() && x.str().starts_with(Util::old_prefix);
}

Ident unoldname(Ident x) {
  if (!is_oldname(x)) throw InvalidArgument("FormUtil.unoldname");
  return x.str().substr(Util::old_prefix.size());
}

bool contains_old(Form f) {
  return f.contains(Old) && any_subterm(f, [](Form g) { return g.op() == Old; });
}

Form oldify(OldScope scope, const Idents& excepted, Form f) {
  return transform_scoped(f, [&](Form g, auto& walk) -> Form {
    const auto changes = [&](Ident x) { return !walk.is_bound(x) && !Util::contains(excepted, x); };
    if (scope == OldScope::UnderOld && !g.contains(Old)) return g;
    if (g.is_var()) return changes(g.name()) ? mk_var(oldname(g.name())) : g;
    if (Form e; match(g, op(Old, &e))) {
      if (scope == OldScope::Everywhere) return walk(e);
      // The inner walk starts with no bound variables, so those bound out here are passed as
      // excepted: `ALL x. old (x = y)` becomes `ALL x. x = old_y`.
      return oldify(OldScope::Everywhere, Util::concat(excepted, walk.bound()), e);
    }
    if (!g.is_binder()) return walk.descend(g);

    // Renaming a free `x` to `old_x` under a binder of `old_x` would capture it, so such binders
    // are renamed first.
    Idents capturing;
    for (const auto& [x, type] : g.vars())
      if (is_oldname(x) && contains_var(g, unoldname(x)) && changes(unoldname(x)))
        capturing.push_back(x);
    return walk.descend(rename_bound(NameSet(capturing), g));
  });
}

Form remove_old(Form f) {
  SubstMap current;
  for (Ident x : fv(f))
    if (is_oldname(x)) current.push_back({x, mk_var(unoldname(x))});
  return subst(current, f);
}

}  // namespace vanto::FormUtil
