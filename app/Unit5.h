#pragma once
// The program's only window: the parameter panel, the views (chart, picture, busy view), the
// status line and the two popup menus. The simulation's state is not kept here but in the
// unit-level variables of app/core/Unit5State.h, which the handlers read and write directly.

#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/ComCtrls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Menus.h"
#include "platform/forms/StdCtrls.h"

class TBitmap;
class TChart;
enum class TPictureKind;
class TRotateTool;
class TSurfaceNearestTool;
class TSurfaceSeries;
class TSettingsWrite;
class TTrace3DAhead;
struct WorkProgress;

class TForm5 : public TForm {
    WT_CLASS(TForm5, TForm)
    friend class TBusyScope;
public:
    explicit TForm5(TComponent* owner);
    ~TForm5() override;
    // Runs the create handler (through OnCreate), then sets the caption.
    void AfterConstruction() override;

    // Status line.
    TPanel* Panel2 = nullptr;
    TLabel* Label1 = nullptr;
    // Parameter panel.
    TPanel* Panel1 = nullptr;
    TGroupBox* GroupBox1 = nullptr;
    TComboBox* ComboBox1 = nullptr;    // mass, kg
    TEdit* Edit2 = nullptr;            // lambda, m
    TEdit* Edit14 = nullptr;           // L, zt
    TGroupBox* GroupBox3 = nullptr;    // G1
    TEdit* Edit1 = nullptr;            // slits
    TUpDown* UpDown1 = nullptr;
    TEdit* Edit3 = nullptr;            // d
    TEdit* Edit7 = nullptr;            // slit width
    TEdit* Edit6 = nullptr;            // sigma0
    TGroupBox* GroupBox4 = nullptr;    // G2
    TEdit* Edit10 = nullptr;           // slits
    TUpDown* UpDown6 = nullptr;
    TEdit* Edit11 = nullptr;           // d1
    TEdit* Edit12 = nullptr;           // slit width
    TEdit* Edit13 = nullptr;           // sigma1
    TButton* Button4 = nullptr;        // "Apply"
    TGroupBox* GroupBox2 = nullptr;    // axis
    TEdit* Edit4 = nullptr;            // X-scale
    TUpDown* UpDown2 = nullptr;
    TEdit* Edit5 = nullptr;            // Z-scale
    TUpDown* UpDown3 = nullptr;
    TEdit* Edit8 = nullptr;            // P-scale
    TUpDown* UpDown4 = nullptr;
    TCheckBox* CheckBox3 = nullptr;    // "Norm"
    TPageControl* PageControl1 = nullptr;
    TTabSheet* TabSheet1 = nullptr;    // "3D"
    TCheckBox* CheckBox1 = nullptr;    // 3-D trajectories
    TTabSheet* TabSheet2 = nullptr;    // "2D"
    TCheckBox* CheckBox2 = nullptr;    // 2-D trajectories
    TCheckBox* CheckBox4 = nullptr;    // "Use DAT-file:"
    TEdit* Edit9 = nullptr;            // contrast
    TUpDown* UpDown5 = nullptr;
    TColorBox* ColorBox1 = nullptr;    // retrace colour
    TButton* Button1 = nullptr;        // 2-D "Apply"
    // Views. The chart: the surface, its rotate tool and, from the create handler on, the
    // nearest-cell tool; trajectory series follow the surface while CheckBox1 asks for them.
    TChart* Chart1 = nullptr;
    TSurfaceSeries* Series1 = nullptr;
    TRotateTool* ChartTool1 = nullptr;
    TSurfaceNearestTool* NearestTool = nullptr;
    TScrollBox* ScrollBox1 = nullptr;
    TImage* Image1 = nullptr;
    TLabel* Label16 = nullptr;         // "Loading..."
    TProgressBar* ProgressBar1 = nullptr;
    // Non-visual.
    TTimer* Timer1 = nullptr;
    TSaveDialog* SaveDialog1 = nullptr;
    TPopupMenu* PopupMenu1 = nullptr;  // chart
    TMenuItem* Viewlegend1 = nullptr;
    TMenuItem* Copy1 = nullptr;
    TMenuItem* SavetoFileJpg1 = nullptr;
    TMenuItem* SavetoFilePng1 = nullptr;
    TMenuItem* SavetoFileBmp1 = nullptr;
    TMenuItem* norm1 = nullptr;
    TPopupMenu* PopupMenu2 = nullptr;  // picture
    TMenuItem* N2DtoClipboard1 = nullptr;
    TMenuItem* N2DtoJPG1 = nullptr;
    TMenuItem* N2DtoPNG1 = nullptr;
    TMenuItem* N2DtoBMP1 = nullptr;
    TMenuItem* Openwith1 = nullptr;
    TMenuItem* normPSItoFile1 = nullptr;
    TMenuItem* ClearDATfile1 = nullptr;
    TMenuItem* AddtoDATfile1 = nullptr;

    // Handlers.
    void FormCreate(TObject* sender);
    void FormShow(TObject* sender);
    void FormActivate(TObject* sender);
    void FormCloseQuery(TObject* sender, bool& canClose);
    void Timer1Timer(TObject* sender);
    void Button4Click(TObject* sender);
    void ComboBox1CloseUp(TObject* sender);
    void Edit4Exit(TObject* sender);
    void Edit5Exit(TObject* sender);
    void Edit8Exit(TObject* sender);
    void UpDown2ChangingEx(TObject* sender, bool& allowChange, int newValue, TUpDownDirection direction);
    void UpDown3ChangingEx(TObject* sender, bool& allowChange, int newValue, TUpDownDirection direction);
    void UpDown4ChangingEx(TObject* sender, bool& allowChange, int newValue, TUpDownDirection direction);
    void CheckBox1Click(TObject* sender);
    void CheckBox3Click(TObject* sender);
    void Viewlegend1Click(TObject* sender);
    void PageControl1Change(TObject* sender);
    void NearestToolSelectCell(TObject* sender);
    // The chart menu's copy and saves.
    void Copy1Click(TObject* sender);
    void SavetoFileJpg1Click(TObject* sender);
    void SavetoFilePng1Click(TObject* sender);
    void SavetoFileBmp1Click(TObject* sender);
    // The 2-D picture and its mouse.
    void Button1Click(TObject* sender);
    void Edit9Change(TObject* sender);
    void CheckBox2Click(TObject* sender);
    void Image1MouseMove(TObject* sender, TShiftState shift, int x, int y);
    void Image1MouseDown(TObject* sender, TMouseButton button, TShiftState shift, int x, int y);
    // The picture menu, the chart menu's text table and the data file.
    void PopupMenu2Popup(TObject* sender);
    void N2DtoClipboard1Click(TObject* sender);
    void N2DtoJPG1Click(TObject* sender);
    void N2DtoPNG1Click(TObject* sender);
    void N2DtoBMP1Click(TObject* sender);
    void Openwith1Click(TObject* sender);
    void norm1Click(TObject* sender);
    void AddtoDATfile1Click(TObject* sender);
    void ClearDATfile1Click(TObject* sender);

    // 0: busy view, 1: chart, 2: picture.
    void ShowView(int view);
    // The chart's part of a computation, from PSI as it stands: the surface, then the
    // trajectory series (only with CheckBox1; the earlier ones are always gone).
    void FillSurface();
    void ReplaceTrajectories();
    // The evaluation with its busy state, then the view of the page; the settings are written
    // once the window has shown it (posted), or before anything else needs the file.
    void ComputeField();
    // Writes the settings of the last computation if that is still to be done.
    void CommitSettings();
    // The grey picture with its trajectories into the planes and fileName, with the busy view
    // and progress; then shown.
    void Build2DImage(const String& fileName);
    // True once a computation has ended: the picture needs a finished grid.
    bool FieldReady() const { return FFieldReady; }

    // Where the settings file lives; empty means the program's folder. Tests point it elsewhere.
    static String ProgramDirOverride;
    // Ends the process when the obsolete-settings question is answered with Abort.
    static std::function<void(int)> ExitProcess;

private:
    void BuildStatusLine();
    void BuildParameterPanel();
    void BuildAxisGroup();
    void BuildPages();
    // Where the panel's controls end, with a margin, from its top.
    int PanelContentBottom() const;
    void BuildViews();
    void BuildChart();
    void ShowLegendTitle(const String& title);
    // The chart drawn into a file by save, in the format the name asks for (the item's when it
    // asks for none); a failure is shown with the file and the reason.
    void SaveChartAs(TPictureKind chosen);
    void BuildMenus();
    // The trajectory series from traces started earlier (see ComputeField).
    TTrace3DAhead TrajectoriesAhead() const;
    void ReplaceTrajectories(TTrace3DAhead& traces, const WorkProgress& progress);
    void WirePicture();
    void ReadSettingsIntoWindow();
    // The planes into Image1 and the page's view. The picture is shown whether or not its
    // scratch file took it; a failed write is reported once per computation.
    void ShowPicture(bool scratchWritten, const String& failure);
    // The save dialog's common steps; false when the user cancels.
    bool AskFileName(const String& defaultExt, const String& filter);
    // The same for a picture in the chosen format; the name given decides the format saved.
    bool AskPictureName(TPictureKind& kind);
    void SavePictureAs(TPictureKind chosen);
    // A save long enough to want the busy view: its percent shown, the window answering, a
    // close giving it up. A failure is reported unless the window is closing.
    void SaveWithProgress(const std::function<bool(String* message, const WorkProgress& progress)>& save);
    // A scale edit left (sender given) or parsed at start-up (no sender).
    void ScaleEditExit(TObject* sender, TEdit* edit, double& scale);
    void ScaleArrow(TEdit* edit, double& scale, TUpDownDirection direction);
    // The view that belongs to the active page.
    int PageView() const;
    // The fields "Apply" reads. An automatic "Apply" waits while one of them is being typed in
    // (changed since the focus came to it, and not left): its text may be half a number. It
    // follows once the focus has left the fields.
    std::vector<TWinControl*> ApplyFields() const;
    void WireApplyFields();
    bool ApplyFieldBeingTyped() const;
    void ApplyFieldExit(TWinControl* field);

    void SettingsNotSaved(const TSettingsWrite& write);

    std::unique_ptr<TSettingsWrite> FSettingsWrite;   // waiting for the window to show the result
    bool FFieldReady = false;
    bool FApplyAfterTyping = false;
    std::vector<TWinControl*> FTypedFields;
    // The scratch file holds the picture shown (what "Open with..." opens).
    bool FScratchWritten = false;
    bool FScratchFailureReported = false;
    // The data file's starts past those a picture traces were reported for this grid.
    bool FDatStartsReported = false;
};

extern TForm5* Form5;
