/*
 * Collects the types written on variables into environments, and writes types from an environment
 * back onto formulas. Merging runs from the last entry to the first and keeps the type it meets
 * first, which is why later entries win. Collecting and annotating both leave bound variables out,
 * by tracking the binders around the current position.
 */
#include "form/annotations.h"

#include <unordered_map>

#include "form/builders.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/scoped_memo.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::FormUtil {
namespace {

/// An environment that grows at its front, and keeps the type that a name has already.
class GrowingEnv {
 public:
  // The entries are stored in reverse, so that growing at the front is a cheap `push_back`;
  // `entries` turns them round again.
  explicit GrowingEnv(const TypeEnv& start = {}) : backwards_(Util::reversed(start)) {
    for (const auto& [name, type] : start) types_.emplace(name, type);
  }

  void add(Ident x, Type type) {
    // `emplace` leaves an existing entry alone, so `kept` is the older type if there is one.
    // Adding `x : bool` after `x : int` keeps `int` and warns.
    const auto [entry, is_new] = types_.emplace(x, type);
    const Type kept = entry->second;
    if (is_new) {
      backwards_.push_back({x, type});
    } else if (!kept.has_vars() && !equal_types(kept, type)) {
      Util::voice().warn_unplaced(
          R"(FormUtil.merge_typing: conflicting types for variable "{}", types "{}" and "{}".)", x,
          Util::Quote(PrintForm::wr_type(kept)), Util::Quote(PrintForm::wr_type(type)));
    }
  }

  void add(const TypeEnv& env) {
    // Backwards, so that the added entries keep their order in front of the older ones.
    for (const auto& [name, type] : Util::reversed(env)) add(name, type);
  }

  TypeEnv entries() const { return Util::reversed(backwards_); }

 private:
  TypeEnv backwards_;
  std::unordered_map<Ident, Type> types_;
};

}  // namespace

TypeEnv merge_typing(const TypeEnv& first, const TypeEnv& second) {
  GrowingEnv merged(second);
  merged.add(first);
  return merged.entries();
}

TypeEnv merge_typings(const std::vector<TypeEnv>& envs) {
  GrowingEnv merged;
  for (auto env = envs.rbegin(); env != envs.rend(); ++env) merged.add(*env);
  return merged.entries();
}

TypeEnv get_annotated_types(Form f) {
  GrowingEnv env;
  FormSet recorded;
  transform_scoped(f, [&](Form g, auto& walk) -> Form {
    if (match(g, typed(var()))) {
      const Ident x = g.inner().name();
      // Remembering the annotated variable avoids repeating the same warning at each of its
      // occurrences.
      if (!walk.is_bound(x) && recorded.insert(g).second) env.add(x, g.type());
    } else if (g.is_binder()) {
      walk.enter(g);
    } else if (g.has_annotation()) {
      // Going backwards suits an environment that grows at its front: variables come out in
      // reading order, and the last annotation of a name wins.
      for_each_child_backwards(g, walk);
    }
    return g;
  });
  return env.entries();
}

Form forall_annotated_types(Form f) { return smk_foralls(get_annotated_types(f), f); }

Form annotate_types(const TypeEnv& env, Form f) {
  return transform_scoped(f, [&](Form g, auto& walk) -> Form {
    // Must come before the descent, which would reach the bare variable inside and annotate it a
    // second time.
    if (match(g, typed(var()))) return g;
    if (!g.is_var() || walk.is_bound(g.name())) return walk.descend(g);
    const auto type = lookup_type(env, g.name());
    if (!type) throw NotFound();
    return mk_typedform(g, *type);
  });
}

Form type_int_consts(Form f) {
  return transform(f, [](Form g, auto& recur) -> Form {
    // A literal that has its annotation is returned whole, before the recursion can reach the
    // constant inside. A constant that gets past this line is therefore a bare literal.
    if (!g.contains(IntConst) || match(g, typed(int_const()))) return g;
    return g.is_const() ? mk_typedform(g, mk_int_type()) : map_children(g, recur);
  });
}

}  // namespace vanto::FormUtil
