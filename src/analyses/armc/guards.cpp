/*
 * Translates formulas into Prolog constraint text, splitting into several guards what one cannot
 * state. translate_form goes through Translator::guards, which takes the boolean structure apart
 * and hands the rest to term; translate_simple_form uses term alone. A part without text comes
 * back as nullopt, which the guards absorb by becoming weaker, not stronger. Text remembers the
 * level of its outermost operator, so that parentheses can be added once it becomes an operand.
 */
#include "analyses/armc/guards.h"

#include "form/builders.h"
#include "form/match.h"
#include "form/ml_print_form.h"
#include "form/old_state.h"
#include "form/type_builders.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto::ArmcI {

using namespace FormUtil;

namespace {

/// How tightly the outermost operator of a text binds.
enum class Level { Connective, Comparison, Arithmetic, Atom };

struct Text {
  std::string text;
  Level level = Level::Atom;

  /// A sign needs parentheses too, or Prolog would read it as part of the operator before it.
  std::string as_operand_of(Level outer) const {
    // Equal levels get parentheses as well, so that a - (b - c) keeps its grouping. The comparison
    // relies on the enumerators running from the loosest level to the tightest.
    return level <= outer || text.starts_with('-') ? "(" + text + ")" : text;
  }
};

/// Nothing for an operator that is not written between its operands.
std::optional<Level> infix_level(ConstValue op) {
  switch (op) {
    // clang-format off
    case Plus: case Minus: case Mult: case Div: case Mod: return Level::Arithmetic;
    case Eq: case Lt: case Gt: case LtEq: case GtEq: return Level::Comparison;
    case And: case Or: case Impl: case Iff: return Level::Connective;
    // clang-format on
    default: return std::nullopt;
  }
}

Text infix(ConstValue op, const std::vector<Text>& operands) {
  // A single operand passes through with its own level. Beyond that, the operator must be one that
  // infix_level knows: term checks this first, and the other callers pass Lt, Gt, And or Or.
  if (operands.size() == 1) return operands.front();
  const Level level = *infix_level(op);
  std::string symbol = string_of_const(op);
  if (Util::is_letter(symbol.front())) symbol = " " + symbol + " ";
  return {Util::join(symbol, operands, [&](const Text& t) { return t.as_operand_of(level); }),
          level};
}

std::nullopt_t ignore(Form f) {
  Util::voice().amsg("Ignored Formula" + MlPrintForm::wr_form(f));
  return std::nullopt;
}

/// A disjunction of guards. No text stands for the guard that always holds.
using Alternatives = std::vector<std::optional<Text>>;

struct Translator {
  Reading reading;

  std::string variable(Ident x) const {
    // Old names are not special in this reading: old_x becomes V_old_x_0, the variable that
    // modify_var_list adds for it. With two states, old_x becomes V_x_0 and x becomes V_x_1.
    if (reading == Reading::PreState) return armc_var_name(x) + pre_state_suffix;
    return is_oldname(x) ? armc_var_name(unoldname(x)) + pre_state_suffix
                         : armc_var_name(x) + post_state_suffix;
  }

  /// The texts of all the terms, or of none.
  std::optional<std::vector<Text>> terms(const Forms& fs) const {
    std::vector<Text> texts;
    // The loop continues after a failure, so that each term without a text is reported. The sizes
    // then differ if one was missing.
    for (Form f : fs)
      if (const std::optional<Text> text = term(f)) texts.push_back(*text);
    return texts.size() == fs.size() ? std::optional(texts) : std::nullopt;
  }

  std::optional<Text> term(Form f) const {
    f = skip_labels(f);
    if (f.is_var()) return Text{variable(f.name())};
    if (f.is_const()) return Text{string_of_const(f)};
    if (f.is_typed() && is_int_type(f.type())) return term(f.inner());
    const bool is_negative = match(f, op(UMinus, _));
    if (!is_negative && (!infix_level(f.op()) || f.args().empty())) return ignore(f);

    const std::optional<std::vector<Text>> operands = terms(f.args());
    if (!operands) return std::nullopt;
    // The level stays Atom, but the leading sign makes as_operand_of add parentheses anyway:
    // negating x twice gives -(-V_x_0).
    if (is_negative) return Text{"-" + operands->front().as_operand_of(Level::Arithmetic)};
    return infix(f.op(), *operands);
  }

  Alternatives guards(Form f) const {
    f = skip_labels(f);
    if (f.op() == And) return conjunction(f.args());
    if (f.op() == Or && !f.args().empty()) return disjunction(f.args());
    if (bool b; match(f, op(Not, bool_const(&b)))) return {term(mk_bool(!b))};
    if (Form a, b; match(f, op(Not, op(Eq, &a, &b)))) {
      const std::optional<std::vector<Text>> sides = terms({a, b});
      if (!sides) return {std::nullopt};
      return {infix(Lt, *sides), infix(Gt, *sides)};
    }
    return {term(f)};
  }

  /// One guard for each way to choose an alternative of every conjunct.
  Alternatives conjunction(const Forms& conjuncts) const {
    // One empty choice to start with makes an empty conjunction always hold; starting from none
    // would give no guard and hence no edge. The numbers multiply: two negated equations give four
    // guards, ten give 1024. A conjunct without text adds nothing to a choice.
    std::vector<std::vector<Text>> choices(1);
    for (Form conjunct : conjuncts) {
      const Alternatives alternatives = guards(conjunct);
      std::vector<std::vector<Text>> longer;
      for (const std::vector<Text>& chosen : choices) {
        for (const std::optional<Text>& next : alternatives) {
          longer.push_back(chosen);
          if (next) longer.back().push_back(*next);
        }
      }
      choices = std::move(longer);
    }
    return Util::map(choices, [](const std::vector<Text>& chosen) {
      return chosen.empty() ? std::nullopt : std::optional(infix(And, chosen));
    });
  }

  /// One guard, unless a disjunct needs several.
  Alternatives disjunction(const Forms& disjuncts) const {
    Alternatives all;
    for (Form disjunct : disjuncts) Util::append(all, guards(disjunct));
    // A disjunct that is unconstrained makes the whole disjunction so. Leaving out just that
    // disjunct would forbid states that the formula allows.
    if (!std::ranges::all_of(all, &std::optional<Text>::has_value)) return {std::nullopt};
    // Each disjunct yields at least one guard, so a surplus means that some disjunct was split. x
    // = 1 or y = 2 becomes one text, while x = 1 or y not equal to 2 stays three guards.
    if (all.size() > disjuncts.size()) return all;
    return {infix(Or, Util::map(all, [](const std::optional<Text>& guard) { return *guard; }))};
  }
};

}  // namespace

// Prolog takes a name with a leading capital for a variable, and a dot cannot be part of one.
std::string armc_var_name(Ident x) { return "V_" + Util::replace_dot_with_uscore(x.str()); }

std::optional<std::string> translate_simple_form(Form f, Reading reading) {
  const std::optional<Text> term = Translator{reading}.term(f);
  if (!term) return std::nullopt;
  // write_assignment puts this text to the right of an equals sign, where a comparison or
  // connective needs parentheses. Arithmetic can stand as it is, even with a leading sign.
  return term->level <= Level::Comparison ? term->as_operand_of(Level::Comparison) : term->text;
}

Texts translate_form(Form f, Reading reading) {
  return Util::map(Translator{reading}.guards(f),
                   [](const std::optional<Text>& guard) { return guard ? guard->text : ""; });
}

}  // namespace vanto::ArmcI
