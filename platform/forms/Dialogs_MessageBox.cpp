/*
 * Builds a modal message box from a text, a caption and a flag word and gives the ID of the button
 * that ended it. The window's constructor settles everything in one pass: buttons and escape
 * answer from the flags, wrapped text, scroll area, button row, then size and place. The layout
 * can therefore be described before the box is shown, or without showing it. Button IDs serve
 * directly as the dialog's result codes, with 0 left to mean that no button was chosen.
 */
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"

namespace {
struct TButtonSpec {
    int Id;
    QDialogButtonBox::StandardButton Native;
};

// The order within each set matters: the first button becomes the default one and is the answer
// when nobody can be asked. An unknown value in the low four bits gives a lone OK button.
std::vector<TButtonSpec> ButtonsOf(int flags) {
    using B = QDialogButtonBox;
    switch (flags & 0xF) {
    case MB_OKCANCEL: return {{IDOK, B::Ok}, {IDCANCEL, B::Cancel}};
    case MB_ABORTRETRYIGNORE: return {{IDABORT, B::Abort}, {IDRETRY, B::Retry}, {IDIGNORE, B::Ignore}};
    case MB_YESNOCANCEL: return {{IDYES, B::Yes}, {IDNO, B::No}, {IDCANCEL, B::Cancel}};
    case MB_YESNO: return {{IDYES, B::Yes}, {IDNO, B::No}};
    case MB_RETRYCANCEL: return {{IDRETRY, B::Retry}, {IDCANCEL, B::Cancel}};
    default: return {{IDOK, B::Ok}};
    }
}

QStyle::StandardPixmap IconOf(int flags) {
    switch (flags & 0xF0) {
    case MB_ICONSTOP: return QStyle::SP_MessageBoxCritical;
    case MB_ICONQUESTION: return QStyle::SP_MessageBoxQuestion;
    case MB_ICONWARNING: return QStyle::SP_MessageBoxWarning;
    case MB_ICONINFORMATION: return QStyle::SP_MessageBoxInformation;
    // No real pixmap has the value -1; the constructor tests for it and then adds no icon.
    default: return QStyle::StandardPixmap(-1);
    }
}

// Lines no wider than room: broken at blanks, and anywhere inside a word that alone is wider.
QStringList WrapText(const QString& text, const QFont& font, int room) {
    QStringList lines;
    for (QString paragraph : text.split('\n')) {
        // Text with CR LF line ends is split at the LF alone, so the CR left behind is dropped
        // here.
        if (paragraph.endsWith('\r')) paragraph.chop(1);
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        bool any = false;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(room);
            // A line broken at a blank still carries that blank; trimming drops it, along with any
            // indentation at the start.
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
            any = true;
        }
        layout.endLayout();
        // A paragraph that gives no layout line still counts as one, so blank lines keep their
        // height.
        if (!any) lines << QString();
    }
    return lines;
}

// Escape and the frame's close button give what the box's buttons mean by "no": a box that
// asks to abort, retry or ignore is closed by aborting.
int EscapeAnswer(const std::vector<TButtonSpec>& buttons) {
    // The order of preference decides when several match: a yes, no and cancel box gives IDCANCEL,
    // a yes and no box IDNO, and a lone OK button IDOK.
    for (int id : {IDCANCEL, IDNO, IDABORT, IDOK})
        for (const TButtonSpec& b : buttons)
            if (b.Id == id) return id;
    return 0;
}

class TMessageBoxWindow : public QDialog {
public:
    TMessageBoxWindow(const String& text, const String& caption, int flags)
        : FButtons(ButtonsOf(flags)), FEscape(EscapeAnswer(FButtons)) {
        setWindowTitle(QStr(caption));
        setModal(true);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);

        auto* row = new QHBoxLayout;
        const QStyle::StandardPixmap icon = IconOf(flags);
        if (icon != QStyle::StandardPixmap(-1)) {
            auto* picture = new QLabel;
            const int side = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
            picture->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(side, side));
            picture->setAlignment(Qt::AlignTop);
            row->addWidget(picture, 0, Qt::AlignTop);
        }

        // As wide as half the screen at most, so a long word cannot push the box off it.
        FLabel = new QLabel;
        // Markup in the text is shown as typed instead of being interpreted.
        FLabel->setTextFormat(Qt::PlainText);
        FLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // An area 1920 wide gives 500, one 800 wide gives 400.
        FRoom = std::min(500, area.width() / 2);
        const QStringList lines = WrapText(QStr(text), FLabel->font(), FRoom);
        FLabel->setText(lines.join('\n'));
        const QFontMetrics metrics(FLabel->font());
        for (const QString& line : lines) {
            FLines.push_back(StdStr(line));
            FWidest = std::max(FWidest, metrics.horizontalAdvance(line));
        }
        // The scroll area does not resize its widget, so the label needs its full size before the
        // scroll area copies it.
        FLabel->resize(FLabel->sizeHint());

        FScroll = new QScrollArea;
        FScroll->setFrameShape(QFrame::NoFrame);
        FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        FScroll->setWidget(FLabel);
        FScroll->setFixedSize(FLabel->size());
        row->addWidget(FScroll, 1);

        auto* box = new QDialogButtonBox;
        for (const TButtonSpec& b : FButtons) {
            QPushButton* button = box->addButton(b.Native);
            const int id = b.Id;
            // The button box's own accepted and rejected signals are not connected, so a click
            // ends the dialog only here, with the button's ID as the result of exec.
            connect(button, &QPushButton::clicked, this, [this, id] { done(id); });
            if (&b == &FButtons.front()) button->setDefault(true);
        }

        auto* column = new QVBoxLayout(this);
        column->addLayout(row);
        column->addWidget(box);
        column->setSizeConstraint(QLayout::SetFixedSize);

        // Taller than two thirds of the screen: the text scrolls inside the box, which leaves
        // room for a window manager's frame.
        const int limit = area.height() * 2 / 3;
        // With 900 pixels available the limit is 600; a box wanting 750 has an excess of 150, and
        // a label 700 high then shows through a scroll area of 550.
        const int excess = column->sizeHint().height() - limit;
        if (excess > 0) {
            const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
            // The bar's width is added so that it does not cover the text, which cannot be
            // scrolled sideways.
            FScroll->setFixedSize(FLabel->width() + bar, std::max(FLabel->height() - excess, 1));
            FScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
        adjustSize();
        const QSize size = column->sizeHint();
        // Centres the box; one larger than the area starts at its left or top edge instead of
        // beyond it.
        move(area.left() + std::max(0, (area.width() - size.width()) / 2),
             area.top() + std::max(0, (area.height() - size.height()) / 2));
    }

    int FirstAnswer() const { return FButtons.front().Id; }

    // Takes the size from the layout's hint, which is valid even if the window was never shown.
    void Describe(TMessageBoxLayout& out) const {
        const QSize size = layout()->sizeHint();
        out.Lines = FLines;
        out.Left = x();
        out.Top = y();
        out.Width = size.width();
        out.Height = size.height();
        out.WidestLine = FWidest;
        out.TextRoom = FRoom;
    }

protected:
    // Qt calls this for Escape and for the frame's close button. The base version would end with
    // 0, which names no button.
    void reject() override {
        if (FEscape) done(FEscape);
    }

private:
    // Must stay declared before FEscape, whose initializer reads it: members are initialised in
    // order of declaration.
    std::vector<TButtonSpec> FButtons;
    int FEscape = 0;
    QLabel* FLabel = nullptr;
    QScrollArea* FScroll = nullptr;
    int FRoom = 0;
    int FWidest = 0;
    std::vector<String> FLines;
};
}  // namespace

int RunMessageBox(const String& text, const String& caption, int flags, TMessageBoxLayout* layout) {
    // Comes before the box because Qt allows no widget without an application object.
    Application->Initialize();
    TMessageBoxWindow box(text, caption, flags);
    if (layout) box.Describe(*layout);
    if (QGuiApplication::platformName() == "offscreen" || QGuiApplication::platformName() == "minimal")
        return box.FirstAnswer();
    const int answer = box.exec();
    // A dialog ended without a button's ID gives 0, and the first button's answer stands in.
    return answer ? answer : box.FirstAnswer();
}
