/*
 * Builds formula nodes so that equal contents always give the same node, and answers questions
 * about them. The factories pass a kind, a tag, a child and a payload to one interning routine,
 * which looks the contents up by hash and makes a node only when none matches. Size and features
 * are filled in from the children as a node is made, so children must exist first. Free names are
 * computed on first request and kept in the node, often as a pointer to a child's set.
 */
#include "form/form.h"

#include <algorithm>
#include <array>
#include <limits>
#include <type_traits>

#include "form/walk.h"
#include "util/intern_table.h"
#include "util/work_limit.h"

namespace vanto {
namespace {

bool earlier(Ident a, Ident b) { return a.serial() < b.serial(); }

std::size_t hash_of(std::int64_t n) { return static_cast<std::size_t>(n); }
std::size_t hash_of(Ident x) { return x.hash(); }
std::size_t hash_of(Type t) { return t.hash(); }
std::size_t hash_of(Form f) { return f.hash(); }
std::size_t hash_of(TypedIdent x) { return hash_combine(x.name.hash(), x.type.hash()); }

// Seeding with the length means that an empty vector still contributes a defined value.
template <class T>
std::size_t hash_of(const std::vector<T>& items) {
  std::size_t hash = items.size();
  for (const T& item : items) hash = hash_combine(hash, hash_of(item));
  return hash;
}

bool is_open(Type t) { return t.has_vars() || t.has_universe(); }

/// Most nodes have the free names of one of their children, and then share that child's set.
const NameSet* collect_free_names(Form f) {
  // Shared by every formula without free names, so closed subterms allocate nothing.
  static const NameSet none;
  if (f.is_var()) return new NameSet({f.name()});

  const NameSet* largest = &none;
  for_each_child(f, [&](Form child) {
    if (child.free_names().size() > largest->size()) largest = &child.free_names();
  });
  Idents names;
  for_each_child(f, [&](Form child) {
    // A cheap skip by address. An equal set at another address is harmless, since its names are
    // all found in `largest`.
    if (&child.free_names() == largest) return;
    for (Ident x : child.free_names())
      if (!largest->contains(x)) names.push_back(x);
  });
  // Only bound names that really occur in the body count, so a vacuous binder shares its body's
  // set.
  Idents bound;
  if (f.is_binder())
    for (const TypedIdent& v : f.vars())
      if (largest->contains(v.name)) bound.push_back(v.name);
  if (names.empty() && bound.empty()) return largest;

  const NameSet hidden(std::move(bound));
  std::ranges::sort(names, earlier);
  const auto added = std::ssize(names);
  names.reserve(names.size() + largest->size());
  // Filtering keeps `largest` in order, so two sorted runs remain to be merged. With serials {1,
  // 4, 7} and new names {3, 9}, the list is 3, 9, 1, 4, 7 and merges to 1, 3, 4, 7, 9.
  for (Ident x : *largest)
    if (!hidden.contains(x)) names.push_back(x);
  std::ranges::inplace_merge(names, names.begin() + added, earlier);
  return new NameSet(std::move(names));
}

}  // namespace

NameSet::NameSet(Idents names) : names_(std::move(names)) {
  // Sorting by serial is what `contains` relies on for its binary search, and it puts duplicates
  // side by side for `unique`.
  if (!std::ranges::is_sorted(names_, earlier)) std::ranges::sort(names_, earlier);
  names_.erase(std::unique(names_.begin(), names_.end()), names_.end());
}

bool NameSet::contains(Ident x) const {
  return std::binary_search(names_.begin(), names_.end(), x,
                            [](Ident a, Ident b) { return earlier(a, b); });
}

bool NameSet::intersects(const NameSet& other) const {
  // Walks the smaller set and searches the larger. The strict comparison stops two sets of equal
  // size from swapping for ever.
  if (other.size() < size()) return other.intersects(*this);
  return std::ranges::any_of(names_, [&](Ident x) { return other.contains(x); });
}

struct Form::NodeStore {
  /// The one node with these contents. Kind and tag determine the type of the payload.
  template <class Payload>
  static Form intern(FormKind kind, std::uint8_t tag, const Node* child, const Payload& payload) {
    // The tag fills the low eight bits and the kind those above: an `Exists` binder gives 3 * 256
    // + 2 = 770.
    std::size_t hash = hash_combine(std::size_t(kind) << 8 | tag, hash_of(payload));
    if (child) hash = hash_combine(hash, child->hash);
    // Kind and tag must be compared before the payload, because the cast in `payload` is valid
    // only once they agree. Children are interned already, so comparing their addresses is enough.
    const auto is_it = [&](const Node& n) {
      return n.kind == kind && n.tag == tag && n.child == child &&
             Form(&n).payload<Payload>() == payload;
    };
    const auto make = [&] {
      auto* node = new NodeWith<Payload>{{hash, 0, nullptr, child, 1, kind, tag}, payload};
      // Must run before the node is handed to the table, as later lookups return it unchanged.
      summarise(*node);
      return node;
    };
    return Form(InternTable<Node>::instance().intern(hash, is_it, make));
  }

  /// Fills in the size and the features of a new node.
  static void summarise(Node& node) {
    const Form f(&node);
    // The 64-bit one is needed because bits go past 31: constants take 0 to 51, binders 52 to 55,
    // annotations 56 and open types 57. A longer list of constants must still leave all of them
    // below 64.
    const auto set = [&](int bit) { node.features |= std::uint64_t{1} << bit; };
    if (f.is_const()) set(f.value());
    if (f.is_typed()) {
      set(annotation_feature);
      if (is_open(f.type())) set(open_type_feature);
    }
    if (f.is_binder()) {
      set(first_binder_feature + f.binder_kind());
      if (std::ranges::any_of(f.vars(), is_open, &TypedIdent::type)) set(open_type_feature);
    }
    std::uint64_t size = 1;
    for_each_child(f, [&](Form child) {
      node.features |= child.node_->features;
      size += child.size();
    });
    // The sum is kept in 64 bits, so children already at the 32-bit maximum cannot wrap it before
    // the cap.
    node.size = std::min<std::uint64_t>(size, std::numeric_limits<std::uint32_t>::max());
  }

  static Form literal(ConstValue c, std::int64_t payload) {
    return intern(FormKind::Const, c, nullptr, payload);
  }
};

Form::Form() {
  // `boolean` builds its result from a node pointer, so this initialiser does not re-enter the
  // default constructor.
  static const Form truth = boolean(true);
  node_ = truth.node_;
}

Form Form::var(Ident name) { return NodeStore::intern(FormKind::Var, 0, nullptr, name); }

Form Form::constant(ConstValue c) {
  // Literals are excluded because their payload matters: a `StringConst` made here would hold an
  // integer where `string_value` reads an `Ident`.
  assert(c > StringConst && c < NoOp);
  static constinit std::array<const Node*, NoOp> nodes{};
  // The cached pointer skips hashing on later calls, and stays valid because nodes are never
  // freed.
  if (!nodes[c]) nodes[c] = NodeStore::literal(c, 0).node_;
  return Form(nodes[c]);
}

Form Form::integer(std::int64_t n) { return NodeStore::literal(IntConst, n); }
// Storing exactly 1 or 0 gives one node for each truth value; the tag keeps them apart from the
// integers 1 and 0.
Form Form::boolean(bool b) { return NodeStore::literal(BoolConst, b ? 1 : 0); }

Form Form::string(std::string_view text) {
  return NodeStore::intern(FormKind::Const, StringConst, nullptr, Ident(text));
}

Form Form::app(Form head, const Forms& args) {
  Util::WorkLimit::check();
  // The head's constant is copied into the tag, so `op` need not follow the head. Only a direct
  // constant counts: applying `Plus` to `x` and the result to `y` gives an outer tag of `NoOp`.
  return NodeStore::intern(FormKind::App, head.is_const() ? head.value() : NoOp, head.node_, args);
}

Form Form::binder(BinderKind kind, const TypedIdents& vars, Form body) {
  return NodeStore::intern(FormKind::Binder, kind, body.node_, vars);
}

Form Form::typed(Form inner, Type type) {
  return NodeStore::intern(FormKind::TypedForm, 0, inner.node_, type);
}

std::int64_t Form::int_value() const {
  assert(is_const(IntConst));
  return payload<std::int64_t>();
}

bool Form::bool_value() const {
  assert(is_const(BoolConst));
  return payload<std::int64_t>() != 0;
}

const std::string& Form::string_value() const {
  assert(is_const(StringConst));
  return payload<Ident>().str();
}

const NameSet& Form::free_names() const {
  // Null means not yet computed. The first call recurses into the children, whose sets are then
  // kept as well.
  if (!node_->free_names) node_->free_names = collect_free_names(*this);
  return *node_->free_names;
}

std::string string_of_const(ConstValue op) {
  // clang-format off
  static constexpr std::array<const char*, NoOp - Eq> spellings = {
      "=", "==", ":", "|", "&", ";", "~", "-->", "==>", "=", "disjoint",
      "<", ">", "<=", ">=",
      "cardinality", "cardeq", "cardleq", "cardgeq",
      "arrayRead", "arrayWrite", "fieldWrite", "fieldRead",
      "Int", "Un", "-", "\\<subseteq>", "\\<subset>", "\\<seteq>",
      "-", "+", "-", "*", "div", "mod",
      "null", "{}", "finiteSet", "UNIV", "tuple", "list",
      "Let", "rtrancl", "``", "()", "comment", "old", "objlocs", "If then else"};
  // clang-format on
  static_assert(spellings.back() != nullptr);
  // The table follows the enum from `Eq` on, so a new constant needs its spelling at the same
  // place: `Plus` is 33 - 3 = 30. `NoOp` and the three literals fall outside the table, and `at`
  // throws for them.
  return spellings.at(op - Eq);
}

// Literals are spelled from their payload, so they need the formula itself and not just its
// `ConstValue`.
std::string string_of_const(Form constant) {
  switch (constant.value()) {
    case IntConst: return std::to_string(constant.int_value());
    case BoolConst: return constant.bool_value() ? "true" : "false";
    case StringConst: return "''" + constant.string_value() + "''";
    default: return string_of_const(constant.value());
  }
}

}  // namespace vanto
