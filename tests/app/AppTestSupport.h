#pragma once
// Shared set-up of the window tests: the unit's state and the application started once, a
// fresh settings folder and working folder per test, and a TForm5 made as the program makes it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Sources/Chart.h"
#include "app/Unit5.h"
#include "app/core/Unit5State.h"
#include "tests/support/EventLoop.h"

inline String ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline void WriteText(const std::filesystem::path& path, const String& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// A small grid keeps every computation short.
inline const char* kSmallGrid = "[2D]\nnx=40\nnz=40\nnxb=20\n";

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Unit5::Initialize();
        Application->Initialize();
        Application->MessageBoxLog.clear();
        AbortFlag = 0;
        static std::atomic<int> counter{0};
        Dir = std::filesystem::temp_directory_path() /
              ("wt_app_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(Dir);
        OldCwd = std::filesystem::current_path();
        std::filesystem::current_path(Dir);
        TForm5::ProgramDirOverride = Dir.string() + "/";
        TForm5::ExitProcess = [this](int code) { ExitCodes.push_back(code); };
        Xscale = Zscale = Pscale = 1.0;
    }
    void TearDown() override {
        if (Form5) Form5->Free();
        Application->ProcessMessages();
        std::filesystem::current_path(OldCwd);
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
        TForm5::ProgramDirOverride.clear();
    }
    void WriteSettings(const String& text) { WriteText(Dir / "wavetrellis.ini", text); }
    String Settings() const { return ReadText(Dir / "wavetrellis.ini"); }
    bool SettingsWritten() const { return std::filesystem::exists(Dir / "wavetrellis.ini"); }

    // The window as the program makes it, its start timer stopped so tests decide when
    // "Apply" runs.
    TForm5* Create() {
        Application->CreateForm(Form5);
        Form5->Timer1->SetEnabled(false);
        Form5->Show();
        Application->ProcessMessages();
        return Form5;
    }
    // Counts the presses of "Apply" that reach its handler.
    void CountApplies() {
        auto original = Form5->Button4->OnClick;
        Form5->Button4->OnClick = [this, original](TObject* s) {
            ++Applies;
            original(s);
        };
    }

    std::filesystem::path Dir;
    std::filesystem::path OldCwd;
    std::vector<int> ExitCodes;
    int Applies = 0;
};
