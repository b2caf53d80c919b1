/*
 * Reads the modifiers of a declaration, both Java's keywords and the specification comments among
 * them. The two parse functions describe the declaration in a Subject, let summarize fold the
 * modifiers into a ModifierSummary, and then refuse combinations that make no sense for a variable
 * or a class. The two encap queries take a shorter path through spec_modifiers, which looks at the
 * specification comments and passes over the keywords, so an unsupported keyword does not fail
 * there.
 */
#include "jast/from_java/modifiers.h"

#include "specs/parse_spec.h"
#include "util/debug.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::Javajast {
namespace {

using Syntax::Modifier;
using Syntax::Modifiers;

/// The declaration whose modifiers are read, in the words that messages use for it.
struct Subject {
  Util::Words kind;
  // Names the parse function that reads the declaration, for the message about a Hidden modifier.
  Util::Words reader;
  Util::Words description;
  Util::Place place;

  template <Util::Speakable... Args>
  [[noreturn]] void fail(fmt::format_string<const Args&...> problem, const Args&... args) const {
    // The description follows the problem in brackets, so the callers' texts need not name the
    // declaration.
    Util::voice().fail(Util::placed(place, "{} ({})", Util::Words(problem, args...), description));
  }
  /// `word` spells the modifier.
  template <Util::Speakable... Args>
  [[noreturn]] void unsupported(fmt::format_string<const Args&...> word,
                                const Args&... args) const {
    // Being noreturn, this can end a case of the switch in summarize without a `break`.
    fail("Unsupported modifier '{}'", Util::Words(word, args...));
  }
};

/// The modifier that a specification comment among those of the declaration at `place` holds, if
/// it holds one.
std::optional<Specs::Modifier> read_modifier(const Util::Place& place, const Modifier& modifier) {
  // The callback ignores the offsets it is given, so a message about the comment's text is told at
  // the declaration.
  return ParseSpec::parse_modifier("", modifier.annotation.text,
                                   [&](std::size_t, std::size_t) { return place; });
}

void add_spec_modifier(Specs::Modifier modifier, const Subject& subject, ModifierSummary& summary) {
  switch (modifier.kind) {
    case Specs::Modifier::Readonly: summary.readonly = true; break;
    case Specs::Modifier::Encap: summary.encap = Specs::Encap::Plain; break;
    case Specs::Modifier::EncapPlus: summary.encap = Specs::Encap::Plus; break;
    case Specs::Modifier::ClaimedBy:
      // A second owner fails even if it is the same one. The encap kinds differ: a later one
      // replaces an earlier one.
      if (summary.owner) subject.fail("Cannot have multiple claimedby modifiers");
      summary.owner = modifier.owner;
      break;
    case Specs::Modifier::Hidden:
      // Hidden is refused on variables and classes alike. spec_modifiers does not come through
      // here and merely lists the kind.
      Util::voice().fail("{}: uncaught pattern matching case 'Hidden'", subject.reader);
  }
}

ModifierSummary summarize(const Subject& subject, const Modifiers& mods) {
  ModifierSummary summary;
  // The summary records only `private`, so `public` is remembered here to tell a contradiction
  // from a missing access modifier.
  bool is_public = false;
  for (const Modifier& modifier : mods) {
    switch (modifier.kind) {
      case Modifier::Public: is_public = true; break;
      case Modifier::Private: summary.is_private = true; break;
      case Modifier::Static: summary.is_static = true; break;
      case Modifier::Final: summary.is_final = true; break;
      case Modifier::Protected: subject.unsupported("protected");
      case Modifier::Abstract: subject.unsupported("abstract");
      case Modifier::StrictFP: subject.unsupported("StrictFP");
      case Modifier::Transient: subject.unsupported("transient");
      case Modifier::Volatile: subject.unsupported("volotile");
      case Modifier::Synchronized: subject.unsupported("synchronized");
      case Modifier::Native: subject.unsupported("native");
      case Modifier::Annotation:
        // A comment that holds no modifier leaves the summary as it was.
        if (const auto read = read_modifier(subject.place, modifier))
          add_spec_modifier(*read, subject, summary);
    }
  }
  // Modifiers may come in any order, so access is judged after the loop.
  if (is_public && summary.is_private)
    subject.fail("{} declared both public and private", subject.kind);
  // Java's package access ends up here. It is noted as a debug message, and is_private stays
  // false, so the declaration counts as public.
  if (!is_public && !summary.is_private)
    Debug::msg(fmt::format("{} declared neither public nor private ({}), assuming public.\n",
                           subject.kind, subject.description));
  return summary;
}

// Keeps the order and any duplicates, and does not fail on a repeated owner; the callers ask only
// whether a kind occurs.
std::vector<Specs::Modifier::Kind> spec_modifiers(const Util::Place& place, const Modifiers& mods) {
  std::vector<Specs::Modifier::Kind> kinds;
  for (const Modifier& modifier : mods)
    if (modifier.kind == Modifier::Annotation)
      if (const auto read = read_modifier(place, modifier)) kinds.push_back(read->kind);
  return kinds;
}

}  // namespace

ModifierSummary parse_var_modifiers(const Util::Place& place, const std::string& field_name,
                                    const Modifiers& mods) {
  const Subject field{Util::Words("Variable"), Util::Words("parse_var_modifiers"),
                      Util::Words("variable {}", Util::Quote(field_name)), place};
  const ModifierSummary summary = summarize(field, mods);
  // The first conflict found is the one reported: an owned variable that is both static and
  // private fails as static. One without an access modifier passes, since it counts as public.
  if (summary.owner) {
    if (summary.is_static) field.fail("Static variable cannot be owned");
    if (summary.readonly) field.fail("Readonly variable cannot be owned");
    if (summary.is_private) field.fail("Owned variable must be public");
  }
  if (summary.readonly && summary.is_private) field.fail("Readonly variable must be public");
  return summary;
}

ModifierSummary parse_class_modifiers(const Util::Place& place, const std::string& class_name,
                                      const Modifiers& mods) {
  const Subject cls{Util::Words("Class"), Util::Words("parse_class_modifiers"),
                    Util::Words("class {}", Util::Quote(class_name)), place};
  // A static, final or readonly class is not refused here; those flags go to the caller in the
  // summary.
  const ModifierSummary summary = summarize(cls, mods);
  if (summary.owner && summary.is_private) cls.fail("Owned variable must be public");
  return summary;
}

Specs::Encap encap_of_mods(const Util::Place& place, const Modifiers& mods) {
  const auto kinds = spec_modifiers(place, mods);
  // EncapPlus is looked for first, so it wins wherever it stands among the modifiers.
  if (Util::contains(kinds, Specs::Modifier::EncapPlus)) return Specs::Encap::Plus;
  return Util::contains(kinds, Specs::Modifier::Encap) ? Specs::Encap::Plain : Specs::Encap::None;
}

bool encap_only_of_mods(const Util::Place& place, const Modifiers& mods) {
  // With both `encap` and `encap+` this is true although encap_of_mods gives Plus; with `encap+`
  // alone it is false.
  return Util::contains(spec_modifiers(place, mods), Specs::Modifier::Encap);
}

}  // namespace vanto::Javajast
