#include "app/driver.h"
#include "console/runtime_stop.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  console::StartProgram();
  app::RunProgram(platform::ProgramArguments(argc, argv));
}
