/*
 * Asks whether to enter another polygon, reads its one-character answer, and discards the rest of
 * that line.
 */
#include "app/question.h"

#include "app/stop_sites.h"
#include "app/texts.h"
#include "console/input_source.h"
#include "console/io_error.h"
#include "console/output_channel.h"

namespace app {

bool AskAnotherPolygon() {
  console::WriteText(texts::kAnotherPolygon);
  // The prompt has no line end, so it is shown before the read and the answer is typed right after
  // it.
  console::ShowPending();
  console::CheckIo(sites::kQuestionPrompt);
  unsigned char answer = console::ReadCharacter(console::StandardInput);
  console::FinishLine(console::StandardInput, answer);
  console::CheckIo(sites::kQuestionAnswer);
  // Only the first character counts: "yes" or "Y" give true; "no", "x" or "ny" give false.
  return answer == 'Y' || answer == 'y';
}

}  // namespace app
