/*
 * Replaces reachability in declared trees by an ancestor relation and axioms about it. The entry
 * point takes the declarations out of the assumptions and runs one `Encoding` per tree, each on
 * the result of the one before. An encoding turns a path into ancestor tests, removing its writes
 * from the latest to the earliest and recording which nodes may not be left. Each such set of
 * nodes needs a barrier function; these are collected during the walk, so the axioms can be built
 * only after the formula is encoded.
 */
#include "form/reach/trees.h"

#include <span>

#include "form/builders.h"
#include "form/decorations.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/reach/field_path.h"
#include "form/sequent.h"
#include "form/simplifying_builders.h"
#include "form/special_predicates.h"
#include "form/type_builders.h"
#include "util/debug.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::RtranclTreesTranslation {
namespace {

using namespace FormUtil;
using namespace RtranclTranslation;

constexpr auto debug_id = Debug::register_debug_module("RtranclTreeTranslation");

struct Tree {
  Form parent;
  Forms children;
  friend bool operator==(const Tree&, const Tree&) = default;
};

/// Takes the declarations out of `assumptions`.
std::vector<Tree> find_ptree(Forms& assumptions) {
  std::vector<Tree> trees;
  std::erase_if(assumptions, [&](Form assumption) {
    Tree tree;
    if (!match(normalize(4, assumption),
               app(named(ptree_name), &tree.parent, op_args(ListLiteral, &tree.children))))
      return false;
    if (!tree.parent.is_var() || !std::ranges::all_of(tree.children, &Form::is_var))
      throw InvalidArgument("Only atomic fields supported.");
    trees.push_back(tree);
    return true;
  });
  if (trees.empty()) throw InvalidArgument("no ptree declarations found in antecedent");
  if (trees.size() > 1) {
    Util::voice().msg([&] {
      return "Found multiple ptree declarations in antecedent, using the last one with parent "
             "field " +
             PrintForm::wr_form(trees.front().parent) + "\n";
    });
  }
  // A tree declared twice would otherwise get a second ancestor symbol and a second set of axioms.
  return Util::remove_dups(trees);
}

/// The steps that a path may take: in its direction, and out of none of the `blocked` nodes.
struct Steps {
  enum class Direction { Up, Down };
  Direction direction;
  Forms blocked;
  // Steps are the key of `barriers_`. The same nodes blocked in another order get a barrier of
  // their own, which adds axioms but changes no meaning.
  friend bool operator==(const Steps&, const Steps&) = default;

  Form may_leave(Form node) const {
    return smk_and(Util::map(blocked, [&](Form b) { return mk_neq(node, b); }));
  }

  // Going up, the link is a step out of the child; going down, out of the parent. With `o` blocked
  // this gives `child ~= o` or `parent ~= o`.
  Form may_link(Form child, Form parent) const {
    return may_leave(direction == Direction::Up ? child : parent);
  }
};

class Encoding {
 public:
  Encoding(Tree tree, Triggers triggers) : tree_(std::move(tree)), all_(triggers) {}

  Form apply(Form f) {
    const Form encoded = encode_paths(f, std::bind_front(&Encoding::encode, this));
    return smk_impl(smk_and(Util::concat(barrier_axioms(), tree_axioms())), encoded);
  }

 private:
  std::optional<Form> encode(const FieldPath& path, const Idents& bound) {
    // With several child fields, being a descendant does not tell which of them lead there.
    const bool up = path.field == tree_.parent;
    if (!up && tree_.children != Forms{path.field}) return std::nullopt;

    Steps steps{up ? Steps::Direction::Up : Steps::Direction::Down, {}};
    if (path.stop) steps.blocked.push_back(*path.stop);
    // The axioms mention the fields and the blocked nodes, outside of all binders.
    Forms in_axioms = Util::concat(steps.blocked, Forms{path.field, tree_.parent});
    // Written objects become blocked nodes and so reach the barrier axioms. The values, like both
    // end points, occur only in the encoded atom and may be bound.
    for (const FieldPath::Write& write : path.writes) in_axioms.push_back(write.object);
    if (contains_any_var(mk_list(in_axioms), bound)) return std::nullopt;
    return reaches(steps, path.writes, path.from, path.to);
  }

  /// A path under the latest write `o := v` never leaves `o`, or leaves it once, for `v`.
  Form reaches(const Steps& steps, std::span<const FieldPath::Write> writes, Form x, Form y) {
    if (writes.empty())
      return steps.direction == Steps::Direction::Up ? climbs(steps, x, y) : descends(steps, x, y);
    const auto [o, v] = writes.front();
    const auto earlier = writes.subspan(1);
    const Steps around{steps.direction, Util::set_add(o, steps.blocked)};
    // The way to `o` needs no block on `o`, since its part up to the first visit never leaves `o`.
    // The step to `v` does leave it, so it is ruled out if `o` is already blocked. Each write
    // makes three paths of one, so four writes make up to 81.
    return smk_or({reaches(around, earlier, x, y),
                   smk_and({reaches(steps, earlier, x, o), reaches(around, earlier, v, y),
                            steps.may_leave(o)})});
  }

  /// `x` is `y` or above it, and all links between them are among the `steps`.
  Form descends(const Steps& steps, Form x, Form y) {
    // Needs a single child field, which `encode` has checked. Null has no parent link back into
    // the tree, so a path to null is told by its last node `z`, whose child is null. The climb
    // from `z` accounts only for leaving the nodes above it, hence the separate `may_leave(z)`.
    const Form z = fresh_var("z");
    const Form via_last = mk_exists(z.name(), mk_object_type(),
                                    smk_and({is_null(read(tree_.children.front(), z)),
                                             steps.may_leave(z), climbs(steps, z, x)}));
    const Form below = smk_or(
        {smk_and({is_null(y), via_last}), smk_and({mk_not(is_null(y)), climbs(steps, y, x)})});
    return smk_or({mk_eq(x, y), smk_and({mk_not(is_null(x)), below})});
  }

  /// `y` is `x` or above it, and all links between them are among the `steps`.
  Form climbs(const Steps& steps, Form x, Form y) {
    if (steps.blocked.empty()) return under(x, y);
    if (Util::find_binding(steps, barriers_) == barriers_.end())
      barriers_.emplace_back(steps, fresh_var("bp_q"));
    // `y` must lie between `x` and its barrier. On a way up through a, b and c with `b` blocked,
    // the barrier of `a` is `b`, so `a` climbs to `b` but not to `c`.
    return mk_and({under(x, y), under(y, read(Util::find_binding(steps, barriers_)->second, x))});
  }

  /// The barrier of a node is the first node on its way up whose link is not allowed, or null.
  Forms barrier_axioms() const {
    const Form a = fresh_var("t"), b = fresh_var("t");
    Forms axioms;
    // In this order: the barrier lies on the way up; unless it is null, its link is forbidden; the
    // links of the nodes before it are allowed, which makes it the first.
    for (const auto& [steps, function] : barriers_) {
      const Form barrier = read(function, a);
      const Form on_the_way = smk_and({under(a, b), under(b, barrier)});
      axioms.push_back(all_({a}, under(a, barrier)));
      axioms.push_back(all_({a}, smk_impl(steps.may_link(barrier, up(barrier)), is_null(barrier))));
      axioms.push_back(
          all_({a, b}, smk_impl(on_the_way, smk_or({steps.may_link(b, up(b)), mk_eq(b, barrier)})),
               trigger_obj, {barrier}));
    }
    return axioms;
  }

  Forms tree_axioms() const {
    const Form a = fresh_var("t"), b = fresh_var("t"), c = fresh_var("t");
    const auto from_both = [&](const Forms& vars, Form p, Form q, Form conclusion) {
      return all_(vars, mk_impl(mk_and({p, q}), conclusion), trigger_bool_bool, {p, q});
    };
    // `ways_down` collects how `b` can be above `a`. For fields `left` and `right`: they are
    // equal, `b` is null, or `a` is under a non-null `left b` or `right b`.
    Forms axioms, child_or_root, same_child, ways_down{mk_eq(a, b), is_null(b)};
    for (auto field = tree_.children.begin(); field != tree_.children.end(); ++field) {
      const Form of_a = read(*field, a), of_b = read(*field, b);
      axioms.push_back(all_({a}, mk_or({mk_eq(up(of_a), a), is_null(of_a)}), trigger_obj, {of_a}));
      // A root is no node's child: if `up a` is null and some field leads to `a`, then `a` is
      // null.
      axioms.push_back(all_({a, b}, mk_impl(mk_and({is_null(up(a)), mk_eq(of_b, a)}), is_null(a)),
                            trigger_obj, {up(a)}));
      child_or_root.push_back(mk_eq(read(*field, up(a)), a));
      ways_down.push_back(mk_and({mk_not(is_null(of_b)), under(a, of_b)}));
      // Visits each pair of different fields once; both may lead to the same node only if it is
      // null.
      for (auto other = field + 1; other != tree_.children.end(); ++other)
        same_child.push_back(mk_and({mk_eq(of_a, b), mk_eq(read(*other, a), b)}));
    }
    child_or_root.push_back(is_null(up(a)));
    if (!same_child.empty())
      axioms.push_back(all_({a, b}, mk_impl(smk_or(same_child), is_null(b))));
    // These make `under` a partial order with null on top, in which the ancestors of a node form a
    // chain, and unroll it by one parent link upwards and one child link downwards.
    return Util::concat(
        axioms,
        Forms{all_({a}, smk_or(child_or_root), trigger_obj, {up(a)}),
              all_({a}, mk_impl(mk_eq(up(a), a), is_null(a)), trigger_obj, {up(a)}),
              all_({a}, under(a, mk_null())), all_({a}, under(a, a)),
              from_both({a, b, c}, under(a, b), under(b, c), under(a, c)),
              from_both({a, b}, under(a, b), under(b, a), mk_eq(a, b)),
              from_both({a, b, c}, under(a, b), under(a, c), mk_or({under(c, b), under(b, c)})),
              all_({a}, under(a, up(a)), trigger_obj, {up(a)}),
              all_({a, b}, mk_impl(under(a, b), mk_or({mk_eq(a, b), under(up(a), b)})),
                   trigger_bool, {under(a, b)}),
              all_({a, b}, mk_impl(under(a, b), smk_or(ways_down)), trigger_bool, {under(a, b)})});
  }

  static Form read(Form field, Form node) { return Form::app(field, {node}); }
  static Form is_null(Form node) { return mk_eq(node, mk_null()); }
  Form up(Form node) const { return read(tree_.parent, node); }
  /// `y` is `x` or an ancestor of it; null is above every root.
  Form under(Form x, Form y) const { return Form::app(ancestor_, {x, y}); }

  Tree tree_;
  Quantifier all_;
  Form ancestor_ = fresh_var("fol_reach");
  std::vector<std::pair<Steps, Form>> barriers_;
};

}  // namespace

Form rewrite_rtrancl(Form f, Triggers triggers) {
  Sequent sequent = sequent_of_form(f);
  // Erases the declarations from the sequent, so the formula is rebuilt only afterwards.
  const std::vector<Tree> trees = find_ptree(sequent.assumptions);
  Form result = form_of_sequent(sequent);
  for (const Tree& tree : trees) result = Encoding(tree, triggers).apply(result);
  Debug::debug_msg(debug_id, [&] {
    return "\n after reach tree rewritting... \n" + PrintForm::wr_form(result);
  });
  return result;
}

}  // namespace vanto::RtranclTreesTranslation
