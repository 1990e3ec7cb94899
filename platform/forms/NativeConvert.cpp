/*
 * Stateless conversions between the platform's values and Qt's: colours, fonts and cursor shapes
 * go to Qt, key and button flags come back from it, and text travels both ways as UTF-8. Values
 * without a counterpart fall back to a default or are dropped; none of them raises an error.
 */
#include <QColor>
#include <QFont>
#include <QString>

#include "platform/forms/ControlImpl.h"

QColor ToQColor(TColor c) {
    // Resolved to plain RGB first, since the channel readers take their bytes straight out of the
    // value.
    const TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

// The length is passed along, so a zero byte inside the text does not cut it short.
QString QStr(const String& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

String StdStr(const QString& s) { return s.toUtf8().toStdString(); }

QFont ToQFont(const TFont& font) {
    // The platform's classic faces map to their metric-compatible free twins.
    String family = font.GetName();
    if (SameText(family, "MS Sans Serif") || SameText(family, "Arial") || SameText(family, "Tahoma") ||
        SameText(family, "Microsoft Sans Serif"))
        family = "Liberation Sans";
    else if (SameText(family, "Times New Roman"))
        family = "Liberation Serif";
    else if (SameText(family, "Courier New"))
        family = "Liberation Mono";
    QFont f(QStr(family));
    const int h = font.GetHeight();
    // A negative height is the character height; a positive one includes the internal leading.
    int px = h < 0 ? -h : (h * 4 + 2) / 5;
    // A height of -13 gives 13 pixels and 16 gives (64 + 2) / 5 = 13; 0 gives 0 and ends up as 11,
    // because Qt refuses a pixel size of zero.
    if (px <= 0) px = 11;
    f.setPixelSize(px);
    const TFontStyles st = font.GetStyle();
    f.setBold(st.Contains(fsBold));
    f.setItalic(st.Contains(fsItalic));
    f.setUnderline(st.Contains(fsUnderline));
    f.setStrikeOut(st.Contains(fsStrikeOut));
    return f;
}

int ToQCursorShape(TCursor c) {
    switch (c) {
    case crNone: return Qt::BlankCursor;
    case crCross: return Qt::CrossCursor;
    case crIBeam: return Qt::IBeamCursor;
    // Qt names its diagonals by slash direction: BDiag runs like "/", FDiag like "\".
    case crSizeNESW: return Qt::SizeBDiagCursor;
    case crSizeNS: return Qt::SizeVerCursor;
    case crSizeNWSE: return Qt::SizeFDiagCursor;
    case crSizeWE: return Qt::SizeHorCursor;
    case crUpArrow: return Qt::UpArrowCursor;
    case crHourGlass: case crSQLWait: return Qt::WaitCursor;
    case crDrag: case crMultiDrag: return Qt::DragCopyCursor;
    case crNoDrop: case crNo: return Qt::ForbiddenCursor;
    case crHSplit: return Qt::SplitHCursor;
    case crVSplit: return Qt::SplitVCursor;
    case crAppStart: return Qt::BusyCursor;
    case crHelp: return Qt::WhatsThisCursor;
    case crHandPoint: return Qt::PointingHandCursor;
    case crSizeAll: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
    }
}

// Both arguments are bit masks, so Shift with the left button held gives ssShift and ssLeft
// together; other bits are ignored.
TShiftState ShiftFromNative(int keyboardModifiers, int mouseButtons) {
    TShiftState s;
    if (keyboardModifiers & Qt::ShiftModifier) s.Include(ssShift);
    if (keyboardModifiers & Qt::ControlModifier) s.Include(ssCtrl);
    if (keyboardModifiers & Qt::AltModifier) s.Include(ssAlt);
    if (mouseButtons & Qt::LeftButton) s.Include(ssLeft);
    if (mouseButtons & Qt::RightButton) s.Include(ssRight);
    if (mouseButtons & Qt::MiddleButton) s.Include(ssMiddle);
    return s;
}
