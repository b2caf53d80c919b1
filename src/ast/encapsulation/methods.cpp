/*
 * Works out which variables of a method body stay encapsulated, then holds an encapsulated method
 * to its rules. analyze_method starts from an optimistic set, lets a Transfer shrink it command by
 * command, and repeats the whole body until a pass changes nothing. handle_method hands that
 * result to EncapRules, which only reads it, so the analysis has to come first. Both walks recurse
 * through the commands and catch a Failure at each level, so the enclosing commands are printed
 * from the innermost outwards.
 */
#include "ast/encapsulation/methods.h"

#include "ast/command_walk.h"
#include "ast/encapsulation/transfer.h"
#include "ast/lookup.h"
#include "ast/print_ast.h"
#include "form/builders.h"
#include "form/decorations.h"
#include "form/match.h"
#include "form/print_form.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::Encapsulation {

using namespace Ast;
using namespace FormUtil;

namespace {

/// The sub-commands that run; those of a proof statement do not.
std::vector<const Command*> executed_parts(const Command& c) {
  // A kind of command that is not listed here counts as a leaf: check_encap_command does not look
  // inside it, and neither does analyze_command, which takes only loops apart by itself.
  if (c.is<Seq>() || c.is<Choice>() || c.is<If>() || c.is<Loop>()) return AstUtil::children(c);
  return {};
}

/// Prints what went wrong inside `c`, and passes on a failure with nothing left to say.
[[noreturn]] void report(const Failure& failure, std::string_view gap, const Command& c) {
  Util::voice().amsg(
      fmt::format("{}{}In command: {}\n", failure.message(), gap, PrintAst::pr_command(c)));
  // The text is printed by now, so an enclosing command catches an empty message and adds only its
  // own "In command" line.
  throw Failure("");
}

void analyze_call(Transfer& state, const ProcCall& call) {
  const ProcHeader& callee = AstUtil::get_callee_hdr(call);
  const VarDecls& formals = callee.formals;
  // A callee without formals is let through whatever the arguments are, and the loop below then
  // does nothing. Otherwise the counts must agree, since the loop indexes both lists with the same
  // `i`.
  if (!formals.empty() && formals.size() != call.args.size())
    throw InvalidArgument(fmt::format("Argument mismatch calling {}.{}", call.module, call.name));
  // Handing on `this` as `this` is skipped; with a formal that is not declared encapsulated it
  // would end in set_unencap, which prints a message for `this`.
  for (std::size_t i = 0; i < formals.size(); ++i)
    if (formals[i].name != this_name || call.args[i] != this_var())
      state.analyze_arg(formals[i], call.args[i]);
  // The callee may keep a reference to what it returns, so the variable that receives an object
  // loses its level.
  if (call.result && !is_primitive_type(callee.result_type)) state.set_unencap(*call.result);
}

void analyze_return(Transfer& state, const Return& exit) {
  if (!exit.value || skip_types(*exit.value).is_const()) return;
  const Form value = *exit.value;
  Ident v;
  if (!match(value, through_types(var(&v))))
    throw Failure("\nanalyze_command: unmatched return " + PrintAst::pr_command(exit) + "\n");
  // An untyped variable is taken to hold an object, so it loses its level too.
  if (!value.is_typed() || !is_primitive_type(value.type())) state.set_unencap(v);
}

void analyze_command(Transfer& state, const Command& c) try {
  if (const auto* assign = c.as<VarAssign>()) {
    state.analyze_assign(assign->target.name, assign->rhs.formula);
  } else if (const auto* call = c.as<ProcCall>()) {
    analyze_call(state, *call);
  } else if (const auto* exit = c.as<Return>()) {
    analyze_return(state, *exit);
  } else if (const auto* loop = c.as<Loop>()) {
    // One pass over the loop is enough here: what a later iteration carries back to the start is
    // found when analyze_method runs the body again.
    analyze_command(state, *loop->pre_body);
    check_operand(remove_comments_and_typedform(loop->condition));
    analyze_command(state, *loop->post_body);
  } else {
    for (const Command* part : executed_parts(c)) analyze_command(state, *part);
  }
  if (c.is<Basic>()) debug_print_aresult([&] { return PrintAst::pr_command(c); }, state.result());
} catch (const Failure& failure) {
  report(failure, "", c);
}

void check_encap_params(const ProcHeader& header) {
  const auto formal = std::ranges::find_if(header.formals, is_decl_encap_vd);
  if (header.is_public && formal != header.formals.end())
    throw Failure(
        fmt::format("Public method {} takes encapsulated parameter {}", header.name, formal->name));
}

AnalysisResult mk_eids(const VarDecls& declared) {
  AnalysisResult eids;
  // The lists come out in reverse order, and an `encap+` formal is in both. For formals `a`
  // (encap) and `b` (encap+), ar_encap is [b a] and ar_eplus is [b].
  for (const VarDecl& formal : Util::reversed(declared)) {
    eids.ar_encap.push_back(formal.name);
    if (formal.encap == EncapPlus) eids.ar_eplus.push_back(formal.name);
  }
  return eids;
}

/// The rules for the body of one encapsulated method.
struct EncapRules {
  const Program& program;
  Ident module;
  Ident method;
  const AnalysisResult& result;

  void check_encap_command(const Command& c) const try {
    if (const auto* assign = c.as<VarAssign>()) check_encap_assign(*assign);
    if (const auto* call = c.as<ProcCall>()) check_encap_proc_call(*call);
    if (const auto* alloc = c.as<Alloc>(); alloc && alloc->class_name != module)
      violation(fmt::format("allocates objects of type {}.", alloc->class_name));
    for (const Command* part : executed_parts(c)) check_encap_command(*part);
  } catch (const Failure& failure) {
    report(failure, "\n", c);
  }

  void check_encap_assign(const VarAssign& assign) const {
    const Ident x = assign.target.name;
    const Form e = remove_comments_and_typedform(assign.rhs.formula);
    Ident object;
    if (match(e, op(FieldWrite, var(), var(&object), _))) {
      if (not_encap(encap_status(result, object))) violation("modifies unencapsulated obj.\n\n");
    } else if (x == array_state_name &&
               match(e, op(ArrayWrite, named(array_state_name), var(&object), _, _))) {
      if (not_encap(encap_status(result, object))) violation("modifies unencapsulated array.\n\n");
    } else if (std::ranges::count(program.static_vars, x, &StaticVarRecord::name) > 0) {
      violation(fmt::format("modifies static field {}.\n\n", x));
    }
  }

  void check_encap_proc_call(const ProcCall& call) const {
    const ProcHeader& callee = AstUtil::get_callee_hdr(call);
    if (!callee.encap) violation(fmt::format("calls unencapsulated method {}.\n\n", callee.name));
    // Reading the first argument relies on analyze_method having run: its analyze_call refuses a
    // call whose argument count differs from a non-empty list of formals.
    if (callee.formals.empty()) return;
    if (callee.formals.front().name != this_name || call.args.front() != this_var())
      violation(
          fmt::format("calls {} on {}.\n\n", callee.name, PrintForm::wr_form(call.args.front())));
  }

  [[noreturn]] void violation(std::string_view what) const {
    throw Failure(fmt::format("\n\nEncapsulated method {} {}", method, what));
  }
};

}  // namespace

AnalysisResult analyze_method(const Program& program, const ImplModule& module,
                              const ProcDef& proc) {
  check_encap_params(proc.header);
  const VarDecls declared = Util::filter(proc.header.formals, is_decl_encap_vd);
  // Formals that are neither declared encapsulated nor primitive go into no list, and so start out
  // unencapsulated.
  const Idents primitive =
      AstUtil::names_of(Util::filter(proc.header.formals, [](const VarDecl& v) {
        return is_encap_or_prim_vd(v) && !is_decl_encap_vd(v);
      }));
  const Idents locals = AstUtil::names_of(proc.locals);
  const AnalysisResult eids = mk_eids(declared);

  debug([&] { return fmt::format("*** {}.{} ***", module.name, proc.header.name); });
  debug_print_aresult("Declared Encapsulated", eids);
  debug([&] { return "local_ids = " + string_of_id_list(locals) + "\n"; });
  debug([&] { return "prim_ids  = " + string_of_id_list(primitive) + "\n"; });

  Transfer state(program, eids,
                 make_ar(Util::concat(locals, AstUtil::names_of(declared), primitive)));
  AnalysisResult before;
  // A later command can lower a variable that an earlier one has already copied. For object locals
  // and the body `y := x; return x`, the first pass removes `x` at the return, the second removes
  // `y` at the copy, and the third changes nothing. The loop ends because the lists only shrink.
  do {
    before = state.result();
    debug_print_aresult("Analysis Result:", before);
    analyze_command(state, proc.body);
  } while (!ar_unchanged(before, state.result()));
  return state.result();
}

void check_encap_method(const Program& program, const ImplModule& module, const ProcDef& proc,
                        const AnalysisResult& result) try {
  EncapRules{program, module.name, proc.header.name, result}.check_encap_command(proc.body);
} catch (const Failure& failure) {
  Util::voice().fail("{}", Util::Quote(failure.message()));
}

void handle_method(const Program& program, const ImplModule& module, const ProcDef& proc) {
  // A Failure from the analysis leaves this method at once, so the check never works from a
  // half-finished result.
  const AnalysisResult result = analyze_method(program, module, proc);
  if (proc.header.encap) check_encap_method(program, module, proc, result);
}

}  // namespace vanto::Encapsulation
