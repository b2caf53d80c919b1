// Weakest preconditions of code without branches. Going backwards would substitute into the whole
// formula once for each assignment. Here the state is followed forwards instead, as the value of
// each changed variable in terms of the start, and every formula is substituted into once.
//
// A variable whose value is unknown becomes a fresh name. It stays free, which in an obligation is
// as good as universally quantified.
#pragma once

#include <unordered_map>
#include <variant>

#include "ast/definitions.h"
#include "form/substitution.h"

namespace vanto::Vcgen {

class StraightLine {
 public:
  explicit StraightLine(const Ast::Definitions& definitions) : definitions_(definitions) {}

  // The statements, in the order in which they run.
  void assign(Ident x, Form e);
  /// Answers the fresh names of `vars` and of the variables defined from them.
  SubstMap havoc(const Idents& vars);
  void check(Form f);
  void assume(Form f);
  /// The assumption is left out if nothing after it mentions `x`.
  void assume_about(Ident x, Form f);

  /// What must hold at the start for the checks to pass and for `post` to hold at the end.
  Form precondition(Form post) const;

 private:
  struct Check {
    Form fact;
  };
  struct Assumption {
    Form fact;
    std::optional<Ident> about;
  };
  /// The definitions of variables that have just got fresh names.
  using Redefinition = std::vector<Premise>;

  /// The value of `f` now, in terms of the start.
  Form evaluate(Form f) const;
  SubstMap rename(const Idents& vars);

  const Ast::Definitions& definitions_;
  std::unordered_map<Ident, Form> values_;
  std::vector<std::variant<Check, Assumption, Redefinition>> steps_;
  bool reachable_ = true;
};

/// `smk_and`, except that a labelled `False` keeps its label, which tells the user what failed.
Form conjoin_goals(const Forms& goals);

struct Chosen {
  Form formula;
  SubstMap renaming;
};

/// `f` for any new values of `vars`: they and the variables defined from them get fresh names, and
/// the definitions that `f` needs of those become premises.
Chosen choose_with_deps(const Ast::Definitions& definitions, const Idents& vars, Form f);

/// The weakest precondition of `x := e` for `f`.
Form choose_assign(const Ast::Definitions& definitions, Ident x, Form e, Form f);

}  // namespace vanto::Vcgen
