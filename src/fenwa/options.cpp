/*
 * Replaces the switches' defaults with the command-line settings. Settings changed after
 * readCmdLine has run take effect only when it is called again.
 */
#include "fenwa/options.h"

#include "util/settings.h"

namespace vanto::FenwaOptions {

void readCmdLine() {
  progress = CmdLine::progress;
  no_splitting = CmdLine::no_splitting;
  pred_discovery = CmdLine::pred_discovery;
  refine = CmdLine::refine;
  extra_precise = CmdLine::extra_precise;
  instantiation = CmdLine::instantiation;
  context = CmdLine::context;
  abstract_final = CmdLine::abstract_final;
  art_file = CmdLine::art_file;
  print_art = CmdLine::print_art;
}

}  // namespace vanto::FenwaOptions
