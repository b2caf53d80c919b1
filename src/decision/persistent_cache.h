// The proof cache that outlives a run, in the XML file of -cachefile.
//
// A query is an implication. Its key is a set of conjuncts with canonical names that is
// unsatisfiable just if the query is valid. So a query is valid if its key includes that of a valid
// one, and is not worth trying if its key is included in that of one that was not proved.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "decision/cache_key.h"

namespace vanto::PersistentCache {

/// A prover proved or refuted the query.
struct Decided {
  bool valid;
  std::string prover;
  bool operator==(const Decided&) const = default;
};

/// These provers were tried, and none gave a verdict.
struct Undecided {
  std::vector<std::string> provers;
  bool operator==(const Undecided&) const = default;
};

using Status = std::variant<Decided, Undecided>;

/// An undecided query counts as not valid, by no prover.
Decided result_from_status(const Status& status);

/// The prover of an answer that comes from the file.
inline constexpr const char* cache_prover = "Cache";

struct Entry {
  Form key;
  Form query;
  Status status;
  bool minimized = false;  ///< the key is that of a part of the query that suffices
  int hits = 0;
  bool has_minimized_copy = false;
  bool stored = false;  ///< it is in the file
};

/// How many queries an entry of this run, a valid subset and an unproved superset have answered.
inline int exact_hits = 0;
inline int subset_hits = 0;
inline int superset_hits = 0;

/// The entries made in this run, oldest first. Inserting keeps references to them valid.
const std::deque<Entry>& queries();

/// Calls `visit` on the entries that exist when it is called; it may insert more.
void iter(const std::function<void(Entry&)>& visit);

// `env` gives types to free variables of a query. A query without a key is never found or inserted.

/// The latest entry of this run with the same key, or else what follows from the file.
std::optional<Status> find_query(const TypeEnv& env, Form query);
void insert_query(const TypeEnv& env, Form query, const Status& status);
/// Enters `query` under the key of `minimized`, whose variables are named as in that of `query`.
void insert_minimized(const TypeEnv& env, Form query, Form minimized, const Status& status);
/// Removes the latest entry with the key of `query`.
void remove_query(const TypeEnv& env, Form query);

/// Reads the file, and prints the size of what is known. Damage, and a file that cannot be read,
/// give a warning that says why.
void load_cache();

/// Adds to the file the entries that `wanted` picks and that it does not have yet, in turn with the
/// other runs that store into it. A file that cannot be read or written, or that is not a proof
/// cache, gives a warning and stays as it is.
void store_cache(const std::function<bool(const Entry&)>& wanted);

}  // namespace vanto::PersistentCache
