// The provers of the caching dispatcher. They form groups that are tried in order; the members of a
// group run at the same time, unless -noconcurrency is given.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "decision/persistent_cache.h"
#include "form/sequent.h"
#include "form/verdict.h"

namespace vanto::CachedDecider {

/// The wide groups have longer time limits, the cardinality provers and a model finder.
enum class Effort { Fast, Wide };

/// Prepares a sequent for a prover. If the result is valid, the sequent must be.
using Filter = std::function<Sequent(const TypeEnv&, const Sequent&)>;
/// By the identifier of the prover, in the order in which they apply.
using Filters = std::map<std::string, std::vector<Filter>, std::less<>>;

struct Member {
  std::string name;
  std::function<Verdict(const TypeEnv&, const Sequent&)> decide;
};
using Group = std::vector<Member>;
using Groups = std::vector<Group>;

/// The name of the built-in checker among these provers.
inline constexpr const char* builtin_prover = "Vanto";

/// The built-in checker, then the groups with those members that -usedp and -excludedp allow and
/// that apply to `s`. `number` is that of the question.
Groups dispatch_provers(Effort effort, const Filters& filters, const Sequent& s, int number);

/// The members of the wide groups with this name, whatever the options say, and without filters.
Group wide_provers_named(std::string_view name, int number);

/// The verdict of the first group that has one. The first proof decides a group. A counter-model
/// may be one of an approximation only, so it decides when the other members have found no proof.
PersistentCache::Status run_provers(const Groups& groups, const TypeEnv& env, const Sequent& s);

}  // namespace vanto::CachedDecider
