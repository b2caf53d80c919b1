/*
 * Computes the abstract states to which a guarded command leads from those of its source region.
 * `region_post` adds predicates for the havoced variables of the guard and hands the edge to a
 * `Post`. That havocs the source states, joins them with the guard, and builds a relation from
 * unprimed source predicates to primed target ones by way of weakest preconditions. It then fills
 * the source heaps in with the predicates which that relation needs and takes their image. What
 * one predicate depends on is the costly part, so these updates go through the `PostCache`.
 */
#include "fenwa/fixpoint/abstract_post.h"

#include "fenwa/abstraction/concretization.h"
#include "fenwa/abstraction/cubes.h"
#include "fenwa/abstraction/relevance.h"
#include "fenwa/abstraction/structural.h"
#include "fenwa/fixpoint/debug.h"
#include "fenwa/formulas.h"
#include "fenwa/options.h"
#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::Fenwa {

using namespace FormUtil;
using namespace FenwaAbstraction;
using namespace FenwaPred;
using FenwaRegion::Region;

namespace {

void debug_states(const char* title, const State& s) {
  debug(3, [&] { return title + print_abs_states(s); });
}

// Serves the self-checks under `extra_context`, where a step that cannot be proved ends the
// analysis of the edge with a `Failure`.
void require(bool consistent, const char* what) {
  if (!consistent) throw Failure(fmt::format("Fenwa.region_post: {} is not proved", what));
}

bool says_nothing(const Update& u) {
  return u.positive == Bf::bottom() && u.negative == Bf::bottom();
}

/// The post of one edge. The unprimed variables and all formulas here speak of the state after the
/// havoc, in which the guard holds; from there on the command is deterministic.
class Post {
 public:
  // The initializer of `known_` calls `after_havoc`, which reads `command_` and `sources_`, and
  // `known_preds_` reads `known_`. The members must therefore stay declared in this order. The
  // invariants are havoced, but the guard is not, since it holds after the havoc.
  Post(const FenwaProgram::Program& program, PostCache& cache, const Region& r,
       const Preds& chosen_objects, PostEffort effort)
      : program_(program),
        cache_(cache),
        r_(r),
        parent_(*r.edge.parent),
        command_(r.edge.command),
        effort_(effort),
        sources_(union_preds(chosen_objects, own_preds(parent_))),
        known_(after_havoc(Bf_set::inter(parent_.restriction, parent_.consequences))),
        known_preds_(support_preds(known_)),
        invariant_(FenwaUtil::havoc_vars(command_.havoc, smk_and(parent_.invariants))),
        facts_(smk_and({invariant_, command_.guard})) {}

  /// `all_leaving` are the states of all regions at the parent's point that leave through this
  /// guard. Updates that are computed for them all can be used again.
  State compute(const State& all_leaving) {
    const State guard = fast_alpha(parent_.local_preds, {}, command_.guard);
    const auto guarded = [&](const State& s) {
      return fast_prune(parent_.local_preds, Bf_set::inter(guard, s));
    };
    // The source states are havoced before the guard is joined, as the guard speaks of the new
    // values; the other way round, what it says of them would be lost.
    State s = guarded(Bf_set::inter(known_, after_havoc(r_.edge.source_states)));
    if (FenwaOptions::progress) s = congruence_closure(sources_, s);
    debug(3, [&] { return "Invariants:\n" + PrintForm::wr_form(invariant_) + "\n"; });
    if (!FenwaOptions::disjunctwise)
      return abstract_post(s, after_havoc(guarded(after_havoc(all_leaving))));

    // Each heap serves as its own context here. That is more specific than the context of all
    // heaps together, but it is part of the cache key, so fewer updates are shared.
    State result = Bf_set::bottom();
    for (const Heap& h : s) result = Bf_set::union_of(result, abstract_post({h}, {h}));
    return result;
  }

 private:
  /// How the targets depend on the sources.
  struct Relation {
    /// Predicates that stand for the weakest precondition of a target, and what is known of them.
    Preds extended;
    // Starts as true, since each update is joined to it.
    Bf::t extension = Bf::top();
    // Sources whose cases are told apart before the image is taken.
    Preds to_split;
    /// The targets for which no predicate stands.
    Preds unresolved;
    // Links unprimed sources with primed targets. A target of which nothing is known leaves its
    // primed variable unconstrained, so that the image allows both values.
    Bf::t transition = Bf::top();
  };

  bool is_havoced(Form f) const { return contains_any_var(f, command_.havoc); }
  bool is_havoced(const PredDecl& p) const { return is_havoced(p.pred_def); }

  State after_havoc(const State& s) const {
    // A predicate whose definition mentions a havoced variable says nothing about the new value,
    // so it is quantified away: after a havoc of x, the heap p & q becomes q if only p mentions x.
    const Preds kept = Util::filter(sources_, [&](const PredDecl& p) { return !is_havoced(p); });
    return Bf_set::map([&](const Heap& h) { return restrict_preds(OldPreds::Keep, kept, h); }, s);
  }

  Form wp(Form f) const { return program_.wp(command_.commands, f); }

  /// The target's own properties do not hold of its weakest precondition.
  static PredDecl mk_wp_pred(const PredDecl& target, Form w) {
    return add_pred_by_def(set_of(target.pred_arity, w));
  }

  // Looks for a predicate that already means `w`. The order of the cases matters: a singleton gets
  // a predicate of its own, even if a source has the same definition, as long as splitting is on.
  // Without a result the target has to be related to the sources directly, which `relate` does in
  // its second loop.
  std::optional<PredDecl> get_wp_pred(const PredDecl& target, Form w) const {
    if (is_const(target)) return target;
    if (!FenwaOptions::no_splitting && is_singleton(target)) return mk_wp_pred(target, w);
    for (const PredDecl& source : sources_)
      if (equal(source.pred_form, w)) return source;
    if (is_havoced(w) && FenwaOptions::shortcuts) return mk_wp_pred(target, w);
    return std::nullopt;
  }

  void process_pred(Relation& relation, const PredDecl& target) {
    const std::optional<PredDecl> source = get_wp_pred(target, wp(target.pred_form));
    if (!source) return relation.unresolved.push_back(target);

    // The value of the target afterwards is that of its weakest precondition before, so the link
    // is exact and loses nothing.
    relation.transition =
        relation.transition & Bf::equi(bf_of(*source), Bf::mk_primed_var(target.pred_index));
    if ((is_havoced(*source) && is_singleton(*source)) || in_preds(target, r_.split_preds))
      relation.to_split = union_preds(relation.to_split, {*source});
    // The source heaps already carry the value of such a predicate, so there is nothing to
    // compute. Several targets may also share one source, and its update is then needed only once.
    const bool is_framed =
        FenwaOptions::shortcuts && in_preds(*source, sources_) && !is_havoced(*source);
    if (is_framed || in_preds(*source, relation.extended)) return;
    relation.extension = relation.extension & compute_pred_update(target, bf_of(*source), sources_);
    relation.extended = union_preds(relation.extended, {*source});
  }

  Relation relate() {
    Relation relation;
    for (const PredDecl& target : own_preds(r_)) process_pred(relation, target);
    const Preds available = union_preds(sources_, relation.to_split);
    // Waits until the first loop is complete, because the updates may use every predicate in
    // `to_split`, and later targets can still add to it.
    for (const PredDecl& target : relation.unresolved)
      relation.transition =
          relation.transition &
          compute_pred_update(target, Bf::mk_primed_var(target.pred_index), available);
    return relation;
  }

  /// The source heaps, with the predicates that stand for weakest preconditions filled in.
  State extend(const State& s, const Relation& relation) const {
    // A havoced predicate that the extension does not constrain would only add an open variable to
    // each heap, so it is left out.
    const Bf::Numbers constrained = Bf::dom(relation.extension);
    const Preds extended = Util::filter(relation.extended, [&](const PredDecl& p) {
      return !is_havoced(p) || Util::contains(constrained, p.pred_index);
    });
    const Preds all = union_preds(extended, sources_);
    debug(3, [&] {
      const auto name = [](const PredDecl& p) { return p.pred_name.str() + " "; };
      return fmt::format("Split predicates: {}\nExtended predicates:\n{}\nAll predicates:\n{}\n",
                         Util::join("", relation.to_split, name),
                         Util::join("", extended, print_pred_decl),
                         Util::join("", all, print_pred_decl));
    });

    // The extension ties the new predicates to the old ones, and the second factor removes the
    // combinations that are known to be empty.
    State result = Bf_set::conj(s, relation.extension & non_empty_cubes(all));
    // Coercion comes before the split, so infeasible cubes are removed once and not again in each
    // of the cases.
    if (effort_ == PostEffort::Coerced)
      result = coerce(FenwaOptions::extra_precise ? Precision::Extra : Precision::Normal, extended,
                      all, mk_context(sources_), facts_, result);
    if (!FenwaOptions::no_splitting && !relation.to_split.empty())
      result = split(relation.to_split, result);
    if (FenwaOptions::extra_context) {
      debug_states("Source states: \n", s);
      debug_states("Split states: \n", result);
      require(entails(mk_context(sources_), smk_and({facts_, gamma(OldPreds::Keep, all, s)}),
                      gamma(OldPreds::Keep, all, result)),
              "the extension of the source states");
    }
    return congruence_closure(sources_, fast_prune(extended, result));
  }

  State abstract_post(const State& s, const State& context) {
    if (Bf_set::is_bottom(s)) return Bf_set::bottom();
    // Must be set before `relate`, since the contexts, the dependency facts and the cache keys all
    // read it.
    context_heap_ = Bf_set::to_bf(FenwaOptions::instantiation ? context : s);
    debug(3, [&] { return "Context:\n" + print_cubes(context_heap_); });
    const Relation relation = relate();
    const State input = extend(s, relation);
    debug_states("Final input states:\n", input);
    debug(4, [&] { return "Transition Relation:\n" + print_cubes(relation.transition); });
    State output = Bf_set::map(
        [&](const Heap& h) {
          // Every heap is mapped on its own, and `Bf_set::map` drops an image that implies
          // another.
          Heap image = Bf::rel_prod(h, relation.transition);
          debug(4, [&] { return "Output state:\n" + print_cubes(image); });
          return image;
        },
        input);
    debug_states("Final output states:\n", output);
    return output;
  }

  // Pairs the context heap with a function that turns a heap into a formula. Without
  // `instantiation` the argument `preds` plays no part and all sources are used, apart from the
  // old ones. Otherwise the formula combines what the heap says of `preds` with what is known of
  // them, which is computed once, when the context is made.
  Context mk_context(const Preds& preds) const {
    if (!FenwaOptions::instantiation)
      return {context_heap_,
              [all = sources_](const Heap& h) { return gamma_state(OldPreds::Drop, all, h); }};
    if (!FenwaOptions::context) return FenwaUtil::no_context();
    return {context_heap_, [preds, known = gamma(OldPreds::Keep, preds, known_)](const Heap& h) {
              return smk_and({stack_context(preds, h), known});
            }};
  }

  /// Leaves out the program variables that have nothing to do with `f`.
  Context context_fun(Form f) const {
    const Idents objects = FenwaUtil::free_object_vars(f);
    return mk_context(Util::filter(sources_, [&](const PredDecl& p) {
      // A variable stays if `f` mentions it as an object or if refinement has proved something
      // about it; predicates that are not variables stay in any case.
      return !is_variable(p) || Util::contains(objects, get_ident(p).name) ||
             in_preds(p, known_preds_);
    }));
  }

  /// What is known of the predicates from which the target is defined.
  Forms dependency_facts(const PredDecl& target, const Preds& available) {
    Forms facts;
    for (Ident name : get_deps(target)) {
      const PredDecl part = pred_by_name(name);
      const PredDecl before = mk_wp_pred(part, wp(part.pred_form));
      const Bf::t update = compute_pred_update(part, bf_of(before), available);
      // The context is first cut down to the predicates of the update, so the fact does not carry
      // unrelated parts of the heap.
      const Heap known = update & project_unknown(support_preds({update}), context_heap_);
      facts.push_back(gamma_state(OldPreds::Keep, union_preds({before}, available), known));
    }
    return facts;
  }

  // Chooses the predicates over which the update is expressed. Singletons with known facts are
  // kept whatever the cone says, but a candidate must share a variable with the target. One
  // defined as `w` itself is excluded, since it would answer that `w` holds where `w` holds.
  Preds candidates_for(const PredDecl& target, Form w, const Preds& available) const {
    const PredTest relevant = is_relevant(mk_impl(command_.guard, w));
    return Util::filter(available, [&](const PredDecl& p) {
      return ((is_singleton(p) && in_preds(p, known_preds_)) || relevant(p)) &&
             !Util::disjoint(p.pred_vars, target.pred_vars) && !equal(p.pred_form, w);
    });
  }

  Update abstract_update(const PredDecl& target, Form w, const Preds& candidates, Form positive,
                         Form negative) const {
    Update update = {Bf::bottom(), Bf::bottom()};
    // The truth of a state predicate does not depend on the object, so its update is all or
    // nothing: true on one side if that side is proved, and false on both if neither is.
    if (is_state_pred(target)) {
      const Context context = context_fun(w);
      if (entails_fast(context, mk_true(), positive))
        update.positive = Bf::top();
      else if (entails_fast(context, mk_true(), negative))
        update.negative = Bf::top();
      return update;
    }
    // Tries the cheap structural rules first. A `Failure` or an update that is false on both sides
    // leads on to `uabstract_form` below.
    if (FenwaOptions::shortcuts && (is_havoced(w) || !in_preds(target, sources_))) {
      try {
        update = fast_uabstract_form(candidates, mk_context(candidates), invariant_, positive);
      } catch (const Failure&) {
        // The update has no shape that the structural rules know.
      }
    }
    if (!says_nothing(update)) return update;
    return uabstract_form(
        candidates, [&](Form f) { return context_fun(f); }, positive, negative);
  }

  /// What the predicates `available` tell about `value`, which is that of `target` afterwards.
  Bf::t compute_pred_update(const PredDecl& target, const Bf::t& value, const Preds& available) {
    // The command cannot change these, so the value afterwards is the one before and no proof is
    // needed.
    if (is_old(target) || is_const(target)) return Bf::equi(bf_of(target), value);
    const Form w = wp(target.pred_form);
    debug(2, [&] {
      return fmt::format("Process predicate {0}\nwp({0}) = {1}\n\n", target.pred_name,
                         PrintForm::wr_form(w));
    });
    const Form known = smk_and(Util::concat(Forms{facts_}, dependency_facts(target, available)));
    const Form positive = mk_impl(known, w), negative = mk_impl(known, smk_not(w));
    const Preds candidates = candidates_for(target, w, available);
    // The key includes the context heap and the known states along with the goal, because the same
    // goal can be provable in one context and not in another.
    const Update update = cache_.find_or_compute(
        {positive, target.pred_index, numbers_of(candidates), numbers_of(sources_), context_heap_,
         known_},
        [&] { return abstract_update(target, w, candidates, positive, negative); });
    debug(3, [&] {
      return fmt::format("wp^#({0}) = \n{1}wp^#(~{0}) = \n{2}\n", target.pred_name,
                         print_cubes(update.positive), print_cubes(update.negative));
    });
    if (FenwaOptions::extra_context) {
      const auto implies = [&](const Bf::t& cubes, Form goal) {
        return entails(mk_context(sources_), cubes_to_form(OldPreds::Keep, candidates, cubes),
                       goal);
      };
      require(implies(update.positive, positive) && implies(update.negative, negative),
              "an update");
    }
    // Where neither side is proved, the value stays open. With the update p for true and ~p & q
    // for false, objects in p must satisfy the target, those in q alone must not, and those in
    // neither may do either.
    return Bf::impl(update.positive, value) & Bf::impl(update.negative, ~value);
  }

  const FenwaProgram::Program& program_;
  PostCache& cache_;
  const Region& r_;
  const Region& parent_;
  const FenwaProgram::GuardedCommand& command_;
  const PostEffort effort_;
  const Preds sources_;
  /// What refinement has proved of the parent's states.
  const State known_;
  const Preds known_preds_;
  const Form invariant_;
  const Form facts_;
  // Not constant like the other members: `abstract_post` sets it anew for each heap when the
  // disjuncts are treated separately.
  Heap context_heap_;
};

}  // namespace

Update PostCache::find_or_compute(const Key& key, const std::function<Update()>& compute) {
  // Looks the goal up first and then searches the short row of its keys. `compute` does not come
  // back to this cache while `row` is held, since `compute_pred_update` collects the dependency
  // facts before it calls here.
  auto& row = rows_[key.goal];
  if (const auto entry = Util::find_binding(key, row); entry != row.end()) return entry->second;
  return row.emplace_back(key, compute()).second;
}

Bf_set::t region_post(const FenwaProgram::Program& program, const FenwaRegion::LfpTable& table,
                      PostCache& cache, Region& r, PostEffort effort) {
  const auto& [command, source_states, parent] = r.edge;
  debug(2, [&] {
    return fmt::format(
        "\nComputing abstract post for command:\n{}Source region is: {}\nSuccessor region is: {}\n",
        FenwaProgram::print_command(parent->pp, {command, r.pp}), parent->id, r.id);
  });
  // No state leaves through this edge, so no predicates are added to `r` either.
  if (Bf_set::is_bottom(source_states)) return source_states;

  Preds chosen;
  // Only havoced variables that the guard mentions are worth a predicate, as nothing else is known
  // of their new values.
  for (const TypedIdent& v : command.havoc)
    if ((is_object_type(v.type) || v.type == mk_objset_type()) &&
        contains_var(command.guard, v.name))
      chosen.push_back(add_var_pred_decl(r.pp, v));
  // This changes the region itself, so the new predicates outlive this call. Of these, only the
  // singletons are also passed on as sources.
  r.local_preds = union_preds(chosen, r.local_preds);
  return Post(program, cache, r, Util::filter(chosen, is_singleton), effort)
      .compute(table.find(parent->pp, command.guard));
}

}  // namespace vanto::Fenwa
