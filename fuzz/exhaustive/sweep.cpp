#include "sweep.h"

#include <cstdlib>

namespace exhaustive {

SweepRange ParseRange(int argc, char** argv, std::uint64_t total, const char* usage) {
  if (argc == 1) return {0, total};
  if (argc == 3) {
    char* end_from;
    char* end_to;
    std::uint64_t from = std::strtoull(argv[1], &end_from, 0);
    std::uint64_t to = std::strtoull(argv[2], &end_to, 0);
    if (*end_from == '\0' && *end_to == '\0' && from <= to && to <= total) return {from, to};
  }
  std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
  std::exit(2);
}

void UseExtendedHardware() {
  // Precision control 11 (64 bits), rounding control 00 (nearest), all six masks set.
  unsigned short control = 0x037F;
  asm volatile("fldcw %0" : : "m"(control));
}

Progress::Progress(const char* name, SweepRange range, std::uint64_t report_every)
    : name_(name),
      range_(range),
      report_every_(report_every),
      next_report_(range.from + report_every),
      start_(std::chrono::steady_clock::now()) {}

double Progress::Seconds() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void Progress::Advance(std::uint64_t next, std::uint64_t checked) {
  if (next < next_report_) return;
  while (next_report_ <= next) next_report_ += report_every_;
  std::printf("%s [0x%llx, 0x%llx): done below 0x%llx, %llu checked, %.0f s\n", name_,
              static_cast<unsigned long long>(range_.from),
              static_cast<unsigned long long>(range_.to), static_cast<unsigned long long>(next),
              static_cast<unsigned long long>(checked), Seconds());
  std::fflush(stdout);
}

void PrintEscaped(std::FILE* out, std::string_view text) {
  std::fputc('"', out);
  for (unsigned char c : text) {
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      std::fputc(c, out);
    } else {
      std::fprintf(out, "\\x%02X", c);
    }
  }
  std::fputc('"', out);
}

}  // namespace exhaustive
