// Program arguments on systems that deliver them already split.
#include "platform/platform.h"

namespace platform {

Arguments ProgramArguments(int argc, char** argv) {
  // An empty argument is what a quoted empty text gives on a raw command line, where it is
  // dropped and the next argument moves up; do the same here.
  Arguments arguments{0, nullptr};
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '\0') continue;
    if (arguments.count++ == 0) arguments.first = argv[i];
  }
  return arguments;
}

}  // namespace platform
