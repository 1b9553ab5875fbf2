#include "gui/window.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

#include "app/form.h"
#include "gui/frame_cache_style.h"
#include "platform/events.h"
#include "platform/window_bounds.h"

namespace tov::gui {

QString dialogText(const std::string& text) {
    QString s = QString::fromStdString(text);
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

void pumpEvents() {
    static QElapsedTimer last;
    if (last.isValid() && last.elapsed() < kPumpMs) return;
    QCoreApplication::processEvents();
    last.start();
}

namespace {
QString dialogTitle() {
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Tovrena") : name;
}
}  // namespace

void QtDialogs::showMessage(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, dialogTitle(), dialogText(text), QMessageBox::Ok, parent_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtDialogs::confirm(const std::string& text) {
    QMessageBox box(QMessageBox::Question, dialogTitle(), dialogText(text), QMessageBox::Yes | QMessageBox::No,
                    parent_);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

Dialogs::Answer QtDialogs::ask(const std::string& text) {
    QMessageBox box(QMessageBox::Question, dialogTitle(), dialogText(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent_);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return Answer::Cancel;
    }
}

std::optional<std::string> QtDialogs::inputBox(const std::string& title, const std::string& prompt,
                                               const std::string& defaultText) {
    bool ok = false;
    const QString answer = QInputDialog::getText(parent_, dialogText(title), dialogText(prompt), QLineEdit::Normal,
                                                 QString::fromStdString(defaultText), &ok);
    if (!ok) return std::nullopt;
    return answer.toStdString();
}

MainWindow::MainWindow(TForm1& form) : form_(form) {
    useFrameCacheStyle();
    setMinimumSize(kWindowMinWidth, kWindowMinHeight);
    binding_ = std::make_unique<Binding>(form_.reg, *this);
    closeRetry_ = new QTimer(this);
    closeRetry_->setInterval(kCloseRetryMs);
    connect(closeRetry_, &QTimer::timeout, this, [this] {
        if (inHandler()) return;
        closeRetry_->stop();
        close();
    });
}

MainWindow::~MainWindow() {
    // The binding leaves the model before the widgets go.
    binding_.reset();
}

void MainWindow::start() {
    show();
    raise();
    activateWindow();
    runUserAction([this] { form_.show(); });
    started_ = true;
    if (activationPending_ || isActiveWindow()) {
        activationPending_ = false;
        runUserAction([this] { form_.activate(); });
    }
    binding_->flush();
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // Activation may arrive while the show event still runs (a message
        // box pumps events); it then waits until that is done. Later
        // activations reach the model too, which ignores them.
        if (started_)
            runUserAction([this] { form_.activate(); });
        else
            activationPending_ = true;
    }
    return QMainWindow::event(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (closed_) {
        event->accept();
        return;
    }
    if (inHandler()) {
        // The close came while a handler lets events run (a calculation
        // does after every trial): the window may not go while that
        // handler is on the stack. Its work is asked to end soon, and the
        // close is tried again, asking as usual, once it has ended.
        event->ignore();
        runUserAction([this] { form_.stopForClose(); });
        closeRetry_->start();
        return;
    }
    binding_->commitPendingEdit();
    binding_->copyWindowToModel();
    bool allowed = false;
    runUserAction([&] { allowed = form_.close(); });
    if (!allowed) {
        event->ignore();
        return;
    }
    closed_ = true;
    event->accept();
}

}  // namespace tov::gui
