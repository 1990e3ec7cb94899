// Canvas text: the chart font's shadow (blurred in the buffer), gradient or picture fill
// through the text's outline path, the outline pen, text at a 3-D point scaled by the zoom,
// and rotated labels.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "Sources/ReZadozu/Blend.h"
#include "Sources/ReZadozu/Canvas.h"
#include "Sources/ReZadozu/CanvasScopes.h"
#include "Sources/ReZadozu/Gradient.h"
#include "Sources/ReZadozu/Filter.h"
#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Rounding.h"

TFontQuality TeeFontAntiAlias = fqAntialiased;

namespace {

// The alignment that decides where text starts, without the vertical flags.
int HorizontalAlign(int align) { return align >= TA_BOTTOM ? align - TA_BOTTOM : align; }

// The zoomed font size for text drawn in the 3-D view; 0 when it stays as it is.
int ZoomedSize(TFont* font, bool zoomText, double zoom) {
    if (!zoomText || zoom == 1.0) return 0;
    const int s = font->GetSize();
    const int zoomed = std::max(RoundNearest(s * zoom), 1);
    return zoomed == s ? 0 : zoomed;
}

}  // namespace

TRect TTeeCanvas3D::TextRectangle(int x, int y, const String& text) {
    const int w = TextWidth(text), h = TextHeight(text);
    switch (HorizontalAlign(GetTextAlign())) {
        case TA_RIGHT: return {x - w, y, x, y + h};
        case TA_CENTER: return {x - w / 2, y, x + w / 2, y + h};
        default: return {x, y, x + w, y + h};
    }
}

void TTeeCanvas3D::TextOut(int x, int y, const String& text) {
    TTeeFont* f = FCurrentFont;
    TTeeShadow* shadow = f && f->HasShadow() ? f->GetShadow() : nullptr;
    // Offsets past the coordinate range (2^27) would overflow the positions: no shadow then.
    auto inRange = [](int size) { return std::abs(int64_t(size)) <= (int64_t(1) << 27); };
    if (shadow && shadow->GetVisible() && (shadow->GetHorizSize() != 0 || shadow->GetVertSize() != 0) &&
        inRange(shadow->GetHorizSize()) && inRange(shadow->GetVertSize())) {
        int sx = x, sy = y;
        // A positive offset moves the shadow; a negative one moves the text the other way.
        if (shadow->GetHorizSize() > 0) sx += shadow->GetHorizSize();
        else x -= shadow->GetHorizSize();
        if (shadow->GetVertSize() > 0) sy += shadow->GetVertSize();
        else y -= shadow->GetVertSize();
        TBlendScope blend;
        if (shadow->GetTransparency() > 0) blend.Begin(this, TextRectangle(sx, sy, text), shadow->GetTransparency());
        FCanvas->SetTextColor(shadow->GetColor());
        FCanvas->TextOut(sx, sy, text);
        if (shadow->GetSmooth() && shadow->GetSmoothBlur() > 0 && FBitmap && FCanvas == FBitmap->Canvas()) {
            const int w = FCanvas->TextWidth(text), h = FCanvas->TextHeight(text);
            const int align = HorizontalAlign(GetTextAlign());
            if (align == TA_RIGHT) sx -= w;
            else if (align == TA_CENTER) sx -= w / 2;
            const TRect area{std::max(0, sx - 1), std::max(0, sy), std::min(FBitmap->GetWidth() - 1, sx + w),
                             std::min(FBitmap->GetHeight() - 1, sy + h - 1)};
            TBlurFilter blur(nullptr);
            blur.SetAmount(shadow->GetSmoothBlur());
            blur.Apply(FBitmap, area);
            SetBackMode(cbmTransparent);
        }
    }
    FCanvas->SetTextColor(FFont->GetColor());
    if (!f) {
        FCanvas->TextOut(x, y, text);
        return;
    }

    const bool outline = f->HasOutLine() && f->GetOutLine()->GetVisible();
    TTeeFontGradient* gradient = f->HasGradient() && f->GetGradient()->GetVisible() ? f->GetGradient() : nullptr;
    TGraphic* picture = !gradient && f->HasPicture() && !f->GetPicture()->Empty() ? f->GetPicture()->Filtered() : nullptr;
    if (!outline && !gradient && !picture) {
        FCanvas->TextOut(x, y, text);
        return;
    }

    if (outline) AssignVisiblePen(f->GetOutLine());
    else FPen->SetStyle(psClear);
    FBrush->SetColor(FFont->GetColor());
    FBrush->SetStyle(bsSolid);
    SetBackMode(cbmTransparent);
    auto recordPath = [&] {
        FCanvas->BeginPath();
        FCanvas->TextOut(x, y, text);
        FCanvas->EndPath();
    };
    // Clips to the recorded letters within the text rectangle; one unclip undoes both.
    auto clipToPath = [&](const TRect& r, TClipScope& clip) {
        ClipRectangle(r);
        clip.Hold(this);
        FCanvas->SelectClipPath(RGN_AND);
    };
    const TRect r = TextRectangle(x, y, text);
    recordPath();
    if (gradient) {
        if (gradient->GetOutline()) FCanvas->WidenPath();
        TClipScope clip;
        clipToPath(r, clip);
        gradient->Draw(this, r);
        clip.End();
        if (gradient->GetOutline()) return;
    } else if (picture) {
        TClipScope clip;
        clipToPath(r, clip);
        StretchDraw(r, picture);
    }
    if (!outline) return;
    if (gradient || picture) {
        // The fill is done: the letters get only their outline.
        recordPath();
        FBrush->SetStyle(bsClear);
    }
    if (f->GetColor() == clNone) FCanvas->StrokePath();
    else FCanvas->StrokeAndFillPath();
}

void TTeeCanvas3D::TextOut3D(int x, int y, int z, const String& text) {
    Calc3DPos(x, y, z);
    const int zoomed = ZoomedSize(FFont, FProjection.ZoomText(), FProjection.ZoomFactor());
    if (zoomed == 0) {
        TextOut(x, y, text);
        return;
    }
    TFont saved;
    saved.Assign(FFont);
    const TScopeExit restore([&] { FFont->Assign(&saved); });
    FFont->SetSize(zoomed);
    TextOut(x, y, text);
}

void TTeeCanvas3D::RotateLabel(int x, int y, const String& text, double angle) {
    angle = std::fmod(angle, 360.0);  // keeps the sign; NaN and infinities give NaN, drawn at 0
    FBrush->SetStyle(bsClear);
    TFont saved;
    saved.Assign(FFont);
    const TScopeExit restore([&] { FFont->Assign(&saved); });
    FFont->SetOrientation(RoundNearest(angle * 10));  // the characters turn with the line...
    // ...unless they have an angle of their own, which only advanced graphics mode draws.
    const bool ownCharAngle = LabelOrientation != 0;
    if (ownCharAngle) FFont->SetCharOrientation(RoundNearest(LabelOrientation * 10));
    FFont->SetQuality(TeeFontAntiAlias);
    if (const int zoomed = ZoomedSize(FFont, FProjection.ZoomText(), FProjection.ZoomFactor())) FFont->SetSize(zoomed);
    if (ownCharAngle) FCanvas->SetGraphicsMode(GM_ADVANCED);
    TextOut(x, y, text);
    if (ownCharAngle) FCanvas->SetGraphicsMode(GM_COMPATIBLE);
}

void TTeeCanvas3D::RotateLabel3D(int x, int y, int z, const String& text, double angle) {
    Calc3DPos(x, y, z);
    RotateLabel(x, y, text, angle);
}
