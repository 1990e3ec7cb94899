/*
 * Lets a program drive a control without a user and look at the outcome. SimulateMouse builds a Qt
 * event and sends it straight to the control's native widget, so the handlers have run by the time
 * it returns. GrabImage has the widget painted afresh, while ShownImage reads what already stands
 * in the window's backing store; both pass through BitmapOf. Without a native widget the images
 * come back as a new, unsized bitmap and the mouse call does nothing.
 */
#include <QBackingStore>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QWheelEvent>
#include <QWidget>

#include "platform/forms/ControlImpl.h"
#include "platform/graphics/Bitmap.h"

namespace {
// Converting to RGB32 first settles the pixel layout, and copying row by row lets each side keep
// its own row stride. SetSize has to come before ScanLine, which hands out the rows to fill.
std::unique_ptr<TBitmap> BitmapOf(const QImage& image) {
    auto bmp = std::make_unique<TBitmap>();
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    bmp->SetSize(img.width(), img.height());
    for (int y = 0; y < img.height(); ++y)
        std::copy_n(img.constScanLine(y), static_cast<size_t>(img.width()) * kPixelBytes, bmp->ScanLine(y));
    return bmp;
}
}  // namespace

std::unique_ptr<TBitmap> TControl::GrabImage() const {
    QWidget* w = FImpl->Widget;
    return w ? BitmapOf(w->grab().toImage()) : std::make_unique<TBitmap>();
}

std::unique_ptr<TBitmap> TControl::ShownImage() const {
    QWidget* w = FImpl->Widget;
    QBackingStore* store = w ? w->backingStore() : nullptr;
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    // The cast to QImage below holds only for a raster backing store, so any other paint device
    // gives an empty bitmap.
    if (!device || device->devType() != QInternal::Image) return std::make_unique<TBitmap>();
    // The backing store belongs to the whole window, so the widget's place in it is cut out.
    const QRect at(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    return BitmapOf(static_cast<QImage*>(device)->copy(at));
}

void TControl::SimulateMouse(TNativeMouseKind kind, TMouseButton button, TShiftState shift, int x, int y,
                             int wheelDelta) {
    QWidget* w = FImpl->Widget;
    if (!w) return;
    const Qt::MouseButton b = button == mbRight ? Qt::RightButton : button == mbMiddle ? Qt::MiddleButton : Qt::LeftButton;
    Qt::KeyboardModifiers mods;
    if (shift.Contains(ssShift)) mods |= Qt::ShiftModifier;
    if (shift.Contains(ssCtrl)) mods |= Qt::ControlModifier;
    if (shift.Contains(ssAlt)) mods |= Qt::AltModifier;
    Qt::MouseButtons held;
    if (shift.Contains(ssLeft)) held |= Qt::LeftButton;
    if (shift.Contains(ssRight)) held |= Qt::RightButton;
    if (shift.Contains(ssMiddle)) held |= Qt::MiddleButton;
    const QPointF local(x, y);
    const QPointF global = w->mapToGlobal(local);
    switch (kind) {
    case nmkDown: {
        // Qt's button state includes the button just pressed and leaves out the one just released:
        // with ssLeft held, a right press reports left and right, and the right release reports
        // left alone.
        QMouseEvent e(QEvent::MouseButtonPress, local, global, b, held | b, mods);
        QCoreApplication::sendEvent(w, &e);
        break;
    }
    case nmkUp: {
        QMouseEvent e(QEvent::MouseButtonRelease, local, global, b, held & ~Qt::MouseButtons(b), mods);
        QCoreApplication::sendEvent(w, &e);
        break;
    }
    case nmkDoubleClick: {
        QMouseEvent e(QEvent::MouseButtonDblClick, local, global, b, held | b, mods);
        QCoreApplication::sendEvent(w, &e);
        break;
    }
    case nmkMove: {
        QMouseEvent e(QEvent::MouseMove, local, global, Qt::NoButton, held, mods);
        QCoreApplication::sendEvent(w, &e);
        break;
    }
    case nmkLeave: {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(w, &e);
        break;
    }
    case nmkContextMenu: {
        QContextMenuEvent e(QContextMenuEvent::Mouse, local.toPoint(), global.toPoint(), mods);
        QCoreApplication::sendEvent(w, &e);
        break;
    }
    case nmkWheel: {
        QWheelEvent e(local, global, QPoint(), QPoint(0, wheelDelta), held, mods, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w, &e);
        break;
    }
    }
}
