#include "shell/ui/application.h"

#include <QApplication>

namespace plx {

int RunApplication(int argc, char** argv) {
    QApplication app(argc, argv);
    return 0;
}

}  // namespace plx
