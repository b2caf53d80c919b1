/*
 * Holds the decider that the shape analysis shares, and wraps questions to it so that their
 * number, cache hits and time are charged to an account. The decider is built on first use, with
 * filters that trim the assumptions for each prover.
 */
#include "fenwa/services.h"

#include "decision/validity_checker.h"
#include "fenwa/formulas.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/simplifying_builders.h"
#include "form/variable_elimination.h"
#include "util/messages.h"

namespace vanto::FenwaUtil {

using namespace FormUtil;

namespace {

/// The class hierarchy costs MONA much and tells it little.
Sequent slice_mona_default(const TypeEnv&, Sequent s) {
  // Dropping assumptions can cost a proof but cannot make a false goal provable.
  std::erase_if(s.assumptions, [](Form a) {
    return contains_var(a, "Object") || contains_var(a, array_class_name);
  });
  return s;
}

/// Each question comes with the definitions of all predicates, and MONA would keep a set variable
/// for each, whether it is needed or not.
Sequent unfold_definitions(const TypeEnv&, const Sequent& s) {
  return map_sequent(elim_fv_in_seq(s), tidy);
}

// Removes the assumptions that `is_background` recognises and leaves the goal alone.
Sequent slice_cvcl_default(const TypeEnv&, Sequent s) {
  std::erase_if(s.assumptions, is_background);
  return s;
}

DeciderInstance make_decider() {
  // The comparison lets the decider order the Boolean heaps of its contexts.
  DeciderInstance instance([](const Bf::t& p, const Bf::t& q) { return Bf::le(p, q); });
  instance.register_filter("mona", unfold_definitions);
  instance.register_filter("mona", slice_mona_default);
  instance.register_filter("cvcl", slice_cvcl_default);
  return instance;
}

}  // namespace

DeciderInstance& decider() {
  // A local static, so the filters are registered once, before the first question.
  static DeciderInstance instance = make_decider();
  return instance;
}

Context no_context() {
  // The top heap stands for `true`, so it adds no assumption to the question.
  return {Bf::top(), [](const Bf::t&) { return mk_true(); }};
}

bool measure(QueryStats& stats, const std::function<bool()>& ask) {
  // Taken by value, so that the differences below are what `ask` added: 7 hits before and 8 after
  // count as one. If `ask` throws, nothing is charged.
  const CachedDecider::Stats before = decider().stats();
  const bool answer = ask();
  ++stats.calls;
  stats.hits += decider().stats().cache_hits - before.cache_hits;
  stats.time += decider().stats().total_time - before.total_time;
  return answer;
}

bool measured_decide(QueryStats& stats, const Context& context, Form f) {
  return measure(stats, [&] { return decider().decide(context, f); });
}

bool measured_decide_fast(QueryStats& stats, const Context& context, Form f) {
  return measure(stats, [&] { return decider().decide_fast(context, f); });
}

bool entails_synt(Form a, Form b) {
  // Any verdict but `Valid` gives false, so false means that no proof was seen, not that the
  // implication fails.
  return Decider::test_valid(sequent_of_form(smk_impl(a, b))) == Verdict::Valid;
}

void phase(std::string_view name, const std::function<void()>& work) {
  Util::Voice& voice = Util::voice();
  voice.amsg(Util::verbose ? std::string(name) + "..." : " (b)");
  // If `work` throws, the closing message is not printed.
  work();
  voice.msg("done.\n");
}

}  // namespace vanto::FenwaUtil
