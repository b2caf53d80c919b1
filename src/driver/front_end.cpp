#include "driver/front_end.h"

#include <algorithm>
#include <cstdlib>

#include "jast/jastjava.h"
#include "java/parser.h"
#include "java/pretty.h"
#include "util/debug.h"
#include "util/files.h"
#include "util/format.h"
#include "util/messages.h"
#include "util/settings.h"

namespace vanto {
namespace {

using Units = std::vector<Syntax::CompilationUnit>;

/// The files with their texts. A file that cannot be read ends the run with status 1, once each
/// such file is named: without it the run would verify less than it was asked to, and that no
/// option allows.
std::vector<Source::File> read_java_files(const std::vector<std::string>& names) {
  std::vector<Source::File> files;
  bool unreadable = false;
  for (const std::string& name : names) {
    try {
      files.push_back({.name = name, .text = Util::read_file(name)});
    } catch (const SystemError& error) {
      Util::voice().emsg("Cannot read Java file " + error.message() + "\n");
      unreadable = true;
    }
  }
  if (unreadable) throw Exit{EXIT_FAILURE};
  return files;
}

/// The units of the files that parse, the last file's first.
Units parse_java_files(std::vector<Source::File> files) {
  Units units;
  for (Source::File& file : files) {
    try {
      units.push_back(Parser::goal(file));
    } catch (const std::exception& exception) {
      Util::voice().warn(file.place(), "{}", Util::Quote(printed_form(exception)));
    }
  }
  std::ranges::reverse(units);
  return units;
}

void pretty_print_java(const Javajast::Sources& sources) {
  for (const std::string& text : CmdLine::java_print_opts) {
    const Pretty::Options options{
        .public_only = Common::flag_positive(Common::options_of_string(text), "public")};
    for (const Units* units : {&sources.user, &sources.library})
      for (const Syntax::CompilationUnit& unit : *units)
        Util::voice().amsg(Pretty::print(unit, options));
  }
}

}  // namespace

Javajast::Converted run_front_end(const std::vector<std::string>& library_files) {
  Util::Voice& voice = Util::voice();
  Javajast::Sources sources;
  std::vector<Source::File> library = read_java_files(library_files);
  std::vector<Source::File> user = read_java_files(CmdLine::java_files);
  sources.library = parse_java_files(std::move(library));
  sources.user = parse_java_files(std::move(user));
  Debug::msg(fmt::format("Number of compilation units processed: {}.\n",
                         sources.library.size() + sources.user.size()));
  voice.fail_if_warned("PARSING FAILED.");
  pretty_print_java(sources);

  Javajast::Converted converted = Javajast::syntax2jast(sources, CmdLine::get_task());
  voice.fail_if_warned("CONVERSION TO Jast FAILED.");
  if (CmdLine::print_jast) {
    voice.msg("Resulting declarations:\n");
    voice.amsg(Pretty::print(Jastjava::jast2syntax(converted.program)));
  }
  return converted;
}

}  // namespace vanto
