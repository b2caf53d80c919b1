#include "decision/interactive.h"

#include <algorithm>

#include "form/decorations.h"
#include "util/format.h"
#include "util/messages.h"
#include "util/scratch_files.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto::Interactive {

bool PendingFile::open(const std::string& run_name, std::string_view extension) {
  close();
  try {
    file_ = Util::new_file_for_user("pending_", run_name + std::string(extension));
    path_ = file_->path();
    unwritable_.emplace();
    has_entries_.emplace();
  } catch (const SystemError& error) {
    Util::warn(error.message());
  }
  return file_.has_value();
}

void PendingFile::close() {
  if (file_ && !has_entries_->is_set()) {
    try {
      file_->remove();
    } catch (const SystemError&) {
      // What cannot be removed stays, as every pending file did.
    }
  }
  file_.reset();
}

void PendingFile::write(std::string_view text) {
  if (!file_ || unwritable_->is_set()) return;
  try {
    file_->append(text);
  } catch (const SystemError& error) {
    // The message names the file, and the reason.
    if (unwritable_->set_first()) {
      Util::warn(
          fmt::format("Cannot write the pending proofs to {}. It keeps none of them from "
                      "here on.",
                      error.message()));
    }
  }
}

void PendingFile::add_failure(std::string_view prover, Form goal, std::string_view entry) {
  if (const std::string labels = FormUtil::extract_comments(goal); !labels.empty()) {
    Util::msg(
        fmt::format("Failed proof obligation in {} interface talks about: {}\n", prover, labels));
  }
  Util::msg("(See file " + path_ + " for failed proof obligation.)\n");
  if (file_) has_entries_->set_first();
  write(entry);
}

std::string lemma_name(const SqObligation& obligation) {
  std::string name = Common::identlike_pos(obligation.pos) + "_" + obligation.name;
  std::ranges::replace_if(
      name, [](char c) { return !Util::isalnum_(c); }, '_');
  return name;
}

Common::Options with_defaults(Common::Options defaults, const Common::Options& given) {
  defaults["TimeOut"] = std::to_string(CmdLine::timeout);
  return Common::merge_opts(std::move(defaults), given);
}

void report_progress(int sequent_number, bool proved) {
  if (sequent_number == 0) return;
  const char* text =
      proved ? "Proof obligation proved valid.\n" : "Failed to show proof obligation valid.\n";
  Util::amsg(Util::verbose ? text : ".");
}

}  // namespace vanto::Interactive
