/*
 * Sorts assumptions into tree declarations, field constraints and the rest, so that the fields in
 * the environment end up either in the backbone or with a constraint. Tree declarations are read
 * first, since whether a constraint is acceptable depends on the backbone. Fields that have
 * neither then get a trivial constraint. Last, backbone fields of disjoint classes are grouped to
 * share a successor, which can turn a tree layout into a string. Malformed backbone fields and
 * fields with both roles end the analysis with InvalidArgument.
 */
#include "mona/field_analysis.h"

#include <set>

#include "form/builders.h"
#include "form/decorations.h"
#include "form/heap_fields.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/special_predicates.h"
#include "form/type_builders.h"
#include "mona/program.h"
#include "util/debug.h"
#include "util/format.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/settings.h"

namespace vanto::Mona {

using namespace FormUtil;
using MonaConvert::Backbone;

namespace {

constexpr auto debug_id = Debug::register_debug_module("FormUtil");

// A name missing from the environment counts as no field.
bool has_field_type(const TypeEnv& env, Ident name) {
  const std::optional<Type> type = lookup_type(env, name);
  return type && MonaConvert::is_field_type(*type);
}

// The empty list is included in every list, which add_tree_decl relies on for its starting entry.
bool includes(const Idents& all, const Idents& some) { return Util::difference(some, all).empty(); }

// ---- Tree declarations ----

struct TreeDeclaration {
  // Set for the form that also names a parent field; it later leads to a constraint on that field.
  std::optional<Ident> parent;
  Idents fields;
};

// Throws instead of skipping the assumption, so one bad field in a tree declaration stops the
// whole analysis.
Ident backbone_field_name(const TypeEnv& env, Form field) {
  if (!field.is_var()) throw InvalidArgument("Only atomic backbone fields supported.");
  if (!has_field_type(env, field.name())) {
    throw InvalidArgument(
        fmt::format("Tried to declare a backbone field which is not of type field:\n    {} :: {}.",
                    field.name(),
                    PrintForm::wr_type(lookup_type(env, field.name()).value_or(Type::universe()))));
  }
  return field.name();
}

std::optional<TreeDeclaration> tree_declaration(const TypeEnv& env, Form assumption) {
  // Both accepted forms hold a list literal, so other assumptions are turned away before the
  // costlier normalization.
  if (!skip_types(assumption).contains(ListLiteral)) return std::nullopt;
  const Form f = normalize(4, assumption);
  TreeDeclaration tree;
  Ident parent;
  Forms fields;
  if (match(f, app(named(ptree_name), var(&parent), op_args(ListLiteral, &fields)))) {
    tree.parent = parent;
  } else if (!match(f, app(named(tree_name), op_args(ListLiteral, &fields)))) {
    return std::nullopt;
  }
  for (Form field : fields) tree.fields.push_back(backbone_field_name(env, field));
  return tree;
}

/// Adds `added` to the declared field lists, or merges it with one that includes it or that it
/// includes.
void add_tree_decl(const Idents& added, std::vector<Idents>& declared) {
  // `{f}` and `{f, g}` are related and leave just `{f, g}`; `{f}` and `{g}` are not and stay
  // separate entries.
  const auto related = std::find_if(declared.begin(), declared.end(), [&](const Idents& other) {
    return includes(other, added) || includes(added, other);
  });
  if (related == declared.end()) {
    declared.push_back(added);
  } else if (!includes(*related, added)) {
    *related = added;
  }
  // Brings a newly appended list to the front, where take_tree_declarations picks the backbone.
  std::reverse(declared.begin(), declared.end());
}

// ---- Sharing successors ----

/// Puts `field` in front of the first group whose members all fit with it, or into one of its own.
void merge_field(Ident field, std::vector<Idents>& groups, const auto& fit_together) {
  // A field must fit with every member, not just one, because the whole group shares a single
  // successor.
  auto group = std::find_if(groups.begin(), groups.end(), [&](const Idents& members) {
    return std::all_of(members.begin(), members.end(),
                       [&](Ident member) { return fit_together(field, member); });
  });
  // Taking the returned iterator is necessary: growing the vector may invalidate the old one.
  if (group == groups.end()) group = groups.emplace(groups.end());
  group->insert(group->begin(), field);
  // Moves the group just used to the front and reverses those before it: with groups 1, 2, 3 and a
  // field put into 2, the order becomes 2, 1, 3.
  std::reverse(groups.begin(), group + 1);
}

/// Groups the fields so that those of disjoint classes share a successor.
Backbone optimize_rep(const Idents& fields, const Forms& assumptions) {
  Backbone backbone;
  std::set<std::pair<Ident, Ident>> disjoint;
  for (Form assumption : assumptions) {
    const Form f = normalize(2, assumption);
    Ident a, b, field;
    if (match(f, app(named(pointsto_name), var(&a), var(&field), _)) &&
        is_declaring_class(a, field)) {
      // A later assumption about the same field replaces the class recorded before.
      backbone.domains[field] = a;
    } else if (match(f,
                     op(Eq, op(Cap, var(&a), var(&b)), op(FiniteSetConst, constant(NullConst)))) &&
               a != b) {
      // Stored both ways round because the lookup asks in whatever order the fields come.
      // Requiring `a != b` keeps two fields of one class from counting as disjoint.
      disjoint.insert({{a, b}, {b, a}});
    }
  }
  // A field without a known class fits with no other and so gets a group of its own.
  const auto have_disjoint_domains = [&, &domains = backbone.domains](Ident f, Ident g) {
    return domains.contains(f) && domains.contains(g) &&
           disjoint.contains({domains.at(f), domains.at(g)});
  };
  for (Ident field : fields) merge_field(field, backbone.groups, have_disjoint_domains);
  return backbone;
}

// ---- Constraints ----

struct Constraint {
  Ident field;
  Form condition;
};

/// Reads `ALL x y. f x = y --> condition`, also with `<->`.
std::optional<Constraint> as_constraint(const TypeEnv& env, Form assumption) {
  const Form top = skip_types(assumption);
  // Exactly two bound variables are needed: the first is the object read, the second the value of
  // its field.
  if (!top.is_binder(Forall) || top.vars().size() != 2) return std::nullopt;
  const Form x = mk_var(top.vars()[0].name), y = mk_var(top.vars()[1].name);
  Constraint c;
  const auto edge = op(Eq, either(app(var(&c.field), x), op(FieldRead, var(&c.field), x)), y);
  const bool matches = match(normalize(3, top.body()),
                             either(op(Impl, edge, &c.condition), op(Iff, edge, &c.condition)));
  // The same name bound twice would make the edge speak of one variable, so it is refused, as is a
  // function that is not a field.
  if (!matches || x == y || !has_field_type(env, c.field)) return std::nullopt;
  return c;
}

// Has the shape that as_constraint reads, but its condition is true, so nothing is known about the
// field.
Form trivial_constraint(Ident field) {
  const Form edge = mk_eq(Form::app(mk_var(field), {mk_var("x")}), mk_var("y"));
  return mk_foralls({{"x", mk_object_type()}, {"y", mk_object_type()}}, mk_impl(edge, mk_true()));
}

class Analyzer {
 public:
  explicit Analyzer(const TypeEnv& env) : env_(env) {}

  // Leaves the analyzer spent, since the result is moved out; hence it can be called on a
  // temporary only.
  FieldAnalysis run(const Forms& assumptions) && {
    const Forms others = take_tree_declarations(assumptions);
    for (Form assumption : others) {
      // A refused constraint is not lost: it stays among the ordinary assumptions.
      if (!take_constraint(assumption)) result_.assumptions.push_back(assumption);
    }
    complete_constraints();
    if (CmdLine::fenwa) Util::voice().msg([&] { return report(); });
    // Works on `others`, which still includes the assumptions taken as constraints; just the tree
    // declarations are gone.
    if (!backbone_.empty()) result_.backbone = optimize_rep(backbone_, others);
    return std::move(result_);
  }

 private:
  /// Chooses the backbone, and gives the other assumptions.
  Forms take_tree_declarations(const Forms& assumptions) {
    // Starts with one empty list, so that `front()` is valid and the backbone empty without a
    // declaration. The first real declaration includes the empty list and replaces it, so a size
    // above one means unrelated declarations.
    std::vector<Idents> declared = {{}};
    Forms parent_constraints, others;
    for (Form assumption : assumptions) {
      const std::optional<TreeDeclaration> tree = tree_declaration(env_, assumption);
      if (!tree) {
        others.push_back(assumption);
        continue;
      }
      add_tree_decl(Util::remove_dups(Util::reversed(tree->fields)), declared);
      if (tree->parent)
        parent_constraints.push_back(parent_constraint(*tree->parent, tree->fields));
    }
    if (declared.size() > 1)
      Util::voice().msg("Found multiple tree declarations in antecedent, using the last one.");
    backbone_ = declared.front();
    // Postponed until the backbone is set, because take_constraint checks against it. Coming
    // before the other assumptions, a parent constraint also wins over a later one for the same
    // field.
    for (Form constraint : parent_constraints) take_constraint(constraint);
    return others;
  }

  /// A field has one constraint, and that reads no field of which only an approximation is known.
  bool take_constraint(Form assumption) {
    const std::optional<Constraint> c = as_constraint(env_, assumption);
    if (!c) return false;
    for (Ident name : c->condition.free_names()) {
      if (has_field_type(env_, name) && !Util::contains(backbone_, name)) return false;
    }
    // The first constraint of a field wins; a second one fails to insert and is reported as not
    // taken.
    if (!result_.constraints.emplace(c->field, assumption).second) return false;
    derived_.push_back(c->field);
    return true;
  }

  void complete_constraints() {
    Debug::debug_lmsg(debug_id, 4, "Generating missing field constraints...");
    for (const auto& [name, type] : env_) {
      if (!MonaConvert::is_field_type(type)) continue;
      const bool constrained = result_.constraints.contains(name);
      const bool in_backbone = Util::contains(backbone_, name);
      // A backbone field is given by the layout itself, so a constraint on it as well is rejected.
      if (constrained && in_backbone) {
        throw InvalidArgument("Found field constraint and backbone declaration for field: " +
                              name.str());
      }
      if (constrained || in_backbone) continue;
      result_.trivial_fields.push_back(name);
      result_.constraints.emplace(name, trivial_constraint(name));
    }
  }

  std::string report() const {
    return fmt::format(
        "\nField constraint analysis:\n   backbone: {}\n   derived: {}\n   trivial: {}\n",
        fmt::join(backbone_, ", "), fmt::join(derived_, ", "),
        fmt::join(result_.trivial_fields, ", "));
  }

  const TypeEnv& env_;
  Idents backbone_, derived_;
  FieldAnalysis result_;
};

}  // namespace

FieldAnalysis analyze_fields(const TypeEnv& env, const Forms& assumptions) {
  return Analyzer(env).run(assumptions);
}

// Builds `ALL node above. parent node = above --> ...`: if some object points to a non-null node
// through one of `fields`, then `above` does so too, and otherwise `above` is null. The node has
// to be bound first, because as_constraint takes the first variable as the object whose field is
// read.
Form parent_constraint(Ident parent, const Idents& fields) {
  // Fresh names keep the bound variables from capturing the parent or one of the fields.
  const Form other = mk_var(Util::fresh_name("v"));
  const Form above = mk_var(Util::fresh_name("v"));
  const Form node = mk_var(Util::fresh_name("v"));
  const auto edge = [](Ident field, Form from, Form to) {
    return mk_eq(Form::app(mk_var(field), {from}), to);
  };
  const auto is_child_of = [&](Form from) {
    return mk_or(Util::map(fields, [&](Ident field) { return edge(field, from, node); }));
  };
  const Type obj = mk_object_type();
  // Null is excluded because many objects may have a null field, which would otherwise give null a
  // parent.
  const Form has_parent =
      mk_and({mk_neq(node, mk_null()), mk_exists(other.name(), obj, is_child_of(other))});
  const Form condition = mk_and({mk_impl(has_parent, is_child_of(above)),
                                 mk_impl(mk_not(has_parent), mk_eq(above, mk_null()))});
  return mk_foralls({{node.name(), obj}, {above.name(), obj}},
                    mk_impl(edge(parent, node, above), condition));
}

}  // namespace vanto::Mona
