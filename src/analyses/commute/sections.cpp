/*
 * Builds the command that stands for one run of a method, together with the names of its inputs.
 * `extract_code` chooses the shape: an update method becomes a call with made-up arguments,
 * preceded by what may be assumed of them; any other method contributes its own body, with its
 * variables renamed and the calls of methods that are not inlined taken out. The call in an update
 * section points to the header in the program, which must therefore outlive the section.
 */
#include "analyses/commute/sections.h"

#include "analyses/commute/debug_lines.h"
#include "ast/command_builders.h"
#include "ast/command_walk.h"
#include "form/builders.h"
#include "form/type_builders.h"
#include "jast/javajast.h"
#include "util/format.h"
#include "util/lists.h"

namespace vanto::Commute {

using namespace Ast;
using namespace FormUtil;

namespace {

Command mk_null_check(Ident x) {
  return AstUtil::mk_assert(mk_neq(mk_var(x), mk_null()), x.str() + "_NotNullCheck");
}

/// What the Java type of `formal` says of the argument `x`.
Commands mk_assumes_from_vd(const VarDecl& formal, Ident x) {
  // A formal without a Java type gives no assumption at all. Otherwise the argument is assumed to
  // be in the object set of its type and among the allocated objects.
  if (!formal.java_type) return {};
  const Form object = mk_typedvar(x, mk_object_type());
  const Form well_typed = mk_and({mk_elem(object, mk_typedvar(*formal.java_type, mk_objset_type())),
                                  mk_elem(object, alloc_set_var())});
  return {AstUtil::mk_assume_about(x, well_typed, x.str() + "_type")};
}

}  // namespace

Command extract_invocation_section(const ProcDef& proc, const RenameMap& map) {
  Command body = proc.body;
  // The pointers lead into the copy `body`, so the calls are replaced where they stand and the
  // procedure keeps its own. The variable that would take the result of such a call is then not
  // assigned at that place.
  for (Basic* cell : AstUtil::find_all<Basic>(body)) {
    const auto* call = std::get_if<ProcCall>(&cell->command);
    if (call && !is_inlined(*call)) cell->command = Skip{};
  }
  return rename_command(map, std::move(body));
}

CodeSection mk_proccall(const MethodInfo& method) {
  const ProcHeader& header = method.proc->header;
  debug(1, "\n!!! Entering mk_proccall. !!!\n");
  debug(2, [&] {
    return fmt::format("{} has Java return type {}.\n", header.name,
                       header.result_class.value_or("???"));
  });
  // A method of unit type has no result, so no variable is made up for one.
  const std::optional<Ident> result =
      header.result_type == mk_unit_type() ? std::nullopt : std::optional(commute_id());

  Idents actuals, bindings;
  Commands commands;
  for (const VarDecl& formal : header.formals) {
    actuals.push_back(mk_id(formal));
    bindings.push_back(fmt::format("{}->{}", formal.name, actuals.back()));
    // The assumptions must precede the call, since they describe the arguments it receives.
    Util::append(commands, mk_assumes_from_vd(formal, actuals.back()));
  }
  print_ident_list(1, "args", bindings);

  // The receiver is looked for in the first place only, so `this` has to be the first formal.
  if (!header.formals.empty() && is_this(header.formals.front()))
    commands.push_back(mk_null_check(this_name));
  commands.push_back(Basic{ProcCall{.result = result,
                                    .module = method.module->name,
                                    .name = header.name,
                                    .header = &header,
                                    .args = mk_vars(actuals),
                                    .external = header.is_public}});
  return {AstUtil::smk_cmd_seq(std::move(commands)), actuals};
}

CodeSection extract_code(const MethodInfo& method, const NameFunction& fresh) {
  debug(1, "\n!!! Entering extract_code. !!!\n");
  // Asked first, so a method that is of both kinds, such as one without calls that uses only its
  // locals, is represented by a call and not by its body.
  if (umethod(method)) return mk_proccall(method);
  const RenameMap map = mk_rename_map_for_pd(*method.proc, fresh);
  const Idents variables = Util::map(map, [](const Binding& b) { return b.value.name(); });
  // Temporaries are renamed like the others but are not inputs. The test sees the new names, so
  // `fresh` must leave a temporary recognizable as one.
  return {extract_invocation_section(*method.proc, map),
          Util::filter(variables, [](Ident x) { return !Javajast::is_tmp(x); })};
}

}  // namespace vanto::Commute
