/*
 * Translates the specification comments inside a method body into statements of the method's
 * output. Each comment is parsed into items; an item is emitted as it is, expanded into simpler
 * statements, or recorded as a local declaration of the method. After each item, the free names of
 * its formulas that are not in scope at that point are collected. Once the whole body has been
 * converted, these names are compared with the method's locals, to warn where a local bears the
 * name of a class member that a comment may have meant.
 */
#include <algorithm>

#include "form/print_form.h"
#include "jast/from_java/body_converter.h"
#include "jast/from_java/proof_expansion.h"
#include "jast/jast_util.h"
#include "specs/parse_spec.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/overloaded.h"
#include "util/settings.h"

namespace vanto::Javajast {

using namespace Specs;

namespace {

/// The formulas of an item that stands as a statement.
Forms formulas_of(const Spec& item) {
  // The fields are found by name at compile time, so one lambda serves all kinds of item, and an
  // item with none of these fields gives an empty list. A new kind that keeps a formula under
  // another name would be passed over silently, and its names would not reach `note_mentions`.
  Forms found;
  std::visit(
      [&](const auto& s) {
        if constexpr (requires { s.form; }) found.push_back(s.form.formula);
        if constexpr (requires { s.such_that; })
          if (s.such_that) found.push_back(s.such_that->formula);
        if constexpr (requires { s.init; })
          if (s.init) found.push_back(s.init->formula);
        if constexpr (requires { s.lhs; }) Util::append(found, Forms{s.lhs, s.rhs.formula});
        if constexpr (requires { s.cases; }) Util::append(found, s.cases);
        if constexpr (requires { s.terms; }) Util::append(found, s.terms);
        if constexpr (requires { s.regions; }) Util::append(found, s.regions);
        if constexpr (requires { s.args; }) Util::append(found, s.args);
      },
      item);
  return found;
}

// Counts specification variables, of the instance or static, as members besides the fields of
// Java.
bool is_member(const Jast::ClassDecl& cls, Ident name) {
  const auto declares = [&](const std::vector<AbstVarDecl>& vars) {
    return std::ranges::find(vars, name, &AbstVarDecl::name) != vars.end();
  };
  return JastUtil::find_field(cls, name) || JastUtil::find_static_var(cls, name) ||
         declares(cls.instance_specvars) || declares(cls.static_specvars);
}

}  // namespace

void BodyConverter::c_annotation(const Syntax::Annotation& comment) {
  for (const Spec& item : ParseSpec::parse_specs(comment.text, lines_.locate_from(comment.pos))) {
    // The item goes first because it may declare variables. For a `PickAny` over x, x is then
    // already in `specvar_scope_` when its formulas are examined, and is not taken for a name from
    // outside.
    c_annot_stmt(item, comment);
    for (Form f : formulas_of(item)) note_mentions(f);
  }
}

// Bound variables are not free and so do not count. What matters is the scope at this moment: a
// local declared further down, or in a block that has ended, is noted as a mention from outside.
void BodyConverter::note_mentions(Form f) {
  for (Ident x : f.free_names())
    if (!local_in_scope(x) && !Util::contains(specvar_scope_, x)) non_local_mentions_.insert(x);
}

// Needs the finished list of locals, so it runs after the body. With a field `n`, a block `{ int n
// = 0; }` and a later comment on `n`, the name was noted as out of scope, is a local and is a
// member, so the warning is given. If one of the three fails, nothing is said.
void BodyConverter::check_mentions() const {
  const auto check = [&](Ident local) {
    if (non_local_mentions_.contains(local) && is_member(class_, local))
      warn_in_method(
          "A specification comment mentions {0} outside the scope of the local variable {0}; "
          "rename the local, or write {1}.{0}",
          local, class_.name);
  };
  for (const Jast::VarDecl& var : method_.locals) check(var.name);
  for (const AbstVarDecl& var : method_.local_specvars) check(var.name);
}

void BodyConverter::c_annot_stmt(const Spec& item, const Syntax::Annotation& comment) {
  // For items that stay a single statement: counted, then passed through `emit`.
  const auto keep = [&](Counted kind, Jast::BasicStmt stmt) {
    count(kind);
    emit(std::move(stmt));
  };
  // The variables remain in scope after the statement, until `c_block` cuts the scope back at the
  // end of the enclosing block. The rest of that block can therefore use them.
  const auto keep_with_vars = [&](Counted kind, Jast::BasicStmt stmt, const TypedIdents& vars) {
    for (const TypedIdent& var : vars) declare_specvar(avd_of_tv(var));
    keep(kind, std::move(stmt));
  };
  // The count rises even if the setting leaves the statements out. The expansion goes straight to
  // the output, past the readonly check in `emit`; it consists of assertions and assumptions only.
  const auto spell_out = [&](Counted kind, const auto& shorthand) {
    count(kind);
    if (CmdLine::proof_statements) Util::append(output_, expand(shorthand));
  };
  const auto unexpected = [&] {
    Util::voice().warn(place(comment.pos), "Unexpected annotation {}{}", Util::Quote(comment.text),
                       statement_place());
  };

  std::visit(Overloaded{
                 [&](const Assert& s) { emit(s); },
                 [&](const Split& s) { emit(s); },
                 [&](const Havoc& s) { emit(s); },
                 [&](const Aassign& s) { emit(s); },
                 [&](const Aoperation& s) { emit(s); },
                 [&](const Assume& s) {
                   // The message and the count come with each assumption, so an assumed formula
                   // does not enter the proof unnoticed.
                   assume_warn(s.form.label, s.form.formula);
                   emit(s);
                 },
                 [&](const NoteThat& s) {
                   // A note with hints raises two counters, this one and the general one for
                   // notes.
                   if (!s.from.empty()) count(Counted::NoteWithHints);
                   keep(Counted::Note, s);
                 },
                 [&](const Proof& s) { keep(Counted::Localize, s); },
                 [&](const Contradict& s) { keep(Counted::Contradict, s); },
                 [&](const Instantiate& s) { keep(Counted::Instantiate, s); },
                 [&](const Mp& s) { keep(Counted::Mp, s); },
                 [&](const Assuming& s) { keep(Counted::Assuming, s); },
                 [&](const PickAny& s) { keep_with_vars(Counted::PickAny, s, s.vars); },
                 [&](const PickWitness& s) { keep_with_vars(Counted::PickWitness, s, s.vars); },
                 [&](const Induct& s) { keep_with_vars(Counted::Induct, s, {s.var}); },
                 [&](const Cases& s) { spell_out(Counted::Cases, s); },
                 [&](const ShowedCase& s) { spell_out(Counted::ShowedCase, s); },
                 [&](const Witness& s) { spell_out(Counted::Witness, s); },
                 [&](const FalseIntro& s) { spell_out(Counted::FalseIntro, s); },
                 [&](const AbstVarDecl& var) { c_local_specvar(var); },
                 [&](const Vardefs& s) {
                   // Only private definitions are accepted in a body. Later ones are put in front
                   // of earlier ones.
                   if (s.is_public) return unexpected();
                   method_.local_vardefs = Util::concat(s.defs, method_.local_vardefs);
                 },
                 [&](const auto&) { unexpected(); },
             },
             item);
}

// An initial value becomes an ordinary specification assignment at the place of the declaration.
// Without one, nothing is emitted.
void BodyConverter::c_local_specvar(const AbstVarDecl& var) {
  count(Counted::LocalSpecvar);
  declare_specvar(var);
  if (var.init) emit(Aassign{Form::var(var.name), *var.init});
}

// Two lists with different lives: the method keeps every variable, the latest first, while the
// scope grows at its end, so that `c_block` can drop the variables of a block by shortening it.
void BodyConverter::declare_specvar(const AbstVarDecl& var) {
  method_.local_specvars.insert(method_.local_specvars.begin(), var);
  specvar_scope_.push_back(var.name);
}

// Called for written assumptions and by `assume_away`, so constructs of Java that are assumed away
// raise the same counter. The formula is printed only if there is no name.
void BodyConverter::assume_warn(const std::string& name, Form formula) {
  ++counts_.assumptions;
  Util::voice().msg([&] {
    return fmt::format("*** NOTE: class {} contains an assume statement {} '{}'\n", class_.name,
                       name.empty() ? "with formula" : "named",
                       name.empty() ? PrintForm::wr_form(formula) : name);
  });
}

}  // namespace vanto::Javajast
