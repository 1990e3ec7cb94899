#include "platform/graphics/GraphicsObjects.h"

#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Rounding.h"

const TEnumInfo TPenStyleInfo{"TPenStyle", {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot",
                                            "psClear", "psInsideFrame", "psUserStyle", "psAlternate"}};
const TEnumInfo TPenModeInfo{"TPenMode", {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy",
                                          "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen", "pmMaskNotPen",
                                          "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor"}};
const TEnumInfo TBrushStyleInfo{"TBrushStyle", {"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                                                "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"}};
const TEnumInfo TFontStyleInfo{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};
const TEnumInfo TFontPitchInfo{"TFontPitch", {"fpDefault", "fpVariable", "fpFixed"}};

void TGraphicsObject::Changed() {
    if (OnChange) OnChange(this);
}

// ---- TPen ---------------------------------------------------------------------------------

void TPen::Publish(TPublisher<TPen>& p) {
    RegisterColorIdents();
    p.Color("Color", &TPen::GetColor, &TPen::SetColor, clBlack);
    p.Enum("Mode", &TPen::GetMode, &TPen::SetMode, TPenModeInfo, pmCopy);
    p.Enum("Style", &TPen::GetStyle, &TPen::SetStyle, TPenStyleInfo, psSolid);
    p.Int("Width", &TPen::GetWidth, &TPen::SetWidth, 1);
}

void TPen::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TPen*>(source)) {
        if (s == this) return;
        FColor = s->FColor;
        FWidth = s->FWidth;
        FStyle = s->FStyle;
        FMode = s->FMode;
        FEndCap = s->FEndCap;
        FJoin = s->FJoin;
        FUserStyle = s->FUserStyle;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

void TPen::SetColor(TColor v) {
    if (v == FColor) return;
    FColor = v;
    Changed();
}

void TPen::SetWidth(int v) {
    if (v < 0) v = 0;
    if (v == FWidth) return;
    FWidth = v;
    Changed();
}

void TPen::SetStyle(TPenStyle v) {
    if (v == FStyle) return;
    FStyle = v;
    Changed();
}

void TPen::SetMode(TPenMode v) {
    if (v == FMode) return;
    FMode = v;
    Changed();
}

void TPen::SetEndCap(TPenEndCap v) {
    if (v == FEndCap) return;
    FEndCap = v;
    Changed();
}

void TPen::SetJoin(TPenJoin v) {
    if (v == FJoin) return;
    FJoin = v;
    Changed();
}

void TPen::SetUserStyle(const std::vector<int>& runs) {
    FUserStyle.clear();
    for (int r : runs) FUserStyle.push_back(r < 0 ? 0 : r);
    Changed();
}

// ---- TBrush -------------------------------------------------------------------------------

TBrush::~TBrush() { delete FBitmap; }

void TBrush::Publish(TPublisher<TBrush>& p) {
    RegisterColorIdents();
    p.Color("Color", &TBrush::GetColor, &TBrush::SetColor, clWhite);
    p.Enum("Style", &TBrush::GetStyle, &TBrush::SetStyle, TBrushStyleInfo, bsSolid);
}

void TBrush::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TBrush*>(source)) {
        if (s == this) return;
        FColor = s->FColor;
        FStyle = s->FStyle;
        TBitmap* copy = nullptr;
        if (s->FBitmap) {
            copy = new TBitmap();
            copy->Assign(s->FBitmap);
        }
        delete FBitmap;
        FBitmap = copy;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

void TBrush::SetColor(TColor v) {
    if (v == FColor && FStyle != bsClear) return;
    FColor = v;
    if (FStyle == bsClear) FStyle = bsSolid;
    Changed();
}

void TBrush::SetStyle(TBrushStyle v) {
    if (v == FStyle) return;
    FStyle = v;
    Changed();
}

void TBrush::SetBitmap(TBitmap* v) {
    if (!v && !FBitmap) return;
    TBitmap* copy = nullptr;
    if (v) {
        copy = new TBitmap();
        copy->Assign(v);
    }
    delete FBitmap;
    FBitmap = copy;
    Changed();
}

// ---- TFont --------------------------------------------------------------------------------

void TFont::Publish(TPublisher<TFont>& p) {
    RegisterColorIdents();
    p.Int("Charset", &TFont::GetCharset, &TFont::SetCharset, DEFAULT_CHARSET);
    p.Color("Color", &TFont::GetColor, &TFont::SetColor, clWindowText);
    p.Int("Height", &TFont::GetHeight, &TFont::SetHeight).NoDefault();
    p.Str("Name", &TFont::GetName, &TFont::SetName).NoDefault();
    p.Int("Orientation", &TFont::GetOrientation, &TFont::SetOrientation, 0);
    p.Enum("Pitch", &TFont::GetPitch, &TFont::SetPitch, TFontPitchInfo, fpDefault);
    p.Int("Size", &TFont::GetSize, &TFont::SetSize).Stored(false);
    p.Set("Style", &TFont::GetStyle, &TFont::SetStyle, TFontStyleInfo, 0);
}

void TFont::Assign(TPersistent* source) {
    if (auto* s = dynamic_cast<TFont*>(source)) {
        if (s == this) return;
        FName = s->FName;
        // The height follows the size across different resolutions, like the platform.
        FHeight = s->FPixelsPerInch == FPixelsPerInch ? s->FHeight
                                                      : -MulDiv(s->GetSize(), FPixelsPerInch, 72);
        FStyle = s->FStyle;
        FColor = s->FColor;
        FCharset = s->FCharset;
        FPitch = s->FPitch;
        FOrientation = s->FOrientation;
        FCharOrientation = s->FCharOrientation;
        FQuality = s->FQuality;
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

void TFont::SetName(const String& v) {
    if (v.empty() || v == FName) return;
    FName = v;
    Changed();
}

int TFont::GetSize() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

void TFont::SetSize(int v) { SetHeight(-MulDiv(v, FPixelsPerInch, 72)); }

void TFont::SetHeight(int v) {
    if (v == FHeight) return;
    FHeight = v;
    Changed();
}

void TFont::SetPixelsPerInch(int v) {
    if (v > 0) FPixelsPerInch = v;
}

void TFont::SetStyle(TFontStyles v) {
    if (v == FStyle) return;
    FStyle = v;
    Changed();
}

void TFont::SetColor(TColor v) {
    if (v == FColor) return;
    FColor = v;
    Changed();
}

void TFont::SetCharset(int v) {
    if (v == FCharset) return;
    FCharset = v;
    Changed();
}

void TFont::SetPitch(TFontPitch v) {
    if (v == FPitch) return;
    FPitch = v;
    Changed();
}

void TFont::SetOrientation(int v) {
    if (v == FOrientation && v == FCharOrientation) return;
    FOrientation = v;
    FCharOrientation = v;
    Changed();
}

void TFont::SetCharOrientation(int v) {
    if (v == FCharOrientation) return;
    FCharOrientation = v;
    Changed();
}

void TFont::SetQuality(TFontQuality v) {
    if (v == FQuality) return;
    FQuality = v;
    Changed();
}
