// Small types that all phases share: the analysis task, source positions and option maps.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vanto::Common {

/// A method or a lemma of a class.
struct Member {
  std::string class_name;
  std::string name;

  bool operator==(const Member&) const = default;
};

/// What a run verifies, each list in command-line order. The empty task stands for all classes.
struct Task {
  std::vector<Member> lemmas = {};
  std::vector<Member> methods = {};
  std::vector<std::string> classes = {};
};

/// Makes every method count as selected.
inline bool all_methods = false;

bool task_is_empty(const Task& task);
bool method_is_relevant(const Member& method, const Task& task);
bool class_is_relevant(std::string_view class_name, const Task& task);

/// Where a proof obligation comes from.
struct SourcePos {
  std::string class_name;
  std::string method_name;
  std::string place = {};  ///< names the construct within the method; may be empty

  bool operator==(const SourcePos&) const = default;
};

SourcePos unknown_pos();

/// "[List.add, loop]"
std::string string_of_pos(const SourcePos& pos);

/// "List_add_loop", or "List_add" for an empty place.
std::string identlike_pos(const SourcePos& pos);

/// The settings of a prover or an analysis. An option given without a value has the empty text.
using Options = std::map<std::string, std::string, std::less<>>;

/// Reads "TimeOut=30:CompactSave". A later item wins over an earlier one of the same name.
Options options_of_string(std::string_view text);

/// Adds the item "name" or "name=value" to `options`; fails on any other shape.
void split_equal(Options& options, std::string_view item);

/// A later pair wins over an earlier one of the same name.
Options options_of_list(const std::vector<std::pair<std::string, std::string>>& pairs);

Options merge_opts(Options base, const Options& overrides);

/// Whether `name` is present with a value other than "no".
bool flag_positive(const Options& options, std::string_view name);

/// The value of `name`. Throws `NotFound`.
const std::string& get_option(const Options& options, std::string_view name);

/// The value of `name` as an integer. Throws `NotFound`, or `Failure` if it is no integer.
int int_option(const Options& options, std::string_view name);

/// What the value of an option must be.
enum class OptionValue {
  Flag,     ///< nothing, "yes" or "no"
  Count,    ///< an integer of 0 or more
  Bytes,    ///< a count that may pass the range of `int`
  Seconds,  ///< a number of 0 or more, which may have a fraction
  Text,     ///< any text, or one of the choices
};

/// An option that a reader of option maps takes.
struct OptionSpec {
  std::string_view name;
  OptionValue value;
  std::span<const std::string_view> choices = {};  ///< the values of a `Text`; any if empty
};

using OptionSpecs = std::span<const OptionSpec>;

/// What `spec` takes, as in "an integer of 0 or more", if it does not take `value`.
std::optional<std::string> wrong_value(const OptionSpec& spec, std::string_view value);

/// While it lives, the readers above read only the options of `specs`, and reading any other is a
/// fault of the program: it is the list that a user's options are checked against, so a name read
/// but not listed could never be given.
class ReadingOnly {
 public:
  explicit ReadingOnly(OptionSpecs specs);
  ~ReadingOnly();

  ReadingOnly(const ReadingOnly&) = delete;
  ReadingOnly& operator=(const ReadingOnly&) = delete;

 private:
  const OptionSpecs* previous_;
  OptionSpecs specs_;
};

/// The items "name=value" joined by ":", in descending order of names.
std::string string_of_options(const Options& options);

/// What the formula printers write in front of a formula on a line of its own.
inline std::string pad;

void set_pad(std::string_view text);

/// The first `n` elements; all of them if there are fewer or if `n` is negative.
template <class T>
std::vector<T> n_first(int n, std::vector<T> list) {
  if (n >= 0 && n < std::ssize(list)) list.erase(list.begin() + n, list.end());
  return list;
}

}  // namespace vanto::Common
