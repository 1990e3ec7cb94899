// The main window's chart, the surface at eight rotations (with and without trajectories, with
// holes, with transparency) and the chart's exports, pinned by checksums. Refactoring and speed
// work must leave every pixel and every exported byte as it is; a deliberate change of the
// drawing updates the table below in the same commit. The checksums depend on the fonts this
// machine kind installs (tools/setup.sh).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Sources/Chart.h"
#include "Sources/TeeAntiAlias.h"
#include "Sources/TeeJPEG.h"
#include "Sources/TeePNG.h"
#include "Sources/TeeSurfa.h"
#include "app/Unit5.h"
#include "app/core/Unit5State.h"

namespace {

constexpr uint64_t kFnvBasis = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t Checksum(const TBitmap& b) {
    uint64_t h = kFnvBasis;
    for (int y = 0; y < b.GetHeight(); ++y) {
        const uint8_t* row = b.ScanLine(y);
        for (int x = 0; x < b.GetWidth() * 3; ++x) h = (h ^ row[x]) * kFnvPrime;
    }
    return h;
}

uint64_t FileChecksum(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    uint64_t h = kFnvBasis;
    for (char c : bytes) h = (h ^ uint8_t(c)) * kFnvPrime;
    return bytes.empty() ? 0 : h;
}

// The main window as the program makes it, after one computation at the default settings, its
// chart at 1000 x 900.
class PinnedPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Unit5::Initialize();
        Application->Initialize();
        Dir = std::filesystem::temp_directory_path() / ("wt_pictures_" + std::to_string(getpid()));
        std::filesystem::create_directories(Dir);
        std::filesystem::current_path(Dir);
        TForm5::ProgramDirOverride = Dir.string() + "/";
        TForm5::ExitProcess = [](int) {};
        Application->CreateForm(Form5);
        Form5->Timer1->SetEnabled(false);
        Form5->Show();
    }
    static void TearDownTestSuite() {
        Form5->Free();
        Form5 = nullptr;
        Application->ProcessMessages();
        std::error_code ec;
        std::filesystem::remove_all(Dir, ec);
        TForm5::ProgramDirOverride.clear();
    }

    static void Compute(bool trajectories) {
        Form5->CheckBox1->SetChecked(trajectories);
        Form5->Timer1->SetEnabled(false);
        Form5->Button4->Click();
        Form5->Timer1->SetEnabled(false);
        TChart* chart = Form5->Chart1;
        chart->SetAlign(alNone);
        chart->SetBounds(0, 0, 1000, 900);
        chart->ControlCanvas()->GetBitmap()->SetSize(1000, 900);
    }
    // The picture of a whole drawing pass.
    static uint64_t Drawn() {
        Form5->Chart1->Draw();
        return Checksum(*Form5->Chart1->ControlCanvas()->GetBitmap());
    }

    static std::filesystem::path Dir;
    // Filled with what was drawn, so that one failing run prints the whole new table.
    std::map<std::string, uint64_t> Got;
    void Check(const std::string& name, uint64_t expected, uint64_t got) {
        Got[name] = got;
        EXPECT_EQ(got, expected) << name;
    }
    void TearDown() override {
        if (!HasFailure()) return;
        for (const auto& [name, sum] : Got) std::printf("    {\"%s\", %lluull},\n", name.c_str(), (unsigned long long)sum);
    }
};
std::filesystem::path PinnedPictures::Dir;

struct TPinned {
    const char* Name;
    uint64_t Sum;
};

// Rotation and elevation of the eight views: the four quadrants of the rotation (each draws its
// cells in another order), from above and from below the floor.
const struct TView { int Rotation, Elevation; } kViews[] = {
    {334, 304}, {20, 340}, {110, 300}, {200, 320}, {290, 350}, {45, 20}, {160, 60}, {250, 10},
};

const TPinned kMainChart[] = {
    {"defaults", 16293674609311969754ull},
    {"trajectories", 1021943212319783863ull},
};

const TPinned kRotations[] = {
    {"view0", 16293674609311969754ull},
    {"view1", 2282209270877925673ull},
    {"view2", 2424525489311407528ull},
    {"view3", 14060865861696461069ull},
    {"view4", 11645897243493148177ull},
    {"view5", 7803252023227736900ull},
    {"view6", 529098805931700482ull},
    {"view7", 5263380242272843031ull},
    {"view0+trajectories", 1021943212319783863ull},
    {"view1+trajectories", 9688959960846351700ull},
    {"view2+trajectories", 18385771372226844193ull},
    {"view3+trajectories", 16567539827074250346ull},
    {"view4+trajectories", 7295307004416604071ull},
    {"view5+trajectories", 6377088458884729871ull},
    {"view6+trajectories", 18215396774731877919ull},
    {"view7+trajectories", 16658113259908033793ull},
};

const TPinned kSurfaceVariants[] = {
    {"holes", 17612969063831860381ull},
    {"transparency", 7994759320612464394ull},
    {"holes+transparency", 10235485624596692172ull},
};

// The surface at 150 and 300 cells per side (smaller blocks of the same grid), seen as at the
// defaults and from another quadrant.
const struct TFinerSurface { const char* Name; int CellsPerSide, View; uint64_t Sum; } kFinerSurfaces[] = {
    {"150 cells", 150, 0, 8352124244048309854ull},
    {"300 cells", 300, 0, 9875029482440471145ull},
    {"300 cells view3", 300, 3, 4431244705770887922ull},
};

// The main window's chart drawn through the anti-alias tool, without and with a blur filter.
const TPinned kSmoothed[] = {
    {"anti-alias", 5260214993329996185ull},
    {"anti-alias+blur", 16913522896613052527ull},
};

const TPinned kExports[] = {
    {"chart.png", 1770240570157816776ull},
    {"chart.jpg", 15643823811420109607ull},
    {"chart.bmp", 13741401378940588395ull},
    {"chart.emf", 13217674772663982349ull},
};

TEST_F(PinnedPictures, MainWindowChartAfterAComputation) {
    for (bool trajectories : {false, true}) {
        Compute(trajectories);
        Drawn();  // the first pass after a computation, then the one the window keeps
        Check(kMainChart[trajectories].Name, kMainChart[trajectories].Sum, Drawn());
    }
}

TEST_F(PinnedPictures, SurfaceAtEightRotations) {
    for (bool trajectories : {false, true}) {
        Compute(trajectories);
        TView3DOptions* view = Form5->Chart1->GetView3DOptions();
        for (size_t i = 0; i < std::size(kViews); ++i) {
            view->SetRotation(kViews[i].Rotation);
            view->SetElevation(kViews[i].Elevation);
            const TPinned& pin = kRotations[i + (trajectories ? std::size(kViews) : 0)];
            Check(pin.Name, pin.Sum, Drawn());
        }
    }
}

TEST_F(PinnedPictures, SurfaceWithHolesAndTransparency) {
    Compute(false);
    TView3DOptions* view = Form5->Chart1->GetView3DOptions();
    view->SetRotation(kViews[1].Rotation);
    view->SetElevation(kViews[1].Elevation);
    TSurfaceSeries* surface = Form5->Series1;
    // A wide hole in the middle and a ragged one at an edge.
    const int n = surface->Count();
    ASSERT_GT(n, 1000);
    auto holes = [&] {
        for (int i = n / 2 - 300; i < n / 2 + 300; ++i) surface->SetNull(i);
        for (int i = 0; i < 300; i += 7) surface->SetNull(i);
    };
    holes();
    Check(kSurfaceVariants[0].Name, kSurfaceVariants[0].Sum, Drawn());
    Compute(false);
    Form5->Series1->SetTransparency(50);
    Check(kSurfaceVariants[1].Name, kSurfaceVariants[1].Sum, Drawn());
    holes();
    Check(kSurfaceVariants[2].Name, kSurfaceVariants[2].Sum, Drawn());
    Form5->Series1->SetTransparency(0);
}

TEST_F(PinnedPictures, SurfaceWithSmallerBlocks) {
    Compute(false);
    const int keptBx = bx, keptBz = bz;
    TView3DOptions* view = Form5->Chart1->GetView3DOptions();
    const int keptRotation = view->GetRotation(), keptElevation = view->GetElevation();
    for (const TFinerSurface& pin : kFinerSurfaces) {
        bx = std::max(1, nx / pin.CellsPerSide);
        bz = std::max(1, nz / pin.CellsPerSide);
        Form5->FillSurface();
        view->SetRotation(kViews[pin.View].Rotation);
        view->SetElevation(kViews[pin.View].Elevation);
        Check(pin.Name, pin.Sum, Drawn());
    }
    bx = keptBx;
    bz = keptBz;
    view->SetRotation(keptRotation);
    view->SetElevation(keptElevation);
    Compute(false);
}

TEST_F(PinnedPictures, ChartExports) {
    Compute(true);
    Drawn();
    TChart* chart = Form5->Chart1;
    const std::filesystem::path png = Dir / kExports[0].Name, jpg = Dir / kExports[1].Name,
                                bmp = Dir / kExports[2].Name, emf = Dir / kExports[3].Name;
    TeeSaveToPNG(chart, png.string(), 0, 0);
    TeeSaveToJPEG(chart, jpg.string(), 0, 0);
    chart->SaveToBitmapFile(bmp.string());
    chart->SaveToMetafileEnh(emf.string());
    const std::filesystem::path files[] = {png, jpg, bmp, emf};
    for (size_t i = 0; i < std::size(files); ++i) Check(kExports[i].Name, kExports[i].Sum, FileChecksum(files[i]));
}

// Last: the chart keeps the smoothing canvas the tool installed (in its plain mode afterwards).
TEST_F(PinnedPictures, ChartThroughTheAntiAliasTool) {
    Compute(false);
    TChart* chart = Form5->Chart1;
    chart->GetView3DOptions()->SetRotation(kViews[0].Rotation);
    chart->GetView3DOptions()->SetElevation(kViews[0].Elevation);
    auto* tool = new TAntiAliasTool(Form5);
    chart->Tools()->Add(tool);
    Check(kSmoothed[0].Name, kSmoothed[0].Sum, Drawn());
    tool->GetFilters()->Add(TBlurFilter::StaticClass());
    Check(kSmoothed[1].Name, kSmoothed[1].Sum, Drawn());
    tool->SetAntiAlias(false);
    tool->Free();
}

}  // namespace
