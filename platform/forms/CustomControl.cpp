/*
 * Keeps a control's picture in an off-screen bitmap and copies it to the widget when Qt asks for a
 * paint. FNeedPaint decides whether Paint runs before the copy: Invalidate, Repaint and a change
 * of size set it, a plain expose does not. Drawing outside Paint reaches CanvasChanged, which
 * posts one FlushCanvas that repaints from the bitmap as it stands. The widget's own
 * PaintRequested flag tells paints asked for by Invalidate or Repaint from the others.
 */
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/CustomControl.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/BitmapLimits.h"

namespace {
class TNativeCanvasWidget : public QWidget {
public:
    TCustomControl* Owner = nullptr;
    bool PaintRequested = true;
protected:
    void paintEvent(QPaintEvent*) override {
        // The destructor clears Impl()->Control, so a paint that arrives after that stops here.
        if (!Owner || !Owner->Impl() || !Owner->Impl()->Control) return;
        QPainter p(this);
        const bool exposeOnly = !PaintRequested;
        PaintRequested = false;
        Owner->NativePaint(&p, exposeOnly);
    }
};

TNativeCanvasWidget* Native(const TCustomControl* c) {
    return static_cast<TNativeCanvasWidget*>(c->Impl()->Widget);
}
}  // namespace

TCustomControl::TCustomControl(TComponent* owner)
    : TWinControl(owner, MakeControlImpl(new TNativeCanvasWidget, false)), FBuffer(std::make_unique<TBitmap>()) {
    auto* w = Native(this);
    w->Owner = this;
    // Qt no longer erases the widget before a paint, so NativePaint has to cover the area itself.
    w->setAttribute(Qt::WA_OpaquePaintEvent);
    w->setAttribute(Qt::WA_NoSystemBackground);
    Impl()->CustomPaint = true;
    FBuffer->Canvas()->OnChange = [this](TObject*) { CanvasChanged(); };
    SetBounds(0, 0, 185, 41);
}

TCustomControl::~TCustomControl() {
    if (Impl()) Impl()->Control = nullptr;
    FBuffer->Canvas()->OnChange = nullptr;
}

TCanvas* TCustomControl::Canvas() const { return FBuffer->Canvas(); }

void TCustomControl::Invalidate() {
    FNeedPaint = true;
    if (Impl() && Impl()->Widget) {
        Native(this)->PaintRequested = true;
        Impl()->Widget->update();
    }
}

void TCustomControl::Repaint() {
    FNeedPaint = true;
    if (Impl() && Impl()->Widget) {
        Native(this)->PaintRequested = true;
        Impl()->Widget->repaint();
    }
}

void TCustomControl::CanvasChanged() {
    // Drawing inside Paint is copied out by that same pass, and one posted flush serves however
    // many drawing calls come before it.
    if (FInPaint || FFlushPosted || !Impl() || !Impl()->Widget) return;
    FFlushPosted = true;
    std::weak_ptr<int> alive = AliveToken();
    QMetaObject::invokeMethod(QCoreApplication::instance(), [this, alive] {
        // The control may be gone when the queued call runs, so the token is tested before any
        // member is touched.
        if (alive.expired()) return;
        FlushCanvas();
    }, Qt::QueuedConnection);
}

void TCustomControl::FlushCanvas() {
    FFlushPosted = false;
    if (Impl() && Impl()->Widget && Impl()->Widget->isVisible()) Impl()->Widget->repaint();
}

void TCustomControl::NativePaint(void* painter, bool exposeOnly) {
    auto* p = static_cast<QPainter*>(painter);
    // A control larger than the screen is drawn up to the screen's right and bottom edges,
    // past which nothing of it can be seen, and no larger than a bitmap holds; the rest
    // stays in its colour.
    QWidget* widget = Impl()->Widget;
    const int fullW = widget->width(), fullH = widget->height();
    int w = fullW, h = fullH;
    if (const QScreen* screen = widget->screen()) {
        const QRect s = screen->geometry();
        const QPoint at = widget->mapToGlobal(QPoint(0, 0));
        // QRect::right() is the last column inside, hence the + 1. On a screen 1920 wide starting
        // at 0, a control 5000 wide with its left edge at -300 keeps 1920 + 300 = 2220 columns.
        if (w > s.width()) w = std::clamp(s.right() + 1 - at.x(), 1, w);
        if (h > s.height()) h = std::clamp(s.bottom() + 1 - at.y(), 1, h);
    }
    FitBitmapSize(w, h);
    if (w < fullW || h < fullH) p->fillRect(widget->rect(), ToQColor(GetColor()));
    if (FBuffer->GetWidth() != w || FBuffer->GetHeight() != h) {
        FBuffer->SetSize(w, h);
        FNeedPaint = true;
    }
    if (FNeedPaint || !exposeOnly) {
        // A coalesced or immediate request: draw everything again.
        if (FNeedPaint) {
            // Cleared before Paint, so an Invalidate made while painting is kept for another pass.
            FNeedPaint = false;
            FInPaint = true;
            ++FPaintCount;
            RunHandler([this] { Paint(); });
            FInPaint = false;
        }
    }
    if (w <= 0 || h <= 0 || !FBuffer->Bits()) return;
    // The QImage wraps the bitmap's memory without copying it, so the buffer must keep its size
    // until drawImage is done.
    const QImage img(FBuffer->Bits(), w, h, FBuffer->RowStride(), QImage::Format_RGB32);
    p->drawImage(0, 0, img);
}

void TCustomControl::Paint() {
    if (OnPaint) OnPaint(this);
}

TCustomPanel::TCustomPanel(TComponent* owner) : TCustomControl(owner) { SetColor(clBtnFace); }

void TCustomPanel::Paint() {
    TCanvas* c = Canvas();
    TRect r = ClientRect();
    // PaintFrame shrinks r, so the fill covers only the inside of the frame; the caption is
    // centred on the whole control instead.
    PaintFrame(*c, r);
    c->Brush()->SetColor(GetColor());
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(r);
    if (!FText.empty()) {
        c->Font()->Assign(GetFont());
        c->SetBkMode(TRANSPARENT);
        c->TextOut((GetWidth() - c->TextWidth(FText)) / 2, (GetHeight() - c->TextHeight(FText)) / 2, FText);
    }
    // OnPaint comes last and so draws over the frame and the caption.
    TCustomControl::Paint();
}
