#pragma once
// Shared set-up of the forms tests: the application started once, a shown form per test.

#include <gtest/gtest.h>

#include "platform/forms/Forms.h"
#include "tests/support/EventLoop.h"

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
