#pragma once
// The export dialog: a chart copied, saved or mailed as a picture, as its native stream, or
// (in descendants) as data.

#include <memory>
#include <vector>

#include "Sources/TeeFormatting.h"
#include "Sources/TeePenDlg.h"
#include "Sources/VezUdivo.h"
#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"

class TTeeExportFormat;
class TTeeExportData;

class TTeeExportFormBase : public TForm {
    WT_CLASS(TTeeExportFormBase, TForm)
public:
    explicit TTeeExportFormBase(TComponent* owner);
    ~TTeeExportFormBase() override;
    void BeforeDestruction() override;

    TCustomTeePanel* ExportPanel = nullptr;  // from the form's Tag when shown

    TPageControl* PageControl1;
    TTabSheet* TabPicture;
    TGroupBox* RGFormat;
    TListBox* LBFormat;  // sorted format captions, each with its format
    TPageControl* PageOptions;
    TTabSheet* TabOptions;
    TTabSheet* TabSize;
    TLabel* Label1;
    TEdit* EWidth;
    TUpDown* UDWidth;
    TLabel* Label2;
    TEdit* EHeight;
    TUpDown* UDHeight;
    TCheckBox* CBAspect;
    TCheckBox* CBPicSize;
    TLabel* LabelPicSize;
    TTabSheet* TabNative;
    TCheckBox* CBNativeData;
    TRadioGroup* CBNativeFormat;
    TButton* BViewNative;
    TCheckBox* CBFileSize;
    TLabel* LabelSize;
    TTabSheet* TabData;
    TPanel* PanelSeries;  // the series combo spans it
    TLabel* Label3;
    TComboFlat* CBSeries;
    TRadioGroup* RGText;
    TCheckBox* CBUseSeriesFormat;
    TLabel* Label5;
    TComboFlat* SeriesValueFormat;  // editable
    TButton* BFormat;
    TGroupBox* GBInclude;
    TCheckBox* CBIndex;
    TCheckBox* CBLabels;
    TCheckBox* CBHeader;
    TCheckBox* CBColors;
    TLabel* Label4;
    TComboFlat* CBDelim;
    TEdit* ECustom;
    TLabel* Label6;
    TEdit* EQuotes;
    TPanel* Panel1;
    TButton* BCopy;
    TButton* BSave;
    TButton* BSend;
    TButton* BClose;
    TSaveDialog* SaveDialogPicture;
    TSaveDialog* SaveDialogData;
    TSaveDialog* SaveDialogNative;

    // Width over height of the panel; 0 (no ratio kept) when either is 0.
    double AspectRatio() const { return FAspect; }
    // The format selected in the list, nullptr when none.
    TTeeExportFormat* SelectedFormat() const;
    // "tee", "txt" or "xml" by the native form chosen.
    String NativeExtension() const;
    bool NativeAsText() const { return CBNativeFormat->GetItemIndex() > 0; }
    // The chosen native form of the panel.
    virtual std::unique_ptr<TMemoryStream> CreateNativeStream();
    // Saves the picture, choosing the format by the file's extension among the listed ones
    // (through the entry of the picture dialog's filter that names it), else chosen, else the
    // selected format.
    void SavePicture(const String& fileName, TTeeExportFormat* chosen = nullptr);
    // The listed format that takes entry index (1-based) of the picture dialog's filter, set
    // to that entry's kind; nullptr when none does.
    TTeeExportFormat* FormatOfFilterEntry(int index) const;
    // The data page's choices, for a descendant's exporter: the delimiter (blank, tab, comma,
    // colon, or the custom character, a blank when none is typed) and the text quote.
    char Delimiter() const;
    String TextQuotes() const { return EQuotes->GetText(); }
    // The save dialog's filter entry (1-based) of the data format and delimiter chosen.
    int DataFilterIndex() const;

protected:
    void DoShow() override;
    // The data exporter; none here.
    virtual TTeeExportData* CreateData() { return nullptr; }
    virtual void DoSaveNativeToFile(const String& fileName, bool includeData);
    virtual bool ExistData() { return false; }
    virtual void PrepareOnShow();

private:
    void FormatClicked();
    void ReleaseFormats();
    void SizeChanged(bool heightChanged);
    void CheckPictureSize();
    void CheckNativeSize();
    void EnableButtons();
    void EnableValueFormat();
    // The extension of the data filter's entry, without its dot.
    String DataExtension() const;
    void Copy();
    void Save();
    void Send();
    // Saves what the active page shows into fileName (the name asked for by Save).
    void SaveAs(const String& fileName);
    std::vector<std::unique_ptr<TTeeExportFormat>> FFormats;
    double FAspect = 0;
    bool FChangingSize = false;
};
