#include "bapa/quantifier_elimination.h"

#include <algorithm>

#include "bapa/normal_forms.h"
#include "bapa/prenex.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/overloaded.h"

namespace vanto::Alpha {
namespace {

struct Quantifier {
  binder kind;
  Ident var;

  bool is_over_sets() const { return kind == binder::forallset || kind == binder::existsset; }
};

/// Innermost first.
using Prefix = std::vector<Quantifier>;

/// A digit for each set variable, innermost first: '1' if the region lies inside it, or else '0'.
using Region = std::string;

/// Regions that differ in the innermost variable alone are neighbours.
using Partition = std::vector<Region>;

std::pair<Prefix, form> split_quants_body(form f) {
  Prefix outermost_first;
  while (const Bind* q = f.as<Bind>()) {
    outermost_first.push_back({q->kind, q->var});
    f = form(q->body);
  }
  return {Util::reversed(outermost_first), f};
}

Idents extract_set_vars(const Prefix& prefix) {
  Idents vars;
  for (const Quantifier& q : prefix)
    if (q.is_over_sets()) vars.push_back(q.var);
  return vars;
}

/// Where the quantifiers alternate, each region's Skolem function takes all the outer regions.
std::size_t set_limit(const Prefix& prefix) {
  constexpr std::size_t max_when_alternating = 8;
  const auto has = [&](binder kind) { return std::ranges::count(prefix, kind, &Quantifier::kind); };
  return has(binder::forallset) && has(binder::existsset) ? max_when_alternating
                                                          : max_set_variables;
}

Partition generate_partition(std::size_t set_count) {
  if (set_count == 0) return {Region()};
  Partition finer;
  for (const Region& region : generate_partition(set_count - 1))
    for (char digit : {'1', '0'}) finer.push_back(digit + region);
  return finer;
}

/// The variable for the size of a region.
Ident make_name(const Region& region) { return "l_" + region; }

/// Replaces each cardinality by the sizes of the regions inside its set.
class CardReplacer {
 public:
  explicit CardReplacer(Idents sets)
      : sets_(std::move(sets)), partition_(generate_partition(sets_.size())) {}

  form operator()(const form& f) const { return map_children(f, *this); }
  intTerm operator()(const intTerm& t) const {
    return t.is<Card>() ? get_sum(t.as<Card>()->operand) : map_children(t, *this);
  }
  setTerm operator()(const setTerm&) const { throw Failure("failed inv in replace_cards"); }

 private:
  Plus get_sum(const setTerm& s) const {
    Plus sum;
    for (const Region& region : partition_)
      if (istrue(s, region)) sum.items.push_back(Intvar{make_name(region)});
    return sum;
  }

  bool istrue(const setTerm& s, const Region& region) const {
    const auto inside = [&](const setTerm& part) { return istrue(part, region); };
    return s.visit(Overloaded{
        [](const Emptyset&) { return false; },
        [](const Fullset&) { return true; },
        [&](const Setvar& x) { return region[position(x.name)] == '1'; },
        [&](const Complement& t) { return !inside(t.operand); },
        [&](const Union& t) { return std::ranges::any_of(t.items, inside); },
        [&](const Inter& t) { return std::ranges::all_of(t.items, inside); },
    });
  }

  std::size_t position(Ident x) const {
    const auto found = std::ranges::find(sets_, x);
    if (found == sets_.end())
      throw Failure("istrue: unbound variable " + x.str() + " in valuation");
    return found - sets_.begin();
  }

  Idents sets_;
  Partition partition_;
};

/// Choosing the innermost of the sets means splitting each region of the others in two.
forms make_defining_eqns(std::size_t set_count) {
  return Util::map(generate_partition(set_count - 1), [](const Region& region) -> form {
    return Inteq{Intvar{region.empty() ? "MAXC" : make_name(region)},
                 Plus{{Intvar{make_name('1' + region)}, Intvar{make_name('0' + region)}}}};
  });
}

form eliminate_all(const Prefix& prefix, std::size_t set_count, form f) {
  for (const Quantifier& q : prefix) {
    if (!q.is_over_sets()) {
      f = Bind{q.kind, q.var, f};
      continue;
    }
    const forms equations = make_defining_eqns(set_count);
    const bool universal = universal_binder(q.kind);
    f = universal ? form(Impl{And{equations}, f}) : And{Util::concat(equations, forms{f})};
    for (const Region& region : Util::reversed(generate_partition(set_count--)))
      f = Bind{universal ? binder::forallnat : binder::existsnat, make_name(region), f};
  }
  return f;
}

}  // namespace

form alpha(const form& f) {
  // In this order, because the fresh name that `prenex` draws for a variable `l` is `l_1`.
  const auto [prefix, matrix] = split_quants_body(avoid_region_names(prenex(f)));
  const Idents sets = extract_set_vars(prefix);
  if (sets.size() > set_limit(prefix)) {
    throw Failure("This call to full BAPA is infeasible, there are " + std::to_string(sets.size()) +
                  " set and object variables");
  }
  return eliminate_all(prefix, sets.size(), CardReplacer(sets)(simplify_set_relations(matrix)));
}

form process(const form& f) {
  form result = alpha(f);
  Util::voice().amsg("Input formula is:\n\n$" + string_of_form(f) + "$\n\nOutput formula is:\n\n$" +
                     string_of_form(result) + "$\n");
  return result;
}

}  // namespace vanto::Alpha
