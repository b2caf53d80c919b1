// A decision service for a client that asks many similar questions of the form "does the context
// that this abstract value stands for imply this formula?". A question goes to a cache in memory,
// then to the persistent cache, and only then to groups of provers with short time limits.
#pragma once

#include <any>
#include <functional>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

#include "decision/prover_groups.h"
#include "form/alpha_equality.h"

namespace vanto::CachedDecider {

/// Times are user times in seconds.
struct Stats {
  int query_count = 0;
  int cache_hits = 0;
  double total_time = 0;   ///< of the verifier and its children, in all questions
  double prover_time = 0;  ///< of the children alone
  double max_prover_time = 0;
  Form slowest_formula = Form::constant(Unit);
};

/// All of the service that does not depend on the type of the abstract values; see `Make`.
class Service {
 public:
  /// Has `filter` applied to each sequent for the prover with this identifier, before the filters
  /// registered earlier.
  void register_filter(const std::string& prover_id, Filter filter);

  const Stats& stats() const { return stats_; }
  void reset_stats();

  /// The largest number of answers in memory for one formula.
  int max_row_length() const;

  /// Forgets the answers in memory; the persistent cache keeps its own.
  void clear_cache();
  void print_cache(std::ostream& out) const;

  /// Writes the new answers to the cache file. As far as a budget of prover runs allows, each proof
  /// has only the assumptions that it needs.
  void store_persistent_cache();

 protected:
  using Order = std::function<bool(const std::any&, const std::any&)>;
  using Meaning = std::function<Form(const std::any&)>;

  struct Answer {
    Form context;
    std::any value;
    Meaning context_of;
    bool valid;
  };
  struct Row {
    Form key;
    std::vector<Answer> answers;  ///< the latest first
  };

  explicit Service(Order le) : le_(std::move(le)) {}
  bool decide_and_cache(Effort effort, const std::any& value, const Meaning& meaning, Form f);
  /// Null if there is no answer in memory.
  const Row* longest_row() const;

 private:
  std::optional<bool> recall(Form key, const Answer& question) const;
  void remember(Form key, Answer answer);
  PersistentCache::Status decide_form(const Groups& groups, const TypeEnv& env, const Sequent& s);
  void minimize_query(const PersistentCache::Entry& entry);

  Order le_;
  std::vector<Row> rows_;
  FormUtil::FormHashtbl<std::size_t> row_of_;
  Filters filters_;
  Stats stats_;
};

/// The service for abstract values of type `Value`.
template <class Value>
class Make : public Service {
 public:
  /// An abstract value, and the function that gives the formula for which such a value stands. The
  /// function is kept with the answer, so it must own what it needs.
  struct Context {
    Value value;
    std::function<Form(const Value&)> formula_of;
  };

  /// `le(p, q)` may hold only if the formula of `p` implies that of `q`.
  explicit Make(std::function<bool(const Value&, const Value&)> le)
      : Service([le](const std::any& p, const std::any& q) { return le(unwrap(p), unwrap(q)); }) {}

  /// True only if the context implies `f`.
  bool decide(const Context& context, Form f) { return ask(Effort::Wide, context, f); }

  /// The same with fewer provers and less time.
  bool decide_fast(const Context& context, Form f) { return ask(Effort::Fast, context, f); }

  /// A formula with the most answers in memory, and those answers; `True` if there are none.
  std::pair<Form, std::vector<std::pair<Value, bool>>> max_row() const {
    const Row* row = longest_row();
    if (!row) return {};
    std::vector<std::pair<Value, bool>> answers;
    for (const Answer& a : row->answers) answers.emplace_back(unwrap(a.value), a.valid);
    return {row->key, std::move(answers)};
  }

 private:
  static const Value& unwrap(const std::any& p) { return std::any_cast<const Value&>(p); }

  bool ask(Effort effort, const Context& context, Form f) {
    const auto meaning = [of = context.formula_of](const std::any& p) { return of(unwrap(p)); };
    return decide_and_cache(effort, context.value, meaning, f);
  }
};

}  // namespace vanto::CachedDecider
