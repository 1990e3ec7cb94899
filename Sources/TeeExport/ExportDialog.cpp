// The export dialog.
#include "Sources/TeeExport/ExportDialog.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "Sources/TeeExport.h"
#include "Sources/TeeStringsEditor.h"
#include "Sources/Teeconst.h"
#include "Sources/VezUdivo.h"
#include "platform/forms/Clipbrd.h"
#include "platform/forms/PlaceControl.h"
#include "platform/rtl/Rounding.h"

namespace {
// The form owns the page and so frees it; the page control only shows it, in the order the pages
// are made.
TTabSheet* Page(TPageControl* pages, TComponent* owner, const char* caption) {
    auto* page = new TTabSheet(owner);
    page->SetPageControl(pages);
    page->SetCaption(caption);
    return page;
}

// The hourglass while a save runs, the cursor as it was afterwards, however the save ends.
class THourGlass {
public:
    THourGlass() : FOld(Screen->GetCursor()) { Screen->SetCursor(crHourGlass); }
    // Runs on an exception too, so a failed save does not leave the hourglass on.
    ~THourGlass() { Screen->SetCursor(FOld); }
    THourGlass(const THourGlass&) = delete;
    THourGlass& operator=(const THourGlass&) = delete;
private:
    // Taken in the initializer list, before the constructor's body changes the cursor, so a nested
    // instance gives back what its outer one had set.
    TCursor FOld;
};

// A folder of this process's own for mail attachments, which the mail program may read after
// the dialog is gone; removed when the process ends.
const std::filesystem::path& MailFolder() {
    // Made on the first call only. If making it throws, the static stays unset and the next call
    // tries again.
    static const std::filesystem::path folder = [] {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec || base.empty()) throw Exception(TeeMsg_CanNotFindTempPath);
        // mkdtemp writes the name it picked over the six X's in place, so it needs a modifiable
        // buffer, and pattern holds the real path afterwards.
        String pattern = (base / "wt_mail_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw Exception(TeeMsg_CanNotFindTempPath);
        return std::filesystem::path(pattern);
    }();
    // Declared after folder, so it is destroyed first: the path is still alive when the destructor
    // asks MailFolder() for it.
    static const struct TRemove {
        ~TRemove() {
            // The overload with an error code does not report failure by throwing, which in a
            // destructor at process exit would end the program abnormally.
            std::error_code ec;
            std::filesystem::remove_all(MailFolder(), ec);
        }
    } remove;
    return folder;
}
}  // namespace

// Builds the whole form in code. Each control is owned by the form and parented to the panel, page
// or group passed first. The event handlers are attached at the end, after the initial values, so
// that setting those values cannot run a handler that uses a control not yet made.
TTeeExportFormBase::TTeeExportFormBase(TComponent* owner) : TForm(owner) {
    SetCaption("Export Dialog");
    SetClientWidth(437);
    SetClientHeight(320);
    SetPosition(poScreenCenter);

    Panel1 = PlaceControl<TPanel>(this, this, 0, 279, 437, 41);
    Panel1->SetAlign(alBottom);
    Panel1->SetBevelOuter(bvNone);
    BCopy = PlaceControl<TButton>(Panel1, this, 8, 8, 75, 25, "&Copy");
    BSave = PlaceControl<TButton>(Panel1, this, 88, 8, 75, 25, "&Save...");
    BSend = PlaceControl<TButton>(Panel1, this, 168, 8, 75, 25, "S&end...");
    BClose = PlaceControl<TButton>(Panel1, this, 354, 8, 75, 25, "Close");
    // A modal result closes the dialog when it is shown modally. As both default and cancel
    // button, Close answers Enter as well as Esc.
    BClose->ModalResult = mrOk;
    BClose->SetDefault(true);
    BClose->SetCancel(true);

    PageControl1 = PlaceControl<TPageControl>(this, this, 0, 0, 437, 279);
    PageControl1->SetAlign(alClient);
    TabPicture = Page(PageControl1, this, "Picture");
    TabNative = Page(PageControl1, this, "Native");
    TabData = Page(PageControl1, this, "Data");

    // Tall enough that the tallest options form (the bitmap's, 216) fits its page whole.
    RGFormat = PlaceControl<TGroupBox>(TabPicture, this, 8, 4, 140, 246, "&Format");
    LBFormat = PlaceControl<TListBox>(RGFormat, this, 8, 20, 124, 216);
    // Sorting means a row number says nothing about a format's place in the dialog's filter. The
    // format is therefore read from the row's object.
    LBFormat->SetSorted(true);
    PageOptions = PlaceControl<TPageControl>(TabPicture, this, 156, 4, 265, 246);
    TabOptions = Page(PageOptions, this, "Options");
    TabSize = Page(PageOptions, this, "Size");
    Label1 = PlaceControl<TLabel>(TabSize, this, 8, 12, 40, 13, "&Width:");
    EWidth = PlaceControl<TEdit>(TabSize, this, 64, 8, 50, 21);
    UDWidth = PlaceControl<TUpDown>(TabSize, this, 114, 8, 15, 21);
    UDWidth->SetMax(3000);
    UDWidth->SetAssociate(EWidth);
    Label1->SetFocusControl(EWidth);
    Label2 = PlaceControl<TLabel>(TabSize, this, 8, 40, 40, 13, "&Height:");
    EHeight = PlaceControl<TEdit>(TabSize, this, 64, 36, 50, 21);
    UDHeight = PlaceControl<TUpDown>(TabSize, this, 114, 36, 15, 21);
    UDHeight->SetMax(3000);
    UDHeight->SetAssociate(EHeight);
    Label2->SetFocusControl(EHeight);
    CBAspect = PlaceControl<TCheckBox>(TabSize, this, 8, 68, 150, 17, "&Keep aspect ratio");
    CBAspect->SetChecked(true);
    CBPicSize = PlaceControl<TCheckBox>(TabSize, this, 8, 96, 80, 17, "&File size:");
    LabelPicSize = PlaceControl<TLabel>(TabSize, this, 96, 98, 100, 13, "?");

    CBNativeData = PlaceControl<TCheckBox>(TabNative, this, 8, 8, 150, 17, "&Include Series data");
    CBNativeData->SetChecked(true);
    CBNativeFormat = PlaceControl<TRadioGroup>(TabNative, this, 8, 32, 150, 90, "Format:");
    // The order is relied on by index: 0 binary, 1 text, 2 XML in CreateNativeStream and
    // NativeExtension, and above 0 in NativeAsText.
    for (const char* f : {"&Binary", "&Text", "&XML"}) CBNativeFormat->Items()->Add(f);
    CBNativeFormat->SetItemIndex(0);
    BViewNative = PlaceControl<TButton>(TabNative, this, 168, 96, 75, 25, "&View...");
    // Matches the binary form selected above, which cannot be viewed as text; EnableButtons turns
    // it on for the other two.
    BViewNative->SetEnabled(false);
    CBFileSize = PlaceControl<TCheckBox>(TabNative, this, 8, 132, 80, 17, "&File size:");
    LabelSize = PlaceControl<TLabel>(TabNative, this, 96, 134, 100, 13, "?");

    PanelSeries = PlaceControl<TPanel>(TabData, this, 0, 0, 429, 48);
    PanelSeries->SetAlign(alTop);
    PanelSeries->SetBevelOuter(bvNone);
    Label3 = PlaceControl<TLabel>(PanelSeries, this, 8, 6, 40, 13, "Se&ries:");
    CBSeries = PlaceControl<TComboFlat>(PanelSeries, this, 8, 22, 415, 21);
    CBSeries->SetDropDownWidth(250);
    Label3->SetFocusControl(CBSeries);
    RGText = PlaceControl<TRadioGroup>(TabData, this, 8, 52, 130, 100, "&Format:");
    // The order is relied on by index: 0 is delimited text, 3 is the one EnableButtons keeps off
    // the clipboard, and DataFilterIndex adds 5 to the rest.
    for (const char* f : {"Text", "XML", "HTML Table", "Excel"}) RGText->Items()->Add(f);
    CBUseSeriesFormat = PlaceControl<TCheckBox>(TabData, this, 146, 58, 150, 17, "Use Series Format");
    Label5 = PlaceControl<TLabel>(TabData, this, 146, 82, 80, 13, "&Value Format:");
    SeriesValueFormat = PlaceControl<TComboFlat>(TabData, this, 146, 98, 130, 21);
    SeriesValueFormat->SetStyle(csDropDown);  // any format may be typed
    Label5->SetFocusControl(SeriesValueFormat);
    BFormat = PlaceControl<TButton>(TabData, this, 280, 98, 23, 21, "...");
    GBInclude = PlaceControl<TGroupBox>(TabData, this, 312, 52, 110, 100, "&Include:");
    CBIndex = PlaceControl<TCheckBox>(GBInclude, this, 8, 18, 96, 17, "Point &Index");
    CBLabels = PlaceControl<TCheckBox>(GBInclude, this, 8, 38, 96, 17, "Point &Labels");
    CBLabels->SetChecked(true);
    CBHeader = PlaceControl<TCheckBox>(GBInclude, this, 8, 58, 96, 17, "&Header");
    CBHeader->SetChecked(true);
    CBColors = PlaceControl<TCheckBox>(GBInclude, this, 8, 78, 96, 17, "Point &Colors");
    Label4 = PlaceControl<TLabel>(TabData, this, 8, 162, 60, 13, "&Delimiter:");
    CBDelim = PlaceControl<TComboFlat>(TabData, this, 8, 178, 100, 21);
    // Delimiter() and DataFilterIndex() read these by position, and position 4, Custom, is what
    // enables ECustom. A new entry must be matched in all three places.
    for (const char* d : {"Space", "Tab", "Comma", "Colon", "Custom"}) CBDelim->Add(d);
    Label4->SetFocusControl(CBDelim);
    ECustom = PlaceControl<TEdit>(TabData, this, 112, 178, 20, 21);
    ECustom->SetMaxLength(1);
    ECustom->SetEnabled(false);
    Label6 = PlaceControl<TLabel>(TabData, this, 146, 162, 70, 13, "Text &Quotes:");
    EQuotes = PlaceControl<TEdit>(TabData, this, 146, 178, 20, 21);
    EQuotes->SetMaxLength(1);
    Label6->SetFocusControl(EQuotes);

    SaveDialogPicture = new TSaveDialog(this);
    SaveDialogData = new TSaveDialog(this);
    SaveDialogData->DefaultExt = "txt";
    SaveDialogNative = new TSaveDialog(this);
    SaveDialogNative->Filter = "Native tee files|*.TEE";
    for (TSaveDialog* d : {SaveDialogPicture, SaveDialogData, SaveDialogNative}) d->Options = {ofOverwritePrompt, ofHideReadOnly};

    PageControl1->SetActivePage(TabPicture);
    // What can be copied, saved, sent or viewed depends on the active page.
    PageControl1->OnChange = [this](TObject*) { EnableButtons(); };
    PageOptions->OnChange = [this](TObject*) {
        if (PageOptions->GetActivePage() == TabSize) CheckPictureSize();
    };
    LBFormat->OnClick = [this](TObject*) { FormatClicked(); };
    EWidth->OnChange = [this](TObject*) { SizeChanged(false); };
    EHeight->OnChange = [this](TObject*) { SizeChanged(true); };
    CBPicSize->OnClick = [this](TObject*) { CheckPictureSize(); };
    for (TControl* c : std::initializer_list<TControl*>{CBNativeData, CBFileSize}) c->OnClick = [this](TObject*) { CheckNativeSize(); };
    CBNativeFormat->OnClick = [this](TObject*) {
        CheckNativeSize();
        EnableButtons();
    };
    RGText->OnClick = [this](TObject*) {
        // Only the text format separates its values with a delimiter.
        CBDelim->SetEnabled(RGText->GetItemIndex() == 0);
        EnableButtons();
    };
    CBDelim->OnChange = [this](TObject*) {
        ECustom->SetEnabled(CBDelim->GetItemIndex() == 4);
        // Focus is moved only when the edit can take it, as focusing a control on a hidden page or
        // form is an error.
        if (ECustom->GetEnabled() && ECustom->CanFocus()) ECustom->SetFocus();
    };
    CBUseSeriesFormat->OnClick = [this](TObject*) { EnableValueFormat(); };
    BFormat->OnClick = [this](TObject*) {
        // The editor starts from the present format, and its result goes back into the same box.
        SeriesValueFormat->SetText(TFormatEditor::Change(this, SeriesValueFormat->GetText()));
    };
    PanelSeries->OnResize = [this](TObject*) { CBSeries->SetWidth(PanelSeries->GetWidth() - 14); };
    // Called once by hand because the panel got its size before the handler was attached. At a
    // width of 429 the combo becomes 415.
    PanelSeries->OnResize(PanelSeries);
    BViewNative->OnClick = [this](TObject*) {
        auto stream = CreateNativeStream();
        // The length is passed because the stream's bytes are not a zero-terminated string.
        String text(reinterpret_cast<const char*>(stream->Memory()), static_cast<size_t>(stream->Size()));
        TeeEditStrings(this, text, true);
    };
    BCopy->OnClick = [this](TObject*) { Copy(); };
    BSave->OnClick = [this](TObject*) { Save(); };
    BSend->OnClick = [this](TObject*) { Send(); };
}

// Defined here and not in the header, where TTeeExportFormat is only declared and the vector of
// unique pointers could not be destroyed.
TTeeExportFormBase::~TTeeExportFormBase() = default;

// The formats must go while LBFormat and TabOptions still exist, since ReleaseFormats uses both.
// Leaving it to the destruction of FFormats would skip detaching the options forms.
void TTeeExportFormBase::BeforeDestruction() {
    ReleaseFormats();
    TForm::BeforeDestruction();
}

// Drops the formats of the last showing. Used both before the list is refilled and before the form
// is destroyed; with no formats it does nothing harmful.
void TTeeExportFormBase::ReleaseFormats() {
    // An options form shown on the page is the format's: it leaves the page before its format
    // frees it, so that the page does not free it too.
    for (const auto& f : FFormats)
        if (TForm* options = f->Options(false); options && options->GetParent() == TabOptions) options->SetParent(nullptr);
    // The rows hold plain pointers to the formats, so they are cleared before the formats are
    // freed.
    LBFormat->Items()->Clear();
    FFormats.clear();
}

// This base has no data exporter, so its data page is hidden. The series data box is hidden but
// stays checked, so native streams include the data. A descendant with data overrides this.
void TTeeExportFormBase::PrepareOnShow() {
    TabData->SetTabVisible(false);
    CBNativeData->SetVisible(false);
}

// Runs at each showing and rebuilds what depends on the panel: size, ratio, format list and
// options page.
void TTeeExportFormBase::DoShow() {
    // The caller may pass the panel as a pointer stored in Tag. A Tag of 0 keeps whatever
    // ExportPanel already holds.
    if (Tag()) ExportPanel = reinterpret_cast<TCustomTeePanel*>(static_cast<intptr_t>(Tag()));
    RGText->SetItemIndex(0);
    if (ExportPanel) {
        // Setting the positions changes the edits, whose handlers would otherwise adjust the other
        // side by a ratio not yet computed for this panel.
        FChangingSize = true;
        UDWidth->SetPosition(ExportPanel->GetWidth());
        UDHeight->SetPosition(ExportPanel->GetHeight());
        FChangingSize = false;
        // A panel of 400 by 200 gives 2.0. With a zero side the ratio is 0, which SizeChanged
        // takes as none and so never divides by it.
        FAspect = ExportPanel->GetWidth() > 0 && ExportPanel->GetHeight() > 0
                      ? static_cast<double>(ExportPanel->GetWidth()) / ExportPanel->GetHeight()
                      : 0;
    }
    PrepareOnShow();
    // Must precede the refill, or the new rows would be wiped along with the old formats.
    ReleaseFormats();
    TeeFillPictureDialog(SaveDialogPicture, ExportPanel, LBFormat->Items());
    // FFormats takes ownership of the formats just listed; the rows keep plain pointers to the
    // same objects.
    for (int i = 0; i < LBFormat->Items()->Count(); ++i)
        FFormats.emplace_back(static_cast<TTeeExportFormat*>(LBFormat->Items()->Objects(i)));
    if (LBFormat->Items()->Count() > 0) LBFormat->SetItemIndex(0);
    CBDelim->SetItemIndex(1);
    SeriesValueFormat->Items().Clear();
    AddDefaultValueFormats(SeriesValueFormat->Items());
    EnableValueFormat();
    // Called directly so that the options page, size label and buttons fit the initial selection
    // without a click.
    FormatClicked();
    TeeTranslateControl(this);
    TForm::DoShow();
}

TTeeExportFormat* TTeeExportFormBase::SelectedFormat() const {
    // The index is -1 when no row is selected.
    const int i = LBFormat->GetItemIndex();
    return i < 0 ? nullptr : static_cast<TTeeExportFormat*>(LBFormat->Items()->Objects(i));
}

// Shows the selected format's options form, or the size page when it has none, then refreshes the
// size and buttons. A form placed earlier stays on the page, hidden, until ReleaseFormats detaches
// it.
void TTeeExportFormBase::FormatClicked() {
    for (int i = 0; i < TabOptions->ControlCount(); ++i) TabOptions->Controls(i)->Hide();
    TTeeExportFormat* format = SelectedFormat();
    TForm* options = format ? format->Options(true) : nullptr;
    // A form without controls counts as no options, so the user is not shown an empty page.
    const bool withOptions = options && options->ControlCount() > 0;
    TabOptions->SetTabVisible(withOptions);
    if (withOptions) {
        PageOptions->SetActivePage(TabOptions);
        AddFormTo(options, TabOptions);
        TeeTranslateControl(options);
    } else {
        PageOptions->SetActivePage(TabSize);
    }
    CheckPictureSize();
    EnableButtons();
}

// Keeps the two sides in proportion as one is edited. With a ratio of 2.0, typing 300 as the width
// sets the height to 150, and typing 120 as the height sets the width to 240.
void TTeeExportFormBase::SizeChanged(bool heightChanged) {
    // Ignores changes made while the form is being set up, and those caused by this method's own
    // SetPosition calls.
    if (!Showing() || FChangingSize) return;
    // The typed number; the arrows keep the up-down's position in step themselves.
    const int width = StrToIntDef(EWidth->GetText(), UDWidth->GetPosition());
    // Text that is empty or not a number, as while retyping, leaves the side at its present
    // position.
    const int height = StrToIntDef(EHeight->GetText(), UDHeight->GetPosition());
    // Each SetPosition below rewrites an edit and fires its OnChange; without the flag the two
    // sides would keep correcting each other.
    FChangingSize = true;
    UDWidth->SetPosition(width);
    UDHeight->SetPosition(height);
    if (CBAspect->GetChecked() && FAspect != 0) {
        if (heightChanged) UDWidth->SetPosition(RoundNearest(height * FAspect));
        else UDHeight->SetPosition(RoundNearest(width / FAspect));
    }
    FChangingSize = false;
    CheckPictureSize();
}

void TTeeExportFormBase::CheckPictureSize() {
    TTeeExportFormat* format = SelectedFormat();
    if (!CBPicSize->GetChecked() || !format) {
        LabelPicSize->SetCaption("?");
        return;
    }
    // The size is found by encoding the picture into memory, which can be slow, hence only on
    // request through the check box.
    TMemoryStream stream;
    format->SaveToStream(&stream);
    LabelPicSize->SetCaption(::Format(TeeMsg_FileSize.c_str(), static_cast<int>(stream.Size())));
}

void TTeeExportFormBase::CheckNativeSize() {
    // The panel is tested here because making a native stream without one throws.
    if (!CBFileSize->GetChecked() || !ExportPanel) {
        LabelSize->SetCaption("?");
        return;
    }
    LabelSize->SetCaption(::Format(TeeMsg_FileSize.c_str(), static_cast<int>(CreateNativeStream()->Size())));
}

// Returns a new stream the caller owns. No selection counts as binary. Callers read Memory() and
// Size() rather than from the position, which is not at the start for the binary form.
std::unique_ptr<TMemoryStream> TTeeExportFormBase::CreateNativeStream() {
    const TTeeNativeForm form = CBNativeFormat->GetItemIndex() == 2   ? tnfXML
                                : CBNativeFormat->GetItemIndex() == 1 ? tnfText
                                                                      : tnfBinary;
    return TeeNativeStream(ExportPanel, form, CBNativeData->GetChecked());
}

// The cases must agree with the form choice in CreateNativeStream, or a file's extension would not
// match its contents.
String TTeeExportFormBase::NativeExtension() const {
    switch (CBNativeFormat->GetItemIndex()) {
    case 1: return "txt";
    case 2: return "xml";
    default: return TeeMsg_TeeExtension;
    }
}

// Copy is the strictest: pictures, non-Excel data and the text forms of the native stream. Binary
// native, for example, leaves Copy and View off but Save on.
void TTeeExportFormBase::EnableButtons() {
    TTabSheet* page = PageControl1->GetActivePage();
    bool copy = false;
    if (page == TabPicture) copy = true;
    else if (page == TabData) copy = ExistData() && RGText->GetItemIndex() != 3;
    else if (page == TabNative) copy = NativeAsText();
    BCopy->SetEnabled(copy);
    // Excel data cannot go to the clipboard but is still saved and sent.
    BSave->SetEnabled(copy || page == TabNative || (page == TabData && ExistData()));
    // Without a mail program there is nobody to send through.
    BSend->SetEnabled(BSave->GetEnabled() && TeeMailProgramFound());
    BViewNative->SetEnabled(page == TabNative && NativeAsText());
}

void TTeeExportFormBase::EnableValueFormat() {
    // The value format typed here matters only when the series' own formats are not used.
    const bool own = !CBUseSeriesFormat->GetChecked();
    SeriesValueFormat->SetEnabled(own);
    BFormat->SetEnabled(own);
}

char TTeeExportFormBase::Delimiter() const {
    switch (CBDelim->GetItemIndex()) {
    case 1: return '\t';
    case 2: return ',';
    case 3: return ':';
    // A custom delimiter not typed yet falls back to a blank, so the first character is never read
    // from an empty string.
    case 4: return ECustom->GetText().empty() ? ' ' : ECustom->GetText()[0];
    default: return ' ';
    }
}

int TTeeExportFormBase::DataFilterIndex() const {
    const int format = RGText->GetItemIndex();
    // The five delimiters take entries 1 to 5 and the other formats 6 to 8. Text with Tab gives 1
    // + 1 = 2, XML 1 + 5 = 6, Excel 3 + 5 = 8. No delimiter selected counts as the first.
    return format > 0 ? format + 5 : std::max(0, CBDelim->GetItemIndex()) + 1;
}

namespace {
String DataFilter() {
    // The order is fixed by DataFilterIndex: five text entries in the order of CBDelim, then XML,
    // HTML and Excel as in RGText.
    String filter;
    for (const String* f : {&TeeMsg_TextFilter1, &TeeMsg_TextFilter2, &TeeMsg_TextFilter3, &TeeMsg_TextFilter4,
                            &TeeMsg_TextFilter5, &TeeMsg_XMLFilter, &TeeMsg_HTMLFilter, &TeeMsg_ExcelFilter})
        filter += (filter.empty() ? "" : "|") + *f;
    return filter;
}
}  // namespace

String TTeeExportFormBase::DataExtension() const {
    // Entries are "text|pattern" pairs: the pattern of entry i is field 2i - 1 (0-based).
    const String filter = DataFilter();
    size_t at = 0;
    // Steps to the separator before the wanted pattern: entry 2 needs field 3, so the third '|' is
    // found.
    for (int field = 0; field < 2 * DataFilterIndex() - 1 && at != String::npos; ++field) at = filter.find('|', at + 1);
    if (at == String::npos) return String();
    // For the last entry no '|' follows; the count is then huge and substr stops at the end of the
    // string.
    const String pattern = filter.substr(at + 1, filter.find('|', at + 1) - at - 1);
    const size_t dot = pattern.rfind('.');
    // The last dot is used, so "*.htm;*.html" would give "html".
    return dot == String::npos ? String() : pattern.substr(dot + 1);
}

void TTeeExportFormBase::Copy() {
    TTabSheet* page = PageControl1->GetActivePage();
    if (page == TabPicture) {
        if (TTeeExportFormat* format = SelectedFormat()) {
            // A position of 0 makes the format take the panel's own width or height.
            format->Width = UDWidth->GetPosition();
            format->Height = UDHeight->GetPosition();
            format->CopyToClipboard();
        }
    } else if (page == TabNative) {
        auto stream = CreateNativeStream();
        Clipboard()->SetAsText(String(reinterpret_cast<const char*>(stream->Memory()), static_cast<size_t>(stream->Size())));
    } else if (page == TabData) {
        THourGlass hourGlass;
        // The pointer takes over the exporter CreateData made. The base returns none, and then
        // nothing is copied.
        if (std::unique_ptr<TTeeExportData> data{CreateData()}) data->CopyToClipboard();
    }
}

// The flag is for overriding descendants; here CreateNativeStream reads the same choice from
// CBNativeData.
void TTeeExportFormBase::DoSaveNativeToFile(const String& fileName, bool) {
    // The form chosen is the form written; the file replaces an old one only when complete.
    auto stream = CreateNativeStream();
    stream->SaveToFile(fileName);
}

namespace {
// The 1-based entry of a dialog filter ("text|*.a;*.b|text|*.c") whose patterns name the
// extension; 0 when none does.
int FilterEntryOf(const String& filter, const String& extension) {
    // Without this, a file name with no extension would be searched for as "*.".
    if (extension.empty()) return 0;
    // Both sides are compared in upper case, so "chart.BMP" finds "*.bmp".
    const String wanted = UpperCase("*." + extension);
    size_t at = 0;
    // Even fields are descriptions and odd ones patterns. In "Metafile|*.emf;*.wmf|Bitmap|*.bmp",
    // "bmp" is found in field 3, giving 3 / 2 + 1 = entry 2.
    for (int field = 0; at <= filter.size(); ++field) {
        size_t end = filter.find('|', at);
        if (end == String::npos) end = filter.size();
        if (field % 2 == 1) {
            for (size_t p = at; p <= end;) {
                size_t q = filter.find(';', p);
                // A ';' past this field's end belongs to a later entry, so the pattern is cut at
                // the field's end.
                if (q == String::npos || q > end) q = end;
                if (UpperCase(Trim(filter.substr(p, q - p))) == wanted) return field / 2 + 1;
                p = q + 1;
            }
        }
        at = end + 1;
    }
    return 0;
}
}  // namespace

// Index 0, meaning no entry, matches nothing. Asking has an effect: the format that accepts the
// entry also takes on its kind, so call this only for the entry about to be saved.
TTeeExportFormat* TTeeExportFormBase::FormatOfFilterEntry(int index) const {
    for (const auto& f : FFormats)
        if (index > 0 && f->WantsFilterIndex(index)) return f.get();
    return nullptr;
}

void TTeeExportFormBase::SavePicture(const String& fileName, TTeeExportFormat* chosen) {
    THourGlass hourGlass;
    // The fallback when the extension settles nothing: first the format of the dialog's filter
    // entry, then the one selected in the list.
    TTeeExportFormat* format = chosen ? chosen : SelectedFormat();
    String extension = std::filesystem::path(fileName).extension().string();
    // The path gives the extension with its dot, ".emf", while the filter search and FileExtension
    // work with "emf".
    if (!extension.empty()) extension.erase(0, 1);
    // The extension names the entry of the dialog's filter and so the format, and its kind
    // where a format has two entries (".wmf" a plain metafile, ".emf" an enhanced one).
    if (TTeeExportFormat* named = FormatOfFilterEntry(FilterEntryOf(SaveDialogPicture->Filter, extension))) {
        format = named;
    } else {
        // An extension missing from the filter may still be a format's own. If no format matches,
        // the fallback above stands.
        for (const auto& f : FFormats)
            if (UpperCase(extension) == UpperCase(f->FileExtension())) format = f.get();
    }
    if (!format) return;
    format->Width = UDWidth->GetPosition();
    format->Height = UDHeight->GetPosition();
    // The format encodes into memory before it writes, so a failed encoding does not touch an
    // existing file.
    format->SaveToFile(fileName);
}

void TTeeExportFormBase::SaveAs(const String& fileName) {
    TTabSheet* page = PageControl1->GetActivePage();
    if (page == TabPicture) {
        SavePicture(fileName);
    } else if (page == TabNative) {
        THourGlass hourGlass;
        // The extension always follows the chosen form: "chart.xml" saved as Text becomes
        // "chart.txt".
        DoSaveNativeToFile(std::filesystem::path(fileName).replace_extension(NativeExtension()).string(),
                           CBNativeData->GetChecked());
    } else if (page == TabData) {
        THourGlass hourGlass;
        // Without an exporter no file is written.
        if (std::unique_ptr<TTeeExportData> data{CreateData()}) data->SaveToFile(fileName);
    }
}

// Prepares the dialog of the active page, then saves under the name chosen. On the data and
// picture pages the filter entry picked in the dialog also decides the format.
void TTeeExportFormBase::Save() {
    TTabSheet* page = PageControl1->GetActivePage();
    TSaveDialog* dialog = page == TabNative ? SaveDialogNative : page == TabData ? SaveDialogData : SaveDialogPicture;
    if (page == TabPicture) {
        TTeeExportFormat* format = SelectedFormat();
        if (!format) return;
        dialog->DefaultExt = format->FileExtension();
        // Opens the dialog on the selected format's entry, so accepting it unchanged keeps that
        // format.
        dialog->FilterIndex = format->FileFilterIndex();
    } else if (page == TabNative) {
        dialog->DefaultExt = NativeExtension();
        // Rebuilt each time because the one entry depends on the form: for XML its pattern is
        // "*.xml".
        dialog->Filter = TeeMsg_NativeFilter + " (*." + NativeExtension() + ")|*." + NativeExtension();
    } else if (page == TabData) {
        dialog->Filter = DataFilter();
        // The reverse mapping follows the dialog: entry 7 gives RGText index 2, HTML Table, and
        // entries 1 to 5 give 0, Text.
        dialog->FilterIndex = DataFilterIndex();
    } else {
        return;
    }
    // Clears the name left from an earlier save, which could belong to another format.
    dialog->FileName = String();
    if (!dialog->Execute()) return;
    // The filter chosen is the data format chosen (the delimiters all write text).
    if (page == TabData) RGText->SetItemIndex(dialog->FilterIndex > 5 ? dialog->FilterIndex - 5 : 0);
    // On the picture page it is the format chosen, and its kind.
    if (page == TabPicture) SavePicture(dialog->FileName, FormatOfFilterEntry(dialog->FilterIndex));
    else SaveAs(dialog->FileName);
}

// Writes the active page to a file in the mail folder and hands it to the mail program, waiting
// for that program to return. A failing program raises an exception.
void TTeeExportFormBase::Send() {
    TTabSheet* page = PageControl1->GetActivePage();
    String extension;
    if (page == TabPicture) {
        if (TTeeExportFormat* format = SelectedFormat()) extension = format->FileExtension();
    } else if (page == TabNative) {
        extension = NativeExtension();
    } else if (page == TabData) {
        extension = DataExtension();
    }
    // Empty when no format is selected or the data filter names no extension; there is then
    // nothing to send.
    if (extension.empty()) return;
    // The name is fixed, so a later send with the same extension replaces the earlier file.
    const String file = (MailFolder() / ("VadEzude." + extension)).string();
    // SaveAs derives the format, or the native extension, from the same choices as above, so the
    // file written is the one attached.
    SaveAs(file);
    // The attachment stays until the process ends: the mail program may read it late.
    InternalTeeEmailFile(file, "VadEzude");
}

