#include "polygon/dialogue.h"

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

void ShowPrompt() {
  console::WriteText(texts::kPromptStart);
  console::WriteInteger(VertexCount, 3);
  console::WriteText(texts::kPromptEnd);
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

void ReadAbsoluteVertex() {
  console::SetArithmeticSite(sites::kAbsoluteVertexLine);
  Point& slot = Vertices[VertexCount];
  slot.x = ReadCoordinate();
  slot.y = ReadCoordinate();
  console::SkipLine(console::StandardInput);
  console::CheckIo(sites::kAbsoluteVertexLine);
}

void ReadTraverseLeg() {
  if (VertexCount == 1) {
    Vertices[1] = Point{0.0, 0.0};
    EchoVertex(1);
    VertexCount = 2;
  }
  console::SetArithmeticSite(sites::kTraverseLine);
  double distance = ReadCoordinate();
  double azimuth = ReadCoordinate();
  console::SkipLine(console::StandardInput);
  console::CheckIo(sites::kTraverseLine);
  Vertices[VertexCount] = TraverseStep(distance, azimuth, Vertices[VertexCount - 1]);
}

}  // namespace

bool EnterPolygon() {
  VertexCount = 1;
  int accepted_entries = 1;
  for (;;) {
    ShowPrompt();
    unsigned char first = console::ReadCharacter(console::StandardInput);
    console::CheckIo(sites::kCommandLetter);
    switch (first) {
      case console::kEndOfData:
        // Nothing more will ever come: give the polygon up as Q does.
        return false;
      case 'D':
      case 'd':
        ReadTraverseLeg();
        break;
      case 'V':
      case 'v':
        ReadAbsoluteVertex();
        break;
      case 'C':
      case 'c':
        SkipRestOfLine();
        if (VertexCount >= 4) {
          console::WriteLine("", sites::kDialogueMessage);
          --VertexCount;
          return true;
        }
        console::WriteLine(texts::kTooFewVertices, sites::kDialogueMessage);
        continue;
      case 'Q':
      case 'q':
        SkipRestOfLine();
        return false;
      case 'B':
      case 'b':
        SkipRestOfLine();
        if (VertexCount > 1) {
          --VertexCount;
          console::WriteLine(texts::kLastVertexDeleted, sites::kDialogueMessage);
        } else {
          console::WriteLine(texts::kNoVertexToDelete, sites::kDialogueMessage);
        }
        continue;
      default:
        SkipRestOfLine();
        console::WriteLine(texts::kStartWith, sites::kDialogueMessage);
        continue;
    }
    // A V or D line was accepted.
    EchoVertex(VertexCount);
    ++VertexCount;
    if (++accepted_entries == kAcceptedEntryLimit) {
      --VertexCount;
      return true;
    }
  }
}

}  // namespace polygon
