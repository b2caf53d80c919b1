#include "form/reach/fields.h"

#include <span>

#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/print_form.h"
#include "form/reach/field_path.h"
#include "form/simplifying_builders.h"
#include "util/debug.h"
#include "util/lists.h"

namespace vanto::RtranclTranslation {
namespace {

using namespace FormUtil;

constexpr auto debug_id = Debug::register_debug_module("RtranclTranslation");

/// Reachability along a field after some writes, in terms of the field before them.
struct Written {
  Reach3 base;
  std::span<const FieldPath::Write> writes;

  /// Under the latest write `o := v`, the way from `x` to `z` either never leaves `o`, or does so
  /// once, for `v`, with `y` before that step or after it.
  Form between(Form x, Form y, Form z) const {
    if (writes.empty()) return base(x, y, z);
    const auto [o, v] = writes.front();
    const Written old{base, writes.subspan(1)};
    const Form detour = mk_and({mk_neq(o, z), old.avoiding(x, o, z), old.avoiding(v, z, o)});
    return mk_or({mk_and({old.between(x, y, z), old.avoiding(x, z, o)}),
                  mk_and({detour, mk_or({old.between(x, y, o), old.between(v, y, z)})})});
  }

  /// `x` reaches `y` without a step out of `stop`.
  Form avoiding(Form x, Form y, Form stop) const {
    return mk_or({between(x, y, stop), mk_and({between(x, y, y), mk_not(between(x, stop, stop))})});
  }
};

Reach3 predicate_for(Form field, std::vector<Reach3>& known) {
  for (const Reach3& predicate : known)
    if (equal(predicate.field(), field)) return predicate;
  return known.emplace_back(field);
}

}  // namespace

Form rewrite_rtrancl(Form f, Triggers triggers) {
  std::vector<Reach3> predicates;
  const Form encoded =
      encode_paths(f, [&](const FieldPath& path, const Idents& bound) -> std::optional<Form> {
        if (contains_any_var(path.field, bound)) return std::nullopt;
        const Written field{predicate_for(path.field, predicates), path.writes};
        return path.stop ? field.avoiding(path.from, path.to, *path.stop)
                         : field.between(path.from, path.to, path.to);
      });
  Forms axioms;
  for (const Reach3& predicate : predicates) Util::append(axioms, predicate.axioms(triggers));
  const Form result = smk_impl(mk_and(axioms), encoded);
  Debug::debug_msg(debug_id, [&] {
    return "\n after rewrite_to_smt_reach3... \n" + PrintForm::wr_form(result);
  });
  return result;
}

}  // namespace vanto::RtranclTranslation
