#pragma once
// Export formats: how a chart panel becomes a picture file, a stream or a clipboard image.
// Formats derive from TTeeExportFormat and register their class at unit start-up; lists shown
// to users follow the order of registration.

#include <memory>
#include <vector>

#include "Sources/VezUdivo.h"
#include "platform/classes/Lists.h"
#include "platform/classes/Streams.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Graphic.h"
#include "platform/rtl/Units.h"

class TTeeExportFormat : public TObject {
    WT_CLASS(TTeeExportFormat, TObject)
public:
    TTeeExportFormat() = default;
    ~TTeeExportFormat() override = default;

    TCustomTeePanel* Panel = nullptr;  // not owned
    int FilterIndex = 0;               // 1-based entry in a file dialog's filter list
    int Height = 0;                    // 0: the panel's height
    int Width = 0;                     // 0: the panel's width

    // The operations a format provides; the base ones marked abstract raise "Abstract error".
    virtual void DoCopyToClipboard();  // abstract
    virtual int FileFilterIndex() { return FilterIndex; }
    virtual void IncFileFilterIndex(int& counter);
    virtual bool WantsFilterIndex(int index) { return index == FileFilterIndex(); }
    virtual String Description();    // abstract; the menu caption, with its "&"
    virtual String FileExtension();  // abstract; without the dot
    virtual String FileFilter();     // abstract; "text|pattern" pairs joined by "|"
    // The picture class of the format's files; none here.
    virtual TClass GraphicClass() { return nullptr; }
    virtual void SaveToStream(TStream* stream);  // abstract
    // The options form, made first when check is true; none for a format without options.
    virtual TForm* Options(bool /*check*/ = true) { return nullptr; }

    void CopyToClipboard();
    // Encodes the whole picture first, then replaces the file in one step: a failure raises
    // (EFCreateError "Cannot create file "<path>". <reason>", or the encoder's error) and
    // leaves an existing file as it was.
    void SaveToFile(const String& fileName);
    static void SaveToFile(TClass formatClass, TCustomTeePanel* panel, const String& fileName);
    // Sizes not above 0 take the panel's.
    void CheckSize();

protected:
    void CheckPanel() const;  // raises Exception TeeMsg_ExportPanelNotSet
};

// A new format of a registered class (the caller owns it).
TTeeExportFormat* NewExportFormat(TClass formatClass);

class TTeeExportFormats : public TList {
    WT_CLASS(TTeeExportFormats, TList)
public:
    TClass Get(int index) const { return static_cast<TClass>(TList::Get(index)); }
};

// The process's registry; nullptr until the first registration and after shut-down.
extern TTeeExportFormats* TeeExportFormats;
void RegisterTeeExportFormat(TClass formatClass);
void UnRegisterTeeExportFormat(TClass formatClass);

// Asks for a file name and saves the panel in the format; does nothing when the user cancels.
void TeeExportSavePanel(TClass formatClass, TCustomTeePanel* panel);
// Appends every registered format's filter to the dialog. With a list, each format (made for
// panel) is added under its caption without "&", the list's owner freeing the formats; else
// they are freed here.
void TeeFillPictureDialog(TSaveDialog* dialog, TCustomTeePanel* panel, TStrings* list);
// A new empty picture of the format whose extension matches (".jpg", any case; the dot is
// required), or nullptr.
std::unique_ptr<TGraphic> WithFileExtension(const String& extension);
// Offers the file to the desktop's mail program as an attachment; raises Exception
// TeeMsg_CanNotEmailChart when it cannot be started or reports a failure.
void InternalTeeEmailFile(const String& fileName, const String& subject);
// Whether the desktop's mail program is there to be started (an executable on PATH).
bool TeeMailProgramFound();
// The folder of a help file as recorded in the registry, "" when unknown.
String GetRegistryHelpPath(const String& helpFile);

// --- native chart streams ------------------------------------------------------------------
// The panel as the root component of a binary component stream ("TPF0"), with every published
// property of it, its series and its tools, and with includeData the series' values.
void SaveTeeToStream(TCustomTeePanel* panel, TStream* stream, bool includeData = true);
// The panel written visible, whatever it shows now (it stays as it was, also on failure), into
// a file that replaces fileName only once complete: a failure raises and keeps the old file.
void SaveTeeToFile(TCustomTeePanel* panel, const String& fileName, bool includeData = true);
// Reads the stream's component into the existing panel; a stream that is not a component
// stream, or a damaged one, raises EReadError (the panel may then be partly loaded).
void LoadTeeFromStream(TCustomTeePanel*& panel, TStream* stream);
void LoadTeeFromFile(TCustomTeePanel*& panel, const String& fileName);
// The native stream's text form (blocks "object ... end") and its XML form.
enum TTeeNativeForm { tnfBinary, tnfText, tnfXML };
std::unique_ptr<TMemoryStream> TeeNativeStream(TCustomTeePanel* panel, TTeeNativeForm form, bool includeData = true);

// Its start-up gives the HTML text renderer its picture hook; its shut-down takes it back and
// frees the list of formats.
extern TUnit TeeExportUnit;

// The unit of a format: its start-up registers the format, its shut-down unregisters it.
template <class TFormat> constexpr TUnit TeeExportFormatUnit(const char* name) {
    return TUnit(
        name, [] { RegisterTeeExportFormat(TFormat::StaticClass()); },
        [] { UnRegisterTeeExportFormat(TFormat::StaticClass()); });
}

#include "Sources/TeeExport/ExportDialog.h"
