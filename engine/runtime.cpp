#include "engine/runtime.h"

#include <QApplication>

#include "product_names.h"

namespace tessaro::engine {

namespace {
// Qt keeps references to argc and argv for the life of the application. The program's own arguments reach the
// application through the project instead, so Qt never reads or rewrites them.
int qtArgc = 1;
char qtProgramName[] = "velmora";
char* qtArgv[] = {qtProgramName, nullptr};
}  // namespace

Runtime::Runtime() {
    QCoreApplication::setOrganizationName(QStringLiteral(TESSARO_COMPANY_NAME));
    QCoreApplication::setApplicationName(QStringLiteral(TESSARO_PRODUCT_NAME));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARO_FILE_VERSION));
    if (QApplication::instance() == nullptr) application_ = std::make_unique<QApplication>(qtArgc, qtArgv);
    // The host decides when the program ends: when its window is destroyed.
    QApplication::setQuitOnLastWindowClosed(false);
}

Runtime::~Runtime() = default;

void Runtime::runMessageLoop() {
    QApplication::exec();
}

void Runtime::quit() {
    QCoreApplication::quit();
}

}  // namespace tessaro::engine
