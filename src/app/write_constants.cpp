// Writes constants.js, the numbers and texts the web's JavaScript shares with the program,
// from the program's own definitions: the Node host and the page take them from there instead
// of writing them again. The web build runs this under Node with the file's path and ships
// the file with both (cmake/web.cmake).
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "app/driver.h"
#include "app/page_notice.h"
#include "app/texts.h"
#include "capture/dialogue_texts.h"
#include "console/io_error.h"
#include "console/runtime_stop.h"
#include "geometry/units.h"
#include "platform/errno_numbers.h"
#include "platform/platform.h"
#include "platform/web/host.h"
#include "report/report.h"

namespace {

struct Named {
  std::string_view name;
  std::int32_t value;
};

std::FILE* out = nullptr;

void Write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), out);
}

// A JavaScript string literal of `text`: printable ASCII as it is, every other byte escaped.
void WriteString(std::string_view text) {
  Write("'");
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte == '\'' || byte == '\\') {
      std::fprintf(out, "\\%c", c);
    } else if (byte < 0x20 || byte > 0x7e) {
      std::fprintf(out, "\\x%02x", byte);
    } else {
      std::fputc(c, out);
    }
  }
  Write("'");
}

void OpenObject(std::string_view name) {
  Write("  ");
  Write(name);
  Write(": {\n");
}

void WriteMember(std::string_view name, std::int32_t value) {
  Write("    ");
  Write(name);
  std::fprintf(out, ": %d,\n", static_cast<int>(value));
}

void CloseObject() {
  Write("  },\n");
}

void WriteObject(std::string_view name, std::initializer_list<Named> members) {
  OpenObject(name);
  for (const Named& member : members) WriteMember(member.name, member.value);
  CloseObject();
}

void WriteNumber(std::string_view name, std::int32_t value) {
  Write("  ");
  Write(name);
  std::fprintf(out, ": %d,\n", static_cast<int>(value));
}

constexpr std::int32_t Kind(platform::HandleKind kind) {
  return static_cast<std::int32_t>(kind);
}

constexpr std::int32_t Stage(app::Stage stage) {
  return static_cast<std::int32_t>(stage);
}

// Each layout's code by its name, and each unit's by its key.
void WriteReportFormats() {
  OpenObject("reportFormats");
  for (const report::FormatName& entry : report::kFormatNames) {
    WriteMember(entry.name, static_cast<std::int32_t>(entry.format));
  }
  CloseObject();
}

void WriteUnits() {
  OpenObject("units");
  for (const geometry::UnitNames& names : geometry::kUnitNames) {
    WriteMember(names.key, static_cast<std::int32_t>(names.unit));
  }
  CloseObject();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: write_constants OUTPUT.js\n", stderr);
    return 2;
  }
  out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  Write(
      "// Made by the web build from the program's own definitions (src/app/"
      "write_constants.cpp):\n"
      "// the numbers and texts the Node host and the page share with the program.\n"
      "var TegrixConstants = {\n");
  // The host's answer to a read that would have to wait.
  WriteNumber("mustWait", platform::web::kHostMustWait);
  WriteObject("handleKinds", {{"unknown", Kind(platform::HandleKind::kUnknown)},
                              {"character", Kind(platform::HandleKind::kCharacter)},
                              {"disk", Kind(platform::HandleKind::kDisk)},
                              {"pipe", Kind(platform::HandleKind::kPipe)},
                              {"other", Kind(platform::HandleKind::kOther)}});
  // The error numbers a host hands back (negated) for a failure.
  WriteObject("errors", {{"fileNotFound", platform::kErrorFileNotFound},
                         {"accessDenied", platform::kErrorAccessDenied},
                         {"invalidHandle", platform::kErrorInvalidHandle},
                         {"generalFailure", platform::kErrorGeneralFailure}});
  OpenObject("errnoNumbers");
  for (const platform::ErrnoNumber& entry : platform::kErrnoNumbers) {
    WriteMember(entry.name, entry.number);
  }
  CloseObject();
  WriteObject("exitStatuses", {{"success", console::kStatusSuccess},
                               {"dataFileFailed", console::kStatusDataFileFailed},
                               {"outputCannotOpen", console::kErrorOutputCannotOpen},
                               {"notOpenForReading", console::kErrorNotOpenForReading},
                               {"badNumber", console::kErrorBadNumber},
                               {"divisionByZero", console::kStopDivisionByZero},
                               {"overflow", console::kStopOverflow},
                               {"invalidOperation", console::kStopInvalidOperation}});
  WriteReportFormats();
  WriteUnits();
  // What the program reads next, as tegrix_stage() tells the page.
  WriteObject("stages", {{"enteringPolygon", Stage(app::Stage::kEnteringPolygon)},
                         {"askingAnother", Stage(app::Stage::kAskingAnother)},
                         {"finalWait", Stage(app::Stage::kFinalWait)}});
  OpenObject("texts");
  const struct {
    std::string_view name;
    std::string_view text;
  } texts[] = {
      {"exitPrompt", app::texts::kExitPrompt},
      {"anotherPolygon", app::texts::kAnotherPolygon},
      {"vertexPromptStart", capture::texts::kPromptStart},
      {"vertexPromptEnd", capture::texts::kPromptEnd},
      {"notANumber", capture::texts::kNotANumber},
  };
  for (const auto& entry : texts) {
    Write("    ");
    Write(entry.name);
    Write(": ");
    WriteString(entry.text);
    Write(",\n");
  }
  // The page's closing notice, one line each.
  Write("    pageClosingNotice: [\n");
  for (std::string_view line : app::texts::kPageClosingNotice) {
    Write("      ");
    WriteString(line);
    Write(",\n");
  }
  Write("    ],\n");
  CloseObject();
  Write("};\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
