#include "platform/application.h"

#include <chrono>
#include <thread>
#include <vector>

namespace tov {

namespace {

// Without a window there is nobody to answer: messages are dropped, questions
// answer No and input boxes are cancelled. Real and test applications install
// their own dialogs.
class SilentDialogs : public Dialogs {
public:
    void showMessage(const std::string&) override {}
    bool confirm(const std::string&) override { return false; }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

SilentDialogs g_silent;
std::vector<Application*> g_apps;

}  // namespace

MersenneRandom::MersenneRandom(std::uint64_t seed) : engine_(seed) {}

std::uint64_t MersenneRandom::clockSeed() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

int MersenneRandom::next(int n) {
    if (n <= 0) return 0;
    std::uniform_int_distribution<int> dist(0, n - 1);
    return dist(engine_);
}

double MersenneRandom::nextFloat() {
    std::uniform_real_distribution<double> dist(0.0, 1.0);
    return dist(engine_);
}

Application::Application()
    : dialogs_(&g_silent), random_(std::make_unique<MersenneRandom>(MersenneRandom::clockSeed())) {
    g_apps.push_back(this);
}

Application::~Application() {
    std::erase(g_apps, this);
}

void Application::processMessages() {
    if (processMessagesHook) processMessagesHook();
}

void Application::sleep(int milliseconds) {
    if (sleepHook) {
        sleepHook(milliseconds);
        return;
    }
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

Application& app() {
    static Application fallback;
    // The fallback registers itself too; prefer the newest other one.
    for (auto it = g_apps.rbegin(); it != g_apps.rend(); ++it)
        if (*it != &fallback) return **it;
    return fallback;
}

}  // namespace tov
