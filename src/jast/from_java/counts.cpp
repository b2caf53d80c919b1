#include "jast/from_java/counts.h"

#include "jast/jast.h"
#include "util/format.h"

namespace vanto::Javajast {

void Counts::add(Ident class_name, Counted kind) {
  if (class_name != Jast::object_name && class_name != Jast::array_name) ++counts_[kind];
}

int Counts::operator[](Counted kind) const {
  const auto it = counts_.find(kind);
  return it == counts_.end() ? 0 : it->second;
}

std::string string_of_counts(const Counts& counts) {
  using enum Counted;
  static constexpr std::pair<Counted, const char*> labels[] = {
      {Method, "Java method(s)"},
      {Statement, "Java Statement(s)"},
      {Specvar, "Specification Variable(s)"},
      {LocalSpecvar, "Local Specification Variable(s)"},
      {Invariant, "Data Structure Invariants"},
      {LoopInvariant, "Loop Invariants"},
      {Note, "note Statements"},
      {Localize, "localize Statements"},
      {Assuming, "assuming Statements"},
      {Mp, "mp Statements"},
      {PickAny, "pickAny Statements"},
      {Instantiate, "instantiate Statements"},
      {Witness, "witness Statements"},
      {PickWitness, "pickWitness Statements"},
      {Cases, "cases Statements"},
      {Induct, "induct Statements"},
      {ShowedCase, "showedCase Statements"},
      {Contradict, "bycontradiction Statements"},
      {FalseIntro, "contradiction Statements"},
  };
  std::string list, row;
  for (const auto& [kind, label] : labels) {
    list += fmt::format("{}\t{}", counts[kind], label);
    row += fmt::format(" & {}", counts[kind]);
    if (kind == Note) {
      list += fmt::format(" ({} containing from)", counts[NoteWithHints]);
      row += fmt::format(" ({})", counts[NoteWithHints]);
    }
    list += '\n';
  }
  const std::string rule(70, '=');
  return rule + "\n" + list + row + " \\\\\n" + rule;
}

}  // namespace vanto::Javajast
