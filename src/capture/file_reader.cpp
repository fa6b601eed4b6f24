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
  bool failed;    // a bad number, or a read of the file that failed anywhere in the line
};

Record ReadRecord(console::InputSource& file) {
  console::SetArithmeticSite(sites::kFileRecord);
  const std::uint32_t failures_before = file.Failures().count;
  Record record;
  console::NumberRead first = console::ReadNumber(file);
  record.first = extended::StoreDouble(first.value);
  console::SkipBlanks(file);
  record.complete = !console::AtEnd(file);
  console::NumberRead second = console::ReadNumber(file);
  record.second = extended::StoreDouble(second.value);
  console::SkipLine(file);
  record.failed = first.error != 0 || second.error != 0 || file.Failures().count != failures_before;
  return record;
}

bool ReadRecords(console::InputSource& file, Layout layout, Polygon& polygon) {
  // A traverse starts from the origin, which is vertex 1 but no record of the file.
  polygon.Clear();
  if (layout == Layout::kTraverse) polygon.AddPoint(Point{0.0, 0.0});
  const std::int32_t vertices_before_first_record = polygon.VertexCount();
  while (!NoMoreRecords(file)) {
    Record record = ReadRecord(file);
    if (record.failed || !record.complete) {
      // The message answers the failure: its own CheckIo must not stop on the record's code.
      console::ClearIoError();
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
  if (file.Failures().count != 0) {
    console::ClearIoError();  // answered by the message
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
