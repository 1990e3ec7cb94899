// "Apply": the edits into the simulation's variables, checked, then the computation; and the
// particle presets of the mass box.
#include "app/FieldText.h"
#include "app/Unit5.h"
#include "app/core/SettingsFile.h"
#include "app/core/Unit5State.h"
#include "platform/rtl/ScopeExit.h"

namespace {
// A conversion error passes up as the platform words it, led by the field's name; a number that converts but cannot
// be used is refused with the field's name, before anything is stored. The bounds are those
// the settings file keeps, so what is computed is what the next start reads back.
[[noreturn]] void Refuse(const char* field, const String& text, const String& need) {
    throw EInvalidArgument(Format("%s: '%s' is not usable, %s is needed", field, text, need));
}

String Bounds(const TParameterRange& range) {
    return Format("from %s to %s", FloatToStr(range.Min), FloatToStr(range.Max));
}

void ReadInRange(const char* field, const String& text, const TParameterRange& range, double& into) {
    const double value = FieldFloat(field, text);
    if (!range.Holds(value)) Refuse(field, text, "a number " + Bounds(range));
    into = value;
}

void ReadZeroOrInRange(const char* field, const String& text, const TParameterRange& range, double& into) {
    const double value = FieldFloat(field, text);
    if (!range.HoldsZeroOr(value)) Refuse(field, text, "0 or a number " + Bounds(range) + " (either sign)");
    into = value;
}

void ReadSlits(const char* field, const String& text, int32_t& into) {
    const int value = FieldInt(field, text);
    if (value < 1) Refuse(field, text, "a whole number of at least 1");
    into = value;
}
}  // namespace

void TForm5::Button4Click(TObject*) {
    // This computation takes in every change that armed the timer.
    Timer1->SetEnabled(false);
    FApplyAfterTyping = false;
    // Disabled while its work runs, enabled again on every way out.
    Button4->SetEnabled(false);
    const TScopeExit enableAgain([this] { Button4->SetEnabled(true); });
    ReadInRange("mass", ComboBox1->GetText(), kMassRange, mass);
    ReadInRange("lambda", Edit2->GetText(), kLengthRange, lambda);
    ReadZeroOrInRange("L", Edit14->GetText(), kTalbotRange, L);
    ReadSlits("G1 slits", Edit1->GetText(), N1);
    ReadInRange("G1 d", Edit3->GetText(), kLengthRange, d);
    ReadInRange("G1 slit width", Edit7->GetText(), kLengthRange, w);
    ReadInRange("sigma0", Edit6->GetText(), kLengthRange, sigma0);
    ReadSlits("G2 slits", Edit10->GetText(), N2);
    ReadInRange("G2 d", Edit11->GetText(), kLengthRange, d1);
    ReadInRange("G2 slit width", Edit12->GetText(), kLengthRange, w1);
    ReadInRange("sigma1", Edit13->GetText(), kLengthRange, sigma1);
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
