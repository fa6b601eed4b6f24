#include "app/question.h"

#include "console/input_source.h"
#include "console/io_error.h"
#include "console/output_channel.h"

namespace app {

bool AskAnotherPolygon() {
  console::WriteText("    Another polygon (y/n)? ");
  console::ShowPending();
  console::CheckIo(console::StopSite::kQuestionPrompt);
  unsigned char answer = console::ReadCharacter(console::StandardInput);
  console::SkipLine(console::StandardInput);
  console::CheckIo(console::StopSite::kQuestionAnswer);
  return answer == 'Y' || answer == 'y';
}

}  // namespace app
