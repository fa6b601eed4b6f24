/*
 * Runs the dialogue for one polygon: each round shows a prompt with the next slot number, reads
 * one command letter, and either reads a coordinate or leg line into slot NextSlot or handles C,
 * B, Q and any other letter after discarding the rest of the line. The readers only fill the slot,
 * and EnterPolygon then advances vertex_count and echoes the vertex, so a reader must finish
 * before the count moves. Input and output steps are checked with CheckIo, each under its own
 * site.
 */
#include "polygon/dialogue.h"

#include "console/input_source.h"
#include "console/io_error.h"
#include "console/number_reader.h"
#include "console/output_channel.h"
#include "console/output_statement.h"
#include "console/runtime_stop.h"
#include "extended/extended.h"
#include "polygon/stop_sites.h"
#include "polygon/traverse.h"
#include "polygon/vertex_store.h"

namespace polygon {
namespace {

// Accepted V and D lines close the polygon when this counter, starting at 1, reaches it.
constexpr int kAcceptedEntryLimit = 256;

void ShowPrompt(const Polygon& polygon) {
  console::WriteText("    Vertex No.");
  console::WriteInteger(NextSlot(polygon), 3);
  console::WriteText(": ");
  console::ShowPending();
  console::CheckIo(sites::kVertexPrompt);
}

void SkipRestOfLine() {
  console::SkipLine(console::StandardInput);
  console::CheckIo(sites::kCommandLineRest);
}

double ReadCoordinate() {
  return extended::StoreDouble(console::ReadNumber(console::StandardInput));
}

void ReadAbsoluteVertex(Polygon& polygon) {
  console::SetArithmeticSite(sites::kAbsoluteVertexLine);
  // The flag is set on every entry because a slot reused after B still holds the flag of the
  // vertex that was deleted.
  polygon.from_leg[NextSlot(polygon)] = false;
  Point& slot = polygon.vertices[NextSlot(polygon)];
  slot.x = ReadCoordinate();
  slot.y = ReadCoordinate();
  // Any text after the y value is discarded.
  console::SkipLine(console::StandardInput);
  console::CheckIo(sites::kAbsoluteVertexLine);
}

// A leg as the first entry starts from the origin, which becomes vertex 1.
void ReadTraverseLeg(Polygon& polygon) {
  if (polygon.vertex_count == 0) {
    polygon.vertices[1] = Point{0.0, 0.0};
    polygon.from_leg[1] = false;
    polygon.vertex_count = 1;
    EchoVertex(polygon, 1);
  }
  console::SetArithmeticSite(sites::kTraverseLine);
  double distance = ReadCoordinate();
  double azimuth = ReadCoordinate();
  console::SkipLine(console::StandardInput);
  console::CheckIo(sites::kTraverseLine);
  // vertices[vertex_count] is the last accepted vertex, or the origin that was just placed when
  // this leg is the first entry.
  polygon.vertices[NextSlot(polygon)] =
      TraverseStep(distance, azimuth, polygon.vertices[polygon.vertex_count]);
  polygon.from_leg[NextSlot(polygon)] = true;
}

}  // namespace

bool EnterPolygon(Polygon& polygon) {
  polygon.vertex_count = 0;
  // Because the counter starts at 1, it reaches 256 after 255 accepted V or D lines. Those lines
  // fill slots up to 255, or up to 256 when a leading D has added the origin.
  int accepted_entries = 1;
  for (;;) {
    ShowPrompt(polygon);
    unsigned char first = console::ReadCharacter(console::StandardInput);
    console::CheckIo(sites::kCommandLetter);
    switch (first) {
      case console::kEndOfData:
        // Nothing more will ever come: give the polygon up as Q does.
        return false;
      case 'D':
      case 'd':
        ReadTraverseLeg(polygon);
        break;
      case 'V':
      case 'v':
        ReadAbsoluteVertex(polygon);
        break;
      case 'C':
      case 'c':
        SkipRestOfLine();
        if (VertexCount(polygon) >= 3) {
          console::WriteLine("", sites::kDialogueMessage);
          return true;
        }
        console::WriteLine("    A polygon has to have at least 3 vertices!",
                           sites::kDialogueMessage);
        continue;
      case 'Q':
      case 'q':
        SkipRestOfLine();
        return false;
      case 'B':
      case 'b':
        SkipRestOfLine();
        if (VertexCount(polygon) > 0) {
          // Only the count drops. The deleted slot's point and flag stay until they are
          // overwritten, and accepted_entries is not reduced, so deleted lines still count toward
          // the limit.
          --polygon.vertex_count;
          console::WriteLine("    Last vertex deleted.", sites::kDialogueMessage);
        } else {
          console::WriteLine("    There is no vertex to delete!", sites::kDialogueMessage);
        }
        continue;
      default:
        SkipRestOfLine();
        console::WriteLine("    The line has to start with D, V, C, B or Q. Please re-enter!",
                           sites::kDialogueMessage);
        continue;
    }
    // A V or D line was accepted.
    ++polygon.vertex_count;
    // For a leading D this is the round's second echo, after the origin's.
    EchoVertex(polygon, polygon.vertex_count);
    if (++accepted_entries == kAcceptedEntryLimit) return true;
  }
}

}  // namespace polygon
