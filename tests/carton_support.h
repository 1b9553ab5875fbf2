#pragma once
// The carton designer's pictures draw text, which needs Qt's application
// object: one QApplication for the whole test program, never destroyed
// (the widget tests use the same kind, so whichever comes first serves both).
#include <QApplication>

namespace tov::test {

inline void ensureQtApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tovrena_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

}  // namespace tov::test
