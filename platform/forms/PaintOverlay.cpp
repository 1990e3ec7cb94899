// Drawing over a native control's own look: the widget paints into a picture, the control's
// canvas draws on that picture, and the picture is shown.
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "platform/forms/ControlImpl.h"
#include "platform/graphics/Bitmap.h"

void PaintWithOverlay(QWidget* widget, const std::function<void(QPainter&)>& native,
                      const std::function<void(TCanvas&)>& over) {
    const int w = widget->width(), h = widget->height();
    if (w <= 0 || h <= 0) return;
    QImage look(w, h, QImage::Format_RGB32);
    look.fill(widget->palette().color(widget->backgroundRole()));
    {
        QPainter painter(&look);
        native(painter);
    }
    TBitmap picture(w, h);
    for (int y = 0; y < h; ++y)
        std::copy_n(look.constScanLine(y), static_cast<size_t>(w) * kPixelBytes, picture.ScanLine(y));
    over(*picture.Canvas());
    const QImage shown(picture.Bits(), w, h, picture.RowStride(), QImage::Format_RGB32);
    QPainter painter(widget);
    painter.drawImage(0, 0, shown);
}
