/*
 * Strips labels and type annotations from formulas by recursion over their children, and reads the
 * labels back as text. The walks pass over parts that hold nothing to remove. With a negative
 * depth the bounded walks hand over to the unbounded ones.
 */
#include "form/decorations.h"

#include <vector>

#include "form/match.h"
#include "form/walk.h"
#include "util/lists.h"
#include "util/strings.h"

// The provers strip the same assumptions over and over, so the walks that go all the way down keep
// their results for the whole run.

namespace vanto::FormUtil {
namespace {

void collect_labels(Form f, std::vector<std::string>& labels) {
  if (!f.contains(Comment)) return;
  for_each_child(f, [&](Form child) { collect_labels(child, labels); });
  if (is_labelled(f)) labels.push_back(f.args()[0].string_value());
}

}  // namespace

// Taking off a label or an annotation costs no depth, however many are stacked; a step to the
// children does. At depth 0, `(p : bool)` becomes `p`, and the decorations on the parts of `p`
// stay.
Form normalize(int depth, Form f) {
  if (depth < 0) return remove_comments_and_typedform(f);
  if (!f.has_annotation() && !f.contains(Comment)) return f;
  if (Form g; match(f, either(typed(&g), op(Comment, _, &g)))) return normalize(depth, g);
  if (depth == 0) return f;
  return map_children(f, [&](Form child) { return normalize(depth - 1, child); });
}

Form unnotate_types(int depth, Form f) {
  if (depth < 0) return remove_typedform(f);
  f = skip_types(f);
  if (depth == 0 || !f.has_annotation()) return f;
  return map_children(f, [&](Form child) { return unnotate_types(depth - 1, child); });
}

Form remove_comments(Form f) {
  if (!f.contains(Comment)) return f;
  if (Form g; match(f, op(Comment, _, &g))) return remove_comments(g);
  static Memo memo;
  return memo(f, [&] { return map_children(f, remove_comments); });
}

Form remove_typedform(Form f) {
  f = skip_types(f);
  if (!f.has_annotation()) return f;
  static Memo memo;
  return memo(f, [&] { return map_children(f, remove_typedform); });
}

Form remove_comments_and_typedform(Form f) { return remove_comments(remove_typedform(f)); }

// A formula without annotations still needs the walk if it has a binder, because the bound
// variables carry types of their own.
Form strip_types(Form f) {
  f = skip_types(f);
  if (!f.has_annotation() && !f.has_binder()) return f;
  static Memo memo;
  return memo(f, [&] {
    if (!f.is_binder()) return map_children(f, strip_types);
    return Form::binder(f.binder_kind(), Util::map(f.vars(), dummify_tv), strip_types(f.body()));
  });
}

TypedIdent dummify_tv(TypedIdent x) { return {x.name, Type::universe()}; }

std::string extract_comments(Form f) {
  std::vector<std::string> labels;
  collect_labels(f, labels);
  return Util::join("; ", labels);
}

}  // namespace vanto::FormUtil
