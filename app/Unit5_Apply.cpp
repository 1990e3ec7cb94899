// "Apply": the edits into the simulation's variables, checked, then the computation; and the
// particle presets of the mass box.
#include <cmath>

#include "app/Unit5.h"
#include "app/core/Unit5State.h"
#include "platform/rtl/ScopeExit.h"

namespace {
// A conversion error passes up as the platform raises it; a number that converts but cannot
// be used is refused with the field's name, before anything is stored.
[[noreturn]] void Refuse(const char* field, const String& text, const char* need) {
    throw EInvalidArgument(Format("%s: '%s' is not usable, %s is needed", field, text, need));
}

void ReadPositive(const char* field, const String& text, double& into) {
    const double value = StrToFloat(text);
    if (!std::isfinite(value) || value <= 0) Refuse(field, text, "a number greater than 0");
    into = value;
}

void ReadFinite(const char* field, const String& text, double& into) {
    const double value = StrToFloat(text);
    if (!std::isfinite(value)) Refuse(field, text, "a finite number");
    into = value;
}

void ReadSlits(const char* field, const String& text, int32_t& into) {
    const int value = StrToInt(text);
    if (value < 1) Refuse(field, text, "a whole number of at least 1");
    into = value;
}
}  // namespace

void TForm5::Button4Click(TObject*) {
    // Disabled while its work runs, enabled again on every way out.
    Button4->SetEnabled(false);
    const TScopeExit enableAgain([this] { Button4->SetEnabled(true); });
    ReadPositive("mass", ComboBox1->GetText(), mass);
    ReadPositive("lambda", Edit2->GetText(), lambda);
    ReadFinite("L", Edit14->GetText(), L);
    ReadSlits("G1 slits", Edit1->GetText(), N1);
    ReadPositive("G1 d", Edit3->GetText(), d);
    ReadPositive("G1 slit width", Edit7->GetText(), w);
    ReadPositive("sigma0", Edit6->GetText(), sigma0);
    ReadSlits("G2 slits", Edit10->GetText(), N2);
    ReadPositive("G2 d", Edit11->GetText(), d1);
    ReadPositive("G2 slit width", Edit12->GetText(), w1);
    ReadPositive("sigma1", Edit13->GetText(), sigma1);
    dz = 2 * d * d / lambda * nzt / nz;
    ComputeField();
}

void TForm5::ComboBox1CloseUp(TObject*) {
    const int i = ComboBox1->GetItemIndex();
    if (i < 0 || i > 2) return;
    const String length = FloatToStr(LambdaPreset[i]);
    const String sigma = FloatToStr(SigmaPreset[i]);
    for (TEdit* e : {Edit2, Edit3, Edit11, Edit7, Edit12}) e->SetText(length);
    Edit6->SetText(sigma);
    Edit13->SetText(sigma);
}
