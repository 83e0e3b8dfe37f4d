#include <csignal>

#include "shell/ui/application.h"

int main(int argc, char** argv) {
    // A file grown past the process's size limit is a failed write, reported as a full disk,
    // not the end of the program.
    std::signal(SIGXFSZ, SIG_IGN);
    return plx::RunApplication(argc, argv);
}
