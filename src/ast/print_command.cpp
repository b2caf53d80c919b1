/*
 * Turns the commands of the intermediate program into text through two visitors. `pr_command`
 * starts `CommandWriter`, which appends finished lines to one string shared by its nested copies,
 * each a step deeper than the writer that made it. Where it meets a basic command it calls
 * `pr_basic_cmd`, which has `BasicText` build the text and then adds the semicolon, the
 * indentation and the line break. Formulas go through `pf`, or through `qpf` where the text quotes
 * them.
 */
#include "ast/print_ast.h"
#include "form/builders.h"
#include "form/print_form.h"
#include "util/format.h"
#include "util/strings.h"

namespace vanto::PrintAst {

using namespace Ast;
using fmt::format;

namespace {

std::string pr_forms(const Forms& fs) { return Util::join(", ", fs, pf); }

/// The quoted formula, after its label if it has one.
std::string pr_labelled(const std::string& label, const std::string& quoted) {
  return label.empty() ? quoted : label + ": " + quoted;
}

// The label's colon stands even if the label is empty, which gives `assume : "f"`; `pr_labelled`
// drops the colon in that case.
std::string pr_annot_cmd(const char* keyword, const std::string& label, Form f) {
  return format("{} {}: {}", keyword, label, qpf(f));
}

// Hints h1 and h2 add ` from h1, h2` after the formula; without hints the word `from` is left out
// too.
std::string pr_hint_annot_cmd(const char* keyword, const Claim& claim) {
  return pr_annot_cmd(keyword, claim.label, claim.formula) +
         (claim.hints.empty() ? "" : " from " + Util::join(", ", claim.hints));
}

/// A basic command without the closing semicolon.
struct BasicText {
  std::string operator()(const Skip&) const { return "skip"; }
  std::string operator()(const VarAssign& c) const {
    return format("{} := {}", Util::replace_dot_with_uscore(c.target.name.str()),
                  qpf(c.rhs.formula));
  }
  std::string operator()(const Alloc& c) const {
    return format("{} := new {}", c.target.name, c.class_name);
  }
  std::string operator()(const ArrayAlloc& c) const {
    return format("{} := newarray {}[{}]", c.target.name, c.element_type, pr_forms(c.dimensions));
  }
  std::string operator()(const Assert& c) const { return pr_hint_annot_cmd("assert", c); }
  std::string operator()(const NoteThat& c) const { return pr_hint_annot_cmd("noteThat", c); }
  std::string operator()(const Assume& c) const {
    return pr_annot_cmd("assume", c.label, c.formula);
  }
  std::string operator()(const Split& c) const { return pr_annot_cmd("split", c.label, c.formula); }
  std::string operator()(const Havoc& c) const {
    return "havoc " + pr_forms(c.regions) +
           (c.such_that ? " suchThat " + pf(c.such_that->formula) : "");
  }
  // A call whose result is kept reads `x := M.p("..." without quotes) [internal]` in form, since
  // arguments go through `pf`; without a result the text starts at the module's name.
  std::string operator()(const ProcCall& c) const {
    return format("{}{}.{}({}) [{}]", c.result ? c.result->str() + " := " : "", c.module, c.name,
                  pr_forms(c.args), c.external ? "external" : "internal");
  }
  std::string operator()(const Hint& c) const { return format("track({})", c.tracked_specvar); }
  std::string operator()(const Instantiate& c) const {
    return format("instantiate {} with {}", pr_labelled(c.label, qpf(c.formula)),
                  Util::join(",", c.terms, qpf));
  }
  std::string operator()(const Mp& c) const { return "mp " + pr_labelled(c.label, qpf(c.formula)); }
};

/// Appends the lines of a command to `out`.
struct CommandWriter {
  std::string& out;
  int depth;

  void line(const std::string& text) const { out += pr_line(text, depth); }
  // The copy refers to the same `out` but has its own depth, so this writer's later lines, such as
  // a closing brace, are still indented as before.
  void nested(const Command& c) const { std::visit(CommandWriter{out, depth + 1}, c.node); }

  // `opening` brings its own blank before the brace, so that the empty opening of a `Seq` gives a
  // bare `{`. A conclusion is printed as a `noteThat`, after the body and still inside the braces.
  void block(const std::string& opening, const Commands& body,
             const Claim* conclusion = nullptr) const {
    line(opening + '{');
    for (const Command& c : body) nested(c);
    if (conclusion) out += pr_basic_cmd(NoteThat{*conclusion}, depth + 1);
    line("}");
  }

  // The facts are printed as one conjunction. An empty list gives no line, so a command without
  // facts takes up only its own.
  void facts(const char* when, const Forms& fs) const {
    if (!fs.empty()) line(format("[{}: {}]", when, pf(FormUtil::mk_and(fs))));
  }

  void pick(const char* keyword, const Pick& c) const {
    block(format("{} {} suchThat {} ", keyword, PrintForm::wr_bindings(c.vars),
                 pr_labelled(c.label, c.such_that ? qpf(c.such_that->formula) : "")),
          c.body);
  }

  void operator()(const Basic& c) const {
    facts("before", c.before);
    out += pr_basic_cmd(c.command, depth);
    facts("after", c.after);
  }
  void operator()(const Seq& c) const { block("", c.commands); }
  void operator()(const Choice& c) const {
    line("choose");
    for (const Command& alternative : c.commands) {
      // Compares addresses, not contents: an alternative equal to the first still gets its
      // `orchoose`. In an empty choice the loop body does not run, so `front()` is not called on
      // an empty list.
      if (&alternative != &c.commands.front()) line("orchoose");
      nested(alternative);
    }
    line("endchoose");
  }
  // Both branches are dereferenced unchecked, so an `If` must hold a command for each, also where
  // the source had no `else`.
  void operator()(const If& c) const {
    line(format("if ( {} )", pf(c.condition)));
    line("then");
    nested(*c.then_branch);
    line("else");
    nested(*c.else_branch);
    line("endif;");
  }
  // The exit test stands between the two bodies: `pre_body` comes before the condition and
  // `post_body` after it. Both must be present; only the invariant may be missing.
  void operator()(const Loop& c) const {
    line("loop");
    if (c.invariant) line(format("invariant {};", pf(c.invariant->formula)));
    nested(*c.pre_body);
    line(format("exitunless {};", pf(c.condition)));
    nested(*c.post_body);
    line("endloop;");
  }
  void operator()(const Return& c) const {
    line(format("return {};", c.value ? pf(*c.value) : ""));
  }
  void operator()(const PickAny& c) const { pick("pickAny", c); }
  void operator()(const PickWitness& c) const { pick("pickWitness", c); }
  void operator()(const Assuming& c) const {
    block(format("assuming {}{} ", c.label ? *c.label + ": " : "", qpf(c.formula)), c.body,
          &c.conclusion);
  }
  void operator()(const Induct& c) const {
    block(format("induct {} over {} ", pr_labelled(c.label, qpf(c.formula)),
                 PrintForm::wr_binding(c.var)),
          c.body);
  }
  void operator()(const Contradict& c) const {
    block(format("contradict {} ", pr_labelled(c.label, qpf(c.formula))), c.body);
  }
  void operator()(const Proof& c) const { block("proof ", c.body, &c.conclusion); }
};

}  // namespace

std::string pf(Form f) { return PrintForm::short_string_of_form(f); }
std::string qpf(Form f) { return '"' + pf(f) + '"'; }

// Pads an empty string to the width `4 * depth`, so depth 2 gives eight blanks. The depth must not
// be negative, as fmt rejects a negative width. Only the start of `text` is indented: a line break
// inside it would leave what follows at the margin.
std::string pr_line(const std::string& text, int depth) {
  return format("{:{}}{}\n", "", 4 * depth, text);
}

std::string pr_basic_cmd(const BasicCommand& c, int depth) {
  return pr_line(std::visit(BasicText{}, c) + ';', depth);
}

std::string pr_command(const Command& c, int depth) {
  std::string text;
  std::visit(CommandWriter{text, depth}, c.node);
  return text;
}

}  // namespace vanto::PrintAst
