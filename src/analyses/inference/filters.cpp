/*
 * Turns candidates down by their syntax alone: by the names that occur free in them, by a field
 * write, or by the shape of a membership or an equation. `filter_candidates` combines six of these
 * tests, and the rest can be called one by one. None of them keeps state.
 */
#include "analyses/inference/filters.h"

#include <algorithm>

#include "form/accessors.h"
#include "form/match.h"
#include "form/old_state.h"
#include "form/print_form.h"
#include "jast/javajast.h"
#include "util/lists.h"

namespace vanto::LoopInvariantInference {

using namespace FormUtil;

namespace {

/// Is `f` a membership in one of the named sets, or in its pre-state copy?
bool is_membership_in(const Idents& sets, Form f) {
  // `set` is read only after the match has succeeded. `current_name` lets the pre-state copy of a
  // listed set count as that set.
  Ident set;
  return match(f, through_decorations(op(Elem, _, through_decorations(var(&set))))) &&
         Util::contains(sets, current_name(set));
}

}  // namespace

Forms filter_candidates(const Vocabulary& vocabulary, const Forms& candidates) {
  return Util::filter(candidates, [&](Form f) {
    return non_tmp_only(f) && no_ref_to_result(f) &&
           no_ref_to_non_fvs(vocabulary.free_variables, f) && no_field_writes(f) &&
           not_type_check(vocabulary.class_names, f) && not_alloc_check(f);
  });
}

bool non_tmp_only(Form f) { return std::ranges::none_of(f.free_names(), Javajast::is_tmp); }

bool no_ref_to_result(Form f) { return !f.free_names().contains(Ast::result_name); }

bool no_ref_to_non_fvs(const Idents& names, Form f) {
  return std::ranges::all_of(f.free_names(), [&](Ident x) { return Util::contains(names, x); });
}

bool no_field_writes(Form f) { return !f.contains(FieldWrite); }

bool not_type_check(const Idents& class_names, Form f) { return !is_membership_in(class_names, f); }

bool not_alloc_check(Form f) { return !is_membership_in({Ast::alloc_set_name}, f); }

bool trivial(Form f) {
  Form x;
  // A formula without free names passes the first test too, since `all_of` holds of an empty
  // range, so `1 < 2` is trivial. In the pattern, the left side binds `x` before `same_as`
  // compares the right: `x = x` fits, `x = y` does not.
  return std::ranges::all_of(f.free_names(), is_oldname) ||
         match(f,
               through_types(op(Eq, through_types(both(var(), &x)), through_types(same_as(&x)))));
}

bool contains_non_tmp(Form f) { return !std::ranges::all_of(f.free_names(), Javajast::is_tmp); }

bool not_constant(Form f) { return !skip_decorations(f).is_const(); }

Ident ident_of_form(Form f) {
  if (!is_var(f)) throw InferenceFailure("ident_of_form did not expect " + PrintForm::wr_form(f));
  return unvar(f);
}

}  // namespace vanto::LoopInvariantInference
