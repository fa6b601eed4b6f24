#include "polygon/dialogue.h"

#include <string_view>

#include "console/input_source.h"
#include "console/io_error.h"
#include "console/number_reader.h"
#include "console/output_channel.h"
#include "console/output_statement.h"
#include "console/runtime_stop.h"
#include "extended/extended.h"
#include "polygon/dialogue_texts.h"
#include "polygon/stop_sites.h"
#include "polygon/traverse.h"
#include "polygon/vertex_store.h"

namespace polygon {
namespace {

// Accepted V and D lines close the polygon when this counter, starting at 1, reaches it.
constexpr int kAcceptedEntryLimit = 256;

void ShowPrompt(const Polygon& polygon) {
  console::WriteText(texts::kPromptStart);
  console::WriteInteger(NextSlot(polygon), 3);
  console::WriteText(texts::kPromptEnd);
  console::ShowPending();
  console::CheckIo(sites::kVertexPrompt);
}

void SkipRestOfLine(unsigned char first) {
  console::FinishLine(console::StandardInput, first);
  console::CheckIo(sites::kCommandLineRest);
}

// The two numbers of a V or D line, or the message that refuses the line (empty when both were
// read). Someone typing gets the message, the line ends at once and nothing is stored; at a
// pipe or a file a number that breaks the syntax stops the program at the end of the line,
// and one beyond the double range at its store, as they always have.
struct NumberPair {
  double first = 0.0;
  double second = 0.0;
  std::string_view refusal;
};

NumberPair ReadNumberPair(console::StopSite site) {
  console::SetArithmeticSite(site);
  bool interactive = console::IsInteractive(console::StandardInput);
  NumberPair pair;
  for (double* stored : {&pair.first, &pair.second}) {
    extended::Extended value =
        console::ReadNumber(console::StandardInput, interactive ? console::Overflow::kInfinityBeyond
                                                                : console::Overflow::kFaults);
    if (interactive) {
      std::int32_t code = console::TakeIoError();
      if (code == console::kErrorBadNumber) {
        pair.refusal = texts::kNotANumber;
      } else {
        if (code != 0) console::RecordIoError(code);
        if (!extended::FitsDouble(value)) pair.refusal = texts::kOutOfRange;
      }
      if (!pair.refusal.empty()) break;
    }
    *stored = extended::StoreDouble(value);
  }
  console::SkipLine(console::StandardInput);
  console::CheckIo(site);
  return pair;
}

bool Refused(std::string_view refusal) {
  if (refusal.empty()) return false;
  console::WriteLine(refusal, sites::kDialogueMessage);
  return true;
}

bool ReadAbsoluteVertex(Polygon& polygon) {
  NumberPair pair = ReadNumberPair(sites::kAbsoluteVertexLine);
  if (Refused(pair.refusal)) return false;
  polygon.vertices[NextSlot(polygon)] = Point{pair.first, pair.second};
  polygon.from_leg[NextSlot(polygon)] = false;
  return true;
}

// A leg as the first entry starts from the origin, which becomes vertex 1, and stays even when
// the leg's numbers are refused.
bool ReadTraverseLeg(Polygon& polygon) {
  if (polygon.vertex_count == 0) {
    polygon.vertices[1] = Point{0.0, 0.0};
    polygon.from_leg[1] = false;
    polygon.vertex_count = 1;
    EchoVertex(polygon, 1);
  }
  NumberPair pair = ReadNumberPair(sites::kTraverseLine);
  if (Refused(pair.refusal)) return false;
  const Point& previous = polygon.vertices[polygon.vertex_count];
  if (console::IsInteractive(console::StandardInput) &&
      !TraverseStepFits(pair.first, pair.second, previous) && Refused(texts::kOutOfRange)) {
    return false;
  }
  polygon.vertices[NextSlot(polygon)] = TraverseStep(pair.first, pair.second, previous);
  polygon.from_leg[NextSlot(polygon)] = true;
  return true;
}

}  // namespace

bool EnterPolygon(Polygon& polygon) {
  polygon.vertex_count = 0;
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
        if (!ReadTraverseLeg(polygon)) continue;
        break;
      case 'V':
      case 'v':
        if (!ReadAbsoluteVertex(polygon)) continue;
        break;
      case 'C':
      case 'c':
        SkipRestOfLine(first);
        if (VertexCount(polygon) >= 3) {
          console::WriteLine("", sites::kDialogueMessage);
          return true;
        }
        console::WriteLine(texts::kTooFewVertices, sites::kDialogueMessage);
        continue;
      case 'Q':
      case 'q':
        SkipRestOfLine(first);
        return false;
      case 'B':
      case 'b':
        SkipRestOfLine(first);
        if (VertexCount(polygon) > 0) {
          --polygon.vertex_count;
          console::WriteLine(texts::kLastVertexDeleted, sites::kDialogueMessage);
        } else {
          console::WriteLine(texts::kNoVertexToDelete, sites::kDialogueMessage);
        }
        continue;
      default:
        SkipRestOfLine(first);
        console::WriteLine(texts::kStartWith, sites::kDialogueMessage);
        continue;
    }
    // A V or D line was accepted.
    ++polygon.vertex_count;
    EchoVertex(polygon, polygon.vertex_count);
    if (++accepted_entries == kAcceptedEntryLimit) return true;
  }
}

}  // namespace polygon
