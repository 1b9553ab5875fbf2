#include "gui/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>

#include "app/form.h"
#include "gui/window.h"
#include "platform/application.h"
#include "platform/format.h"

namespace tov::gui {

namespace {

// A single-byte separator from the system locale, or `fallback`.
char separatorOf(const QString& s, char fallback) {
    if (s.size() != 1) return fallback;
    const QChar ch = s.front();
    if (ch.unicode() < 0x80) return static_cast<char>(ch.unicode());
    return fallback;
}

void useSystemNumberFormat() {
    const QLocale locale = QLocale::system();
    FormatSettings& fs = formatSettings();
    fs.decimalSeparator = separatorOf(locale.decimalPoint(), '.');
    // Grouping characters outside ASCII (a narrow no-break space) become a
    // plain space; anything else unusable turns grouping off.
    const QString group = locale.groupSeparator();
    char thousand = '\0';
    if (group.size() == 1 && group.front().isSpace())
        thousand = ' ';
    else
        thousand = separatorOf(group, '\0');
    if (thousand == fs.decimalSeparator) thousand = '\0';
    fs.thousandSeparator = thousand;
}

// The user's documents folder, created when missing; empty when there is none.
std::string documentsFolder() {
    QString path = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (path.isEmpty()) path = QDir::home().filePath(QStringLiteral("Documents"));
    if (!QDir().mkpath(path)) return {};
    return QDir(path).absolutePath().toStdString();
}

}  // namespace

int run(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovrena"));
    useSystemNumberFormat();

    Application application;
    QtDialogs dialogs;
    application.setDialogs(&dialogs);
    application.processMessagesHook = pumpEvents;
    application.clipboardImage = [](const QImage& img) { QGuiApplication::clipboard()->setImage(img); };

    const std::string docs = documentsFolder();
    if (docs.empty()) {
        dialogs.showMessage("The documents folder cannot be created.");
        return 1;
    }

    TForm1 form(docs);
    MainWindow window(form);
    dialogs.setParent(&window);
    window.start();
    const int rc = qapp.exec();
    dialogs.setParent(nullptr);
    return rc;
}

}  // namespace tov::gui
