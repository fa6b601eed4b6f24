/*
 * Prepares the console, then runs the program with the options parsed from its command line.
 */
#include "app/command_options.h"
#include "app/driver.h"
#include "console/runtime_stop.h"
#include "platform/platform.h"

int main(int argc, char** argv) {
  console::StartProgram();
  app::RunProgram(app::ParseCommandOptions(platform::ProgramArguments(argc, argv)));
}
