#include "capture/file_reader.h"

#include "capture/dialogue_texts.h"
#include "capture/file_texts.h"
#include "capture/stop_sites.h"
#include "console/input_source.h"
#include "console/io_error.h"
#include "console/number_reader.h"
#include "console/output_channel.h"
#include "console/output_statement.h"
#include "console/runtime_stop.h"
#include "extended/extended.h"
#include "geometry/polygon.h"
#include "geometry/traverse.h"

namespace capture {
namespace {

using geometry::Point;
using geometry::Polygon;

enum class Layout { kUnknown, kCoordinates, kTraverse };

char UpperCase(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Only the end of the whole name counts; the point keeps its case, the letters do not.
Layout LayoutOf(std::string_view name) {
  if (name.size() < 3) return Layout::kUnknown;
  std::string_view tail = name.substr(name.size() - 3);
  char extension[3] = {tail[0], UpperCase(tail[1]), UpperCase(tail[2])};
  std::string_view upper(extension, 3);
  if (upper == ".XY") return Layout::kCoordinates;
  if (upper == ".DA") return Layout::kTraverse;
  return Layout::kUnknown;
}

void WriteMessage(std::string_view text) {
  console::WriteLine(text, sites::kFileMessage);
}

// The end test passes over blanks and line ends first, so that an empty line or blanks after
// the last record do not count as one more record.
bool NoMoreRecords(console::InputSource& file) {
  console::SkipBlanks(file);
  bool at_end = console::AtEnd(file);
  console::CheckIo(sites::kFileEndTest);
  return at_end;
}

struct Record {
  double first;
  double second;
  bool complete;  // false: the data ended before the record's second number
};

Record ReadRecord(console::InputSource& file) {
  console::SetArithmeticSite(sites::kFileRecord);
  Record record;
  record.first = extended::StoreDouble(console::ReadNumber(file));
  console::SkipBlanks(file);
  record.complete = !console::AtEnd(file);
  record.second = extended::StoreDouble(console::ReadNumber(file));
  console::SkipLine(file);
  return record;
}

bool ReadRecords(console::InputSource& file, Layout layout, Polygon& polygon) {
  // A traverse starts from the origin, which is vertex 1 but no record of the file.
  polygon.Clear();
  if (layout == Layout::kTraverse) polygon.AddPoint(Point{0.0, 0.0});
  const std::int32_t vertices_before_first_record = polygon.VertexCount();
  while (!NoMoreRecords(file)) {
    Record record = ReadRecord(file);
    std::int32_t error = console::TakeIoError();
    if (error != 0 || !record.complete) {
      // Lines are counted from 1, as a text editor shows them.
      console::WriteText(texts::kErrorReadingLine);
      console::WriteInteger(polygon.VertexCount() - vertices_before_first_record + 1, 0);
      console::EndLine();
      console::CheckIo(sites::kFileMessage);
      return false;
    }
    if (polygon.IsFull()) {
      WriteMessage(texts::kTooManyVertices);
      return false;
    }
    if (layout == Layout::kTraverse) {
      polygon.AddLeg(record.first, record.second);
    } else {
      polygon.AddPoint(Point{record.first, record.second});
    }
  }
  if (polygon.VertexCount() < 3) {
    WriteMessage(texts::kTooFewVertices);
    return false;
  }
  return true;
}

}  // namespace

bool ReadPolygonFile(std::string_view name, Polygon& polygon) {
  console::WriteText(texts::kInputFromFile);
  console::WriteName(name);
  console::EndLine();
  console::CheckIo(sites::kFileMessage);
  return ReadPolygonFileQuietly(name, polygon);
}

bool ReadPolygonFileQuietly(std::string_view name, Polygon& polygon) {
  console::InputSource file = console::OpenForReading(name);
  if (console::TakeIoError() != 0) {
    console::WriteText(texts::kCouldNotOpenFile);
    console::WriteName(name);
    console::EndLine();
    console::CheckIo(sites::kFileMessage);
    return false;
  }
  Layout layout = LayoutOf(name);
  bool captured = false;
  if (layout == Layout::kUnknown) {
    WriteMessage(texts::kWrongExtension);
  } else {
    captured = ReadRecords(file, layout, polygon);
  }
  console::CloseSource(file);
  return captured;
}

}  // namespace capture
