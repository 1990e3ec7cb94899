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
#include "tests/support/PictureChecksum.h"

namespace {

constexpr uint64_t kFnvBasis = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t Checksum(const TBitmap& b) { return PictureChecksum(b); }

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
    {"defaults", 7800027958742973366ull},
    {"trajectories", 10199941397133152739ull},
};

const TPinned kRotations[] = {
    {"view0", 7800027958742973366ull},
    {"view1", 16714391769418927530ull},
    {"view2", 15653442657754742216ull},
    {"view3", 13381875601450365756ull},
    {"view4", 7672378755311121900ull},
    {"view5", 598891426614863583ull},
    {"view6", 3563017474857311823ull},
    {"view7", 17278586846386427976ull},
    {"view0+trajectories", 10199941397133152739ull},
    {"view1+trajectories", 14856226335066727629ull},
    {"view2+trajectories", 18367681010618513397ull},
    {"view3+trajectories", 9878074781327898891ull},
    {"view4+trajectories", 14727299715961656368ull},
    {"view5+trajectories", 16724281820840926184ull},
    {"view6+trajectories", 10322746085412837005ull},
    {"view7+trajectories", 9804791902816105817ull},
};

const TPinned kSurfaceVariants[] = {
    {"holes", 17868166982827283665ull},
    {"transparency", 14744006349530507231ull},
    {"holes+transparency", 8260805741640125965ull},
};

// The surface at 150 and 300 cells per side (smaller blocks of the same grid), seen as at the
// defaults and from another quadrant.
const struct TFinerSurface { const char* Name; int CellsPerSide, View; uint64_t Sum; } kFinerSurfaces[] = {
    {"150 cells", 150, 0, 13103534366736255405ull},
    {"300 cells", 300, 0, 17443264351265640825ull},
    {"300 cells view3", 300, 3, 16682645877664405338ull},
};

// The main window's chart drawn through the anti-alias tool, without and with a blur filter.
const TPinned kSmoothed[] = {
    {"anti-alias", 10040412724132001597ull},
    {"anti-alias+blur", 17772307739941667891ull},
};

const TPinned kExports[] = {
    {"chart.png", 12453489172504837781ull},
    {"chart.jpg", 12167121528702279313ull},
    {"chart.bmp", 12466427913656274102ull},
    {"chart.emf", 12405809349645670498ull},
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
