// Program arguments on systems that deliver them already split.
#include "platform/platform.h"

namespace platform {

Arguments ProgramArguments(int argc, char** argv) {
  static char kNoName[] = "";
  static char* no_words[] = {kNoName, nullptr};
  if (argc < 1) return {0, no_words};
  // The empty arguments are squeezed out in place; argv belongs to the program.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] != '\0') argv[kept++] = argv[i];
  }
  argv[kept] = nullptr;
  return {kept - 1, argv};
}

}  // namespace platform
