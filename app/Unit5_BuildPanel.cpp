// The parameter panel: particle and gratings, the axis scales and the two view pages.
#include "app/Unit5.h"
#include "app/Unit5_Layout.h"

namespace {
// Rows of the parameter group; the G1 and G2 columns share the row labels on the left.
constexpr int kLabelX = 8, kEditX = 72, kEditW = 140, kUnitX = 218;
constexpr int kRowMass = 22, kRowLambda = 50, kRowL = 78;
// Rows in the G1 and G2 boxes count from the box's top, while the shared labels sit in the outer
// group and add kGratingTop. For the third row the edits stand at 18 + 2 * 28 = 74 in the box, 176
// in the group, and the label at 180, 4 lower to line up with the text.
constexpr int kGratingTop = 102, kGratingRow0 = 18, kGratingStep = 28;
constexpr int kColumnW = 72, kColumnEditW = 60;

// The edit must be placed already, since the arrows stand at its right edge, 6 + 44 = 50 in a
// column. The minimum of 1 is the one ReadSlits enforces on Apply; the maximum bounds the arrows,
// and ReadSlits itself checks no upper limit.
TUpDown* PlaceSlitArrows(TComponent* owner, TWinControl* parent, TEdit* edit) {
    auto* ud = Place<TUpDown>(owner, parent, edit->GetLeft() + edit->GetWidth(), edit->GetTop(), 16, 21);
    ud->SetMin(1);
    ud->SetMax(32767);
    ud->SetPosition(1);
    ud->SetAssociate(edit);
    return ud;
}
}  // namespace

// Runs before BuildAxisGroup and BuildPages, which place their controls in the Panel1 made here.
void TForm5::BuildParameterPanel() {
    Panel1 = new TPanel(this);
    Panel1->SetParent(this);
    // Room for 256-pixel groups with a margin of 8 on each side. BuildViews sizes the busy label
    // for this width, 1032 - 272 = 760, so the two change together.
    Panel1->SetWidth(272);
    Panel1->SetAlign(alRight);

    GroupBox1 = Place<TGroupBox>(this, Panel1, 8, 8, 256, 250);
    GroupBox1->SetCaption("Parameters:");
    PlaceLabel(this, GroupBox1, kLabelX, kRowMass + 4, "mass:");
    ComboBox1 = Place<TComboBox>(this, GroupBox1, kEditX, kRowMass, kEditW, 21);
    ComboBox1->SetText("9.1095E-31");
    ComboBox1->OnCloseUp = [this](TObject* s) { ComboBox1CloseUp(s); };
    PlaceLabel(this, GroupBox1, kUnitX, kRowMass + 4, "kg");
    PlaceLabel(this, GroupBox1, kLabelX, kRowLambda + 4, "lambda:");
    Edit2 = PlaceEdit(this, GroupBox1, kEditX, kRowLambda, kEditW, "1E-8");
    PlaceLabel(this, GroupBox1, kUnitX, kRowLambda + 4, "m");
    PlaceLabel(this, GroupBox1, kLabelX, kRowL + 4, "L:");
    Edit14 = PlaceEdit(this, GroupBox1, kEditX, kRowL, kEditW, "1E-8");
    PlaceLabel(this, GroupBox1, kUnitX, kRowL + 4, "zt");

    const char* rowNames[] = {"slits:", "d:", "slit width:", "sigma0:"};
    for (int r = 0; r < 4; ++r) {
        const int y = kGratingTop + kGratingRow0 + r * kGratingStep + 4;
        PlaceLabel(this, GroupBox1, kLabelX, y, rowNames[r]);
        // The slit count has no unit; the others' stands at 238, clear of the G2 box, which ends
        // at 150 + 80 = 230.
        if (r > 0) PlaceLabel(this, GroupBox1, kUnitX + 20, y, "m");
    }
    // Room for four rows: 18 + 4 * 28 + 4 = 134, so the boxes end at 236, inside the group's
    // height of 250.
    const int columnH = kGratingRow0 + 4 * kGratingStep + 4;
    GroupBox3 = Place<TGroupBox>(this, GroupBox1, kEditX - 4, kGratingTop, kColumnW + 8, columnH);
    GroupBox3->SetCaption("G1");
    GroupBox4 = Place<TGroupBox>(this, GroupBox1, kEditX + kColumnW + 6, kGratingTop, kColumnW + 8, columnH);
    GroupBox4->SetCaption("G2");
    // Stores the new controls in the form's members through references, so both columns share one
    // layout.
    auto column = [&](TGroupBox* box, TEdit*& slits, TUpDown*& arrows, TEdit*& period, TEdit*& width,
                      TEdit*& sigma, const char* p, const char* wd, const char* sg) {
        slits = PlaceEdit(this, box, 6, kGratingRow0, kColumnEditW - 16, "1");
        arrows = PlaceSlitArrows(this, box, slits);
        period = PlaceEdit(this, box, 6, kGratingRow0 + kGratingStep, kColumnEditW + 4, p);
        width = PlaceEdit(this, box, 6, kGratingRow0 + 2 * kGratingStep, kColumnEditW + 4, wd);
        sigma = PlaceEdit(this, box, 6, kGratingRow0 + 3 * kGratingStep, kColumnEditW + 4, sg);
    };
    // The order must match what Button4Click reads: Edit3 into d, Edit7 into w, Edit6 into sigma0.
    // A swap would still compile and feed the wrong variable. In the G2 column the row labelled
    // sigma0 holds sigma1.
    column(GroupBox3, Edit1, UpDown1, Edit3, Edit7, Edit6, "1E-8", "1E-8", "1E-9");
    column(GroupBox4, Edit10, UpDown6, Edit11, Edit12, Edit13, "2E-8", "2E-8", "2E-9");

    WireApplyFields();

    Button4 = Place<TButton>(this, Panel1, 98, 266, 75, 25);
    Button4->SetCaption("Apply");
    Button4->OnClick = [this](TObject* s) { Button4Click(s); };
}

void TForm5::BuildAxisGroup() {
    GroupBox2 = Place<TGroupBox>(this, Panel1, 8, 300, 256, 112);
    GroupBox2->SetCaption("Axis:");
    struct TScaleRow { const char* Name; TEdit** Edit; TUpDown** Arrows; };
    // Holds the members' addresses, since the controls do not exist yet; the loop stores each new
    // edit and its arrows through them.
    const TScaleRow rows[] = {{"X-scale:", &Edit4, &UpDown2}, {"Z-scale:", &Edit5, &UpDown3}, {"P-scale:", &Edit8, &UpDown4}};
    for (int r = 0; r < 3; ++r) {
        const int y = 20 + r * 28;
        PlaceLabel(this, GroupBox2, kLabelX, y + 4, rows[r].Name);
        TEdit* e = PlaceEdit(this, GroupBox2, kEditX, y, 64, "1:1");
        // Not associated: the handlers turn the arrows into scale steps themselves.
        auto* ud = Place<TUpDown>(this, GroupBox2, kEditX + 64, y, 16, 21);
        ud->SetMin(-100);
        ud->SetMax(100);
        ud->SetPosition(1);
        *rows[r].Edit = e;
        *rows[r].Arrows = ud;
    }
    Edit4->OnExit = [this](TObject* s) { Edit4Exit(s); };
    Edit5->OnExit = [this](TObject* s) { Edit5Exit(s); };
    Edit8->OnExit = [this](TObject* s) { Edit8Exit(s); };
    UpDown2->OnChangingEx = [this](TObject* s, bool& a, int n, TUpDownDirection d) { UpDown2ChangingEx(s, a, n, d); };
    UpDown3->OnChangingEx = [this](TObject* s, bool& a, int n, TUpDownDirection d) { UpDown3ChangingEx(s, a, n, d); };
    UpDown4->OnChangingEx = [this](TObject* s, bool& a, int n, TUpDownDirection d) { UpDown4ChangingEx(s, a, n, d); };

    CheckBox3 = Place<TCheckBox>(this, GroupBox2, 176, 78, 64, 17);
    CheckBox3->SetCaption("Norm");
    // Ticked before OnClick is attached, so setting the starting state cannot run CheckBox3Click.
    CheckBox3->SetChecked(true);
    CheckBox3->OnClick = [this](TObject* s) { CheckBox3Click(s); };
}

// Reads the placed controls, so it needs both BuildParameterPanel and BuildPages to have run. As
// they are placed there, the result is 420 + 196 + 8 = 624.
int TForm5::PanelContentBottom() const {
    // The same margin below the last control as above the first.
    return PageControl1->GetTop() + PageControl1->GetHeight() + GroupBox1->GetTop();
}

void TForm5::BuildPages() {
    PageControl1 = Place<TPageControl>(this, Panel1, 8, 420, 256, 196);
    TabSheet1 = new TTabSheet(this);
    TabSheet1->SetPageControl(PageControl1);
    TabSheet1->SetCaption("      3D      ");
    TabSheet2 = new TTabSheet(this);
    TabSheet2->SetPageControl(PageControl1);
    TabSheet2->SetCaption("      2D      ");
    // Attached once both sheets are in, so adding them cannot call the handler.
    PageControl1->OnChange = [this](TObject* s) { PageControl1Change(s); };

    CheckBox1 = Place<TCheckBox>(this, TabSheet1, 8, 12, 160, 17);
    CheckBox1->SetCaption("Show trajectories:");
    CheckBox1->OnClick = [this](TObject* s) { CheckBox1Click(s); };

    CheckBox2 = Place<TCheckBox>(this, TabSheet2, 8, 12, 160, 17);
    CheckBox2->SetCaption("Show trajectories:");
    CheckBox2->SetChecked(true);
    CheckBox4 = Place<TCheckBox>(this, TabSheet2, 8, 36, 160, 17);
    CheckBox4->SetCaption("Use DAT-file:");
    PlaceLabel(this, TabSheet2, 8, 66, "Contrast:");
    Edit9 = PlaceEdit(this, TabSheet2, 92, 62, 40, "1");
    UpDown5 = Place<TUpDown>(this, TabSheet2, 132, 62, 16, 21);
    UpDown5->SetMin(0);
    UpDown5->SetMax(5);
    UpDown5->SetPosition(1);
    UpDown5->SetAssociate(Edit9);
    PlaceLabel(this, TabSheet2, 8, 96, "Change color:");
    ColorBox1 = Place<TColorBox>(this, TabSheet2, 92, 92, 140, 22);
    ColorBox1->SetSelected(clBlue);
    Button1 = Place<TButton>(this, TabSheet2, 90, 128, 75, 25);
    Button1->SetCaption("Apply");
}
