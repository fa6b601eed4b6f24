// The one way a fuzz target reports a broken property: it names the property, shows the
// input it was checking in readable form and aborts, so libFuzzer keeps the input as a crash.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

[[noreturn]] inline void Fail(const char* file, int line, const char* property,
                              std::string_view subject) {
  std::fprintf(stderr, "%s:%d: property broken: %s\n  on \"", file, line, property);
  for (unsigned char c : subject) {
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      std::fputc(c, stderr);
    } else {
      std::fprintf(stderr, "\\x%02X", c);
    }
  }
  std::fputs("\"\n", stderr);
  std::abort();
}

}  // namespace fuzz

// Checks `condition`; `subject` is the text (or bytes) the failure is about.
#define FUZZ_CHECK(condition, subject) \
  ((condition) ? (void)0 : ::fuzz::Fail(__FILE__, __LINE__, #condition, (subject)))
