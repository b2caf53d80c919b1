#include "ast/resolve_form.h"

#include "ast/lookup.h"
#include "ast/variables.h"
#include "form/annotations.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/parse_form.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/substitution.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "form/walk.h"
#include "util/debug.h"
#include "util/files.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto::ResolveAst {

using namespace Ast;
using namespace AstUtil;
using namespace FormUtil;

namespace {

constexpr auto debug_id = Debug::register_debug_module("ResolveAst");

std::optional<TypedIdent> look_up(const VarTable& table, Ident name) {
  const VarTable::Entry* entry = table.find(name);
  return entry ? std::optional(TypedIdent{name, entry->type}) : std::nullopt;
}

bool is_private_name(const Scope& scope, Ident qualified) {
  const ImplModule* impl = find_im(scope.module, scope.program);
  return impl && (find_var(qualified, impl->vars) || find_definition(qualified, impl->constdefs));
}

/// The variable that `x` names as it is written, without a guess at whose plain name it is.
std::optional<TypedIdent> named_exactly(const Scope& scope, Ident x) {
  if (x == this_ident) return this_typed_ident();
  if (const auto it = scope.standard.find(x); it != scope.standard.end())
    return TypedIdent{x, it->second};
  if (module_of(x) == token_name) return TypedIdent{x, mk_object_type()};
  if (const auto local = look_up(scope.locals, x)) return local;
  if (const auto global = look_up(scope.accessible, x)) return global;
  const Ident qualified = Util::qualify_if_needed(scope.module.str(), x.str());
  return look_up(scope.module_vars, qualified);
}

/// The public variable of some module whose plain name is `x`.
std::optional<TypedIdent> guess_module_name(const Scope& scope, const Context& context, Ident x) {
  const Idents& matches = scope.accessible.qualified_as(x);
  // A public contract is resolved without the class's private variables, which its body sees. If
  // the class has an `x` of its own, that is the one meant, and not another class's.
  if (matches.empty() || is_private_name(scope, c_name(scope.module, x))) return std::nullopt;
  if (matches.size() > 1) {
    Util::voice().warn(context.place, "Ambiguous name {}; did you mean {} or {}?\n", x, matches[0],
                       matches[1]);
  }
  return look_up(scope.accessible, matches.front());
}

/// The fields called `member` that the formula of `scope` can name, by their qualified names.
Idents fields_named(const Scope& scope, Ident member) {
  Idents fields;
  for (const VarTable* table : {&scope.module_vars, &scope.accessible}) {
    for (Ident name : table->qualified_as(member)) {
      if (table->find(name)->field && !Util::contains(fields, name)) fields.push_back(name);
    }
  }
  return fields;
}

/// How a formula writes `x` where it is Java's access to a field of an object, as `p.next.x`:
/// `p..Node.next..Node.x`, in each of the ways that fit where several classes have a field of one
/// name. None where `x` is not an object followed by fields.
std::vector<std::string> as_field_reads(const Scope& scope, Ident x) {
  const std::vector<std::string> parts = Util::split_by(".", x.str());
  // The object may have a dotted name itself, as the static variable `C.root` has.
  for (std::size_t members = 1; members < parts.size(); ++members) {
    const std::vector<std::string> written(parts.begin(), parts.end() - members);
    const Ident object(Util::join(".", written));
    const std::optional<TypedIdent> found = named_exactly(scope, object);
    if (!found || found->type != mk_object_type()) continue;
    std::vector<std::string> reads{object.str()};
    for (auto member = parts.end() - members; member != parts.end(); ++member) {
      std::vector<std::string> longer;
      for (const std::string& read : reads) {
        for (Ident field : fields_named(scope, Ident(*member)))
          longer.push_back(fmt::format("{}..{}", read, field));
      }
      reads = std::move(longer);
    }
    return reads;
  }
  return {};
}

/// Why the formula of `scope` cannot name `x`, where the name is not simply unknown.
Util::Words why_unresolved(const Scope& scope, Ident x) {
  if (x == result_name)
    return Util::Words(
        "; result, the returned value, may stand only in the postcondition of a method that "
        "returns one");
  const Ident qualified = Util::qualify_if_needed(scope.module.str(), x.str());
  const std::optional<Ident> module = module_of(qualified);
  const ImplModule* impl = module ? find_im(*module, scope.program) : nullptr;
  const VarDecl* decl = impl ? find_var(qualified, impl->vars) : nullptr;
  if (!decl || decl->abstract) return Util::Words("");
  return Util::Words(
      "; the field {} is private: public specifications and other classes see it only through a "
      "public specvar that vardefs defines from it",
      qualified);
}

/// The words that tell of Java's `java` in a formula, which writes it as `formula`.
Util::Words java_spelling(std::string_view java, std::string_view formula) {
  return Util::Words("Java's {} is written {} in a formula, ", Util::Quote(java),
                     Util::Quote::whole(formula));
}

void report_unresolved(const Scope& scope, const Context& context, Ident x) {
  const std::vector<std::string> reads = as_field_reads(scope, x);
  if (reads.empty()) {
    context.warn(Util::Words("Could not resolve identifier {}, ", x), why_unresolved(scope, x));
  } else {
    context.warn(java_spelling(x.str(), Util::in_words(reads, "or", "or {} more ways")));
  }
  Debug::msg([&] {
    return fmt::format(
        "resolveAst.resolve_form: \nknown vars:vars: {}\nmod_vars: {}\n",
        fmt::join(Util::concat(scope.locals.names(), scope.accessible.names()), ", "),
        fmt::join(scope.module_vars.names(), ", "));
  });
}

bool is_own_field(const Scope& scope, Ident x) {
  const VarTable::Entry* entry = scope.module_vars.find(c_name(scope.module, x));
  return entry && entry->field && !scope.locals.find(x);
}

/// `f` with each of the `fields` read at `this`, except where it is accessed as a field or a binder
/// hides it.
Form read_at_this(const Idents& fields, Form f) {
  if (!contains_any_var(f, fields)) return f;
  if (f.is_var()) return mk_fieldRead(f, this_form());
  const Idents free_fields = Util::filter(fields, [&](Ident x) { return contains_var(f, x); });
  const auto recur = [&](Form g) { return read_at_this(free_fields, g); };
  Form field, object, value;
  if (match(f, op(FieldRead, &field, &object))) return mk_fieldRead(field, recur(object));
  if (match(f, op(FieldWrite, &field, &object, &value)))
    return mk_fieldWrite(field, recur(object), recur(value));
  return map_children(f, recur);
}

/// Warns about a use of a shorthand written at `where`, and leaves it as it is.
Form misused(const Util::Place& where, const char* shorthand, const Util::Words& complaint,
             const Forms& args) {
  Util::voice().warn(where, "resolveAst: {}, but got [{}]", complaint,
                     Util::Quote(PrintForm::wr_form_list(", ", args)));
  return Form::app(mk_var(shorthand), args);
}

Form expand_theinvs(const Program& program, Ident class_name, const Util::Place& where,
                    const Forms& args) {
  if (!args.empty()) {
    return misused(where, "theinvs",
                   Util::Words("Arguments supplied to 'theinvs' shorthand, expected no arguments"),
                   args);
  }
  return mk_and(Util::map(find_invariants(program, class_name, FreeInvariants::Excluded),
                          [](const Invariant& invariant) { return invariant.formula; }));
}

Form expand_theinv(const Program& program, Ident class_name, const Util::Place& where,
                   const Forms& args) {
  if (args.size() != 1) {
    return misused(where, "theinv",
                   Util::Words("Wrong arguments to 'theinv' shorthand, expected 1 argument"), args);
  }
  Ident name;
  if (!match(args[0], through_types(var(&name)))) {
    return misused(where, "theinv",
                   Util::Words("Wrong argument to 'theinv' shorthand, expected an invariant name"),
                   args);
  }
  return find_invariant(program, class_name, name, where);
}

Form expand_tokenrep(const Program&, Ident class_name, const Util::Place& where,
                     const Forms& args) {
  if (args.size() != 1) {
    return misused(where, "tokenrep",
                   Util::Words("Wrong arguments to 'rep' shorthand, expected 1 argument"), args);
  }
  return mk_eq(mk_owner_of(args[0]), mk_class_token(class_name));
}

}  // namespace

StandardIdents std_of_string(const std::string& text) {
  Forms items;
  if (!match(ParseForm::parse_formula(text), op_args(Tuple, &items)))
    Util::voice().warn_unplaced("resolveAst.std_of_string: expected a tuple of typed identifiers");
  StandardIdents standard;
  for (Form item : items) {
    TypedIdent entry;
    if (!match(item, typed(var(&entry.name), &entry.type))) {
      Util::voice().warn_unplaced("resolveAst.std_of_string: expected a typed identifier");
      entry = {"standardIdentifier", mk_unit_type()};
    }
    standard.try_emplace(entry.name, entry.type);
  }
  return standard;
}

StandardIdents init_resolver() {
  return std_of_string(Util::string_of_file(Util::lib_name("StdIdents.form")));
}

void resolver_add(StandardIdents& standard, Ident name, Type type, const Util::Place& place) {
  const auto [entry, added] = standard.try_emplace(name, type);
  // A class declared twice is told where the classes are read; the theory's own names are of other
  // types than a set of objects.
  if (!added && entry->second != type)
    Util::voice().fail(
        Util::placed(place, "Reserved name {}: the theory gives it another meaning", name));
}

VarTable::VarTable(std::initializer_list<const VarDecls*> lists) {
  for (const VarDecls* decls : lists) {
    for (const VarDecl& decl : *decls) {
      if (!entries_.try_emplace(decl.name, Entry{decl.type, decl.field}).second) continue;
      names_.push_back(decl.name);
      if (module_of(decl.name)) by_member_[Util::unqualify(decl.name.str())].push_back(decl.name);
    }
  }
}

const VarTable::Entry* VarTable::find(Ident name) const {
  const auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

const Idents& VarTable::qualified_as(Ident member) const {
  static const Idents none;
  const auto it = by_member_.find(member);
  return it == by_member_.end() ? none : it->second;
}

std::optional<TypedIdent> resolve_form_ident(const Scope& scope, const Context& context, Ident x) {
  if (const auto found = named_exactly(scope, x)) return found;
  return guess_module_name(scope, context, x);
}

Form resolve_this(const Scope& scope, Form f) {
  const Idents fields = Util::filter(fv(f), [&](Ident x) { return is_own_field(scope, x); });
  const Form result = read_at_this(fields, f);
  Debug::debug_lmsg(debug_id, 3,
                    [&] { return "resolve_this-BEFORE: " + PrintForm::wr_form(f) + "\n"; });
  Debug::debug_lmsg(debug_id, 3,
                    [&] { return "resolve_this-AFTER: " + PrintForm::wr_form(result) + "\n\n"; });
  return result;
}

Form expand_shorthands(const Program& program, Ident class_name, const Util::Place& where, Form f) {
  static constexpr struct {
    const char* name;
    Form (*expand)(const Program&, Ident, const Util::Place&, const Forms&);
  } shorthands[] = {
      {"theinvs", expand_theinvs}, {"theinv", expand_theinv}, {"tokenrep", expand_tokenrep}};
  for (const auto& shorthand : shorthands) {
    const auto expand = [&](const Forms& args) {
      return shorthand.expand(program, class_name, where, args);
    };
    f = expand_function(shorthand.name, expand, f);
  }
  return f;
}

void Context::warn(const Util::Words& problem, const Util::Words& details,
                   const Util::Words& report) const {
  const Util::Words mistake("{}{}{}", problem, text, details);
  if (told && !place.text.empty() && !told->insert(Util::placed(place, mistake).str()).second)
    return;
  Util::voice().warn(place, "{}{}", mistake, report);
}

Form resolve_form(const Scope& scope, const Context& context, Form f) {
  const Form expanded = expand_shorthands(scope.program, scope.module, context.place, f);
  SubstMap replacements;
  for (Ident x : fv(expanded)) {
    if (const auto found = resolve_form_ident(scope, context, x)) {
      replacements.push_back({x, mk_typedvar(found->name, fresh_type_vars(found->type))});
    } else if (!ParseForm::is_placeholder(x)) {
      report_unresolved(scope, context, x);
    }
  }
  return type_int_consts(subst(replacements, expanded));
}

namespace {

/// `: "text"`, the user's own words where the formula has them, for a message that shows it.
Util::Words as_written(const Context& context) {
  if (context.place.text.empty()) return Util::Words("");
  return Util::Words(": \"{}\"", Util::Quote(context.place.text));
}

/// How Java writes a term, and how a formula does.
struct Spelling {
  std::string java;
  std::string formula;
};

/// Java's spelling and the formula's of `f`, where it is an object by the annotations that
/// resolution gave it: a variable, or a field of one.
std::optional<Spelling> as_object(Form f) {
  Ident name;
  Type type;
  Form object;
  if (match(f, typed(var(&name), &type)) && type == mk_object_type())
    return Spelling{name.str(), name.str()};
  if (!match(f, op(FieldRead, typed(var(&name), &type), &object)) ||
      type != mk_field_type(mk_object_type()))
    return std::nullopt;
  const std::optional<Spelling> holder = as_object(object);
  if (!holder) return std::nullopt;
  return Spelling{fmt::format("{}.{}", holder->java, Util::unqualify(name.str())),
                  fmt::format("{}..{}", holder->formula, name)};
}

/// An index as both write it, where it is a number or a name, which reads alike in either; else a
/// stand-in, since a formula is printed in other words than the user's.
std::string index_spelling(Form index) {
  std::int64_t number;
  Ident name;
  if (match(index, through_types(int_const(&number)))) return std::to_string(number);
  if (match(index, through_types(var(&name)))) return name.str();
  return "...";
}

/// The first of Java's reads of an array element in `f`, `a[i]`, which a formula reads as `a`
/// applied to the list `[i]` and writes `a.[i]`. An object is no function, so each is a type error.
std::optional<Spelling> java_array_read(Form f) {
  std::optional<Spelling> found;
  any_subterm(f, [&](Form g) {
    Form array, index;
    if (!match(g, app(&array, op(ListLiteral, &index)))) return false;
    const std::optional<Spelling> object = as_object(array);
    if (!object) return false;
    const std::string at = index_spelling(index);
    found = {fmt::format("{}[{}]", object->java, at), fmt::format("{}.[{}]", object->formula, at)};
    return true;
  });
  return found;
}

/// Warns if the provers cannot take `checked`, and says whether they can. No translation takes a
/// closure as such: the reader makes reachability of it where a pair is said to be in it, and
/// nothing elsewhere.
bool takes(const Context& context, Form checked) {
  if (checked.contains(Rtrancl)) {
    context.warn(Util::Words("Unsupported closure; "),
                 Util::Words("{}: r^* may stand only where a pair is said to be in it, as in "
                             "(a, b) : r^*",
                             as_written(context)));
    return false;
  }
  if (!CmdLine::typecheck) return true;
  const std::optional<std::string> error = TypeReconstruct::type_error({}, checked);
  if (!error) return true;
  if (const std::optional<Spelling> read = java_array_read(checked)) {
    context.warn(java_spelling(read->java, read->formula), as_written(context));
    return false;
  }
  // The report shows the formula as resolution left it; the user's own text comes first.
  context.warn(Util::Words("Type error; "), as_written(context),
               Util::Words("\n{}", Util::Quote(*error)));
  return false;
}

}  // namespace

Form typecheck(const Context& context, Form f) {
  const Form checked = context.value == Context::Value::Truth ? mk_typedform(f, mk_bool_type()) : f;
  return takes(context, checked) ? f : ParseForm::placeholder();
}

Form typecheck_value(const Context& context, const TypedIdent& variable, Form value) {
  const Form equation = mk_eq(mk_typedvar(variable.name, variable.type), value);
  return takes(context, equation) ? value : ParseForm::placeholder();
}

Form resolve_form_and_this_tch(const Scope& scope, const Context& context, Form f) {
  return resolve_form_tch(scope, context, resolve_this(scope, f));
}

Form resolve_form_tch(const Scope& scope, const Context& context, Form f) {
  return typecheck(context, resolve_form(scope, context, f));
}

Form resolve_form_and_this_tch_notc(const Scope& scope, const Context& context, Form f) {
  return resolve_form(scope, context, resolve_this(scope, f));
}

std::string pr_opt_form(std::optional<Form> f) { return f ? PrintForm::wr_form(*f) : "<None>"; }

Form add_forall_this(Ident class_name, Form f) {
  if (!contains_var(f, this_ident)) return f;
  const Form is_instance =
      mk_and({mk_elem(this_form(), alloc_set_var()), mk_elem(this_form(), mk_var(class_name))});
  return smk_foralls({this_typed_ident()}, smk_impl(is_instance, f));
}

Form add_this_lambda(Form f) { return Form::binder(Lambda, {this_typed_ident()}, f); }

}  // namespace vanto::ResolveAst
