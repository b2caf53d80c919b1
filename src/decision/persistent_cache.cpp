#include "decision/persistent_cache.h"

#include <algorithm>
#include <cerrno>
#include <pugixml.hpp>
#include <sstream>

#include "decision/printable.h"
#include "decision/set_trie.h"
#include "form/parse_form.h"
#include "form/print_form.h"
#include "form/walk.h"
#include "util/files.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto::PersistentCache {
namespace {

/// The entries of this run, and those under each key, oldest first.
std::deque<Entry> entries;
FormMap<std::vector<Entry*>> entries_by_key;

/// The keys in the file, as sets of numbered conjuncts.
SetTrie valid_sets;
SetTrie invalid_sets;

std::vector<int> conjunct_ids(Form key) {
  static FormMap<int> ids;
  std::vector<int> set = Util::map(key.op() == MetaAnd ? key.args() : Forms{key}, [](Form f) {
    return ids.try_emplace(f, ids.size()).first->second;
  });
  std::ranges::sort(set);
  return set;
}

std::optional<Form> key_of(const TypeEnv& env, Form query) {
  Renaming renaming;
  return key_from_query(env, renaming, query);
}

/// Null if there is none.
Entry* latest_entry(Form key) {
  const auto found = entries_by_key.find(key);
  return found == entries_by_key.end() ? nullptr : found->second.back();
}

void index(Entry& entry) { entries_by_key[entry.key].push_back(&entry); }

// Reading.

/// The last verdict of a prover counts. Nothing if one of them lacks its name or its status.
std::optional<bool> read_validity(pugi::xml_node entry) {
  bool valid = false;
  for (pugi::xml_node child : entry) {
    const std::string_view tag = child.name();
    if (tag == "key" || tag == "query") {
      if (!child.first_child()) return std::nullopt;
      continue;
    }
    if (!child.attribute("name") || !child.attribute("status")) return std::nullopt;
    const std::string_view status = child.attribute("status").value();
    if (status == "valid" || status == "invalid") valid = status == "valid";
  }
  return valid;
}

bool has_sound_attributes(pugi::xml_node entry) {
  const std::string_view minimized = entry.attribute("minimized").as_string("false");
  return (minimized == "true" || minimized == "false") &&
         Util::parse_integer(entry.attribute("hits").as_string("0"));
}

bool process_entry(pugi::xml_node entry) {
  const std::optional<bool> valid = read_validity(entry);
  if (!valid || !has_sound_attributes(entry) || !entry.child("key")) return false;
  const std::optional<Form> key = ParseForm::try_parse_formula(entry.child_value("key"));
  if (key) (*valid ? valid_sets : invalid_sets).insert(conjunct_ids(*key));
  return key.has_value();
}

// Writing.

void write_prover(pugi::xml_node entry, const std::string& name, const char* status) {
  pugi::xml_node prover = entry.append_child("prover");
  prover.append_attribute("name") = name.c_str();
  prover.append_attribute("status") = status;
}

void write_entry(pugi::xml_node node, const Entry& entry, long number) {
  node.append_attribute("number") = number;
  node.append_attribute("minimized") = entry.minimized;
  node.append_attribute("hits") = entry.hits;
  const Form query = Decider::make_printable({{}, entry.query}).goal;
  node.append_child("key").text() = PrintForm::wr_form(entry.key).c_str();
  node.append_child("query").text() = PrintForm::wr_form(query).c_str();
  if (const auto* decided = std::get_if<Decided>(&entry.status)) {
    write_prover(node, decided->prover, decided->valid ? "valid" : "invalid");
  } else {
    for (const std::string& name : std::get<Undecided>(entry.status).provers) {
      write_prover(node, name, "unknown");
    }
  }
}

/// Reads the file that new entries are to join, which `lock` guards. False, after a warning, if it
/// must be left alone.
bool open_for_storing(pugi::xml_document& document, const Util::FileLock& lock,
                      const std::string& path) {
  const std::string text = lock.read();
  if (text.empty()) {
    document.append_child("cache").append_attribute("lastmodified") = "";
    return true;
  }
  if (document.load_buffer(text.data(), text.size()) && document.child("cache")) return true;
  Util::voice().warn({path}, "Not storing the persistent cache: {} is not a cache file.",
                     Util::Quote(path));
  return false;
}

/// Puts the entries that `wanted` picks and that are not yet in the file in front of those of
/// `root`, and gives them.
std::vector<Entry*> add_entries(pugi::xml_node root,
                                const std::function<bool(const Entry&)>& wanted) {
  long number = std::distance(root.begin(), root.end());
  std::vector<Entry*> added;
  for (Entry& entry : entries) {
    if (entry.stored || !wanted(entry)) continue;
    write_entry(root.prepend_child("entry"), entry, ++number);
    added.push_back(&entry);
  }
  return added;
}

}  // namespace

Decided result_from_status(const Status& status) {
  const auto* decided = std::get_if<Decided>(&status);
  return decided ? *decided : Decided{false, ""};
}

const std::deque<Entry>& queries() { return entries; }

void iter(const std::function<void(Entry&)>& visit) {
  for (std::size_t i = 0, count = entries.size(); i < count; ++i) visit(entries[i]);
}

std::optional<Status> find_query(const TypeEnv& env, Form query) {
  const std::optional<Form> key = key_of(env, query);
  if (!key) return std::nullopt;
  if (Entry* entry = latest_entry(*key)) {
    ++exact_hits;
    ++entry->hits;
    return entry->status;
  }
  const std::vector<int> conjuncts = conjunct_ids(*key);
  if (valid_sets.exists_subset(conjuncts)) {
    ++subset_hits;
    return Decided{true, cache_prover};
  }
  if (invalid_sets.exists_superset(conjuncts)) {
    ++superset_hits;
    return Decided{false, cache_prover};
  }
  return std::nullopt;
}

void insert_query(const TypeEnv& env, Form query, const Status& status) {
  const std::optional<Form> key = key_of(env, query);
  // All evidently valid queries share one key, so a failure on one must not answer the others.
  if (!key || (*key == Form::boolean(false) && !result_from_status(status).valid)) return;
  index(entries.emplace_back(Entry{*key, query, status}));
}

void insert_minimized(const TypeEnv& env, Form query, Form minimized, const Status& status) {
  Renaming renaming;
  key_from_query(env, renaming, query);
  if (const auto key = key_from_query(env, renaming, minimized)) {
    index(entries.emplace_back(
        Entry{.key = *key, .query = query, .status = status, .minimized = true}));
  }
}

void remove_query(const TypeEnv& env, Form query) {
  const std::optional<Form> key = key_of(env, query);
  const Entry* unwanted = key ? latest_entry(*key) : nullptr;
  if (!unwanted) return;
  entries.erase(std::ranges::find_if(entries, [&](const Entry& e) { return &e == unwanted; }));
  entries_by_key.clear();
  iter(index);
}

void load_cache() {
  Util::Voice& voice = Util::voice();
  const std::string& path = CmdLine::cache_file;
  std::string text;
  try {
    text = Util::read_stored_file(path);
  } catch (const SystemError& error) {
    // Only a file that is not there is not found; one out of reach is for the system to explain.
    if (error.error_number == ENOENT)
      return voice.warn_unplaced("Could not find persistent cache: {}", Util::Quote(path));
    return voice.warn_unplaced("Could not read persistent cache: {}", Util::Quote(error.message()));
  }
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer_inplace(text.data(), text.size());
  if (!result)
    return voice.warn({path}, "Could not parse persistent cache: {}",
                      Util::Quote(result.description()));
  for (pugi::xml_node entry : document.document_element()) {
    if (!process_entry(entry)) voice.warn({path}, "Ignoring broken entry in persistent cache");
  }
  valid_sets.print_stats();
  invalid_sets.print_stats();
}

void store_cache(const std::function<bool(const Entry&)>& wanted) {
  Util::Voice& voice = Util::voice();
  const std::string& path = CmdLine::cache_file;
  if (path.empty()) {
    return voice.warn_unplaced(
        "Not storing the persistent cache: no file is given with -cachefile.");
  }
  std::vector<Entry*> added;
  try {
    // Held from reading the file to replacing it, so that what a run stores at the same time is
    // neither overwritten nor overwrites what this one adds.
    // Waiting no longer than a prover may take, for whoever may open the lock may hold it for ever.
    const Util::FileLock lock(
        path,
        "Waiting for the lock of the persistent cache " + path + ", which another process holds.\n",
        std::chrono::seconds(std::max(CmdLine::timeout, 0)));
    pugi::xml_document document;
    if (!open_for_storing(document, lock, path)) return;
    added = add_entries(document.child("cache"), wanted);
    std::ostringstream text;
    document.save(text, "  ", pugi::format_default | pugi::format_no_declaration);
    lock.replace_file(text.str());
  } catch (const SystemError& error) {
    return voice.warn_unplaced("Not storing the persistent cache: {}",
                               Util::Quote(error.message()));
  }
  for (Entry* entry : added) entry->stored = true;
}

}  // namespace vanto::PersistentCache
