/*
 * Maps each command-line option to the setting that it changes and to its help text. A table entry
 * either points at a flag to set or clear, or holds a function that receives the option's value;
 * the caller finds the entry by name and carries out its action. The functions here check a value,
 * throw `InvalidArgument` with a description of what was expected, and otherwise write to settings
 * shared by the whole program. The same table produces the help listing, so an option added to it
 * is both found and listed.
 */
#include "util/option_table.h"

#include <fmt/core.h>

#include <algorithm>

#include "util/debug.h"
#include "util/errors.h"
#include "util/messages.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto::CmdLine {
namespace {

// `type_identity_t` keeps `item` out of template deduction: `T` comes from the list alone. That is
// what lets callers pass a braced list such as `{name, options}`.
template <class T>
void prepend(std::vector<T>& list, std::type_identity_t<T> item) {
  // Inserting at the front leaves the list in reverse order of the calls: adding A and then B
  // gives B, A.
  list.insert(list.begin(), std::move(item));
}

/// "class.name", as -method, -lemma and -notparallel take it; `expected` says what the option
/// takes.
Common::Member member_of(std::string_view text, std::string_view expected) {
  // Exactly one dot is expected. `Account.deposit` gives the class `Account` and the member
  // `deposit`, while `bank.Account.deposit` has three parts and is refused, so a class cannot be
  // given with its package.
  const std::vector<std::string> parts = Util::split_by(".", text);
  if (parts.size() != 2) throw InvalidArgument(std::string(expected));
  return {parts[0], parts[1]};
}

/// Reads items "name" or "name=value" joined by ":"; `expected` says what the option takes.
Common::Options read_items(std::string_view text, std::string_view expected) {
  // A reading error arrives as `Failure`, which does not say what the option wanted. It is turned
  // into the `InvalidArgument` that handlers of options are expected to throw.
  try {
    return Common::options_of_string(text);
  } catch (const Failure&) {
    throw InvalidArgument(std::string(expected));
  }
}

/// A list of provers takes the rest of the command line. If a Java file in it passed for a prover,
/// the run would verify nothing and succeed.
void refuse_java_file(std::string_view option, std::string_view item) {
  // Only the ending is tested, and the file need not exist. With `-usedp z3 A.java`, the item `z3`
  // passes and `A.java` is refused.
  if (item.ends_with(".java"))
    throw InvalidArgument(fmt::format("a prover; Java files must come before {}", option));
}

// Splits off the prover's name at the first colon and reads the remainder as its options. For
// `z3:TimeOut=2` the name is `z3` and the text read as items is `TimeOut=2`; for several options
// the colons are put back by the join.
void add_usedp(std::string_view item) {
  constexpr std::string_view expected = "a prover and its options, as in z3:TimeOut=2";
  refuse_java_file("-usedp", item);
  std::vector<std::string> parts = Util::split_by(":", item);
  // This test must come before `front()`, which is undefined on an empty vector.
  if (parts.empty()) throw InvalidArgument(std::string(expected));
  const std::string name = parts.front();
  parts.erase(parts.begin());
  const Common::Options options = read_items(Util::join(":", parts), expected);
  // Reached only when the options could be read, so a refused item leaves the list as it was.
  prepend(used_provers, {name, options});
}

/// The text is read again as items when the units are printed, so one that cannot be read is
/// refused here.
void add_java_print_opt(std::string_view text) {
  // The items that this returns are dropped; the call is made only for the exception that it may
  // throw. What is stored is the text itself.
  read_items(text, "items such as public, joined by :");
  prepend(java_print_opts, std::string(text));
}

// Unlike -usedp, the item is stored whole: a colon in it is not split off as the start of options.
void add_excludedp(std::string_view item) {
  refuse_java_file("-excludedp", item);
  prepend(excluded_provers, std::string(item));
}

/// The argument of -infer: None, or items of TimeOut=<k>, Interpret=<driver> and Minimize.
Common::Options infer_options(std::string_view text) {
  // Accepts one item by its name and value. A `TimeOut` that is no number becomes -1 through
  // `value_or`, so the one comparison refuses it together with negative numbers, while 0 passes.
  // `Interpret` needs a value and `Minimize` must not have one; any other name is refused.
  const auto known = [](const auto& item) {
    const auto& [name, value] = item;
    if (name == "TimeOut") return Util::parse_int(value).value_or(-1) >= 0;
    if (name == "Interpret") return !value.empty();
    return name == "Minimize" && value.empty();
  };
  constexpr std::string_view expected = "None or TimeOut=<k>:Interpret=<driver>:Minimize";
  // `None` is taken before the items are read, since as an item it would fail the check of known
  // names. It still turns inference on, just with no options.
  if (text == "None") return {};
  Common::Options options = read_items(text, expected);
  // One unknown item refuses the whole argument, so a misspelt name is reported and not silently
  // ignored.
  if (!std::ranges::all_of(options, known)) throw InvalidArgument(std::string(expected));
  return options;
}

void set_infer_with_options(std::string_view text) {
  // Runs before any setting is written, so an argument that is refused changes nothing.
  const Common::Options options = infer_options(text);
  infer = true;
  // This flag and the next are assigned whether or not their item is present, so they replace what
  // an earlier -infer or -interpret left there. The driver and the time limit are written only
  // when given, and otherwise keep their former values.
  infer_minimize = Common::flag_positive(options, "Minimize");
  interpret = Common::flag_positive(options, "Interpret");
  if (interpret) infer_driver = Common::get_option(options, "Interpret");
  // The check in `infer_options` has already made sure that this value is an integer of 0 or more.
  if (options.contains("TimeOut")) infer_timeout = Common::int_option(options, "TimeOut");
}

// One option both turns the printing on and supplies the start of the file names, so the flag is
// not set without a prefix having been given.
void setupPrintVCs(std::string_view prefix) {
  print_vcs = true;
  vc_prefix = prefix;
}

// Besides turning the analysis on, this switches off the desugared form for verification
// conditions and selects all methods. Each use adds one entry and takes the text as it stands,
// without splitting it. Entries are appended, so here, unlike in the lists built by `prepend`,
// they stay in the order of the calls.
void setupCommute(std::string_view field) {
  commute = true;
  sast_vc = false;
  Common::all_methods = true;
  commute_fields.emplace_back(field);
}

/// The analysis follows calls into the classes that were not selected.
void setupStatic() {
  static_analysis = true;
  Common::all_methods = true;
}

// Shared by -method and -notparallel, so that both describe the expected value in the same words.
constexpr std::string_view a_method = "a class and a method, as in Account.deposit";

void setupNotParallel(std::string_view method) {
  prepend(not_parallel_methods, member_of(method, a_method));
}

// The list is a template argument because `Text` holds a plain function pointer, which cannot
// carry captured state. Each list thus gets a function of its own, such as `add_to<classes>`. This
// works only for variables with static storage duration, as the settings are.
template <std::vector<std::string>& list>
void add_to(std::string_view text) {
  prepend(list, std::string(text));
}

/// A module that is not known would give no debug output, which looks like a module with nothing
/// to say.
void set_debug_modules(std::string_view names) {
  // All names are checked before any module is turned on. With one unknown name among several, the
  // loop throws and the debug settings stay untouched.
  for (const std::string& name : Util::split_by(",", names)) {
    // A mask of 0 stands for an unknown name, so every entry of the module table needs a bit that
    // is not 0 to be selectable here.
    if (Debug::module_bit(name) == 0) {
      throw InvalidArgument(
          "modules joined by commas, of " +
          Util::join(", ", Debug::module_table, [](std::string_view known) { return known; }));
    }
  }
  // Gets the whole text again, not the split names, so both places have to agree on the comma as
  // separator.
  Debug::set_debug_modules(names);
}

// The class and the method are stored apart. Special names such as `_INIT` in `Account._INIT` get
// no treatment here and are kept as ordinary method names.
void add_method_spec(std::string_view text) { prepend(methods, member_of(text, a_method)); }

void add_lemma_spec(std::string_view text) {
  prepend(lemmas, member_of(text, "a class and a lemma, as in List.sizeLemma"));
}
// This and the next three exist because a table entry can point directly only at a `bool`; any
// other setting needs a function to assign it. A repeated option overwrites the earlier value
// instead of adding to a list.
void set_cache_file(std::string_view path) { cache_file = path; }
void set_maxvcpar(int forks) { max_vc_par = forks; }
void set_timeout(int seconds) { timeout = seconds; }
void set_unroll_factor(int factor) { unroll_factor = factor; }

/// In the order of the help listing.
constexpr Option option_table[] = {
    {"-v", On{&Util::verbose}, "Display verbose messages"},
    {"-verbose", On{&Util::verbose}, "Display verbose messages"},
    {"-debug", On{&Debug::debug_flag}, "Display debugging messages"},
    {"-debuglevel", Integer{Debug::set_debug_level},
     "<int> Adjust amount of debug messages, default 0"},
    {"-debugmodules", Text{set_debug_modules},
     "<modules> Turn on debug messages for a specific module (e.g. SmtPrint)"},
    {"-java", Text{add_java_print_opt},
     "Pretty print Java source in specified way (public = only public interface; xsym = use "
     "xsymbol tokens in formulas)"},
    {"-jast", On{&print_jast}, "Display intermediate Jast representation"},
    {"-ast", On{&print_ast}, "Display intermediate Ast representation"},
    {"-sast", On{&print_sast}, "Display simplified Ast representation (requires -method)"},
    {"-nosastvc", Off{&sast_vc},
     "Do not use desugaring into simpler ast when generating verification conditions (some things "
     "will not work)"},
    {"-sastvc", On{&sast_vc},
     "Use desugaring into simpler ast when generating verification conditions (this is the "
     "default)"},
    {"-printvc", Text{setupPrintVCs},
     "<prefix> Print verification conditions for each method to file <prefix>_<class>_<file>.vc"},
    {"-armcout", On{&armc_out}, "Translates the java program into ARMC input"},
    {"-commute", Text{setupCommute},
     "Invokes commutivity analysis using equality of the given field(s) or variable(s) as the "
     "equivalence condition"},
    {"-inline", Text{add_to<inline_methods>},
     "<method> Force Vanto to inline some methods when running commutivity analysis"},
    {"-notparallel", Text{setupNotParallel},
     "<method> Prevent Vanto from trying to parallelize these methods when running commutivity "
     "analysis"},
    {"-noinlining", On{&no_inlining},
     "Deactivate the inlining process when running commutivity analysis"},
    {"-hidden", On{&hidden_policy}, "Enforce the policy with regard to hidden objects"},
    {"-notypecheck", Off{&typecheck}, "Do not typecheck formulas"},
    {"-failfast", On{&fail_fast}, "Fail as soon as one proof obligation fails"},
    {"-resilient", On{&Util::resilient}, "Continue even if a warning is emitted"},
    {"-minasm", On{&min_assumptions},
     "Try to find minimal set of assumptions needed to prove valid obligations"},
    {"-noverify", Off{&verify}, "No verification, just transform to intermediate form"},
    {"-novcsplit", On{&no_vc_split},
     "Disable splitting of verification conditions and the internal prover"},
    {"-noisabelle", On{&no_isabelle}, "Turn off Isabelle invocation"},
    {"-nocoq", On{&no_coq}, "Turn off Coq invocation"},
    {"-novampire", On{&no_vampire}, "Turn off Vampire invocation"},
    {"-nobackground", Off{&background},
     "Do not generate verification condition background formula"},
    {"-noconcurrency", Off{&concurrency}, "Do not invoke external provers concurrently"},
    {"-maxvcpar", Integer{set_maxvcpar},
     "Max number of forks for external provers for independent VC conjuncts"},
    {"-nopreddiscovery", Off{&pred_discovery}, "Do not discover predicates automatically in Fenwa"},
    {"-refine", On{&refine}, "Enable abstraction refinement in Fenwa (default)"},
    {"-norefine", Off{&refine}, "Disable abstraction refinement in Fenwa"},
    {"-abstractfinal", On{&abstract_final},
     "Include final transitions in Fenwa's fixed point computation"},
    {"-noprogress", Off{&progress}, "Do not use quantifier instantiation heuristics"},
    {"-nosplitting", On{&no_splitting}, "Do not split Boolean heaps in Fenwa"},
    {"-nocaching", Off{&caching}, "Do not use caching"},
    {"-noinstantiation", Off{&instantiation}, "Do not use quantifier instantiation heuristics"},
    {"-nocontext", Off{&context}, "Do not use context"},
    {"-extraprecise", On{&extra_precise}, "Use more precise abstraction in Fenwa"},
    {"-printart", On{&print_art},
     "Print Graphviz representation of abstract reachability tree to art.dot"},
    {"-cachefile", Text{set_cache_file}, "Use given file as source for persistent cache"},
    {"-storecache", On{&store_cache}, "Store new cache entries to persistent cache"},
    {"-method", Text{add_method_spec},
     "Analyze the given class.method\n"
     "    _INIT checks initial condition\n"
     "    _REP checks representation preservation"},
    {"-class", Text{add_to<classes>}, "Analyze the given class"},
    {"-lemma", Text{add_lemma_spec}, "Prove given named lemma"},
    {"-fenwa", On{&fenwa}, "Infer loop invariants using Fenwa"},
    {"-infer", Text{set_infer_with_options},
     "Infer loop invariants. (None|[TimeOut=<k>:Interpret=<driver>:Minimize])"},
    {"-interpret", On{&interpret},
     "Run interpreter. All invoked methods must also be specified using -method."},
    {"-builtinstd", On{&builtin_std},
     "Use built-in classes instead of parsing them from library directory."},
    {"-unroll", On{&unroll}, "Use bounded loop unrolling"},
    {"-unrollfactor", Integer{set_unroll_factor}, "Number of times to unroll loops"},
    {"-simpcall", On{&simp_call}, "Simplified call site frame conditions"},
    {"-ignoreassert", Text{add_to<ignore_asserts>},
     "Ignore all assertions whose comment contains the given string"},
    {"-assert", Text{add_to<prove_only_asserts>},
     "Ignore all assertions except those containing the given string"},
    {"-printcounts", On{&print_counts},
     "Print counts of Java, specification, and proof constructs"},
    {"-ignoreproofstatements", Off{&proof_statements}, "Ignore all proof statements"},
    {"-static", Call{setupStatic}, "Run instantiation analysis."},
    {"-timeout", Integer{set_timeout},
     "<int> Set decision timeout (in seconds) for each decision procedure, default 10"},
    {"-usedp", Rest{add_usedp},
     "<IDs> specify the list of used decision procedures "
     "(cvcl|mona|isa{:(TimeOut=k|CompactSave|VerboseSave)}|coq|vampire|e|z3|spass|bapa{:qfbapa|"
     "fullbapa})"},
    {"-excludedp", Rest{add_excludedp},
     "<IDs> specify the list of excluded decision procedures (cvcl|mona|isa)"},
    {"-tryHard", On{&try_hard},
     "Invest really more time in attempts to prove sequent. Currently, split the antecedent using "
     "the distributive law in case the original antecedent is too large to analyze."},
    {"-noTryHard", Off{&try_hard},
     "Don't invest additional time in attempts to prove sequent. Currently, just fail in case the "
     "original antecedent is too large to analyze."},
};

}  // namespace

// Compares whole names with regard to case, so `-verb` does not find `-verbose` and `-tryhard`
// does not find `-tryHard`. The pointer leads into a table that lives as long as the program, so
// the caller may keep it and must not free it.
const Option* find_option(std::string_view name) {
  for (const Option& option : option_table) {
    if (option.name == name) return &option;
  }
  return nullptr;
}

// Reads `invocation_name` at the time of the call, so the name has to be set before the first
// message is built; until then it is empty.
std::string usage_message() {
  return "Usage:\n  " + invocation_name +
         " [-v] [-jast] [-ast] [-isatype] [-noverify] [-nobackground] [-tryHard|-noTryHard]"
         " [-method class.method] [-class class] <inputJavaFiles> [(-usedp | -excludedp) <IDs>]\n";
}

// Builds the listing from the table in its own order, one entry after the other. A help text may
// hold line breaks, as that of -method does, and has to bring its own indentation for the lines
// after the first.
std::string help_listing() {
  std::string listing = usage_message() + "\n";
  for (const Option& option : option_table) {
    listing += fmt::format("  {} {}\n", option.name, option.help);
  }
  // The two help options are written out by hand because they have no entry in the table. For the
  // same reason `find_option` returns null for them, and the caller has to recognize them itself.
  return listing +
         "  -help  Display this list of options\n"
         "  --help  Display this list of options\n";
}

}  // namespace vanto::CmdLine
