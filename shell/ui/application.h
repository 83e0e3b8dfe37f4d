#pragma once

namespace plx {

/// The program: command line, start-up, main window or headless commands. Returns the exit
/// status.
int RunApplication(int argc, char** argv);

}  // namespace plx
