// The libFuzzer target for everything that reads text a user wrote. The environment variable READER
// chooses the reader. A reader may refuse its input with an `Error`; anything else is a finding.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "decision/isabelle/lemma_file.h"
#include "decision/persistent_cache.h"
#include "form/parse_form.h"
#include "form/print_form.h"
#include "form/start_up.h"
#include "form/type_reconstruct.h"
#include "jast/javajast.h"
#include "java/parser.h"
#include "java/pretty.h"
#include "specs/parse_spec.h"
#include "util/files.h"
#include "util/messages.h"
#include "util/settings.h"

namespace vanto {
namespace {

// What Pretty::print returns is dropped; printing and translating run just to exercise their code.
// The parsed file is the sole user source, so front() has an element to return.
void read_java(const std::string& text) {
  Source::File file{"Fuzz.java", text};
  Javajast::Sources sources;
  sources.user.push_back(Parser::goal(file));
  Pretty::print(sources.user.front());
  Javajast::syntax2jast(sources, {});
}

void read_annotation(const std::string& text) { ParseSpec::parse_specs(text); }

// Disambiguation works on the form that type reconstruction returns, hence the order.
// Reconstruction starts from an empty environment.
void read_formula(const std::string& text) {
  const Form f = ParseForm::parse_formula(text);
  PrintForm::wr_form(f);
  TypeReconstruct::disambiguate(TypeReconstruct::reconstruct_types({}, f).form);
}

// The input goes through a file in the working directory, which the next input overwrites, so two
// fuzzers running at once need separate directories.
void read_lemmas(const std::string& text) {
  Util::write_file("fuzz-lemmas.thy", text);
  Vclemmas::init("fuzz");
}

// Storing right after loading exercises the writer on whatever the loader accepted; the predicate
// says yes to each entry.
void read_cache(const std::string& text) {
  CmdLine::cache_file = "cache.xml";
  Util::write_file(CmdLine::cache_file, text);
  PersistentCache::load_cache();
  PersistentCache::store_cache([](const PersistentCache::Entry&) { return true; });
}

using Reader = void (*)(const std::string&);

// An unset or unknown READER ends the process with status 2 before any input is tried.
Reader chosen_reader() {
  const std::map<std::string, Reader> readers = {{"java", read_java},
                                                 {"annotation", read_annotation},
                                                 {"formula", read_formula},
                                                 {"lemmas", read_lemmas},
                                                 {"cache", read_cache}};
  const char* name = std::getenv("READER");
  if (name && readers.contains(name)) return readers.at(name);
  std::fputs("Set READER to java, annotation, formula, lemmas or cache.\n", stderr);
  std::exit(2);
}

// Null until LLVMFuzzerInitialize sets it, which libFuzzer calls once before the first input.
Reader reader = nullptr;

}  // namespace
}  // namespace vanto

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vanto::reader = vanto::chosen_reader();
  vanto::start_up();
  return 0;
}

// One process handles many inputs, so the global errors are cleared first. An exception that is
// not an Error escapes, and libFuzzer reports that as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vanto::Util::Voice voice;
  vanto::Util::errors.clear();
  try {
    vanto::reader(std::string(data, data + size));
  } catch (const vanto::Error&) {
  }
  return 0;
}
