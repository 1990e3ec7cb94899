/*
 * Implements the property tables, copying and change notification of pens, brushes and fonts. Each
 * class declares its properties in a table, which Assign uses to copy between objects of a kind
 * before it raises Changed. State outside the table, such as a brush's pattern bitmap or a font's
 * resolution, needs its own handling in the Assign overrides.
 */
#include "platform/graphics/GraphicsObjects.h"

#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Rounding.h"

// The names in these tables follow the order of the enumerators in the header, so a change to one
// of those enums has to be mirrored here.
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

void TGraphicsObject::Assign(TPersistent* source) {
    if (source == this) return;
    if (source && CopyProperties(source)) {
        Changed();
        return;
    }
    TPersistent::Assign(source);
}

// ---- TPen ---------------------------------------------------------------------------------

void TPen::DeclareProperties(TPropertyTable<TPen>& t) {
    RegisterColorIdents();
    t.Color("Color", &TPen::FColor, clBlack);
    t.Enum("Mode", &TPen::FMode, TPenModeInfo, pmCopy);
    t.Enum("Style", &TPen::FStyle, TPenStyleInfo, psSolid);
    t.Int("Width", &TPen::FWidth, 1).Setter(&TPen::SetWidth);
    // These entries give no default, so their starting values come from the members' own
    // initialisers in the class, unlike the four above.
    t.Copied("EndCap", &TPen::FEndCap);
    t.Copied("Join", &TPen::FJoin);
    t.Copied("UserStyle", &TPen::FUserStyle);
}

void TPen::SetUserStyle(const std::vector<int>& runs) {
    FUserStyle.clear();
    // A negative run becomes 0 instead of being dropped, which would swap on and off for the runs
    // after it: {4, -1, 2} is stored as {4, 0, 2}.
    for (int r : runs) FUserStyle.push_back(r < 0 ? 0 : r);
    Changed();
}

// ---- TBrush -------------------------------------------------------------------------------

TBrush::~TBrush() { delete FBitmap; }

void TBrush::DeclareProperties(TPropertyTable<TBrush>& t) {
    RegisterColorIdents();
    t.Color("Color", &TBrush::FColor, clWhite).Setter(&TBrush::SetColor);
    t.Enum("Style", &TBrush::FStyle, TBrushStyleInfo, bsSolid);
}

void TBrush::Assign(TPersistent* source) {
    // The bitmap is not in the property table, so it is copied separately. ReplaceBitmap raises no
    // event, and running it first means the Changed from the base Assign already finds the new
    // pattern.
    if (auto* s = dynamic_cast<TBrush*>(source); s && s != this) ReplaceBitmap(s->FBitmap);
    TGraphicsObject::Assign(source);
}

void TBrush::SetColor(TColor v) {
    // An equal colour is still a change for a clear brush, since it makes the brush solid.
    if (v == FColor && FStyle != bsClear) return;
    FColor = v;
    if (FStyle == bsClear) FStyle = bsSolid;
    Changed();
}

void TBrush::ReplaceBitmap(TBitmap* v) {
    TBitmap* copy = nullptr;
    if (v) {
        copy = new TBitmap();
        copy->Assign(v);
    }
    // Deleted only after the copy is made, because v may be the brush's own bitmap.
    delete FBitmap;
    FBitmap = copy;
}

void TBrush::SetBitmap(TBitmap* v) {
    if (!v && !FBitmap) return;
    ReplaceBitmap(v);
    Changed();
}

// ---- TFont --------------------------------------------------------------------------------

void TFont::DeclareProperties(TPropertyTable<TFont>& t) {
    RegisterColorIdents();
    t.Int("Charset", &TFont::FCharset, DEFAULT_CHARSET);
    t.Color("Color", &TFont::FColor, clWindowText);
    t.Int("Height", &TFont::FHeight).NoDefault();
    t.Str("Name", &TFont::FName).Setter(&TFont::SetName).NoDefault();
    t.Int("Orientation", &TFont::FOrientation, 0).Setter(&TFont::SetOrientation);
    t.Enum("Pitch", &TFont::FPitch, TFontPitchInfo, fpDefault);
    // Computed from Height, so it is not stored beside it.
    t.Int("Size", &TFont::GetSize, &TFont::SetSize).Stored(false);
    t.Set("Style", &TFont::FStyle, TFontStyleInfo);
    t.Copied("CharOrientation", &TFont::FCharOrientation);
    t.Copied("Quality", &TFont::FQuality);
}

void TFont::Assign(TPersistent* source) {
    auto* s = dynamic_cast<TFont*>(source);
    if (!s || s == this) {
        TGraphicsObject::Assign(source);
        return;
    }
    // Copies the height in the source's pixels; the font keeps its own resolution. From -11 at 96
    // pixels per inch to a font at 120, the size is 8 points and the height becomes -13.
    CopyProperties(s);
    // The height follows the size across different resolutions, like the platform.
    if (s->FPixelsPerInch != FPixelsPerInch) FHeight = SubSat(0, MulDiv(s->GetSize(), FPixelsPerInch, 72));
    Changed();
}

void TFont::SetName(const String& v) {
    if (!v.empty()) SetProperty(FName, v);
}

// Subtracting from 0 flips the sign: height -11 at 96 pixels per inch gives 8 points, and a
// positive height of 16 gives -12.
int TFont::GetSize() const { return SubSat(0, MulDiv(FHeight, 72, FPixelsPerInch)); }

void TFont::SetSize(int v) { SetHeight(SubSat(0, MulDiv(v, FPixelsPerInch, 72))); }

void TFont::SetPixelsPerInch(int v) {
    // Values of 0 or less are ignored, as GetSize divides by this. No OnChange is raised, though
    // the size in points now reads differently.
    if (v > 0) FPixelsPerInch = v;
}

void TFont::SetOrientation(int v) {
    // Both angles are compared because SetCharOrientation can set them apart: with 900 and 0,
    // setting 900 again still turns the characters.
    if (v == FOrientation && v == FCharOrientation) return;
    FOrientation = v;
    FCharOrientation = v;
    Changed();
}
