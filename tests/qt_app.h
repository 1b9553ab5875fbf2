#pragma once
// One QApplication for the whole test program (fonts and painting need
// it), created on first use and never destroyed.
#include <QApplication>

namespace tov::test {

inline void ensureQtApp() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "tovrena_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// The widget tests' application object; nullptr when another kind of
// application object (not a QApplication) already exists.
inline QApplication* qtApp() {
    ensureQtApp();
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

}  // namespace tov::test
