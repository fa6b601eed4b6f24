/*
 * Checks the buffered standard-output channel against the in-memory platform: text collects in a
 * 128-byte buffer that is handed over in one write whenever it fills, at a statement end only on a
 * character device, and whatever remains at CloseStandardOutput. Each test chooses the handle kind
 * with SetStandardOutput, sometimes with an error code the platform's writes fail with, then
 * drives console writes and reads WriteCount and Written to see what left and when. Failures
 * become a pending code that TakeIoError returns and clears; a successful statement leaves it
 * pending. Looping tests call ResetConsole first so each case starts from an empty channel.
 */
#include "console/output_channel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "app/texts.h"
#include "console/input_source.h"
#include "console/io_error.h"
#include "memory_console.h"
#include "platform/memory/memory_platform.h"

namespace {

using console::TakeIoError;
using platform::HandleKind;
using platform::memory::SetStandardOutput;
using platform::memory::WriteCount;
using platform::memory::Written;

// A text in which every 128-byte piece differs, so a piece out of place shows.
std::string Pattern(int length) {
  std::string text;
  // The bytes cycle through 75 characters from '0', so byte 128 is '0' + 53 and the second piece
  // starts differently from the first.
  for (int i = 0; i < length; ++i) text += static_cast<char>('0' + i % 75);
  return text;
}

class OutputChannelTest : public MemoryConsoleTest {};

TEST_F(OutputChannelTest, BlockModeHandsOver128BytePiecesAndTheRestAtProcessEnd) {
  // 300 bytes on disk: two full pieces (256 bytes) go out during the write, and the last 44 plus
  // CRLF wait, because EndLine hands nothing over in block mode.
  const std::string text = Pattern(300);
  SetStandardOutput(HandleKind::kDisk);
  console::WriteText(text);
  EXPECT_EQ(WriteCount(), 2);
  EXPECT_EQ(Written(), text.substr(0, 256));
  console::EndLine();
  EXPECT_EQ(WriteCount(), 2);
  console::CloseStandardOutput();
  EXPECT_EQ(WriteCount(), 3);
  EXPECT_EQ(Written(), text + "\r\n");
  EXPECT_EQ(TakeIoError(), 0);
}

// The buffer goes out the moment it is full, however many writes filled it.
TEST_F(OutputChannelTest, PieceLeavesWhenTheBufferFills) {
  const std::string text = Pattern(300);
  for (int length : {127, 128, 129, 255, 256, 257}) {
    SCOPED_TRACE(length);
    ResetConsole();
    SetStandardOutput(HandleKind::kPipe);
    for (int i = 0; i < length; ++i) console::WriteText(text.substr(i, 1));
    // Only whole pieces leave: lengths 127, 128, 129, 255, 256 and 257 give 0, 1, 1, 1, 2 and 2
    // writes.
    EXPECT_EQ(WriteCount(), length / 128);
    EXPECT_EQ(Written(), text.substr(0, length / 128 * 128));
  }
}

TEST_F(OutputChannelTest, StatementEndHandsOverOnlyOnACharacterDevice) {
  const struct {
    HandleKind kind;
    bool hands_over;
  } kinds[] = {
      {HandleKind::kCharacter, true},
      {HandleKind::kDisk, false},
      {HandleKind::kPipe, false},
      {HandleKind::kOther, false},
  };
  // WriteInteger(1, 3) gives "  1", so the three writes below build exactly this prompt.
  const std::string prompt = "    Vertex No.  1: ";
  const std::string all = prompt + "Done.\r\n";
  for (const auto& k : kinds) {
    SCOPED_TRACE(static_cast<int>(k.kind));
    ResetConsole();
    SetStandardOutput(k.kind);
    console::WriteText("    Vertex No.");
    console::WriteInteger(1, 3);
    console::WriteText(": ");
    EXPECT_EQ(WriteCount(), 0);
    console::ShowPending();
    EXPECT_EQ(Written(), k.hands_over ? prompt : "");
    console::WriteText("Done.");
    console::EndLine();
    EXPECT_EQ(Written(), k.hands_over ? all : "");
    // Nothing waiting: a statement end writes nothing.
    console::ShowPending();
    // On a character device one write comes from the first ShowPending and one from EndLine; the
    // other kinds write only at close.
    EXPECT_EQ(WriteCount(), k.hands_over ? 2 : 0);
    console::CloseStandardOutput();
    EXPECT_EQ(Written(), all);
    EXPECT_EQ(TakeIoError(), 0);
  }
}

TEST_F(OutputChannelTest, StatementOverflowingTheBufferOnACharacterDevice) {
  const std::string text = Pattern(300);
  SetStandardOutput(HandleKind::kCharacter);
  console::WriteText(text);
  console::EndLine();
  // The two full pieces go out during WriteText; EndLine then hands over the last 44 bytes with
  // CRLF as the third write.
  EXPECT_EQ(WriteCount(), 3);
  EXPECT_EQ(Written(), text + "\r\n");
}

TEST_F(OutputChannelTest, BytesPassUnchangedAndEndLineAddsCrLf) {
  // The length is given because the text holds a NUL. Line feeds, carriage returns and 0x1A pass
  // untranslated, and an empty write adds nothing.
  const std::string text(
      "a\nb\rc\x1a"
      "d\0e\xff",
      10);
  SetStandardOutput(HandleKind::kDisk);
  console::WriteText(text);
  console::WriteText("");
  console::EndLine();
  console::CloseStandardOutput();
  EXPECT_EQ(Written(), text + "\r\n");
}

// A file's name on a terminal cannot drive the screen: its control bytes show as "?". Into a
// file or a pipe the name's bytes go out as they are, for the script that reads them.
TEST_F(OutputChannelTest, NameShowsControlBytesAsQuestionMarksOnlyOnACharacterDevice) {
  // The length of 22 keeps the NUL. On a character device bytes below 0x20 and 0x7F become '?',
  // while 0x80 and 0xFF pass, as the expected text shows.
  const std::string name = std::string(
      "\x1b]0;owned\x07"
      "a\0b\x1f\x7f\x80\xff c.xy",
      22);
  const struct {
    HandleKind kind;
    std::string written;
  } cases[] = {
      {HandleKind::kCharacter, "?]0;owned?a?b??\x80\xff c.xy"},
      {HandleKind::kPipe, name},
      {HandleKind::kDisk, name},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    ResetConsole();
    SetStandardOutput(c.kind);
    console::WriteName(name);
    console::EndLine();
    console::CloseStandardOutput();
    EXPECT_EQ(Written(), c.written + "\r\n");
  }
}

TEST_F(OutputChannelTest, IntegerIsRightAlignedAndNeverCut) {
  // The most negative value keeps all eleven characters; a width smaller than the text only means
  // no padding.
  constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  const struct {
    std::int32_t value;
    std::int32_t width;
    std::string text;
  } cases[] = {
      {7, 3, "  7"},
      {-5, 3, " -5"},
      {1234, 3, "1234"},
      {0, 0, "0"},
      {0, 3, "  0"},
      {42, 0, "42"},
      {-42, 2, "-42"},
      {kMin, 0, "-2147483648"},
      {kMin, 12, " -2147483648"},
      {kMax, 0, "2147483647"},
      {9, 40, std::string(39, ' ') + "9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " in width " + std::to_string(c.width));
    ResetConsole();
    SetStandardOutput(HandleKind::kDisk);
    console::WriteInteger(c.value, c.width);
    console::CloseStandardOutput();
    EXPECT_EQ(Written(), c.text);
  }
}

// No handle at all, or one whose kind cannot be told: every write records 105, every
// statement end 103, and nothing is written.
TEST_F(OutputChannelTest, UnusableStandardOutputRecords105PerWriteAnd103PerStatement) {
  // Both with no handle and with kUnknown, writes record kErrorOutputNotOpen and statement ends
  // record kErrorOutputCannotOpen; taking the code after each step shows which step recorded it.
  for (bool has_handle : {false, true}) {
    SCOPED_TRACE(has_handle ? "handle of unknown kind" : "no handle");
    ResetConsole();
    if (has_handle) SetStandardOutput(HandleKind::kUnknown);
    console::WriteText("TEGRIX");
    EXPECT_EQ(TakeIoError(), console::kErrorOutputNotOpen);
    console::WriteInteger(7, 3);
    EXPECT_EQ(TakeIoError(), console::kErrorOutputNotOpen);
    console::ShowPending();
    EXPECT_EQ(TakeIoError(), console::kErrorOutputCannotOpen);
    console::WriteText("TEGRIX");
    console::EndLine();
    EXPECT_EQ(TakeIoError(), console::kErrorOutputCannotOpen);
    console::CloseStandardOutput();
    EXPECT_EQ(WriteCount(), 0);
    EXPECT_EQ(Written(), "");
  }
}

TEST_F(OutputChannelTest, ClosedChannelTriesToOpenAgainAtEveryWrite) {
  // "lost" never reaches the output; after the handle appears, the next write succeeds and nothing
  // from before shows.
  console::WriteText("lost");
  EXPECT_EQ(TakeIoError(), console::kErrorOutputNotOpen);
  SetStandardOutput(HandleKind::kCharacter);
  console::WriteText("kept");
  console::EndLine();
  EXPECT_EQ(Written(), "kept\r\n");
  EXPECT_EQ(TakeIoError(), 0);
}

TEST_F(OutputChannelTest, FailedHandOverLosesItsBytesAndLaterTextStillGoesOut) {
  // The failing hand-over counts as a write, but its bytes are gone: Written later holds only the
  // text that followed.
  SetStandardOutput(HandleKind::kCharacter, platform::kErrorNoData);
  console::WriteText("lost");
  console::EndLine();
  EXPECT_EQ(WriteCount(), 1);
  SetStandardOutput(HandleKind::kCharacter);
  console::WriteText("kept");
  console::EndLine();
  EXPECT_EQ(Written(), "kept\r\n");
  // The successful statement left the earlier code pending.
  EXPECT_EQ(TakeIoError(), platform::kErrorNoData);
}

TEST_F(OutputChannelTest, LastFailedWriteOfAStatementWins) {
  // Each 128-byte write fills the buffer and hands it over; both hand-overs fail, and the pending
  // code is the second one.
  SetStandardOutput(HandleKind::kPipe, platform::kErrorBrokenPipe);
  console::WriteText(Pattern(128));
  SetStandardOutput(HandleKind::kPipe, platform::kErrorDiskFull);
  console::WriteText(Pattern(128));
  console::EndLine();
  EXPECT_EQ(WriteCount(), 2);
  EXPECT_EQ(TakeIoError(), platform::kErrorDiskFull);
}

TEST_F(OutputChannelTest, FailureOfTheHandOverAtProcessEndIsNotRecorded) {
  // The close's write fails, yet TakeIoError stays 0.
  SetStandardOutput(HandleKind::kDisk, platform::kErrorDiskFull);
  console::WriteText("tail");
  console::CloseStandardOutput();
  EXPECT_EQ(WriteCount(), 1);
  EXPECT_EQ(TakeIoError(), 0);
}

// A block goes out in one write of its own after whatever waits, on every kind of output, and
// leaves the channel empty: the text after it fills a fresh 128-byte piece.
TEST_F(OutputChannelTest, BlockFollowsWhatWaitsInOneWriteOfItsOwn) {
  // After an empty wait the block is the only write; after waiting text that text goes first as a
  // write of its own, even a partial piece or a prompt.
  const std::string block = Pattern(1000);
  const struct {
    HandleKind kind;
    std::string waiting;
    std::int32_t writes;
  } cases[] = {
      {HandleKind::kDisk, "", 1},
      {HandleKind::kDisk, Pattern(100), 2},
      {HandleKind::kPipe, Pattern(127), 2},
      {HandleKind::kCharacter, "    Vertex No.  1: ", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.waiting.size());
    ResetConsole();
    SetStandardOutput(c.kind);
    console::WriteText(c.waiting);
    console::WriteBlock(block);
    EXPECT_EQ(WriteCount(), c.writes);
    EXPECT_EQ(Written(), c.waiting + block);
    // One full pattern then makes exactly one more write, which shows the block left the buffer
    // empty.
    console::WriteText(Pattern(128));
    EXPECT_EQ(WriteCount(), c.writes + 1);
    EXPECT_EQ(TakeIoError(), 0);
  }
}

// A failed hand-over of what waits keeps the block back, so that it cannot overtake the lost
// bytes; output that cannot be opened records what a statement's end records there.
TEST_F(OutputChannelTest, BlockFailuresAreRecordedAsTheChannelsOwn) {
  // When the waiting text's write fails, the block is not written at all, so the count stays 1;
  // with no output nothing is written and the statement-end code is recorded.
  const struct {
    const char* name;
    bool has_output;
    std::int32_t failing_error;
    std::string waiting;
    std::int32_t writes;
    std::int32_t code;
  } cases[] = {
      {"WaitingTextFails", true, platform::kErrorBrokenPipe, "abc", 1, platform::kErrorBrokenPipe},
      {"BlockFails", true, platform::kErrorDiskFull, "", 1, platform::kErrorDiskFull},
      {"NoOutput", false, 0, "", 0, console::kErrorOutputCannotOpen},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ResetConsole();
    if (c.has_output) SetStandardOutput(HandleKind::kPipe, c.failing_error);
    console::WriteText(c.waiting);
    console::WriteBlock(Pattern(1000));
    EXPECT_EQ(WriteCount(), c.writes);
    EXPECT_EQ(TakeIoError(), c.code);
  }
}

// On a pipe neither ShowPending nor reading and skipping a line of input hands over the waiting
// question.
TEST_F(OutputChannelTest, ReadingStandardInputDoesNotHandOverWaitingOutput) {
  SetStandardOutput(HandleKind::kPipe);
  platform::memory::SetStandardInput("y\r\n");
  console::WriteText(app::texts::kAnotherPolygon);
  console::ShowPending();
  console::ReadCharacter(console::StandardInput);
  console::SkipLine(console::StandardInput);
  EXPECT_EQ(WriteCount(), 0);
}

}  // namespace
