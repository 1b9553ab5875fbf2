#pragma once
// The program's main window: a QMainWindow that shows the controls model of
// `TForm1` through a Binding and runs the window's show, activation and
// close events.
#include <QMainWindow>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>

#include "gui/binding.h"
#include "platform/application.h"

namespace tov {
class TForm1;
}

namespace tov::gui {

// Message boxes, Yes/No questions and input boxes as Qt dialogs. Texts are
// plain text; the model's "\r" line breaks become new lines.
class QtDialogs : public Dialogs {
public:
    void setParent(QWidget* parent) { parent_ = parent; }
    void showMessage(const std::string& text) override;
    bool confirm(const std::string& text) override;
    Answer ask(const std::string& text) override;
    std::optional<std::string> inputBox(const std::string& title, const std::string& prompt,
                                        const std::string& defaultText) override;

private:
    QWidget* parent_ = nullptr;
};

// The model's "\r" (and "\r\n") line breaks as new lines.
QString dialogText(const std::string& text);

// The model's event pump in the real window (`Application::processMessages`):
// lets pending events run. A handler that pumps after every step (a
// calculation after every trial) calls it thousands of times a second; the
// events then run at most every `kPumpMs` milliseconds, which keeps the
// window as responsive (progress, the stop press, the live view) at a
// fraction of the cost.
constexpr int kPumpMs = 2;
// How often a close that waits for a handler to end is tried again.
constexpr int kCloseRetryMs = 10;
void pumpEvents();

class MainWindow : public QMainWindow {
public:
    explicit MainWindow(TForm1& form);
    ~MainWindow() override;

    Binding& binding() { return *binding_; }

    // Shows the window, then runs the window's show event; the first
    // activation runs once that is done.
    void start();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TForm1& form_;
    std::unique_ptr<Binding> binding_;
    bool started_ = false;
    bool activationPending_ = false;
    bool closed_ = false;
    // Tries the close again once no handler is on the stack.
    QTimer* closeRetry_ = nullptr;
};

}  // namespace tov::gui
