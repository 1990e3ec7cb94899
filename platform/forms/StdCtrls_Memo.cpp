/*
 * Wraps a native plain-text editor as a memo and offers its text both as one string and as an
 * editable list of lines. The native document holds the text that is read back: a line edit splits
 * it, changes the resulting list and writes the whole text again through SetText. When the text
 * changes, by typing or from code, the editor's textChanged signal copies it into FText and then
 * raises OnChange. TextChanged carries FText the other way, into the editor, and compares the two
 * first so that the exchange comes to rest.
 */
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>

#include "platform/forms/ControlImpl.h"
#include "platform/forms/StdCtrls.h"

namespace {
// The cast is unchecked; it holds because the constructor gives the control a QPlainTextEdit as
// its widget.
QPlainTextEdit* Native(const TMemo* m) { return static_cast<QPlainTextEdit*>(m->Impl()->Widget); }
}  // namespace

// The memo's text seen as lines: each change rewrites the native text.
class TMemoLines : public TStrings {
    WT_CLASS(TMemoLines, TStrings)
public:
    explicit TMemoLines(TMemo* memo) : FMemo(memo) {}
    int GetCount() const override { return static_cast<int>(Lines().size()); }
    String Get(int index) const override {
        const auto lines = Lines();
        checkIndex(index, static_cast<int>(lines.size()));
        return lines[static_cast<size_t>(index)];
    }
    void Put(int index, const String& s) override {
        auto lines = Lines();
        checkIndex(index, static_cast<int>(lines.size()));
        // A string with a '\n' inside reads back as several lines, because the list is rebuilt
        // from the text at each call.
        lines[static_cast<size_t>(index)] = s;
        Store(lines);
    }
    void Insert(int index, const String& s) override {
        auto lines = Lines();
        // An index equal to the count is accepted and appends: with two lines, 2 adds a third and
        // 3 is an error.
        if (index < 0 || index > static_cast<int>(lines.size())) Error("List index out of bounds (%d)", index);
        lines.insert(lines.begin() + index, s);
        Store(lines);
    }
    void Delete(int index) override {
        auto lines = Lines();
        checkIndex(index, static_cast<int>(lines.size()));
        lines.erase(lines.begin() + index);
        Store(lines);
    }
    void Clear() override { FMemo->SetText(String()); }
    String GetText() const override { return TStrings::GetText(); }
    void SetText(const String& text) override {
        TStringList split;
        split.SetText(text);
        std::vector<String> lines;
        for (int i = 0; i < split.Count(); ++i) lines.push_back(split.Strings(i));
        Store(lines);
    }

private:
    // Empty text gives no lines, where split alone would give one empty line. "a\nb\n" splits into
    // "a", "b" and "", and dropping the last leaves two lines.
    std::vector<String> Lines() const {
        std::vector<String> lines;
        const QString text = Native(FMemo)->toPlainText();
        if (text.isEmpty()) return lines;
        for (const QString& line : text.split('\n')) lines.push_back(StdStr(line));
        // A final line break ends the last line; it starts no new one.
        if (text.endsWith('\n')) lines.pop_back();
        return lines;
    }
    void Store(const std::vector<String>& lines) {
        String text;
        // The break goes before each line but the first, so "a" and "b" become "a\nb" with nothing
        // after the last.
        for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
        FMemo->SetText(text);
    }
    TMemo* FMemo;
};

TMemo::TMemo(TComponent* owner)
    : TWinControl(owner, MakeControlImpl(new QPlainTextEdit, true)), FLines(std::make_unique<TMemoLines>(this)) {
    SetBounds(0, 0, 185, 89);
    InitFieldColor(clWindow);
    QPlainTextEdit* edit = Native(this);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    SetScrollBars(ssNone);
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [this] {
        // The base destructor sets Control to null, so a signal that arrives during the teardown
        // must not reach the members.
        if (!Impl() || !Impl()->Control) return;
        // FText is brought up to date before OnChange runs, so that it agrees with the editor when
        // the handler looks.
        FText = StdStr(Native(this)->toPlainText());
        if (OnChange) RunHandler([this] { OnChange(this); });
    });
}

TMemo::~TMemo() = default;

TStrings* TMemo::Lines() const { return FLines.get(); }

String TMemo::GetText() const { return StdStr(Native(this)->toPlainText()); }

void TMemo::TextChanged() {
    // Equal text is left alone: setPlainText would reset the caret and the undo history and emit
    // textChanged again.
    if (StdStr(Native(this)->toPlainText()) != FText) Native(this)->setPlainText(QStr(FText));
}

bool TMemo::GetReadOnly() const { return Native(this)->isReadOnly(); }
void TMemo::SetReadOnly(bool v) { Native(this)->setReadOnly(v); }

void TMemo::SetWordWrap(bool v) {
    FWordWrap = v;
    Native(this)->setLineWrapMode(v ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

// The policies follow the style and not the length of the text: a bar that was asked for shows
// even with nothing to scroll, and the other one stays hidden.
void TMemo::SetScrollBars(TScrollStyle v) {
    FScrollBars = v;
    QPlainTextEdit* edit = Native(this);
    const bool h = v == ssHorizontal || v == ssBoth, vert = v == ssVertical || v == ssBoth;
    edit->setHorizontalScrollBarPolicy(h ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(vert ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

String TMemo::SelText() const {
    // The native text marks line breaks inside a selection with U+2029.
    return StdStr(Native(this)->textCursor().selectedText().replace(QChar(0x2029), '\n'));
}

void TMemo::SelectRange(int start, int length) {
    QPlainTextEdit* edit = Native(this);
    // textCursor() returns a copy, so the selection takes effect when setTextCursor puts it back.
    // The first setPosition moves anchor and caret together, the second just the caret: start 2
    // and length 3 leave the anchor at 2 and the caret at 5.
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

void TMemo::SelectAll() { Native(this)->selectAll(); }
