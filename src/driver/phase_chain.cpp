#include "driver/phase_chain.h"

#include "ast/print_ast.h"
#include "driver/front_end.h"
#include "jast/jast2ast.h"
#include "util/files.h"
#include "util/messages.h"
#include "util/settings.h"

namespace vanto {

std::vector<std::string> library_files() {
  if (CmdLine::builtin_std) return {};
  return {Util::lib_name("Object.java"), Util::lib_name("Array.java")};
}

bool invoke() {
  const Javajast::Converted source = run_front_end(library_files());

  Ast::Program program = Jast2ast::c_program(source.program);
  Util::fail_if_warned("CONVERSION TO Ast FAILED.");
  if (CmdLine::print_ast) Util::amsg(PrintAst::pr_program(program));

  Util::fail("The rest of the phase chain is not built yet.");
}

}  // namespace vanto
