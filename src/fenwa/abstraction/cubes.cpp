/*
 * Finds cubes of predicates that imply a formula or its counterpart by putting implications to the
 * decider. Single literals come first: they yield proved cubes, predicates that can be ignored
 * from then on, and bounds that narrow the remaining search. `uabstract_form` then builds longer
 * cubes from the predicates left over and asks about those not yet covered. A failed proof adds
 * nothing, so the results err towards too few cubes, and `alpha` relies on this when it takes a
 * complement.
 */
#include "fenwa/abstraction/cubes.h"

#include <fmt/core.h>

#include "fenwa/abstraction/concretization.h"
#include "fenwa/abstraction/relevance.h"
#include "fenwa/options.h"
#include "form/builders.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "util/debug.h"
#include "util/lists.h"
#include "util/timing.h"

namespace vanto::FenwaAbstraction {
namespace {

using namespace FenwaPred;
using namespace FormUtil;

void debug(int level, LazyText text) {
  Debug::debug_print_msg(Debug::register_debug_module("FenwaAbstraction"), level, text);
}

/// What must be satisfiable for `f` to hold other than vacuously. Only the premise that it shares
/// with its counterpart is split off: a conclusion `a --> b` may well hold while `a & b` cannot.
Form witness(Form f, Form counterpart) {
  Form premise, conclusion;
  // The second match needs the `premise` that the first one has filled in. For `H --> g` with
  // counterpart `H --> ~g` the result is `g & H`; if that is impossible, `H --> ~g` holds
  // throughout the context.
  if (match(f, op(Impl, &premise, &conclusion)) && match(counterpart, op(Impl, premise, _)))
    return smk_and({conclusion, premise});
  return f;
}

bool implies(const Context& context, const Preds& preds, const Bf::t& cubes, Form f) {
  // Forgetting the old predicates weakens the premise, so what is proved here holds for the cube
  // itself too.
  return entails_fast(context, cubes_to_form(OldPreds::Drop, preds, cubes), f);
}

/// Finds out which single literals imply a formula or its counterpart.
class LiteralSearch {
 public:
  LiteralSearch(const ContextOf& context_of, Form f, Form notf)
      : context_of_(context_of), context_(context_of(f)), f_(f), notf_(notf) {}

  ExcludeMap run(const Preds& preds) && {
    if (settle_trivially()) {
      for (const PredDecl& p : preds) map_.excluded.insert(p.pred_index);
    } else {
      const PredTest relevant = is_relevant(f_);
      // `settle` comes last because it calls the decider and records what it proves in `map_`.
      for (const PredDecl& p : preds)
        if (is_old(p) || !relevant(p) || settle(p)) map_.excluded.insert(p.pred_index);
      if (!tighten(preds, f_, map_.f_cubes, map_.ge_f))
        tighten(preds, notf_, map_.notf_cubes, map_.ge_notf);
    }
    return std::move(map_);
  }

 private:
  enum class Sign { Positive, Negative };

  /// If one of the formulas cannot hold, the other always does.
  bool settle_trivially() {
    if (entails_fast(context_, witness(f_, notf_), mk_false())) {
      map_.notf_cubes = Bf::top();
      map_.ge_f = Bf::bottom();
    } else if (entails_fast(context_, witness(notf_, f_), mk_false())) {
      map_.f_cubes = Bf::top();
      map_.ge_notf = Bf::bottom();
    } else {
      return false;
    }
    return true;
  }

  /// Tries the literals of `p`. Can longer cubes do without it?
  bool settle(const PredDecl& p) {
    using enum Sign;
    if (FenwaOptions::shortcuts) {
      for (Sign sign : {Positive, Negative}) {
        // If the whole context has this literal, adding it to a longer cube says nothing new
        // there. The predicate therefore counts as settled even when neither proof succeeds.
        if (!Bf::le(context_.value, literal(sign, p))) continue;
        if (!try_f(sign, p)) try_notf(sign, p);
        return true;
      }
    }
    // Once `p` implies `f`, longer cubes for `f` can omit it: if `~p & q` implies `f`, so does `q`
    // alone. Cubes for the counterpart get `~p` from the bound that `try_literal` narrows.
    if (try_f(Positive, p) || try_notf(Positive, p)) return true;
    // To be different from one object rarely implies anything.
    if (FenwaOptions::shortcuts && is_singleton(p)) return false;
    return try_notf(Negative, p) || try_f(Negative, p);
  }

  bool try_f(Sign sign, const PredDecl& p) {
    return try_literal(sign, p, f_, map_.f_cubes, map_.ge_notf);
  }

  bool try_notf(Sign sign, const PredDecl& p) {
    return try_literal(sign, p, notf_, map_.notf_cubes, map_.ge_f);
  }

  bool try_literal(Sign sign, const PredDecl& p, Form target, Bf::t& proved, Bf::t& other_bound) {
    const Form premise = sign == Sign::Positive ? p.pred_form : smk_not(p.pred_form);
    const Context context = context_of_(is_singleton(p) ? target : smk_impl(premise, target));
    if (!entails_fast(context, premise, target)) return false;
    proved |= literal(sign, p);
    other_bound &= ~literal(sign, p);
    return true;
  }

  /// Perhaps all that is left to `target` implies it.
  bool tighten(const Preds& preds, Form target, Bf::t& proved, Bf::t& bound) {
    // An untouched bound means that no literal was proved for the other formula. Otherwise those
    // literals and the bound together cover everything, so success here leaves no longer cube to
    // ask about.
    if (bound == Bf::top() || !implies(context_, preds, bound, target)) return false;
    proved |= std::exchange(bound, Bf::top());
    return true;
  }

  static Bf::t literal(Sign sign, const PredDecl& p) {
    return sign == Sign::Positive ? bf_of(p) : ~bf_of(p);
  }

  const ContextOf& context_of_;
  const Context context_;
  const Form f_;
  const Form notf_;
  ExcludeMap map_;
};

std::string print_setting(const Preds& preds, const Context& context) {
  std::string names;
  for (const PredDecl& p : preds) names += p.pred_name.str() + " ";
  return fmt::format("Abstraction predicates: {}\nContext:\n{}\n{}", names,
                     PrintForm::wr_form(context.formula_of(context.value)),
                     print_cubes(context.value));
}

std::string print_exclude_map(const ExcludeMap& map) {
  return fmt::format(
      "ge_f = {}f_cubes = {}ge_notf = {}notf_cubes = {}max_cube_length = {}\nexclude_map ={}",
      print_cubes(map.ge_f), print_cubes(map.f_cubes), print_cubes(map.ge_notf),
      print_cubes(map.notf_cubes), map.max_length,
      print_cubes(Bf::conj(Util::map(map.excluded, Bf::mk_var))));
}

bool worth_asking(const Context& context, const Bf::t& cube, int length) {
  // With shortcuts, a cube that reaches beyond the context is tried only if it is short and meets
  // the context. For the context `p`, `p & q` is asked and `q & r` is not, but `q` at length 1 is.
  if (!FenwaOptions::shortcuts || Bf::le(cube, context.value)) return true;
  return length < 2 && (cube & context.value) != Bf::bottom();
}

}  // namespace

std::vector<Bf::t> build_cubes(const Preds& preds, const CubeTest& excluded, int length) {
  if (length <= 0) return {};
  std::vector<std::vector<Bf::t>> by_length(length + 1);
  by_length[0] = {Bf::top()};
  for (const PredDecl& p : preds) {
    if (excluded(bf_of(p), p) && excluded(~bf_of(p), p)) continue;
    // Longer lengths go first, so that `by_length[k - 1]` does not yet contain literals of `p`;
    // otherwise `p` could enter a cube twice. From `p` and `q`, length 2 gives four cubes. An
    // excluded cube is not extended either, so `excluded` must also hold for whatever extends such
    // a cube.
    for (int k = length; k > 0; --k) {
      std::vector<Bf::t> extended;
      for (const Bf::t& shorter : by_length[k - 1])
        for (const Bf::t& cube : {shorter & ~bf_of(p), shorter & bf_of(p)})
          if (!excluded(cube, p)) extended.push_back(cube);
      by_length[k] = Util::concat(extended, by_length[k]);
    }
  }
  return by_length[length];
}

ExcludeMap build_exclude_map(const Preds& preds, int max_length, const ContextOf& context_of,
                             Form f, Form notf) {
  ExcludeMap map = LiteralSearch(context_of, f, notf).run(preds);
  // No cube can mention more predicates than are left: with five predicates and four excluded, the
  // limit is 1.
  map.max_length = std::min(max_length, static_cast<int>(preds.size() - map.excluded.size()));
  return map;
}

Update uabstract_form(const Preds& preds, const ContextOf& context_of, Form f, Form notf,
                      Sides sides) {
  const Context context = context_of(f);
  debug(2, [&] { return print_setting(preds, context); });
  const ExcludeMap map = build_exclude_map(preds, max_cube_length, context_of, f, notf);
  debug(2, [&] { return print_exclude_map(map); });

  const auto prove = [&](const Bf::t& cube, Form target, Bf::t& proved) {
    if (!implies(context, preds, cube, target)) return false;
    debug(4, "positive\n");
    proved |= cube;
    return true;
  };

  Update found{map.f_cubes, map.notf_cubes};
  // Starts at 2 since single literals have been tried. If just one predicate is left, its literals
  // are asked again, now narrowed by the bounds; if none is left, `build_cubes` returns nothing.
  for (int length = std::min(2, map.max_length); length <= map.max_length; ++length) {
    const Bf::t covered = empty_cubes() | found.positive | found.negative;
    const auto excluded = [&](const Bf::t& cube, const PredDecl& p) {
      return map.excluded.contains(p.pred_index) || Bf::le(cube, covered);
    };
    for (const Bf::t& cube : Util::measure([&] { return build_cubes(preds, excluded, length); })) {
      const Bf::t for_f = cube & map.ge_f;
      debug(4, [&] { return "check f: " + print_cubes(for_f); });
      if (worth_asking(context, for_f, length) && prove(for_f, f, found.positive)) continue;

      const Bf::t for_notf = cube & map.ge_notf;
      if (sides == Sides::FirstOnly || !worth_asking(context, for_notf, length)) continue;
      debug(4, [&] { return "check not f: " + print_cubes(for_notf); });
      prove(for_notf, notf, found.negative);
    }
  }
  const Heap non_empty = non_empty_cubes(preds);
  return {found.positive & non_empty, found.negative & non_empty};
}

Heap alpha(const Preds& preds, const Context& context, Form hypothesis, Form f) {
  // Collects the cubes where `hypothesis` rules out `f` and keeps the rest, so an unproved cube
  // merely makes the heap larger. Plain `mk_impl` gives both formulas the shared premise that
  // `witness` looks for.
  const Update refuted = uabstract_form(
      preds, [&](Form) { return context; }, mk_impl(hypothesis, smk_not(f)), mk_impl(hypothesis, f),
      Sides::FirstOnly);
  return project_unknown(preds, ~refuted.positive & non_empty_cubes(preds));
}

}  // namespace vanto::FenwaAbstraction
