// The program as the page runs it: the same dialogue, with the page's own closing notice and
// no final prompt, since the page shows the final wait with its Restart button. The page asks
// these functions where the run stands and what was entered.
#include <cstdint>

#include "app/command_options.h"
#include "app/driver.h"
#include "app/page_notice.h"
#include "console/runtime_stop.h"
#include "platform/platform.h"
#include "polygon/vertex_store.h"

namespace {

bool atFinalWait = false;
polygon::Polygon entered;

void KeepEnteredPolygon(const polygon::Polygon& captured) {
  entered = captured;
}

bool IsEnteredSlot(std::int32_t slot) {
  return slot >= 1 && slot <= polygon::VertexCount(entered);
}

void MarkFinalWait() {
  atFinalWait = true;
}

constexpr app::FrontEnd kPageFrontEnd{app::texts::kPageClosingNotice, false, KeepEnteredPolygon,
                                      MarkFinalWait};

}  // namespace

extern "C" {

// 1 once the program waits for its last line, which it ignores; 0 before.
std::int32_t tegrix_at_final_wait() {
  return atFinalWait ? 1 : 0;
}

// The last captured polygon as it was entered, before normalisation: its vertex count, and
// the coordinates of vertex `slot` (1 to the count; others give 0), and 1 when that vertex
// came from a leg (a distance and an azimuth), else 0.
std::int32_t tegrix_entered_count() {
  return polygon::VertexCount(entered);
}

double tegrix_entered_x(std::int32_t slot) {
  return IsEnteredSlot(slot) ? entered.vertices[slot].x : 0.0;
}

double tegrix_entered_y(std::int32_t slot) {
  return IsEnteredSlot(slot) ? entered.vertices[slot].y : 0.0;
}

std::int32_t tegrix_entered_from_leg(std::int32_t slot) {
  return IsEnteredSlot(slot) && entered.from_leg[slot] ? 1 : 0;
}
}

int main(int argc, char** argv) {
  console::StartProgram();
  app::RunProgram(app::ParseCommandOptions(platform::ProgramArguments(argc, argv)), kPageFrontEnd);
}
