/*
 * Answers two questions about the heap by exploring it: which values a closure reaches, and
 * whether some fields form a forest. For a closure, `closure_of` turns the relation into a `Walk`,
 * `generate_elements` follows its steps until nothing new turns up, and the remaining conjuncts
 * filter the result. For a forest, `edges_of` reads the fields of the relevant objects into a
 * graph, which `check_parents_and_acyclicity` then judges.
 */
#include "analyses/interpreter/reachability.h"

#include <unordered_map>
#include <unordered_set>

#include "analyses/interpreter/conditions.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/old_state.h"
#include "form/print_form.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::Interpreter {

using namespace FormUtil;

namespace {

// Closures

[[noreturn]] void incorrect_form(Form f) {
  throw InterpreterFailure("value_of_rtrancl: formula of incorrect form:\n\t" +
                           PrintForm::wr_form(f));
}

/// A relation as a way to get from one element to the next: `to` is given by any of the steps.
struct Walk {
  // `from` is bound to the element at hand, and the equations are solved for `to`.
  Ident from, to;
  std::vector<DefiningEquation> steps;
};

enum class Direction { Forwards, Backwards };

// Each disjunct becomes a step of its own: a relation that says `y` is the left or the right child
// of `x` gives two steps.
void add_steps(Form relation_body, Walk& walk) {
  const Form g = skip_decorations(relation_body);
  if (g.op() == Or) {
    for (Form disjunct : g.args()) add_steps(disjunct, walk);
    return;
  }
  if (g.op() != Eq && g.op() != And) incorrect_form(g);
  const auto step = get_definition(walk.to, conjuncts_of(g));
  // `Undefined` rather than a failure, so that the evaluation can still try another way to list
  // the set.
  if (!step) throw Undefined(walk.to);
  walk.steps.push_back(*step);
}

Walk walk_along(Form relation, Direction direction) {
  TypedIdents ends;
  Form body;
  if (!match(relation, through_decorations(binder(Lambda, &ends, &body))) || ends.size() != 2 ||
      ends[0].name == ends[1].name)
    incorrect_form(relation);
  Walk walk{ends[0].name, ends[1].name};
  // After the swap the same body is solved for the first variable, so a relation that only defines
  // its second one can be walked forwards but not backwards.
  if (direction == Direction::Backwards) std::swap(walk.from, walk.to);
  add_steps(body, walk);
  return walk;
}

// `reached` is both the result and the queue, which is why the loop goes by index while the vector
// grows. The start is included, as the closure is reflexive. Values already present are not added
// again, which ends the walk on a cycle: from `a`, with `a` to `b` to `a`, it gives `a` and `b`.
Values generate_elements(Env& env, const Walk& walk, Form start) {
  Values reached = {interpret_form(env, start)};
  for (std::size_t done = 0; done < reached.size(); ++done) {
    const ScopedBinding current(env, walk.from, reached[done]);
    for (const auto& [term, side_conditions] : walk.steps) {
      // The next element is computed before the side conditions are tested, because these may
      // mention it.
      const Value next = interpret_form(env, term);
      if (bool_of_value(interpret_in_env(env, walk.to, next, side_conditions)) &&
          !Util::contains(reached, next))
        reached.push_back(next);
    }
  }
  return reached;
}

/// The values of `x` that satisfy `atom`, if it is a closure between `x` and something known.
std::optional<Values> closure_of(Env& env, Ident x, Form atom) {
  Form relation, start;
  const auto is_x = through_decorations(mk_var(x));
  // The relation and the other end must not mention `x`, which has no value yet while its
  // candidates are being listed.
  const auto known = [x](Form* out) {
    return both(out, [x](Form f) { return !contains_var(f, x); });
  };
  if (match(atom, app(is_rtrancl, known(&relation), known(&start), is_x)))
    return generate_elements(env, walk_along(relation, Direction::Forwards), start);
  if (match(atom, app(is_rtrancl, known(&relation), is_x, known(&start))))
    return generate_elements(env, walk_along(relation, Direction::Backwards), start);
  return std::nullopt;
}

// Trees

using Edges = std::unordered_map<const Object*, std::vector<const Object*>>;

Ident class_of_field(Form field) {
  return Util::unqualify_getting_module(current_name(field_name_of_form(field)).str());
}

Edges edges_of(Env& env, const Forms& fields, const Values& objects) {
  const Form node = mk_var("node");
  Edges edges;
  for (const Value& object : objects) {
    for (Form field : fields) {
      const Value child = interpret_in_env(env, node.name(), object, mk_fieldRead(field, node));
      // Null children make no edge. Two fields that lead to one child enter it twice, which later
      // counts as two parents.
      if (const Object* target = object_of_value(child))
        edges[object_of_value(object)].push_back(target);
    }
  }
  return edges;
}

bool check_parents_and_acyclicity(const Edges& edges) {
  std::unordered_set<const Object*> has_parent;
  for (const auto& [parent, children] : edges)
    for (const Object* child : children)
      if (!has_parent.insert(child).second) return false;

  // With at most one parent each, the objects on and below a cycle are those that no root reaches.
  std::vector<const Object*> pending;
  for (const auto& [parent, children] : edges)
    if (!has_parent.contains(parent)) Util::append(pending, children);
  std::size_t visited = 0;
  // Each child has a single parent here, so it is appended at most once and the loop ends even if
  // there are cycles.
  for (; visited < pending.size(); ++visited)
    if (const auto it = edges.find(pending[visited]); it != edges.end())
      Util::append(pending, it->second);
  // For `a` to `b` to `c`, the root `a` leads to 2 visited objects and 2 have a parent. For `a` to
  // `b` and back there is no root, so 0 are visited against 2.
  return visited == has_parent.size();
}

}  // namespace

std::optional<Value> value_of_rtrancl(Env& env, Ident x, const Forms& conjuncts) {
  for (Form atom : conjuncts) {
    const std::optional<Values> reached = closure_of(env, x, atom);
    if (!reached) continue;
    // The closure itself already holds for the listed values, so only the other conjuncts are
    // tested.
    const Form rest = mk_and(Util::set_remove(atom, conjuncts));
    return SValue{Util::filter(*reached, [&](const Value& v) {
      return bool_of_value(interpret_in_env(env, x, v, rest));
    })};
  }
  return std::nullopt;
}

bool check_treeness(Env& env, const Forms& fields) {
  if (fields.empty()) throw InterpreterFailure("check_treeness: no fields\n");
  const Idents classes = Util::map(fields, class_of_field);
  // An object takes part if it belongs to the class of at least one of the fields.
  const Values objects = Util::filter(env.state.alloc_objs(), [&](const Value& v) {
    return std::ranges::any_of(classes, [&](Ident c) { return object_of_type(c, v); });
  });
  const bool is_forest = check_parents_and_acyclicity(edges_of(env, fields, objects));
  debug([&] {
    const auto line = [](const Value& v) { return "tree? " + string_of_value(v) + "\n"; };
    return "\nCheck treeness:\n" + Util::join("", objects, line) +
           (is_forest ? "Treeness check succeeded.\n" : "Treeness check failed.\n");
  });
  return is_forest;
}

}  // namespace vanto::Interpreter
