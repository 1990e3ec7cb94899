#pragma once
// A chart of class C on a form of its own: where most chart tests start. The form owns the
// chart and whatever the test makes with the form as owner, and ends with the scene.

#include "Sources/Chart.h"
#include "platform/forms/Forms.h"

template <class C = TChart> struct TFormChart {
    TFormChart(int formWidth, int formHeight, int chartWidth, int chartHeight) : Form(new TForm(nullptr)) {
        Form->SetBounds(0, 0, formWidth, formHeight);
        Chart = new C(Form.get());
        Chart->SetParent(Form.get());
        Chart->SetBounds(0, 0, chartWidth, chartHeight);
    }
    TOwnedPtr<TForm> Form;
    C* Chart = nullptr;
};
