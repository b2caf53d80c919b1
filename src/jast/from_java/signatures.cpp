/*
 * Turns a parsed class or interface into a record of its fields, method headers, contracts and
 * specification items; of a method body it keeps only whether there is code in it. Each
 * translation first fills in the heading, then sends the members in source order through a
 * visitor, which files what it accepts in the lists of the record and raises the shared counters.
 * Some lists are turned round after the visit, so their order differs from the source. Constructs
 * that are not modelled go to `fail`, doubtful ones only to a warning.
 */
#include "jast/from_java/signatures.h"

#include <algorithm>
#include <limits>

#include "jast/from_java/modifiers.h"
#include "jast/from_java/types.h"
#include "jast/jast_util.h"
#include "specs/parse_spec.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/overloaded.h"
#include "util/strings.h"

namespace vanto::Javajast {
namespace {

using Syntax::has_modifier;
using Syntax::Modifier;

/// The value of a decimal or octal literal, if Java reads it as that `int`.
std::optional<std::int64_t> int_value(const std::string& text) {
  // A suffix or a point rules the text out: `10L` gives nothing here and becomes an `OtherLit`.
  // Empty text would pass this test, so `parse_literal` has to refuse it beforehand.
  if (!std::ranges::all_of(text, Util::is_digit)) return std::nullopt;
  // The limit is 2147483647. Decimal 2147483648 is still accepted, one above it, while octal
  // 020000000000, which is the same number, is not.
  constexpr std::int64_t max = std::numeric_limits<std::int32_t>::max();
  const bool octal = text[0] == '0';
  // The prefix makes the number be read in base eight: `017` is handed on as `0o017` and gives 15.
  // A plain `0` takes this way too, with the same value.
  const auto value = Util::parse_integer(octal ? "0o" + text : text);
  // A greater octal number is negative, and the least `int` is written as a negated decimal one.
  if (value && *value >= 0 && *value <= (octal ? max : max + 1)) return value;
  return std::nullopt;
}

// The result is empty only for a field without an initializer. An initializer that is not a single
// literal, such as `{1, 2}`, goes to the last `fail`; no return follows it, so the function relies
// on that call not coming back.
std::optional<Jast::Literal> field_initializer(const Syntax::VarDecl& field,
                                               const Source::Lines& lines,
                                               const Util::Words& where) {
  if (!field.init) return std::nullopt;
  const Util::Place place = lines.place(field.var.name.pos);
  const Util::Words at_field(": at field {}. {}", Util::Quote(field.var.name.text), where);
  if (const auto* expr = std::get_if<Syntax::Expr>(&*field.init))
    if (const auto* literal = std::get_if<Syntax::Literal>(expr)) {
      Jast::Literal value = parse_literal(literal->text);
      // As in an expression: the types long, float and char are not modelled, nor is the value of
      // 0x10, which would otherwise stand for an unknown constant.
      if (std::holds_alternative<Jast::OtherLit>(value))
        Util::voice().fail(Util::placed(place, "Unknown type of literal {}{}",
                                        Util::Quote(literal->text), at_field));
      return value;
    }
  Util::voice().fail(Util::placed(place, "Complex field initializers not supported{}", at_field));
}

// Looks through nested blocks, so `{ { ; } }` and a body that holds only specification comments
// count as having no code. Any other statement counts at once, even an `if` whose branches are
// empty, because only blocks are searched.
bool has_code(const Syntax::Stmt& stmt) {
  if (const auto* block = std::get_if<Syntax::Block>(&stmt))
    return std::ranges::any_of(block->stmts, has_code);
  return !std::holds_alternative<Syntax::Empty>(stmt) &&
         !std::holds_alternative<Syntax::Annotation>(stmt);
}

Jast::MethodDecl translate_method_sig(const Syntax::MethodDecl& decl, Ident enclosing,
                                      const Source::Lines& lines) {
  const Util::Place place = lines.place(decl.var.name.pos);
  const Syntax::Modifiers& mods = decl.var.modifiers;
  const std::string& name = decl.var.name.text;
  // A method is public unless it says `private`, so protected and package methods are public in
  // the record. A constructor is recognised by its name alone, which is why an ordinary method
  // named like its class is recorded as one and gets the warning below.
  Jast::MethodDecl method{
      .name = name,
      .is_public = has_modifier(mods, Modifier::Public) || !has_modifier(mods, Modifier::Private),
      .is_static = has_modifier(mods, Modifier::Static),
      .encap = encap_only_of_mods(place, mods),
      .constructor = name == enclosing.str(),
      .place = place,
      .result = as_java_takes(decl.var.typ),
      .formals = Util::map(
          decl.formals,
          [&](const Syntax::Var& var) { return c_formal(var, lines.place(var.name.pos)); }),
      .has_code = has_code(decl.body)};
  if (method.constructor && !decl.is_constructor())
    Util::voice().warn(place, "Method {0}.{0} would be taken for a constructor; rename it.",
                       Util::Quote(name));
  if (has_modifier(mods, Modifier::Native))
    Util::voice().warn(place, "Native method {}.{} has no body to verify.", enclosing,
                       Util::Quote(name));
  // Without an annotation in the header the record keeps its default contract. The locator starts
  // at the annotation, so that messages about the contract can point into the file.
  if (const auto& contract = decl.annotation) {
    method.contract = ParseSpec::parse_contract("Contract for method " + name + ".", contract->text,
                                                lines.locate_from(contract->pos));
  }
  return method;
}

// Shared by both visitors. A method raises two counters, as a statement and as a method, and does
// so before its header is translated or compared with those already in `methods`.
void add_method(const Syntax::MethodDecl& decl, Ident enclosing, const Source::Lines& lines,
                std::vector<Jast::MethodDecl>& methods, Counts& counts) {
  counts.add(enclosing, Counted::Statement);
  counts.add(enclosing, Counted::Method);
  JastUtil::add_distinct(lines.place(decl.var.name.pos), enclosing,
                         translate_method_sig(decl, enclosing, lines), methods);
}

// `implements A, B` gives the list B, A.
Idents reversed_names(const std::vector<Syntax::Name>& names) {
  return Util::map(Util::reversed(names),
                   [](const Syntax::Name& name) { return Ident(to_string(name)); });
}

/// Files each member that it visits into the class record.
struct ClassMembers {
  // The visitor holds references, so the record must outlive it. `where` is built from `cls.name`,
  // so `cls` has to stay declared before it, and the name must be set before the visitor is made.
  Jast::ClassDecl& cls;
  const Source::Lines& lines;
  Counts& counts;
  Util::Words where = Util::Words("Error in class {}.", cls.name);

  void operator()(const Syntax::VarDecl& field) const {
    counts.add(cls.name, Counted::Statement);
    const std::string& name = field.var.name.text;
    const auto init = field_initializer(field, lines, where);
    const Util::Place place = lines.place(field.var.name.pos);
    // The qualified name, such as `List.size`, is passed along with the place.
    const auto mods = parse_var_modifiers(place, cls.name.str() + "." + name, field.var.modifiers);
    const Jast::VarDecl var{name, as_java_takes(field.var.typ), init, mods.readonly, mods.encap,
                            place};
    // An owner decides before anything else: an owned field goes to `owned_fields` whether it is
    // static or private. Only fields without an owner are divided by `static`, and then by
    // `private`.
    if (mods.owner)
      cls.owned_fields.push_back({var, *mods.owner});
    else if (mods.is_static)
      (mods.is_private ? cls.private_statics : cls.public_statics).push_back(var);
    else
      (mods.is_private ? cls.private_fields : cls.public_fields).push_back(var);
  }

  void operator()(const Syntax::MethodDecl& method) const {
    add_method(method, cls.name, lines, cls.methods, counts);
  }

  // One comment may hold several items, and each is filed on its own. The lambda for any other
  // type takes only kinds that have no lambda of their own, since overload resolution prefers an
  // exact match that is not a template. A new kind of item therefore leads to a warning until it
  // is given a lambda here.
  void operator()(const Syntax::Annotation& comment) const {
    const Util::Place place = lines.place(comment.pos);
    const Overloaded file_item{
        [&](const Specs::Lemma& lemma) { cls.lemmas.push_back(lemma); },
        [&](const Specs::Invariant& invariant) {
          counts.add(cls.name, Counted::Invariant);
          cls.invariants.push_back(invariant);
        },
        [&](const Specs::AbstVarDecl& var) {
          // Counted in the same way whether the variable belongs to the instance or is static;
          // only the list differs.
          counts.add(cls.name, Counted::Specvar);
          (var.instance ? cls.instance_specvars : cls.static_specvars).push_back(var);
        },
        [&](const Specs::Constdefs& item) {
          Util::append(item.is_public ? cls.public_constdefs : cls.private_constdefs, item.defs);
        },
        [&](const Specs::Vardefs& item) {
          Util::append(item.is_public ? cls.public_vardefs : cls.private_vardefs, item.defs);
        },
        [&](const Specs::Contract&) {
          // A contract has a message of its own, as it is a proper item in the wrong place. It is
          // not attached to a neighbouring method.
          Util::voice().warn(place,
                             "Found standalone contract {} but contracts should be in method "
                             "headers (after arguments, before curly brace).{}",
                             Util::Quote(comment.text), where);
        },
        [&](const auto&) {
          Util::voice().warn(place, "Unexpected annotation {}{}", Util::Quote(comment.text), where);
        },
    };
    for (const Specs::Spec& item :
         ParseSpec::parse_specs(comment.text, lines.locate_from(comment.pos)))
      std::visit(file_item, item);
  }

  void operator()(const Syntax::ClassDecl& inner) const {
    Util::voice().fail(Util::placed(lines.place(inner.name.pos),
                                    "Inner classes not supported: inner class {}. {}",
                                    Util::Quote(inner.name.text), where));
  }
  void operator()(const Syntax::InterfaceDecl& inner) const {
    Util::voice().fail(Util::placed(lines.place(inner.name.pos),
                                    "Inner interfaces not supported: (inner interface {}. {}",
                                    Util::Quote(inner.name.text), where));
  }
  void operator()(const Syntax::InstanceInitializer& block) const {
    Util::voice().fail(Util::placed(lines.place(stmt_pos(block.body)),
                                    "Instance initializers not supported. {}", where));
  }
  void operator()(const Syntax::StaticInitializer& block) const {
    Util::voice().fail(Util::placed(lines.place(stmt_pos(block.body)),
                                    "Static initializers not supported {}", where));
  }
};

/// Files each member that it visits into the interface record.
struct InterfaceMembers {
  // As in the class visitor, `interface` must come before `where`, which reads its name.
  Jast::InterfaceDecl& interface;
  const Source::Lines& lines;
  Counts& counts;
  Util::Words where = Util::Words("Error in interface {}.", interface.name);

  void operator()(const Syntax::VarDecl& field) const {
    counts.add(interface.name, Counted::Statement);
    const auto init = field_initializer(field, lines, where);
    // All three modifiers must be written out, although Java implies them for a field of an
    // interface. The initializer is looked at first, so a problem there is told before a missing
    // modifier.
    for (const auto required : {Modifier::Public, Modifier::Static, Modifier::Final})
      if (!has_modifier(field.var.modifiers, required))
        Util::voice().fail(Util::placed(lines.place(field.var.name.pos),
                                        "Field modifiers incorrect (expected public static "
                                        "final). {}",
                                        where));
    interface.constants.push_back(c_formal(field.var, lines.place(field.var.name.pos)));
    // `c_formal` leaves the initializer unset, so it is added to the constant just stored.
    interface.constants.back().init = init;
  }

  void operator()(const Syntax::MethodDecl& method) const {
    add_method(method, interface.name, lines, interface.methods, counts);
  }

  void operator()(const Syntax::Annotation& comment) const {
    // Unlike for a class, a comment here yields at most one item, and invariants and specification
    // variables are not counted.
    const Overloaded file_item{
        [&](const Specs::Invariant& invariant) { interface.invariants.push_back(invariant); },
        [&](Specs::AbstVarDecl var) {
          // The exchange sets the flag and tests its former value in one step, so the variable is
          // filed as public in either case. It needs a copy, hence the parameter by value.
          if (!std::exchange(var.is_public, true))
            Util::voice().warn(var.place,
                               "Private specvar in interface makes no sense, assuming public");
          (var.instance ? interface.instance_specvars : interface.static_specvars).push_back(var);
        },
        [&](const Specs::Constdefs& item) { Util::append(interface.constdefs, item.defs); },
        [&](const Specs::Vardefs& item) { Util::append(interface.vardefs, item.defs); },
        [&](const auto&) { Util::voice().fail(where); },
    };
    if (const auto item = ParseSpec::parse_spec(comment.text, lines.locate_from(comment.pos)))
      std::visit(file_item, *item);
  }

  // Chosen only for members without an overload above, such as nested classes and initializer
  // blocks.
  void operator()(const auto&) const {
    Util::voice().fail("Unexpected declaration in interface.{}", where);
  }
};

}  // namespace

Jast::ClassDecl translate_class_sigs(const Syntax::ClassDecl& decl, const Source::Lines& lines,
                                     Counts& counts) {
  const Util::Place place = lines.place(decl.name.pos);
  const ModifierSummary modifiers = parse_class_modifiers(place, decl.name.text, decl.modifiers);
  Jast::ClassDecl cls{.name = decl.name.text,
                      .owner = modifiers.owner,
                      .interfaces = reversed_names(decl.interfaces),
                      .is_final = modifiers.is_final,
                      .place = place};
  // `Object` of lib/ stands for Java's, which a class may name in full, as any of java.lang.
  if (decl.super) cls.super = to_string(as_java_takes(Syntax::Typ{*decl.super}));
  // The visitor is made once the name is set, since its messages quote it.
  const ClassMembers file_member{cls, lines, counts};
  for (const Syntax::Decl& member : decl.body) std::visit(file_member, member);
  // Must follow the loop, which appends in source order. Only lemmas and public vardefs are turned
  // round; private vardefs and the other lists stay as visited.
  std::ranges::reverse(cls.lemmas);
  std::ranges::reverse(cls.public_vardefs);
  return cls;
}

Jast::InterfaceDecl translate_interface_sigs(const Syntax::InterfaceDecl& decl,
                                             const Source::Lines& lines, Counts& counts) {
  Jast::InterfaceDecl interface {
    .name = decl.name.text, .extends = reversed_names(decl.extends),
    .place = lines.place(decl.name.pos)
  };
  const InterfaceMembers file_member{interface, lines, counts};
  for (const Syntax::Decl& member : decl.body) std::visit(file_member, member);
  // Here the invariants are turned round as well, which those of a class are not.
  std::ranges::reverse(interface.vardefs);
  std::ranges::reverse(interface.invariants);
  return interface;
}

// The initializer stays unset; a caller that has one stores or assigns it separately.
Jast::VarDecl c_formal(const Syntax::Var& var, const Util::Place& place) {
  return {.name = var.name.text,
          .type = as_java_takes(var.typ),
          .encap = encap_of_mods(place, var.modifiers)};
}

// The order of the tests matters: words and strings are settled before the digits are examined,
// and what is left over becomes `OtherLit` with its text unchanged. That is not an error here;
// `field_initializer`, for one, refuses it.
Jast::Literal parse_literal(const std::string& text) {
  if (text.empty()) Util::voice().fail("Javajast.parse_literal: empty literal");
  if (text == "true" || text == "false") return Jast::BoolLit{text == "true"};
  if (text == "null") return Jast::NullLit{};
  // Only the quotes are cut off. Escape sequences stay as written, so `"a\n"` keeps its backslash
  // and its `n` as two characters.
  if (text[0] == '"') return Jast::StringLit{text.substr(1, text.size() - 2)};
  if (const auto value = int_value(text)) return Jast::IntLit{*value};
  return Jast::OtherLit{text};
}

}  // namespace vanto::Javajast
