// The pen button: a short line in the pen's look, no wider than the button allows.
#include "Sources/TeePenDlg.h"

TButtonPen::TButtonPen(TComponent* owner) : TTeeButton(owner) {}

void TButtonPen::LinkPen(TPen* pen) { LinkProperty(pen, String()); }

void TButtonPen::Click() {
    if (TPen* pen = GetPen()) {
        if (EditChartPen(this, pen, HideColor)) {
            Repaint();
            TTeeButton::Click();
        }
        return;
    }
    TTeeButton::Click();
}

void TButtonPen::DrawSymbol(TTeeCanvas3D& canvas) {
    TPen* pen = GetPen();
    if (!GetEnabled() || !pen) return;
    constexpr int widest = 6;
    const int width = pen->GetWidth();
    // The preview must not tell the pen's owner of a change it did not make.
    TNotifyEvent onChange = pen->OnChange;
    pen->OnChange = nullptr;
    if (width > widest) pen->SetWidth(widest);
    canvas.Brush()->SetStyle(bsClear);
    canvas.AssignVisiblePen(pen);
    pen->SetWidth(width);
    pen->OnChange = onChange;
    const int y = GetHeight() / 2;
    canvas.Line(GetWidth() - 17, y, GetWidth() - 6, y);
}
