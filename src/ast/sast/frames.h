// Frame conditions: whatever a modifies clause does not mention keeps its value. An item of the
// clause is a whole variable `x`, or one object's field `o..f`, where `o` may be `new`.
#pragma once

#include "ast/ast.h"

namespace vanto::Sast {

/// The variable of which the item may change some part, or none for an item that resolution
/// refuses in a modifies clause and desugaring in a havoc.
Idents mod_upper_bound(Form item);

/// The items that are whole variables, the last first.
Idents mod_lower_bound(const Forms& items);

/// The variables that `c` assigns, allocates or havocs, or that the modifies clause of a callee
/// names. Each comes once, the last found first.
Idents modified_vars_of(const Ast::Command& c);

/// The set of the objects that `module` hides from its clients.
Ident hidden_set_of(Ident module);

struct FrameOptions {
  /// Leave out the frames that the encapsulation analysis vouches for.
  bool elide_encapsulated = false;
  /// Say nothing of the objects in the module's hidden set.
  bool except_hidden = false;
};

/// The options under which a procedure proves the frames of its modifies clause.
FrameOptions proved_frames(const Ast::ProcHeader& header);

struct Modifies {
  /// The variables that may change, wholly or in part.
  Idents names;
  /// For each of those that change in part, that the rest stays.
  Forms frames;
};

/// What the modifies clause of a procedure of `module` says.
Modifies split_mod(const Ast::Program& program, Ident module, const Forms& items,
                   FrameOptions options);

/// The variables that a public procedure of `module` may change without declaring them.
Idents silent_vars(const Ast::Program& program, const Ast::ImplModule& module);

/// The `silent_vars` of the modules that `owner` claims. It knows them through their definitions
/// and invariants, but its contracts do not name them.
Idents owned_state(const Ast::Program& program, const Ast::ImplModule& owner);

/// The public variables of other modules that are claimed, but neither by `module` nor by its
/// owner. Any call from `module` may lead to their claimant, which changes them undeclared.
Idents claimed_elsewhere(const Ast::Program& program, const Ast::ImplModule& module);

/// What a public procedure of `module` guarantees of a variable that it does not declare, unless
/// that is one of its `silent_vars`.
Form public_preservation(const Ast::Program& program, Ident module, Ident x);

/// What a procedure whose body changes `modified` has to prove: the frames of its modifies clause,
/// and that the variables it has not declared are preserved.
Forms check_modifies(const Ast::Program& program, const Ast::ImplModule& module,
                     const Ast::ProcDef& proc, const Ast::ProcHeader& header,
                     const Idents& modified);

}  // namespace vanto::Sast
