// The settings of a run, with their defaults. The command line (util/command_line.h) writes them
// before any file is read; everything else only reads them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "util/common.h"

namespace vanto::CmdLine {

// What to verify. These lists have the latest argument first.
inline std::vector<std::string> java_files;
inline std::vector<std::string> classes;     ///< -class
inline std::vector<Common::Member> methods;  ///< -method
inline std::vector<Common::Member> lemmas;   ///< -lemma

/// The classes, methods and lemmas above, in command-line order.
Common::Task get_task();

/// The method names that stand for a class's initial state and its representation preservation.
inline constexpr std::string_view init_name = "_INIT";
inline constexpr std::string_view rep_name = "_REP";

// What to print.
inline std::vector<std::string> java_print_opts;  ///< -java, the latest first
inline bool print_jast = false;                   ///< -jast
inline bool print_ast = false;                    ///< -ast
inline bool print_sast = false;                   ///< -sast
inline bool print_counts = false;                 ///< -printcounts
inline bool print_vcs = false;                    ///< -printvc
inline std::string vc_prefix;                     ///< -printvc

// From Java to verification conditions.
inline bool builtin_std = false;      ///< -builtinstd
inline bool typecheck = true;         ///< -notypecheck
inline bool class_tokens = false;     ///< no option sets it
inline bool hidden_policy = false;    ///< -hidden
inline bool proof_statements = true;  ///< -ignoreproofstatements
inline bool sast_vc = true;           ///< -sastvc, -nosastvc, -commute
inline bool background = true;        ///< -nobackground
inline bool verify = true;            ///< -noverify

// Options that make the results unsound.
inline bool unroll = false;                          ///< -unroll
inline int unroll_factor = 1;                        ///< -unrollfactor
inline bool simp_call = false;                       ///< -simpcall
inline std::vector<std::string> ignore_asserts;      ///< -ignoreassert, the latest first
inline std::vector<std::string> prove_only_asserts;  ///< -assert, the latest first
inline bool unsound = false;                         ///< whether one of them is in use

/// An item of -usedp.
struct UsedProver {
  std::string name;
  Common::Options options = {};

  bool operator==(const UsedProver&) const = default;
};

// Proving.
inline std::vector<UsedProver> used_provers;       ///< -usedp, the latest first
inline std::vector<std::string> excluded_provers;  ///< -excludedp, the latest first
inline int timeout = 10;                           ///< -timeout, in seconds
inline bool fail_fast = false;                     ///< -failfast
inline bool min_assumptions = false;               ///< -minasm
inline bool no_vc_split = false;                   ///< -novcsplit
inline bool try_hard = false;                      ///< -tryHard, -noTryHard
inline bool no_isabelle = false;                   ///< -noisabelle
inline bool no_coq = false;                        ///< -nocoq
inline bool no_vampire = false;                    ///< -novampire
inline bool concurrency = true;                    ///< -noconcurrency
inline int max_vc_par = 0;                         ///< -maxvcpar
inline bool caching = true;                        ///< -nocaching
inline bool store_cache = false;                   ///< -storecache
inline std::string cache_file;                     ///< -cachefile

// Shape analysis.
inline bool fenwa = false;                ///< -fenwa
inline bool progress = true;              ///< -noprogress
inline bool no_splitting = false;         ///< -nosplitting
inline bool pred_discovery = true;        ///< -nopreddiscovery
inline bool refine = true;                ///< -refine, -norefine
inline bool extra_precise = false;        ///< -extraprecise
inline bool instantiation = true;         ///< -noinstantiation
inline bool context = true;               ///< -nocontext
inline bool abstract_final = false;       ///< -abstractfinal
inline bool print_art = false;            ///< -printart
inline std::string art_file = "art.dot";  ///< no option sets it

// Loop-invariant inference and the interpreter.
inline bool infer = false;           ///< -infer
inline bool infer_minimize = false;  ///< -infer Minimize
inline std::string infer_driver;     ///< -infer Interpret=driver
inline int infer_timeout = 1200;     ///< -infer TimeOut=k
inline bool interpret = false;       ///< -interpret, -infer Interpret

// Commutativity analysis.
inline bool commute = false;                              ///< -commute
inline std::vector<std::string> commute_fields;           ///< -commute, in command-line order
inline std::vector<std::string> inline_methods;           ///< -inline, the latest first
inline std::vector<Common::Member> not_parallel_methods;  ///< -notparallel, the latest first
inline bool no_inlining = false;                          ///< -noinlining

// Other analyses.
inline bool armc_out = false;         ///< -armcout
inline bool static_analysis = false;  ///< -static

}  // namespace vanto::CmdLine
