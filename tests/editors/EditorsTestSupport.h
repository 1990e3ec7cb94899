#pragma once
// Shared set-up of the editor dialog tests: the application started once, a shown owner form,
// and modal dialogs driven by actions posted before they are shown.

#include <gtest/gtest.h>

#include <functional>

#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "tests/support/FormChart.h"

class EditorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application->Initialize();
        TColorDialog::ClearPresetAnswers();
        TColorDialog::ShownLog().clear();
        Owner = new TForm(nullptr);
        Owner->SetBounds(0, 0, 500, 400);
        Owner->Show();
        Application->ProcessMessages();
    }
    void TearDown() override {
        TColorDialog::ClearPresetAnswers();
        if (Owner) Owner->Free();
        Application->ProcessMessages();
    }
    // Runs act once the next modal loop turns, as the user acting on the shown dialog.
    static void WhenShown(std::function<void()> act) { Application->Post(std::move(act)); }
    TForm* Owner = nullptr;
};

// Pixels of colour c in the column x from row top to row bottom (exclusive).
inline int RunOf(const TBitmap& b, int x, int top, int bottom, TColor c) {
    int n = 0;
    for (int y = top; y < bottom; ++y) n += b.PixelColor(x, y) == c;
    return n;
}
