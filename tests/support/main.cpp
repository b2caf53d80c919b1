// The entry of every test program: starts up as the verifier does, on the same large stack, with a
// private TMPDIR that is removed at the end.
#include <gmock/gmock.h>

#include <cstdlib>

#include "form/start_up.h"
#include "support/program.h"
#include "util/large_stack.h"
#include "util/messages.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  const vanto::test::ScratchDirectory tmp;
  ::setenv("TMPDIR", tmp.path().c_str(), 1);
  return vanto::Util::run_on_large_stack([] {
    // What a test does not hear through a voice of its own.
    vanto::Util::Voice voice;
    vanto::start_up();
    return RUN_ALL_TESTS();
  });
}
