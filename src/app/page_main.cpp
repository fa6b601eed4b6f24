// The program as the page runs it: the same dialogue, with the page's own closing notice and
// no final prompt, since the page shows the final wait with its Restart button. The page
// follows the run through the functions exported here and in run_export.cpp.
#include "app/command_options.h"
#include "app/driver.h"
#include "app/page_notice.h"
#include "console/runtime_stop.h"
#include "platform/platform.h"

namespace {

constexpr app::FrontEnd kPageFrontEnd{app::texts::kPageClosingNotice, false};

}  // namespace

int main(int argc, char** argv) {
  console::StartProgram();
  app::RunProgram(app::ParseCommandOptions(platform::ProgramArguments(argc, argv)), kPageFrontEnd);
}
