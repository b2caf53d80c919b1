/*
 * Follows calls through the program to find which methods a class can reach, who calls them and
 * which non-local variables they touch. `reachable_from` does the search, and the public functions
 * differ in where they start it: from all methods of the class, or just from the public ones.
 * `collect_fields` then takes such a list and looks up a declaration for each name it meets.
 * Methods hold pointers into the program, which must outlive them.
 */
#include "analyses/instantiation/call_graph.h"

#include "ast/command_variables.h"
#include "ast/command_walk.h"
#include "ast/lookup.h"
#include "ast/variables.h"
#include "form/free_variables.h"
#include "form/old_state.h"
#include "form/special_predicates.h"
#include "util/lists.h"

namespace vanto::Static {

using namespace Ast;
using namespace AstUtil;

namespace {

Methods methods_of(const ImplModule& module) {
  return Util::map(module.procs, [&](const ProcDef& proc) { return Method{module.name, &proc}; });
}

Methods get_called_methods(const Program& program, Method caller) {
  // A callee appears here once for each call in the body, so the callers have to deal with
  // repeats.
  return Util::map(find_all<ProcCall>(caller.proc->body),
                   [&](const ProcCall* call) { return callee_of(program, *call); });
}

/// `methods`, followed by all that they reach.
Methods reachable_from(const Program& program, Methods methods) {
  // The list is also the queue: callees are appended while the index walks forward, which a
  // range-based loop would not survive. The `contains` test makes recursive methods terminate.
  for (std::size_t next = 0; next < methods.size(); ++next) {
    for (Method callee : get_called_methods(program, methods[next]))
      if (!Util::contains(methods, callee)) methods.push_back(callee);
  }
  return methods;
}

/// The names that `c` assigns or evaluates, not counting its sub-commands.
Idents names_at_top(const Command& c) {
  Idents names;
  if (const auto receiver = receiver_of_value(c)) names.push_back(*receiver);
  if (const auto target = allocated_variable(c)) names.push_back(target->name);
  for (Form f : evaluated_at_top(c)) Util::append(names, FormUtil::fv(f));
  return names;
}

void add_field(const Program& program, const Idents& locals, Ident x, VarDecls& fields) {
  // Searching `fields` too keeps a variable used in several methods from being listed twice.
  if (Util::contains(locals, x) || x == FormUtil::rtrancl_pt_name || find_var(x, fields)) return;
  if (const VarDecl* decl = vd_of_field(program, x)) return fields.push_back(*decl);
  // The name is looked up as it stands first. Just an old name without a declaration is retried
  // without its marker, so an old local is dropped and an old field is listed under its current
  // declaration.
  if (!FormUtil::is_oldname(x)) throw Failure("var_decl for " + x.str() + " not found.\n");
  add_field(program, locals, FormUtil::unoldname(x), fields);
}

}  // namespace

Ident Method::full_name() const { return c_name(module, proc->header.name); }

Method callee_of(const Program& program, const ProcCall& call) {
  return {call.module, &must_find_proc(call.name, must_find_im(call.module, program))};
}

Methods public_methods(const ImplModule& module) {
  return Util::filter(methods_of(module), [](Method m) { return m.proc->header.is_public; });
}

Methods collect_methods(const Program& program, const ImplModule& module) {
  return reachable_from(program, methods_of(module));
}

CallGraph build_call_graph(const Program& program, const ImplModule& module) {
  CallGraph graph;
  for (Method caller : reachable_from(program, public_methods(module))) {
    for (Method callee : get_called_methods(program, caller)) {
      // The entry is created on the first call found, so a method that nobody reached calls has no
      // key at all.
      Methods& callers = graph[callee.full_name()];
      callers = Util::set_add(caller, std::move(callers));
    }
  }
  return graph;
}

VarDecls collect_fields(const Program& program, const Methods& methods) {
  VarDecls fields;
  for (Method method : methods) {
    // Locals are taken per method, since a name that is local in one may mean a field in another.
    const Idents locals = get_locals(*method.proc);
    for_each_command(method.proc->body, [&](const Command& c) {
      for (Ident x : names_at_top(c)) add_field(program, locals, x, fields);
    });
  }
  return fields;
}

}  // namespace vanto::Static
