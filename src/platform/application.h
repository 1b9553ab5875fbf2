#pragma once
// Application services that every subsystem reaches through `app()`:
// the dialogs (message, Yes/No question, input box), the event pump that
// lets pending user-interface events run during long work, a sleep, and the
// random source. The real window installs Qt-backed versions; tests install
// scripted ones (see tests/support).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include <QImage>

namespace tov {

// Message texts use "\r" as their line break.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual void showMessage(const std::string& text) = 0;
    // Yes/No question; true only for Yes.
    virtual bool confirm(const std::string& text) = 0;
    // Yes/No/Cancel question. Dialogs that offer no Cancel ask Yes/No.
    enum class Answer { Yes, No, Cancel };
    virtual Answer ask(const std::string& text) { return confirm(text) ? Answer::Yes : Answer::No; }
    // Input box; std::nullopt when the user cancels.
    virtual std::optional<std::string> inputBox(const std::string& title, const std::string& prompt,
                                                const std::string& defaultText) = 0;
};

// Source of random numbers. The program seeds it from the clock; tests fix it.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A whole number from 0 to n - 1 (0 when n <= 0).
    virtual int next(int n) = 0;
    // A number in [0, 1).
    virtual double nextFloat() = 0;
};

class MersenneRandom : public RandomSource {
public:
    explicit MersenneRandom(std::uint64_t seed);
    static std::uint64_t clockSeed();
    int next(int n) override;
    double nextFloat() override;

private:
    std::mt19937_64 engine_;
};

class Application {
public:
    Application();
    ~Application();

    Dialogs& dialogs() { return *dialogs_; }
    void setDialogs(Dialogs* d) { dialogs_ = d; }

    // Lets pending user-interface events run (the real window runs Qt's queue;
    // tests may hook it, e.g. to press a stop button mid-calculation).
    std::function<void()> processMessagesHook;
    void processMessages();

    // Blocks the user-interface thread; tests replace it with a no-op.
    std::function<void(int)> sleepHook;
    void sleep(int milliseconds);

    // The platform's clipboard for pictures; left empty where there is none
    // (the program then copies nothing).
    std::function<void(const QImage&)> clipboardImage;
    RandomSource& random() { return *random_; }
    void setRandom(std::unique_ptr<RandomSource> r) { random_ = std::move(r); }

    // The error reporter of the outermost event dispatch (events.h).
    void showError(const std::string& text) { dialogs_->showMessage(text); }

private:
    Dialogs* dialogs_;
    std::unique_ptr<RandomSource> random_;
};

// The one application object of the process. Tests create their own
// Application before building the window; `app()` returns the newest alive.
Application& app();

}  // namespace tov
