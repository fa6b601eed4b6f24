#include "capture/dialogue.h"

#include <string_view>

#include "capture/dialogue_texts.h"
#include "capture/stop_sites.h"
#include "console/input_source.h"
#include "console/io_error.h"
#include "console/number_reader.h"
#include "console/output_channel.h"
#include "console/output_statement.h"
#include "console/real_writer.h"
#include "console/runtime_stop.h"
#include "extended/extended.h"
#include "geometry/polygon.h"
#include "geometry/traverse.h"

namespace capture {
namespace {

using geometry::Point;
using geometry::Polygon;

// Accepted V and D lines close the polygon when this counter, starting at 1, reaches the
// limit; a traverse's first leg adds the origin too, so the polygon never overflows.
constexpr int kAcceptedEntryLimit = Polygon::kMaxVertices;

// People count vertices from 1: the prompt shows the number of the vertex it asks for.
std::int32_t VertexNumber(std::int32_t index) {
  return index + 1;
}

void ShowPrompt(const Polygon& polygon) {
  console::WriteText(texts::kPromptStart);
  console::WriteInteger(VertexNumber(polygon.VertexCount()), 3);
  console::WriteText(texts::kPromptEnd);
  console::ShowPending();
  console::CheckIo(sites::kVertexPrompt);
}

// One line: 32 blanks, the vertex number in a field of 3, " X,Y: ", then x and y each with 3
// decimals in a field of 10.
void EchoLastVertex(const Polygon& polygon) {
  const Point& vertex = polygon.LastVertex();
  console::WriteText("                                ");
  console::WriteInteger(VertexNumber(polygon.VertexCount() - 1), 3);
  console::WriteText(" X,Y: ");
  console::WriteReal(vertex.x, 10, 3);
  console::WriteReal(vertex.y, 10, 3);
  console::EndLine();
  console::CheckIo(sites::kVertexEcho);
}

void SkipRestOfLine(unsigned char first) {
  console::FinishLine(console::StandardInput, first);
  console::CheckIo(sites::kCommandLineRest);
}

// The two numbers of a V or D line, or the message that refuses the line (empty when both were
// read). Someone typing gets the message, the line ends at once and nothing is stored; at a
// pipe or a file a number that breaks the syntax stops the program at the end of the line,
// and one beyond the double range at its store.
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
    console::NumberRead read =
        console::ReadNumber(console::StandardInput, interactive ? console::Overflow::kInfinityBeyond
                                                                : console::Overflow::kFaults);
    if (interactive) {
      if (read.error == console::kErrorBadNumber) {
        // The refusal answers the bad number: the line's CheckIo must not stop on it too.
        console::ClearIoError();
        pair.refusal = texts::kNotANumber;
      } else if (!extended::FitsDouble(read.value)) {
        pair.refusal = texts::kOutOfRange;
      }
      if (!pair.refusal.empty()) break;
    }
    *stored = extended::StoreDouble(read.value);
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
  return polygon.AddPoint(Point{pair.first, pair.second});
}

// A leg as the first entry starts from the origin, which becomes vertex 1, and stays even when
// the leg's numbers are refused.
bool ReadTraverseLeg(Polygon& polygon) {
  if (polygon.VertexCount() == 0) {
    polygon.AddPoint(Point{0.0, 0.0});
    EchoLastVertex(polygon);
  }
  NumberPair pair = ReadNumberPair(sites::kTraverseLine);
  if (Refused(pair.refusal)) return false;
  if (console::IsInteractive(console::StandardInput) &&
      !geometry::TraverseStepFits(pair.first, pair.second, polygon.LastVertex()) &&
      Refused(texts::kOutOfRange)) {
    return false;
  }
  return polygon.AddLeg(pair.first, pair.second);
}

}  // namespace

bool EnterPolygon(Polygon& polygon) {
  polygon.Clear();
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
        if (polygon.VertexCount() >= 3) {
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
        if (polygon.VertexCount() > 0) {
          polygon.RemoveLast();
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
    EchoLastVertex(polygon);
    if (++accepted_entries == kAcceptedEntryLimit) return true;
  }
}

}  // namespace capture
