#include "decision/splitter.h"

#include <string>

#include "decision/statistics.h"
#include "decision/validity_checker.h"
#include "form/builders.h"
#include "form/connectives.h"
#include "form/hints.h"
#include "form/match.h"
#include "form/substitution.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::Decider {
namespace {

using namespace FormUtil;

/// Adds the conjuncts of `f`, each under all the labels around it, the innermost first.
void add_conjuncts(Forms& assumptions, Form f, const std::string& label) {
  std::string text;
  Form inner;
  if (is_conjunction(f)) {
    for (Form conjunct : f.args()) add_conjuncts(assumptions, conjunct, label);
  } else if (match(f, labelled(&text, &inner))) {
    add_conjuncts(assumptions, inner, text + label);
  } else {
    assumptions.push_back(mk_comment(label, f));
  }
}

/// The assumptions on one path through the formula.
struct Path {
  Forms assumptions;  ///< the oldest first
  ValidityChecker checker;
};

class Splitter {
 public:
  std::vector<TypedSequent> sequents;

  /// `label` joins the labels around `f`, the innermost first.
  void split(const std::string& label, const TypeEnv& env, Path& path, Form f) {
    if (!discharge(path, f)) take_apart(label, env, path, f);
  }

 private:
  static bool discharge(Path& path, Form goal) {
    const bool proved = path.checker.proves(goal);
    incr_prover_stat(checker_during_splitting, {}, {.attempts = 1, .proofs = proved});
    if (proved) {
      Util::voice().msg([&] {
        const Sequent s{Util::reversed(path.assumptions), goal};
        return "Proved during splitting: " + string_of_sequent(s) + "\n";
      });
    }
    return proved;
  }

  void take_apart(const std::string& label, const TypeEnv& env, Path& path, Form f) {
    std::string text;
    Form a, b;
    if (is_conjunction(f)) {
      for (Form conjunct : f.args()) split(label, env, path, conjunct);
    } else if (match(f, either(op(Impl, &a, &b), op(MetaImpl, &a, &b)))) {
      Forms more;
      add_conjuncts(more, a, remove_hints(label));
      Path longer{Util::concat(path.assumptions, more),
                  path.checker.assuming(Util::reversed(more))};
      split(label, env, longer, b);
    } else if (match(f, labelled(&text, &b))) {
      // The checker is blind to labels, so it need not be asked again.
      take_apart(label.empty() ? text : text + "_" + label, env, path, b);
    } else if (f.is_binder(Forall)) {
      instantiate(label, env, path, f);
    } else {
      sequents.push_back({filter_using_hints({path.assumptions, mk_comment(label, f)}), env});
    }
  }

  /// Gives the first variable of a universal quantifier a fresh name.
  void instantiate(const std::string& label, TypeEnv env, Path& path, Form f) {
    const TypedIdents& vars = f.vars();
    if (vars.empty()) return split(label, env, path, f.body());
    const Form rest =
        vars.size() == 1 ? f.body() : mk_foralls({vars.begin() + 1, vars.end()}, f.body());
    const Ident fresh = Util::fresh_name(vars[0].name);
    env.insert(env.begin(), {fresh, vars[0].type});
    split(label, env, path, nsubst({{vars[0].name, mk_var(fresh)}}, rest));
  }
};

}  // namespace

std::vector<TypedSequent> generate_sequents(const TypeEnv& env, Form f) {
  Splitter splitter;
  Path root;
  splitter.split("", env, root, f);
  return std::move(splitter.sequents);
}

Sequent filter_using_hints(Sequent s) {
  std::string text;
  Form goal;
  if (!match(s.goal, through_types(labelled(&text, &goal)))) return s;
  const std::optional<HintedLabel> hinted = decode_hints(text);
  if (!hinted) return s;
  std::erase_if(s.assumptions, [&](Form a) { return !is_hinted(hinted->hints, a); });
  // The goal keeps its annotations: they may be all that tells `<=` on sets from `<=` on integers.
  s.goal = mk_comment(hinted->label, goal);
  return s;
}

}  // namespace vanto::Decider
