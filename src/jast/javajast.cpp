#include "jast/javajast.h"

#include <set>

#include "jast/from_java/body_converter.h"
#include "jast/from_java/inheritance.h"
#include "jast/from_java/signatures.h"
#include "jast/from_java/types.h"
#include "jast/jast_util.h"
#include "java/pretty.h"
#include "util/debug.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/settings.h"

namespace vanto::Javajast {
namespace {

/// The program without method bodies, and the declaration that each of its classes came from.
struct Signatures {
  Jast::Program program;
  /// With the lines of its file, for messages that name a place in it.
  std::vector<std::pair<const Syntax::ClassDecl*, const Source::Lines*>> class_syntax;
  /// The names of the classes and interfaces, as the program grows.
  std::set<Ident> names;

  bool declares(Ident name) const { return names.contains(name); }
};

const Syntax::Identifier& type_identifier(const Syntax::Decl& decl) {
  if (const auto* cls = std::get_if<Syntax::ClassDecl>(&decl)) return cls->name;
  if (const auto* interface = std::get_if<Syntax::InterfaceDecl>(&decl)) return interface->name;
  Util::Voice& voice = Util::voice();
  voice.amsg(Pretty::print_decl(decl));
  voice.fail("Unexpected top-level declaration: expected class or interface");
}

const std::string& type_name(const Syntax::Decl& decl) { return type_identifier(decl).text; }

void add_signature(const Syntax::Decl& decl, const Source::Lines& lines, Signatures& sigs,
                   Counts& counts) {
  sigs.names.insert(type_name(decl));
  if (const auto* cls = std::get_if<Syntax::ClassDecl>(&decl)) {
    sigs.program.classes.push_back(translate_class_sigs(*cls, lines, counts));
    sigs.class_syntax.emplace_back(cls, &lines);
  } else {
    sigs.program.interfaces.push_back(
        translate_interface_sigs(std::get<Syntax::InterfaceDecl>(decl), lines, counts));
  }
}

Signatures compilation_unit_sigs(const Sources& sources, Counts& counts) {
  Signatures sigs;
  for (const Syntax::CompilationUnit& unit : sources.user) {
    for (const Syntax::Decl& decl : unit.decls) {
      // Packages are ignored, so a second declaration could not be told from the first.
      if (sigs.declares(type_name(decl)))
        Util::voice().warn(unit.lines.place(type_identifier(decl).pos),
                           "Class or interface {} is declared more than once.",
                           Util::Quote(type_name(decl)));
      add_signature(decl, unit.lines, sigs, counts);
    }
  }
  for (const Syntax::CompilationUnit& unit : sources.library)
    for (const Syntax::Decl& decl : unit.decls)
      if (!sigs.declares(type_name(decl))) add_signature(decl, unit.lines, sigs, counts);
  return sigs;
}

Common::Task with_all_classes(Common::Task task, const Jast::Program& program) {
  task.classes = Util::map(program.classes, [](const Jast::ClassDecl& c) { return c.name.str(); });
  return task;
}

/// Refuses the fields whose types Vanto does not take, in any class, before the bodies are
/// converted, so that such a field is refused at its declaration rather than where a method first
/// reads it.
void check_field_types(const Signatures& sigs, TypeCheck& types) {
  for (const auto& [syntax, lines] : sigs.class_syntax)
    for (const Syntax::Decl& member : syntax->body)
      if (const auto* field = std::get_if<Syntax::VarDecl>(&member))
        types.check(field->var.typ, lines->place(field->var.name.pos));
}

/// Refuses each field of the user's classes whose initial value Java would not take for its type.
void check_field_initializers(const Jast::Program& program) {
  for (const Jast::ClassDecl& cls : program.classes) {
    const auto check = [&](const Jast::VarDecl& field) {
      if (!field.init) return;
      const Util::Words name("{}.{}", cls.name, field.name);
      if (const auto problem = mismatch(
              program, *field.init, field.type, Util::Words("the initial value of {}", name),
              Util::Words("{} is declared {}", name, a_value_of(field.type))))
        Util::voice().warn(field.place, *problem);
    };
    for (const auto* fields :
         {&cls.public_fields, &cls.private_fields, &cls.public_statics, &cls.private_statics})
      std::ranges::for_each(*fields, check);
    for (const Jast::OwnedField& field : cls.owned_fields) check(field.var);
  }
}

Jast::ClassDecl class_with_bodies(const Jast::Program& program, const Jast::ClassDecl& cls,
                                  const Syntax::ClassDecl& syntax, const Source::Lines& lines,
                                  const Common::Task& task, TypeCheck& types, Counts& counts) {
  counts.add(cls.name, Counted::Statement);
  Jast::ClassDecl result = cls;
  auto record = result.methods.begin();  // there is one for each declaration, in the same order
  for (const Syntax::Decl& member : syntax.body) {
    const auto* decl = std::get_if<Syntax::MethodDecl>(&member);
    if (!decl) continue;
    Jast::MethodDecl& method = *record++;
    if (!Common::method_is_relevant({cls.name.str(), method.name.str()}, task)) continue;
    Debug::msg(fmt::format("Java->Jast: method {}.{}\n", cls.name, method.name));
    BodyConverter(program, cls, method, lines, types, counts).convert(*decl);
  }
  return result;
}

Jast::Program compilation_unit_bodies(const Signatures& sigs, const Common::Task& task,
                                      Counts& counts) {
  const auto built_in = Util::filter(
      Jast::standard_classes(), [&](const Jast::ClassDecl& c) { return !sigs.declares(c.name); });
  const Jast::Program lookup{Util::concat(built_in, sigs.program.classes), sigs.program.interfaces};
  check_inheritance(lookup);
  TypeCheck types(lookup);
  check_field_types(sigs, types);
  check_field_initializers(sigs.program);

  Jast::Program result{built_in, lookup.interfaces};
  for (const auto& [syntax, lines] : sigs.class_syntax) {
    const Jast::ClassDecl& cls = lookup.classes[result.classes.size()];
    result.classes.push_back(class_with_bodies(lookup, cls, *syntax, *lines, task, types, counts));
  }
  return result;
}

}  // namespace

Converted syntax2jast(const Sources& sources, const Common::Task& given_task) {
  Counts counts;
  const Signatures sigs = compilation_unit_sigs(sources, counts);
  const Common::Task everything = with_all_classes(given_task, sigs.program);
  const Common::Task& task = Common::task_is_empty(given_task) ? everything : given_task;

  // The interpreter runs the bodies of the methods that the selected ones call.
  Jast::Program program =
      compilation_unit_bodies(sigs, CmdLine::interpret ? everything : task, counts);
  if (CmdLine::print_counts) Util::voice().amsg(string_of_counts(counts));
  return {std::move(program), task, counts.assumptions};
}

bool is_tmp(Ident name) {
  const std::string prefix = std::string(temporary_base) + "_";
  return name.str().starts_with(prefix) && name.str() != prefix;
}

}  // namespace vanto::Javajast
