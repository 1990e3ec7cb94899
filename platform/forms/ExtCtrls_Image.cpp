/*
 * Shows a picture in a QLabel by converting its graphic to a pixmap whenever the picture reports a
 * change. Drawing on the canvas takes a longer way: the first change posts a refresh to the event
 * loop, and later ones are folded into it until it runs. Both ways end in PictureChanged, which
 * sets the pixmap and then lets auto-size fit the control.
 */
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/graphics/Bitmap.h"

namespace {
QLabel* Native(const TImage* c) { return static_cast<QLabel*>(c->Impl()->Widget); }

QPixmap ToPixmap(const TGraphic* g) {
    if (!g || g->Empty()) return {};
    std::unique_ptr<TBitmap> owned;
    const TBitmap* bmp = dynamic_cast<const TBitmap*>(g);
    if (!bmp) {
        owned = g->ToBitmap();
        bmp = owned.get();
    }
    if (!bmp || bmp->GetEmpty()) return {};
    // This QImage only borrows the bitmap's memory; the copy below has its own pixels before owned
    // frees a converted bitmap.
    const QImage img(bmp->Bits(), bmp->GetWidth(), bmp->GetHeight(), bmp->RowStride(), QImage::Format_RGB32);
    return QPixmap::fromImage(img.copy());
}
}  // namespace

TImage::TImage(TComponent* owner)
    : TGraphicControl(owner, MakeControlImpl(new QLabel, false)), FPicture(std::make_unique<TPicture>()) {
    Native(this)->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FPicture->OnChange = [this](TObject*) { PictureChanged(); };
    SetBounds(0, 0, 105, 105);
}

TImage::~TImage() { FPicture->OnChange = nullptr; }

TCanvas* TImage::Canvas() {
    TCanvas* c = FPicture->Bitmap()->Canvas();
    // Drawing on the picture shows when the loop next runs.
    std::weak_ptr<int> alive = AliveToken();
    c->OnChange = [this, alive](TObject*) {
        if (FRefreshPosted) return;
        FRefreshPosted = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [this, alive] {
            if (alive.expired()) return;
            // Cleared before the repaint, so that drawing done during it can post another refresh.
            FRefreshPosted = false;
            RunHandler([this] { PictureChanged(); });
        }, Qt::QueuedConnection);
    };
    return c;
}

void TImage::PictureChanged() {
    if (!Impl() || !Impl()->Widget) return;
    const std::unique_ptr<TBitmap> shown = DisplayBitmap();
    Native(this)->setPixmap(ToPixmap(shown ? shown.get() : FPicture->GetGraphic()));
    AdjustSize();
}

void TImage::AdjustSize() {
    // An empty picture leaves the bounds as they are instead of collapsing them.
    if (FAutoSize && !FPicture->Empty()) SetBounds(FLeft, FTop, FPicture->Width(), FPicture->Height());
}

void TImage::SetAutoSize(bool v) {
    FAutoSize = v;
    AdjustSize();
}

void TImage::SetStretch(bool v) {
    FStretch = v;
    Native(this)->setScaledContents(v);
}

void TImage::SetCenter(bool v) {
    FCenter = v;
    Native(this)->setAlignment(v ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop));
}
