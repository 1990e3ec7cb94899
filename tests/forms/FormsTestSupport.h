#pragma once
// Shared set-up of the forms tests: the application started once, a shown form per test.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "platform/forms/Forms.h"

// Lets the loop run until pred holds or the time is up; true when pred held.
inline bool PumpUntil(const std::function<bool()>& pred, int maxMs = 2000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (std::chrono::steady_clock::now() < end) {
        Application->ProcessMessages();
        if (pred()) return true;
    }
    Application->ProcessMessages();
    return pred();
}

inline void PumpFor(int ms) { PumpUntil([] { return false; }, ms); }

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application->Initialize();
        Application->MessageBoxLog.clear();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 400, 300);
        Form->Show();
        Application->ProcessMessages();
    }
    void TearDown() override {
        if (Form) Form->Free();
        Application->ProcessMessages();
    }
    TForm* Form = nullptr;
};
