#include "shell/ui/application.h"

int main(int argc, char** argv) {
    return plx::RunApplication(argc, argv);
}
