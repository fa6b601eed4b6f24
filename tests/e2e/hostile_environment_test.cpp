// tegrix in unfriendly surroundings: standard streams that are full, cut off or not files at
// all, data files that are directories, locked, FIFOs, huge or oddly named, and input lines far
// longer or more numerous than anyone types. Each run must end on its own, normally or with a
// numbered stop, never by a signal and never with a word on standard error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "e2e/expectations.h"
#include "e2e/runner_needs.h"
#include "e2e/screens.h"
#include "e2e/transcript.h"

namespace transcript {
namespace {

const std::string kStart = kTitle + HelpScreen();
const std::string kEnd = ClosingNotice() + kExitPrompt;
const std::string kRightTriangle = "0 0\r\n4 0\r\n4 3\r\n";
const std::string kRightTriangleReport = AreaReport(3, "6.000");

// Compares long outputs by their first difference instead of printing megabytes.
void ExpectSameBytes(const std::string& actual, const std::string& expected) {
  auto [got, wanted] =
      std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
  if (got == actual.end() && wanted == expected.end()) return;
  std::size_t at = static_cast<std::size_t>(got - actual.begin());
  ADD_FAILURE() << "the output (" << actual.size() << " bytes, " << expected.size()
                << " expected) differs from byte " << at << ": \"" << actual.substr(at, 80)
                << "\" where \"" << expected.substr(at, 80) << "\" was expected";
}

// A directory of its own for what the runner cannot make: subdirectories, FIFOs, locked and
// huge files, output files. Open to everyone, so that a run as the user nobody reaches it.
class ScratchDirectory : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tegrix-hostile-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
    chmod(pattern, 0755);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }

  std::string Path(const std::string& name) const { return directory_ + "/" + name; }

  void Write(const std::string& name, const std::string& bytes, mode_t mode = 0644) const {
    std::string path = Path(name);
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0) << path;
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
    chmod(path.c_str(), mode);
  }

  // Writes `size` bytes a block of 1 MiB at a time, each block made by `fill`.
  template <typename Fill>
  void WriteBig(const std::string& name, std::size_t size, Fill fill) const {
    std::string block(1 << 20, '\0');
    int fd = open(Path(name).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    for (std::size_t done = 0; done < size; done += block.size()) {
      fill(block);
      std::size_t piece = std::min(block.size(), size - done);
      ASSERT_EQ(write(fd, block.data(), piece), static_cast<ssize_t>(piece));
    }
    close(fd);
  }

  // The whole screen of a file-mode run with standard input at its end.
  static std::string FileScreen(const std::string& argument, const std::string& body) {
    return kTitle + kInputFromFile + argument + "\r\n" + body + kExitPrompt;
  }

  // A generous time limit: a hundred megabytes go through 128-byte reads, slowly under the
  // sanitizers, and the limit is there to catch a hang, not to time the program.
  static Result RunOn(const std::string& argument, bool as_nobody = false) {
    return Execute(
        Session{.arguments = {argument}, .timeout_seconds = 300, .as_nobody = as_nobody});
  }

  std::string directory_;
};

class HostileOutput : public ScratchDirectory {};
class DataFile : public ScratchDirectory {};

// Lowers the soft limit on the size of files a process writes, for the programs started while
// it lasts. The test itself writes no file meanwhile.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit lowered = saved_;
    lowered.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

 private:
  rlimit saved_;
};

// --- Standard output ---

// /dev/full is a character device, so the channel hands over every statement at once and the
// title line's own hand-over fails with ENOSPC, reported as the disk-full number.
TEST_F(HostileOutput, FullDeviceStopsAtTheTitleWithTheDiskFullNumber) {
  Result result = Execute(
      Session{.input = "Q\r\nn\r\n", .output_kind = OutputKind::kPath, .output_path = "/dev/full"});
  ExpectCleanEnd(result, 112);
}

// Like "tegrix | head -c 20": the reader leaves after the first bytes. Thousands of rejected
// lines produce far more output than the pipe holds, so a later hand-over is sure to meet the
// closed pipe; it must fail with EPIPE (the no-data number) rather than kill the process.
TEGRIX_CASES_NEED("HostileOutput.PipeClosedEarlyGivesANumberedStopNotASignal",
                  Need::kBrokenPipeNumber);
TEST_F(HostileOutput, PipeClosedEarlyGivesANumberedStopNotASignal) {
  std::string input;
  for (int i = 0; i < 4000; ++i) input += "X\r\n";
  Result result = Execute(Session{.input = input + "Q\r\nn\r\n", .close_output_after = 20});
  EXPECT_EQ(result.output, kTitle.substr(0, 20));
  ExpectCleanEnd(result, 232);
}

// A file that may not grow past 1024 bytes: block mode hands the output over 128 bytes at a
// time, eight hand-overs fill the file, and the ninth fails with EFBIG, again the disk-full
// number. The system's signal for it must not end the process; the file keeps what fitted.
TEGRIX_CASES_NEED("HostileOutput.FileSizeLimitStopsWithTheDiskFullNumber", Need::kFileSizeLimit);
TEST_F(HostileOutput, FileSizeLimitStopsWithTheDiskFullNumber) {
  Write("out.txt", "");
  Result result;
  {
    FileSizeLimit limit(1024);
    result = Execute(Session{
        .input = "Q\r\nn\r\n", .output_kind = OutputKind::kPath, .output_path = Path("out.txt")});
  }
  ExpectCleanEnd(result, 112);
  std::string written(2048, '\0');
  int fd = open(Path("out.txt").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  written.resize(static_cast<std::size_t>(std::max<ssize_t>(read(fd, written.data(), 2048), 0)));
  close(fd);
  EXPECT_EQ(written, (kStart + Prompt(1) + kQuestion + kEnd).substr(0, 1024));
}

// --- Standard input ---

struct InputCase : test_cases::Named {
  std::string path;
  std::string expected;
  int status;
};

class HostileInput : public testing::TestWithParam<InputCase> {};

TEGRIX_CASES_NEED("*/HostileInput.EndsAsTheReadingRulesSay/Directory", Need::kDirectoryAsInput);
TEST_P(HostileInput, EndsAsTheReadingRulesSay) {
  const InputCase& c = GetParam();
  Result result = Execute(Session{.input_kind = InputKind::kPath, .input_path = c.path});
  EXPECT_EQ(result.output, c.expected);
  ExpectCleanEnd(result, c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HostileInput,
    testing::Values(
        // A character device at its end: the dialogue sees the end at once, gives the polygon
        // up, takes the end as the answer no and does not wait at the final prompt.
        InputCase{"DevNull", "/dev/null", kStart + Prompt(1) + kQuestion + kEnd, 0},
        // Reading a directory fails with EISDIR, the access-denied number, at the first read.
        InputCase{"Directory", ".", kStart + Prompt(1) + StopReport(5, "00010202"), 5}),
    CaseName());

// --- Data files ---

TEST_F(DataFile, DirectoryCannotBeOpened) {
  std::string path = Path("folder.xy");
  ASSERT_EQ(mkdir(path.c_str(), 0755), 0);
  Result result = RunOn(path);
  EXPECT_EQ(result.output, FileScreen(path, kCouldNotOpenFile + path + "\r\n" + kFixIt));
  ExpectCleanEnd(result, 1);
}

// The program opens its data file for reading only: the file keeps its bytes and its time of
// last change.
TEST_F(DataFile, IsOnlyRead) {
  std::string path = Path("plot.xy");
  Write("plot.xy", kRightTriangle);
  struct stat before;
  ASSERT_EQ(stat(path.c_str(), &before), 0);
  Result result = RunOn(path);
  EXPECT_EQ(result.output, FileScreen(path, kRightTriangleReport));
  ExpectCleanEnd(result, 0);
  struct stat after;
  ASSERT_EQ(stat(path.c_str(), &after), 0);
  EXPECT_EQ(std::filesystem::file_size(path), kRightTriangle.size());
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kRightTriangle);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// Permissions do not stop root, so as root the program runs as the user nobody (a copy of it,
// which nobody can reach wherever the build lies). The readable file shows that the run works.
TEGRIX_CASES_NEED("DataFile.UnreadableFileCannotBeOpened", Need::kOtherUser);
TEST_F(DataFile, UnreadableFileCannotBeOpened) {
  bool as_nobody = geteuid() == 0;
  Write("open.xy", kRightTriangle);
  Result control = RunOn(Path("open.xy"), as_nobody);
  EXPECT_EQ(control.output, FileScreen(Path("open.xy"), kRightTriangleReport));

  Write("locked.xy", kRightTriangle, 0);
  std::string path = Path("locked.xy");
  Result result = RunOn(path, as_nobody);
  EXPECT_EQ(result.output, FileScreen(path, kCouldNotOpenFile + path + "\r\n" + kFixIt));
  ExpectCleanEnd(result, 1);
}

// The writer sends two records, waits until the program has taken them, sends the third and
// only then closes, so the program must wait for the writer instead of seeing an early end.
// The writer is in place before the program starts (a reader opened only to let it in), and
// the FIFO keeps its bytes while the writer holds it.
TEST_F(DataFile, FifoIsReadAsTheWriterSendsIt) {
  std::string path = Path("fifo.xy");
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  int doorkeeper = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(doorkeeper, 0);
  int writer = open(path.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, "0 0\r\n4 0\r\n", 10), 10);
  close(doorkeeper);

  auto wait_until_taken = [writer] {
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int waiting = 1;
    while (ioctl(writer, FIONREAD, &waiting) == 0 && waiting > 0 &&
           std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  };
  std::thread sender([&] {
    wait_until_taken();
    if (write(writer, "4 3\r\n", 5) != 5) ADD_FAILURE() << "the third record was not sent";
    wait_until_taken();
    close(writer);
  });
  Result result = RunOn(path);
  sender.join();
  EXPECT_EQ(result.output, FileScreen(path, kRightTriangleReport));
  ExpectCleanEnd(result, 0);
}

// Only the first 259 characters of a name are used. The file is named by exactly those, while
// the whole 300-character argument names nothing; the extension is still taken from its end.
TEST_F(DataFile, NameOf300CharactersIsCutAt259) {
  std::string folder = std::string(150, 'd');
  ASSERT_EQ(mkdir(Path(folder).c_str(), 0755), 0);
  std::string used_prefix = Path(folder) + "/";
  ASSERT_LT(used_prefix.size() + 3, 259u);
  std::string file = std::string(259 - used_prefix.size() - 3, 'f') + ".xy";
  ASSERT_LE(file.size(), 255u);  // one path component
  Write(folder + "/" + file, kRightTriangle);
  std::string argument = used_prefix + file + std::string(300 - 259 - 3, 'g') + ".xy";
  ASSERT_EQ(argument.size(), 300u);

  Result result = RunOn(argument);
  EXPECT_EQ(result.output, FileScreen(argument, kRightTriangleReport));
  ExpectCleanEnd(result, 0);
}

// Bytes above 127 are ordinary characters of the name, passed to the system and echoed as they
// are, whether they form UTF-8 or not.
TEGRIX_CASES_NEED("DataFile.NamesWithBytesAbove127AreUsedAndEchoedUnchanged", Need::kArgumentBytes);
TEST_F(DataFile, NamesWithBytesAbove127AreUsedAndEchoedUnchanged) {
  for (std::string name : {"pol\xC3\xBDgon.xy", "pol\xFDgon.xy"}) {
    Write(name, kRightTriangle);
    Result result = RunOn(Path(name));
    EXPECT_EQ(result.output, FileScreen(Path(name), kRightTriangleReport)) << name;
    ExpectCleanEnd(result, 0);
  }
}

// With standard input closed the data file takes descriptor 0. It is closed again before the
// final prompt, whose read must then find no standard input: stop 104, not a read of the file.
TEGRIX_CASES_NEED("DataFile.ClosedStandardInputDoesNotLendItsDescriptorToTheFile",
                  Need::kClosedStreams);
TEST_F(DataFile, ClosedStandardInputDoesNotLendItsDescriptorToTheFile) {
  Write("triangle.xy", kRightTriangle);
  std::string path = Path("triangle.xy");
  Result result = Execute(Session{.arguments = {path}, .input_kind = InputKind::kClosed});
  EXPECT_EQ(result.output, FileScreen(path, kRightTriangleReport) + StopReport(104, "00010108"));
  ExpectCleanEnd(result, 104);
}

constexpr std::size_t kHundredMegabytes = 100u << 20;

// Blanks only: no record at all, however long the file.
TEST_F(DataFile, HundredMegabytesOfBlanksHoldNoRecord) {
  WriteBig("blanks.xy", kHundredMegabytes,
           [](std::string& block) { std::fill(block.begin(), block.end(), ' '); });
  Result result = RunOn(Path("blanks.xy"));
  EXPECT_EQ(result.output, FileScreen(Path("blanks.xy"), kTooFewVertices + kFixIt));
  ExpectCleanEnd(result, 1);
}

// Random bytes of every value, starting with one no number can start with: the first record's
// first token fails the number syntax, and the capture ends with the first record's number.
TEST_F(DataFile, HundredMegabytesOfBinaryGarbageFailAtTheFirstRecord) {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  WriteBig("garbage.xy", kHundredMegabytes, [&state](std::string& block) {
    for (char& byte : block) {
      state ^= state << 13;
      state ^= state >> 7;
      state ^= state << 17;
      byte = static_cast<char>(state >> 56);
    }
  });
  int fd = open(Path("garbage.xy").c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_EQ(pwrite(fd, "\xFF", 1, 0), 1);
  close(fd);
  Result result = RunOn(Path("garbage.xy"));
  EXPECT_EQ(result.output, FileScreen(Path("garbage.xy"), kErrorReadingLine + "1\r\n" + kFixIt));
  ExpectCleanEnd(result, 1);
}

// --- Long and many lines at the prompt ---

// A run of more than 64 characters is one invalid token, never a number followed by the start
// of the next: at a pipe the line stops the program with 106 once it has been read whole.
TEST(HostileDialogue, VertexLineOf10000DigitsIsOneInvalidToken) {
  std::string digits = std::string(63, '0') + "3" + std::string(63, '0') + "4";
  while (digits.size() < 10000) digits += "1234567890";
  digits.resize(10000);
  Result result = Execute(Session{.input = "V " + digits + " 5\r\nV 0 0\r\nC\r\nn\r\n"});
  EXPECT_EQ(result.output, kStart + Prompt(1) + StopReport(106, "00010203"));
  ExpectCleanEnd(result, 106);
}

// An empty line is answered only after the next line, which it swallows: 100,000 empty lines
// give 50,000 messages, and the Q after them is read as a command.
TEST(HostileDialogue, HundredThousandEmptyLinesGiveFiftyThousandMessages) {
  std::string input;
  for (int i = 0; i < 100000; ++i) input += "\r\n";
  std::string expected = kStart;
  const std::string rejected = Prompt(1) + kStartWith;
  for (int i = 0; i < 50000; ++i) expected += rejected;
  Result result = Execute(Session{.input = input + "Q\r\nn\r\n"});
  ExpectSameBytes(result.output, expected + Prompt(1) + kQuestion + kEnd);
  ExpectCleanEnd(result, 0);
}

// --- Streams a parent left non-blocking ---

// A read of an empty non-blocking pipe fails with EAGAIN at once; the program waits for the
// input instead of taking the failure as the end of the data or a read error.
TEST(NonBlockingStreams, InputNotYetWrittenIsWaitedFor) {
  Result result = Execute(
      Session{.input = "V 1 2\r\nQ\r\nn\r\n", .non_blocking_streams = true, .input_held_ms = 300});
  EXPECT_EQ(result.output,
            kStart + Prompt(1) + Echo(1, "1.000", "2.000") + Prompt(2) + kQuestion + kEnd);
  ExpectCleanEnd(result, 0);
}

// Some 400 KB of rejected lines against a reader that starts late: writes into the full
// non-blocking pipe fail with EAGAIN, and the program waits until there is room, losing no byte.
TEST(NonBlockingStreams, OutputIntoAFullPipeWaitsForRoom) {
  std::string input;
  std::string expected = kStart;
  for (int i = 0; i < 4000; ++i) {
    input += "X\r\n";
    expected += Prompt(1) + kStartWith;
  }
  Result result = Execute(
      Session{.input = input + "Q\r\nn\r\n", .non_blocking_streams = true, .output_held_ms = 300});
  ExpectSameBytes(result.output, expected + Prompt(1) + kQuestion + kEnd);
  ExpectCleanEnd(result, 0);
}

}  // namespace
}  // namespace transcript
