// Small drawing and resource helpers for editors: check boxes, tool bitmaps, the softened
// chart picture.
#include "Sources/VezUdivo/Helpers.h"
#include "Sources/VezUdivo/Panel.h"
#include "Sources/ZuzAzuvazi.h"
#include "platform/rtl/Resources.h"

void TeeDrawCheckBox(int x, int y, TCanvas* canvas, bool checked, TColor backColor, bool checkBox) {
    // Both shapes fit a square of 13 by 13 pixels with x, y as its top left corner.
    const TRect box{x, y, x + 13, y + 13};
    canvas->Pen()->SetStyle(psSolid);
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetMode(pmCopy);
    canvas->Brush()->SetStyle(bsSolid);
    if (checkBox) {
        // Sunken frame: shadow and dark shadow above and left, highlight and light below and right.
        canvas->Brush()->SetColor(clWindow);
        canvas->FillRect(box);
        // LineTo leaves out its end pixel, so the lines run one further, to r.Right and r.Top - 1.
        // The second colour is drawn last and takes the two corners that both pairs of lines
        // share.
        auto frame = [&](const TRect& r, TColor topLeft, TColor bottomRight) {
            canvas->Pen()->SetColor(topLeft);
            canvas->MoveTo(r.Left, r.Bottom - 1);
            canvas->LineTo(r.Left, r.Top);
            canvas->LineTo(r.Right, r.Top);
            canvas->Pen()->SetColor(bottomRight);
            canvas->MoveTo(r.Left, r.Bottom - 1);
            canvas->LineTo(r.Right - 1, r.Bottom - 1);
            canvas->LineTo(r.Right - 1, r.Top - 1);
        };
        frame(box, clBtnShadow, clBtnHighlight);
        frame({x + 1, y + 1, x + 12, y + 12}, cl3DDkShadow, cl3DLight);
        if (checked) {
            canvas->Pen()->SetColor(clWindowText);
            // Three copies of the tick, each one pixel lower, make its stroke three pixels high.
            for (int i = 0; i < 3; ++i) {
                canvas->MoveTo(x + 3, y + 5 + i);
                canvas->LineTo(x + 5, y + 7 + i);
                canvas->LineTo(x + 10, y + 2 + i);
            }
        }
        return;
    }
    canvas->Brush()->SetColor(backColor);
    canvas->FillRect(box);
    canvas->Pen()->SetColor(clBtnShadow);
    canvas->Brush()->SetColor(clWindow);
    canvas->Ellipse(box);
    if (checked) {
        canvas->Pen()->SetColor(clWindowText);
        canvas->Brush()->SetColor(clWindowText);
        // A dot of 5 pixels, which leaves 4 on each side of the 13.
        canvas->Ellipse(x + 4, y + 4, x + 9, y + 9);
    }
}

void TeeLoadBitmap(TBitmap* bitmap, const String& name1, const String& name2) {
    if (!bitmap) return;
    const std::vector<uint8_t>* bytes = FindResourceBytes(name1);
    // The second name is tried only when the first is not found, not when its data fails to load.
    if (!bytes && !name2.empty()) bytes = FindResourceBytes(name2);
    if (!bytes) return;
    try {
        bitmap->LoadFromBytes(*bytes);
    } catch (const Exception&) {
        // A damaged resource leaves the bitmap as it was.
    }
}

void TeeGetBitmapEditor(TObject* object, TBitmap*& bitmap) {
    if (!object) return;
    // A bitmap made here is passed back through the reference and is the caller's to free. It
    // stays empty when no resource bears the object's class name.
    if (!bitmap) bitmap = new TBitmap;
    TeeLoadBitmap(bitmap, object->ClassName(), "");
}

TBitmap* TeeAntiAlias(TCustomTeePanel* panel, bool) {
    TBitmap* bitmap = panel->TeeCreateBitmap(panel->GetColor(), panel->ClientRect(), pf24bit);
    // The filter works on the bitmap in place, and the same bitmap is returned.
    TTeeFilter::ApplyTo(TSoftenFilter::StaticClass(), bitmap);
    return bitmap;
}
