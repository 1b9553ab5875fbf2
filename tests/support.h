#pragma once
// Test support: scripted dialogs and a fixture that creates the main window
// headless over a fresh documents folder.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/form.h"
#include "full_disk.h"
#include "platform/application.h"

namespace tov::test {

// The index of the first item of `l` that reads `text`; -1 when none does.
inline int indexOf(const ListBox& l, const std::string& text) {
    for (int i = 0; i < l.count(); ++i)
        if (l.item(i) == text) return i;
    return -1;
}

// Records every dialog shown, word for word, and answers from a script.
// Questions without a scripted answer are answered No; input boxes without
// one are cancelled.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        enum Kind { Message, Confirm, Input } kind;
        std::string text;
    };

    void showMessage(const std::string& text) override {
        shown.push_back({Shown::Message, text});
        if (onMessage) onMessage(text);
    }
    // Runs while a message is on screen (what the user does meanwhile).
    std::function<void(const std::string&)> onMessage;
    bool confirm(const std::string& text) override {
        shown.push_back({Shown::Confirm, text});
        if (answers.empty()) return false;
        bool a = answers.front();
        answers.pop_front();
        return a;
    }
    // Yes/No/Cancel questions take their answers from `choices` (No when
    // none is left) and are listed with the questions.
    Answer ask(const std::string& text) override {
        shown.push_back({Shown::Confirm, text});
        if (choices.empty()) return Answer::No;
        const Answer a = choices.front();
        choices.pop_front();
        return a;
    }
    std::optional<std::string> inputBox(const std::string& title, const std::string& prompt,
                                        const std::string& def) override {
        shown.push_back({Shown::Input, title + "|" + prompt + "|" + def});
        if (inputs.empty()) return std::nullopt;
        auto a = inputs.front();
        inputs.pop_front();
        return a;
    }

    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& s : shown)
            if (s.kind == Shown::Message) out.push_back(s.text);
        return out;
    }
    std::vector<std::string> questions() const {
        std::vector<std::string> out;
        for (const auto& s : shown)
            if (s.kind == Shown::Confirm) out.push_back(s.text);
        return out;
    }
    void clear() { shown.clear(); }

    std::deque<bool> answers;
    std::deque<Answer> choices;
    std::deque<std::optional<std::string>> inputs;
    std::vector<Shown> shown;
};

// Random numbers from a script; a clock-free generator once it runs out.
class ScriptedRandom : public RandomSource {
public:
    int next(int n) override {
        if (values.empty()) return fallback.next(n);
        const int v = values.front();
        values.pop_front();
        return v;
    }
    double nextFloat() override { return fallback.nextFloat(); }
    std::deque<int> values;
    MersenneRandom fallback{7};
};

// A fresh temporary folder, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("tovrena-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string str() const { return path_.string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline void writeText(const std::filesystem::path& p, const std::string& text) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

inline std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The application with scripted dialogs, no sleeping and a fixed random
// source, and a documents folder of its own.
class AppFixture : public ::testing::Test {
protected:
    AppFixture() {
        application.setDialogs(&dialogs);
        application.sleepHook = [](int) {};
        application.setRandom(std::make_unique<MersenneRandom>(12345));
    }

    // Creates the window (window creation runs) and optionally shows and
    // activates it, as the program does at start.
    TForm1& start(bool showAndActivate = true) {
        form = std::make_unique<TForm1>(docs.str());
        if (showAndActivate) {
            form->show();
            form->activate();
        }
        return *form;
    }
    // Closes the window and creates a new one over the same folder.
    TForm1& restart() {
        if (form) form->close();
        form.reset();
        dialogs.clear();
        return start();
    }

    std::filesystem::path root() const { return docs.path() / "Tovrena"; }
    std::filesystem::path settingsPath() const { return root() / "Setting" / "tovset.ini"; }

    TempDir docs;
    Application application;
    ScriptedDialogs dialogs;
    std::unique_ptr<TForm1> form;
};

}  // namespace tov::test
