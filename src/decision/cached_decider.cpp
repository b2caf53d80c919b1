/*
 * Decides whether a context implies a formula by trying ever dearer sources: the answers in
 * memory, the persistent cache and at last the provers, whose answer then goes into both caches.
 * The formula without its context is the key of a row in memory, and the row lists the answers for
 * different contexts. `rows_` and its index `row_of_` must change together. Storing first cuts
 * proofs down to the assumptions they need, which takes further prover runs, and then writes the
 * file.
 */
#include "decision/cached_decider.h"

#include <ostream>

#include "decision/portfolio.h"
#include "form/annotations.h"
#include "form/builders.h"
#include "form/decorations.h"
#include "form/free_variables.h"
#include "form/negation_normal_form.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "form/unlambda.h"
#include "form/variable_elimination.h"
#include "util/debug.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/process.h"
#include "util/timing.h"

namespace vanto::CachedDecider {
namespace {

using namespace FormUtil;
using PersistentCache::Entry;
using PersistentCache::result_from_status;
using PersistentCache::Status;

constexpr auto debug_id = Debug::register_debug_module("CachedDecider");

void trace(LazyText text) { Debug::debug_print_msg(debug_id, 0, text); }

void trace_hit(const char* cache, bool valid) {
  trace([&] {
    return fmt::format("Cache hit in {} cache.\nFormula is {}valid.", cache, valid ? "" : "not ");
  });
}

std::string printed(Form f) { return PrintForm::wr_form(strip_types(f)); }

// Serves only traces and dumps. It may therefore evaluate an equation such as 1 = 2 to `False`,
// which the keys of the persistent cache leave standing.
Form reduce_query(Form context, Form f) {
  const Sequent s = elim_fv_in_seq(sequent_of_form(smk_impl(context, f)));
  return PersistentCache::simplify(reduce(unlambda(form_of_sequent(s))),
                                   PersistentCache::IntEquations::Evaluate);
}

/// The free variables without an annotation, with the universe type, and then the others.
TypeEnv env_of(Form f) {
  // A name enters `env` only if it has no annotation, so the two parts share no name and their
  // order cannot change what a look-up finds.
  const TypeEnv annotated = get_annotated_types(f);
  TypeEnv env;
  for (Ident x : Util::reversed(fv(f))) {
    if (!lookup_type(annotated, x)) env.push_back({x, Type::universe()});
  }
  return Util::concat(env, annotated);
}

// The key in memory. Pushing negations inward lets formulas that differ only in the place of their
// negations share a row.
Form key_of(Form f) { return negation_normal_form(unlambda(f)); }

/// The question as the persistent cache sees it; nothing if it is ill-typed. The types come first,
/// or the normal form would take a negated inclusion for a comparison of integers.
std::optional<Form> persistent_query(const TypeEnv& env, Form context, Form f) {
  using namespace TypeReconstruct;
  try {
    // The plain `mk_impl` keeps both sides even if the context is `True`; a simplifying builder
    // could drop the implication whose two arguments are taken apart next.
    const Form typed = disambiguate(reconstruct_types(env, mk_impl(context, f)).form);
    return smk_impl(typed.args()[0], key_of(typed.args()[1]));
  } catch (const Failure&) {
    // The caller then neither searches nor fills the persistent cache, but still asks the provers.
    return std::nullopt;
  }
}

/// Adds the time that passes during its life, with that of the children that end, to `total`.
class Stopwatch {
 public:
  // Keeps a reference, so `total` must outlive the stopwatch. The destructor adds the time on
  // whichever path the function returns.
  explicit Stopwatch(double& total) : total_(total) {}
  ~Stopwatch() { total_ += now() - start_; }

 private:
  static double now() { return Util::user_time() + Util::children_user_time(); }

  double& total_;
  double start_ = now();
};

/// The built-in checker finds a proof again faster than the file could be read.
bool is_worth_minimizing(const Entry& entry) {
  const auto [valid, prover] = result_from_status(entry.status);
  // The last two tests keep a second call of `store_persistent_cache` from spending prover runs on
  // the same proof again.
  return valid && prover != builtin_prover && !entry.minimized && !entry.has_minimized_copy;
}

bool is_worth_storing(const Entry& entry) {
  // A proof reaches the file only as a minimized entry, while a failure is written as it is.
  // Proofs of the built-in checker get no such copy from this service and so stay out.
  return entry.minimized || !result_from_status(entry.status).valid;
}

}  // namespace

bool Service::decide_and_cache(Effort effort, const std::any& value, const Meaning& meaning,
                               Form f) {
  const Stopwatch stopwatch(stats_.total_time);
  const int number = ++stats_.query_count;
  trace([&] {
    const Form shown = form_of_sequent(sequent_of_form(smk_impl(meaning(value), f)));
    return fmt::format("Checked formula {}:\n{}\n", number, printed(shown));
  });

  // Eliminated variables may also occur in the context, so their definitions are substituted there
  // too. If `f` is x = a --> P(x), the remainder is P(a), and x in a context becomes a.
  const auto [remainder, definitions] = elim_free_vars(sequent_of_form(f));
  // Captures by value, since the function is kept with the answer and outlives this call.
  const Meaning context_of = [meaning, definitions](const std::any& p) {
    return subst(definitions, meaning(p));
  };
  // `valid` is a placeholder until a cache or a prover has answered.
  Answer answer{context_of(value), value, context_of, false};
  // The provers get the whole of `f`, not the remainder by which the caches know it.
  const Form query = smk_impl(answer.context, f);
  const auto ask_provers = [&](const TypeEnv& env) {
    const Sequent s = sequent_of_form(query);
    return decide_form(dispatch_provers(effort, filters_, s, number), env, s);
  };
  // Without caching, answers in memory are neither used nor added.
  if (!CmdLine::caching) return result_from_status(ask_provers(env_of(query))).valid;

  const Form reduced = form_of_sequent(remainder);
  const Form key = key_of(reduced);
  if (const std::optional<bool> known = recall(key, answer)) {
    ++stats_.cache_hits;
    trace_hit("non-persistent", *known);
    return *known;
  }

  const TypeEnv env = env_of(query);
  // Takes `reduced` rather than `key`, because the normal form may be built only once the types
  // are known.
  const std::optional<Form> lasting = persistent_query(env, answer.context, reduced);
  if (const auto known = lasting ? PersistentCache::find_query(env, *lasting) : std::nullopt) {
    const auto [valid, prover] = result_from_status(*known);
    ++stats_.cache_hits;
    trace_hit("persistent", valid);
    answer.valid = valid;
    // A hit credited to another prover is not copied to memory, so the same question will come
    // back to the persistent cache.
    if (prover == PersistentCache::cache_prover) remember(key, answer);
    return valid;
  }

  // Read before the provers start, so that a change shows that some run of this very question
  // ended without an answer. A failure is then kept in neither cache; a proof is kept regardless.
  const unsigned unanswered = Util::runs_without_answer();
  const Status status = ask_provers(env);
  answer.valid = result_from_status(status).valid;
  // A prover that could not run may prove it next time.
  if (!answer.valid && Util::runs_without_answer() != unanswered) return false;
  trace([&] {
    return fmt::format("Caching formula {}:\n{}\n\n", number,
                       printed(reduce_query(answer.context, key)));
  });
  remember(key, answer);
  if (lasting) PersistentCache::insert_query(env, *lasting, status);
  return answer.valid;
}

std::optional<bool> Service::recall(Form key, const Answer& question) const {
  const auto found = row_of_.find(key);
  if (found == row_of_.end()) return std::nullopt;
  for (const Answer& known : rows_[found->second].answers) {
    // Equal contexts settle the matter even where `le_` does not relate the two values.
    if (equal(known.context, question.context)) return known.valid;
    // A proof carries over to a stronger context and a failure to a weaker one, provided that both
    // questions read their abstract values alike.
    const bool carries_over =
        known.valid ? le_(question.value, known.value) : le_(known.value, question.value);
    // Functions cannot be compared, so the known one is applied to the new value and must give the
    // context in question. A proof under x >= 0 thus answers for x >= 5 if both values are read
    // the same way.
    if (carries_over && equal(known.context_of(question.value), question.context))
      return known.valid;
  }
  return std::nullopt;
}

void Service::remember(Form key, Answer answer) {
  // The index is the size before the row is added, so a new row must follow at once. Rows are only
  // appended or all cleared, which keeps stored indices right.
  const auto [place, is_new] = row_of_.try_emplace(key, rows_.size());
  if (is_new) rows_.push_back({key});
  std::vector<Answer>& answers = rows_[place->second].answers;
  answers.insert(answers.begin(), std::move(answer));
}

Status Service::decide_form(const Groups& groups, const TypeEnv& env, const Sequent& s) {
  const double before = Util::children_user_time();
  Status status = run_provers(groups, env, s);
  const double seconds = Util::children_user_time() - before;
  // Runs made for `minimize_query` count here as well but not in `total_time`, which only
  // `decide_and_cache` adds to.
  stats_.prover_time += seconds;
  if (seconds > stats_.max_prover_time) {
    stats_.max_prover_time = seconds;
    stats_.slowest_formula = unlambda(strip_types(form_of_sequent(elim_fv_in_seq(s))));
  }
  trace([&] {
    const PersistentCache::Decided result = result_from_status(status);
    return fmt::format("formula is {}valid ({} {:.2f}s)\n\n", result.valid ? "" : "not ",
                       result.prover, seconds);
  });
  return status;
}

void Service::minimize_query(const Entry& entry) {
  const TypeEnv env = env_of(entry.query);
  // Only provers of the name that found the proof are asked, since they are known to manage it.
  const Groups checkers = {
      wide_provers_named(result_from_status(entry.status).prover, stats_.query_count)};
  const auto check = [&](const SqObligation& part) {
    const bool valid = result_from_status(decide_form(checkers, env, part.sequent)).valid;
    return valid ? Verdict::Valid : Verdict::Unknown;
  };
  Sequent s = elim_fv_in_seq(sequent_of_form(entry.query));
  s.assumptions = Decider::get_min_sq(check, s);
  // If the remaining assumptions contradict each other, the goal plays no part in the proof and
  // `False` takes its place.
  if (check({.sequent = {s.assumptions, mk_false()}}) == Verdict::Valid) s.goal = mk_false();
  PersistentCache::insert_minimized(env, entry.query, form_of_sequent(s), entry.status);
}

void Service::store_persistent_cache() {
  // Minimising a proof takes a prover run for each assumption, which for all proofs of an analysis
  // would take many times as long as the analysis did.
  std::ptrdiff_t runs_left =
      std::max<std::ptrdiff_t>(100, std::ssize(PersistentCache::queries()) / 2);
  PersistentCache::iter([&](Entry& entry) {
    if (!is_worth_minimizing(entry)) return;
    if (runs_left > 0) {
      // One run is charged for each assumption and one for the attempt with the goal `False`. The
      // budget may be overdrawn once: with 3 left, a proof with 10 assumptions is still minimized
      // and leaves -8.
      runs_left -= std::ssize(sequent_of_form(entry.query).assumptions) + 1;
      minimize_query(entry);
    } else {
      // Once the budget is spent, the query is entered as its own minimized form, so that the
      // proof is not lost to the file.
      PersistentCache::insert_minimized(env_of(entry.query), entry.query, entry.query,
                                        entry.status);
    }
    entry.has_minimized_copy = true;
  });
  PersistentCache::store_cache(is_worth_storing);
}

void Service::register_filter(const std::string& prover_id, Filter filter) {
  std::vector<Filter>& filters = filters_[prover_id];
  filters.insert(filters.begin(), std::move(filter));
}

// All other fields return to zero, so question numbers in the traces start again at 1.
void Service::reset_stats() { stats_ = {.slowest_formula = mk_true()}; }

const Service::Row* Service::longest_row() const {
  const Row* longest = nullptr;
  for (const Row& row : rows_) {
    // Among rows of equal length the last wins. The pointer holds only until a row is added or the
    // cache is cleared.
    if (!longest || row.answers.size() >= longest->answers.size()) longest = &row;
  }
  return longest;
}

int Service::max_row_length() const {
  const Row* row = longest_row();
  return row ? static_cast<int>(row->answers.size()) : 0;
}

void Service::clear_cache() {
  // Both must go, or an old index would lead `recall` past the end of `rows_`.
  rows_.clear();
  row_of_.clear();
}

void Service::print_cache(std::ostream& out) const {
  for (const auto& [key, answers] : rows_) {
    out << "===============\nNew cache row:\n===============\n";
    for (const Answer& answer : answers) {
      // Each answer is shown twice, first as the plain implication and then in its reduced form.
      out << printed(smk_impl(answer.context, key)) << "\n"
          << printed(reduce_query(answer.context, key)) << "\n"
          << (answer.valid ? "Valid\n\n" : "Not valid\n\n");
    }
  }
}

}  // namespace vanto::CachedDecider
