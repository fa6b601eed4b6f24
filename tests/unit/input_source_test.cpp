#include "console/input_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "console/io_error.h"
#include "console/number_reader.h"
#include "extended/extended.h"
#include "memory_console.h"
#include "platform/memory/memory_platform.h"

namespace {

using console::InputSource;
using console::TakeIoError;

constexpr char kEnd = '\x1a';

// Runs `script` on `source`, one operation a letter, and returns what each operation gave:
//   R  ReadCharacter: the byte itself (26 included)
//   S  SkipLine: '/'
//   E  AtEnd: '$' at the end, '.' otherwise
//   N  ReadNumber: the value in brackets, such as "[12]"
std::string Trace(InputSource& source, std::string_view script) {
  std::string trace;
  for (char operation : script) {
    switch (operation) {
      case 'R':
        trace += static_cast<char>(console::ReadCharacter(source));
        break;
      case 'S':
        console::SkipLine(source);
        trace += '/';
        break;
      case 'E':
        trace += console::AtEnd(source) ? '$' : '.';
        break;
      case 'N':
        trace += '[' +
                 std::to_string(static_cast<long long>(
                     extended::StoreDouble(console::ReadNumber(source).value))) +
                 ']';
        break;
      default:
        ADD_FAILURE() << "unknown operation " << operation;
    }
  }
  return trace;
}

// The same bytes reach a source as a disk file, or as standard input in one piece or in
// pieces of a few bytes a fetch (a pipe or a console), and the rules must not care.
struct Delivery {
  const char* name;
  bool disk_file;
  std::int32_t piece;  // bytes a fetch from standard input; 0: as many as asked for
};
constexpr Delivery kDeliveries[] = {
    {"disk file", true, 0},
    {"standard input", false, 0},
    {"standard input, 1 byte a fetch", false, 1},
    {"standard input, 2 bytes a fetch", false, 2},
    {"standard input, 3 bytes a fetch", false, 3},
    {"standard input, 127 bytes a fetch", false, 127},
};

InputSource Deliver(const Delivery& delivery, std::string_view bytes) {
  if (delivery.disk_file) {
    platform::memory::AddFile("POLYGON.XY", std::string(bytes));
    InputSource file = console::OpenForReading("POLYGON.XY");
    EXPECT_TRUE(file.IsOpen());
    return file;
  }
  platform::memory::SetStandardInput(bytes, delivery.piece);
  return InputSource::ForStandardInput();
}

class InputSourceTest : public MemoryConsoleTest {};

TEST_F(InputSourceTest, LineEndAndEndOfDataRules) {
  struct Case {
    const char* what;
    std::string_view bytes;
    const char* script;
    std::string_view expected;
  };
  const Case cases[] = {
      {"a typed line comes one byte a call", "V 1 2\r\n", "RRRRRRRR", "V 1 2\r\n\x1a"},
      {"the empty typed line swallows the next line", "\r\nV 1\r\nQ\r\n", "RSR", "\r/Q"},
      {"a lone CR ends the line, the next byte stays unread", "AB\rCD", "SRR", "/CD"},
      {"two lone CRs end two lines", "\r\rX", "SSR", "//X"},
      {"only one LF belongs to a line end", "\r\n\nX", "SR", "/\n"},
      {"a lone LF ends the line too", "A\nB\rC", "SR", "/B"},
      {"the empty LF line swallows the next line, as its CR LF twin", "\nV 1\nQ\n", "RSR", "\n/Q"},
      {"an LF after a CR read on its own is still that CR's", "\r\nA\nB", "RSR", "\r/B"},
      {"a CR as the last byte", "A\r", "SRE", "/\x1a$"},
      {"a pending CR LF is not the end", "\r\n", "ESE", "./$"},
      {"AtEnd consumes nothing", "X", "EERE", "..X$"},
      {"the empty source", "", "ERSRE", "$\x1a/\x1a$"},
      {"nothing behind a 26 is ever delivered", "AB\x1a\r\nCD", "RRRRESRE", "AB\x1a\x1a$/\x1a$"},
      {"a 26 as the first byte", "\x1a\r\nA", "ESRSE", "$/\x1a/$"},
      {"records without a final line end", "1 2\r\n3 4", "ENNSENNSE", ".[1][2]/.[3][4]/$"},
      {"a file ending with an empty line", "1 2\r\n\r\n", "ENNSENNSE", ".[1][2]/.[0][0]/$"},
      {"blanks after the last line end", "1 2\r\n  ", "ENNSENNSE", ".[1][2]/.[0][0]/$"},
      {"lines ending in LF alone", "1 2\n3 4\n", "ENNSENNSE", ".[1][2]/.[3][4]/$"},
      {"an LF file ending with an empty line", "1 2\n\n", "ENNSENNSE", ".[1][2]/.[0][0]/$"},
      {"a 26 between records",
       "1 2\r\n\x1a"
       "3 4\r\n",
       "ENNSENSE", ".[1][2]/$[0]/$"},
  };
  for (const Delivery& delivery : kDeliveries) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(delivery.name) + ": " + c.what);
      ResetConsole();
      InputSource source = Deliver(delivery, c.bytes);
      EXPECT_EQ(Trace(source, c.script), c.expected);
      EXPECT_EQ(TakeIoError(), 0);
    }
  }
}

// A line whose first character is its own line end: someone typing has ended it with ENTER,
// and only the LF of the CR LF is still taken; a pipe or a file swallows the next line, as
// SkipLine always has.
TEST_F(InputSourceTest, FinishLineAfterALineEndReadAsTheFirstCharacter) {
  struct Case {
    const char* what;
    std::string_view bytes;
    bool interactive;
    char next;  // the first byte of the line read after FinishLine
  };
  const Case cases[] = {
      {"typed CR LF", "\r\nV 1\r\nQ\r\n", true, 'V'},
      {"typed lone LF", "\nV 1\nQ\n", true, 'V'},
      {"typed lone CR", "\rV 1\rQ\r", true, 'V'},
      {"piped CR LF", "\r\nV 1\r\nQ\r\n", false, 'Q'},
      {"piped lone LF", "\nV 1\nQ\n", false, 'Q'},
      {"typed line that is not empty", "X 1\r\nV\r\n", true, 'V'},
      {"piped line that is not empty", "X 1\r\nV\r\n", false, 'V'},
  };
  for (std::int32_t piece : {0, 1}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (piece == 1 ? ", 1 byte a fetch" : ""));
      ResetConsole();
      platform::memory::SetStandardInput(c.bytes, piece);
      platform::memory::SetInteractiveInput(c.interactive);
      InputSource source = InputSource::ForStandardInput();
      unsigned char first = console::ReadCharacter(source);
      console::FinishLine(source, first);
      EXPECT_EQ(console::ReadCharacter(source), c.next);
    }
  }
}

// Every byte read can be stepped back over and read again, wherever the block or fetch it
// came from begins or ends, and the stream goes on unchanged after it.
TEST_F(InputSourceTest, PutBackRereadsEveryByteAcrossBlockBoundaries) {
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>('!' + i % 90);
  for (const Delivery& delivery : kDeliveries) {
    SCOPED_TRACE(delivery.name);
    ResetConsole();
    InputSource source = Deliver(delivery, bytes);
    std::string reread;
    for (unsigned char c = console::ReadCharacter(source); c != kEnd;
         c = console::ReadCharacter(source)) {
      console::PutBack(source);
      ASSERT_EQ(console::ReadCharacter(source), c) << "at byte " << reread.size();
      reread += static_cast<char>(c);
    }
    EXPECT_EQ(reread, bytes);
  }
}

// SkipLine puts back the byte after a lone CR; here that byte sits just before, on, or just
// after the end of the first 128-byte block.
TEST_F(InputSourceTest, SkipLineAtTheBlockBoundary) {
  for (int cr_at = 125; cr_at <= 129; ++cr_at) {
    for (char after_cr : {'\n', 'X'}) {
      std::string bytes = std::string(cr_at, 'a') + '\r' + after_cr + "tail\r\n";
      std::string expected = after_cr == '\n' ? "/t" : "/X";
      for (const Delivery& delivery : kDeliveries) {
        SCOPED_TRACE(std::string(delivery.name) + ", CR at " + std::to_string(cr_at) +
                     (after_cr == '\n' ? " before LF" : " alone"));
        ResetConsole();
        InputSource source = Deliver(delivery, bytes);
        EXPECT_EQ(Trace(source, "SR"), expected);
      }
    }
  }
}

TEST_F(InputSourceTest, EndOfDataStaysEvenWhenTheHandleDeliversMore) {
  platform::memory::SetStandardInput("AB");
  EXPECT_EQ(Trace(console::StandardInput, "RRR"), "AB\x1a");
  platform::memory::SetStandardInput("CD");
  EXPECT_EQ(Trace(console::StandardInput, "RSE"), "\x1a/$");
  EXPECT_EQ(TakeIoError(), 0);
}

TEST_F(InputSourceTest, FailedFetchRecordsItsCodeGivesTheEndAndIsTriedAgain) {
  platform::memory::SetStandardInput("AB", 0, platform::kErrorIoDevice);
  EXPECT_EQ(Trace(console::StandardInput, "RRR"), "AB\x1a");
  EXPECT_EQ(TakeIoError(), platform::kErrorIoDevice);
  EXPECT_EQ(Trace(console::StandardInput, "S"), "/");
  EXPECT_EQ(TakeIoError(), platform::kErrorIoDevice);
  // The failure was not the end: once the handle delivers again, so does the source.
  platform::memory::SetStandardInput("CD");
  EXPECT_EQ(Trace(console::StandardInput, "RRR"), "CD\x1a");
  EXPECT_EQ(TakeIoError(), 0);
}

// Each failed read, and a failed open, is counted with its code, for a reader that answers a
// failure itself; reads that succeed or meet the end count nothing.
TEST_F(InputSourceTest, FailuresAreCountedWithTheLastCode) {
  InputSource& input = console::StandardInput;
  platform::memory::SetStandardInput("AB", 0, platform::kErrorIoDevice);
  EXPECT_EQ(Trace(input, "RR"), "AB");
  EXPECT_EQ(input.Failures().count, 0u);
  EXPECT_EQ(Trace(input, "RS"), "\x1a/");
  EXPECT_EQ(input.Failures().count, 2u);
  EXPECT_EQ(input.Failures().last_code, platform::kErrorIoDevice);
  platform::memory::SetStandardInput("");
  EXPECT_EQ(Trace(input, "RE"), "\x1a$");
  EXPECT_EQ(input.Failures().count, 2u);

  InputSource missing = console::OpenForReading("MISSING.XY");
  EXPECT_EQ(missing.Failures().count, 1u);
  EXPECT_EQ(missing.Failures().last_code, platform::kErrorFileNotFound);
  Trace(missing, "R");
  EXPECT_EQ(missing.Failures().count, 2u);
  EXPECT_EQ(missing.Failures().last_code, console::kErrorNotOpenForReading);
}

TEST_F(InputSourceTest, UnreadableSourceGivesTheEndAndCode104) {
  struct Case {
    const char* what;
    bool standard_input;
    const char* script;
    std::string_view expected;
  };
  const Case cases[] = {
      {"ReadCharacter on a closed file", false, "R", "\x1a"},
      {"SkipLine on a closed file", false, "S", "/"},
      {"AtEnd on a closed file", false, "E", "$"},
      {"ReadCharacter with no standard input", true, "R", "\x1a"},
      {"SkipLine with no standard input", true, "S", "/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetConsole();
    InputSource source = c.standard_input ? InputSource::ForStandardInput() : InputSource();
    EXPECT_EQ(Trace(source, c.script), c.expected);
    EXPECT_EQ(TakeIoError(), console::kErrorNotOpenForReading);
  }
}

TEST_F(InputSourceTest, PendingCodeSurvivesSuccessfulOperationsAndTheLastFailureWins) {
  platform::memory::SetStandardInput("y\r\n");
  InputSource missing = console::OpenForReading("MISSING.XY");
  EXPECT_EQ(Trace(console::StandardInput, "RSE"), "y/$");
  EXPECT_EQ(TakeIoError(), platform::kErrorFileNotFound);
  EXPECT_EQ(TakeIoError(), 0);

  console::OpenForReading("MISSING.DA");
  Trace(missing, "R");
  EXPECT_EQ(TakeIoError(), console::kErrorNotOpenForReading);
}

TEST_F(InputSourceTest, OpenForReadingUsesTheFirst259CharactersOfTheName) {
  std::string name(300, 'n');
  name.replace(0, 4, "DIR/");
  platform::memory::AddFile(name.substr(0, 259), "259");
  InputSource source = console::OpenForReading(name);
  ASSERT_TRUE(source.IsOpen());
  EXPECT_EQ(Trace(source, "RRRR"), "259\x1a");
  EXPECT_EQ(TakeIoError(), 0);
}

TEST_F(InputSourceTest, OpenForReadingWithAnEmptyNameGivesStandardInput) {
  platform::memory::SetStandardInput("1 2\r\n");
  InputSource source = console::OpenForReading("");
  EXPECT_TRUE(source.IsStandardInput());
  EXPECT_EQ(Trace(source, "ENNSE"), ".[1][2]/$");
  EXPECT_EQ(TakeIoError(), 0);
}

TEST_F(InputSourceTest, MissingFileGivesCode2AndAClosedSource) {
  platform::memory::AddFile("POLYGON.XY", "1 2\r\n");
  InputSource source = console::OpenForReading("POLYGON.DA");
  EXPECT_FALSE(source.IsOpen());
  EXPECT_EQ(TakeIoError(), platform::kErrorFileNotFound);
  EXPECT_EQ(platform::memory::OpenFileCount(), 0);
  EXPECT_EQ(Trace(source, "R"), "\x1a");
  EXPECT_EQ(TakeIoError(), console::kErrorNotOpenForReading);
}

TEST_F(InputSourceTest, CloseSourceReleasesTheFile) {
  platform::memory::AddFile("POLYGON.XY", "1 2\r\n");
  InputSource source = console::OpenForReading("POLYGON.XY");
  EXPECT_EQ(platform::memory::OpenFileCount(), 1);
  console::CloseSource(source);
  EXPECT_EQ(platform::memory::OpenFileCount(), 0);
  EXPECT_EQ(Trace(source, "R"), "\x1a");
  EXPECT_EQ(TakeIoError(), console::kErrorNotOpenForReading);
}

}  // namespace
