// The chart's own file format: a chart saved whole and read back into an empty chart.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Sources/Chart.h"
#include "Sources/TeeExport.h"
#include "Sources/TeePoin3.h"
#include "Sources/TeeSurfa.h"
#include "Sources/TeeSurfaceTool.h"
#include "Sources/TeeTools.h"
#include "Sources/Teeproco.h"
#include "platform/forms/Forms.h"
#include "tests/support/FormChart.h"

namespace {

String Bytes(TMemoryStream& s) { return String(reinterpret_cast<const char*>(s.Memory()), static_cast<size_t>(s.Size())); }

String ReadFile(const String& name) {
    std::ifstream in(name, std::ios::binary);
    return String(std::istreambuf_iterator<char>(in), {});
}

class NativeStreamTest : public FormChartTest<> {
protected:
    static constexpr TFormChartLook Look{.Form = {500, 400}, .Chart = {400, 250}};
    void SetUp() override {
        StartScene(Look);
        Chart->SetName("Chart1");
        Dir = std::filesystem::temp_directory_path() / ("wt_native_" + std::to_string(::getpid()));
        std::filesystem::create_directories(Dir);
    }
    void TearDown() override {
        FormChartTest::TearDown();
        std::filesystem::remove_all(Dir);
    }
    TChart* MakeChart(const String& name) {
        auto* chart = PlaceChart<TChart>(Form, Look);
        chart->SetName(name);
        return chart;
    }
    // A surface, a 3-D point series and a rotate tool, each away from its defaults; the
    // series and the tool belong to the chart, as the chart's own editors make them.
    void Fill() {
        auto* surface = new TSurfaceSeries(Chart);
        surface->SetName("Series1");
        surface->SetParentChart(Chart);
        surface->SetTitle("psi");
        surface->SetSeriesColor(clTeal);
        surface->SetNumXValues(2);
        surface->SetNumZValues(2);
        for (int x = 1; x <= 2; ++x)
            for (int z = 1; z <= 2; ++z) surface->AddXYZ(x, 0.5 * x * z, z);
        auto* points = new TPoint3DSeries(Chart);
        points->SetName("Series2");
        points->SetParentChart(Chart);
        points->SetTitle("path");
        points->SetSeriesColor(clMaroon);
        points->AddXYZ(1, 2, 3);
        points->AddXYZ(4, 5, 6);
        auto* rotate = new TRotateTool(Chart);
        rotate->SetName("ChartTool1");
        rotate->SetParentChart(Chart);
        rotate->SetInertia(40);
        Chart->LeftAxis()->SetAutomatic(false);
        Chart->LeftAxis()->SetMinimum(-1);
        Chart->LeftAxis()->SetMaximum(7);
    }
    std::filesystem::path Dir;
};

// A saved chart read into a new empty chart has the same series and tools, titles, colours,
// values and axes, whichever form the save took on its way.
TEST_F(NativeStreamTest, ChartReadsBackIntoAnEmptyChart) {
    Fill();
    for (TTeeNativeForm form : {tnfBinary, tnfText, tnfXML}) {
        SCOPED_TRACE(form);
        auto native = TeeNativeStream(Chart, form);
        const String bytes = Bytes(*native);
        const char* head = form == tnfBinary ? "TPF0" : form == tnfText ? "object" : "<?xml";
        EXPECT_EQ(bytes.rfind(head, 0), 0u) << bytes.substr(0, 40);
        if (form == tnfXML) continue;  // the XML form is for reading by people and other programs

        TMemoryStream binary;
        if (form == tnfText) {
            native->SetPosition(0);
            ObjectTextToBinary(native.get(), &binary);
        } else {
            binary.LoadFromStream(native.get());
        }
        binary.SetPosition(0);
        TCustomTeePanel* empty = MakeChart(form == tnfText ? "FromText" : "FromBinary");
        TCustomTeePanel* target = empty;
        Chart->SetName("");  // the loaded chart takes the stored name; names stay unique
        LoadTeeFromStream(target, &binary);
        Chart->SetName("Chart1");
        ASSERT_EQ(target, empty);
        auto* loaded = static_cast<TChart*>(target);
        ASSERT_EQ(loaded->SeriesCount(), 2);
        auto* surface = dynamic_cast<TSurfaceSeries*>(loaded->GetSeries(0));
        auto* points = dynamic_cast<TPoint3DSeries*>(loaded->GetSeries(1));
        ASSERT_TRUE(surface && points);
        EXPECT_EQ(surface->GetTitle(), "psi");
        EXPECT_EQ(surface->GetSeriesColor(), clTeal);
        EXPECT_EQ(points->GetTitle(), "path");
        EXPECT_EQ(points->GetSeriesColor(), clMaroon);
        ASSERT_EQ(surface->Count(), 4);
        EXPECT_DOUBLE_EQ(surface->YValues()->GetValue(3), 2.0);
        ASSERT_EQ(points->Count(), 2);
        EXPECT_DOUBLE_EQ(points->ZValues()->GetValue(1), 6.0);
        ASSERT_EQ(loaded->Tools()->Count(), 1);
        auto* rotate = dynamic_cast<TRotateTool*>(loaded->Tools()->Get(0));
        ASSERT_NE(rotate, nullptr);
        EXPECT_EQ(rotate->GetInertia(), 40);
        EXPECT_FALSE(loaded->LeftAxis()->GetAutomatic());
        EXPECT_DOUBLE_EQ(loaded->LeftAxis()->GetMinimum(), -1.0);
        EXPECT_DOUBLE_EQ(loaded->LeftAxis()->GetMaximum(), 7.0);
        empty->Free();
    }
}

// A hidden chart is saved as shown and stays hidden; the file reads back.
TEST_F(NativeStreamTest, HiddenPanelIsSavedVisibleAndStaysHidden) {
    Fill();
    Chart->SetVisible(false);
    const String name = (Dir / "chart.tee").string();
    SaveTeeToFile(Chart, name);
    EXPECT_FALSE(Chart->GetVisible());
    EXPECT_EQ(ReadFile(name).rfind("TPF0", 0), 0u);
    TCustomTeePanel* target = MakeChart("Loaded");
    Chart->SetName("");
    LoadTeeFromFile(target, name);
    EXPECT_EQ(static_cast<TChart*>(target)->SeriesCount(), 2);
}

// Bytes that are not a whole chart stream raise a read error naming the fault; nothing is
// read past the end of the bytes.
TEST_F(NativeStreamTest, DamagedStreamsRaise) {
    Fill();
    auto good = TeeNativeStream(Chart, tnfBinary);
    const String whole = Bytes(*good);
    const struct {
        const char* what;
        String bytes;
    } cases[] = {
        {"empty", ""},
        {"not a component stream", "PK\x03\x04 not a chart"},
        {"cut short", whole.substr(0, whole.size() / 2)},
        {"cut after the signature", whole.substr(0, 6)},
        {"last byte missing", whole.substr(0, whole.size() - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TMemoryStream damaged;
        damaged.WriteBuffer(c.bytes.data(), static_cast<int64_t>(c.bytes.size()));
        damaged.SetPosition(0);
        TCustomTeePanel* target = MakeChart("Damaged");
        try {
            LoadTeeFromStream(target, &damaged);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_FALSE(String(e.what()).empty());
        }
        target->Free();
    }
}

// A save that cannot complete raises and keeps the file that was there.
TEST_F(NativeStreamTest, FailedSaveKeepsTheOldFile) {
    Fill();
    const String name = (Dir / "kept.tee").string();
    {
        std::ofstream(name) << "old chart";
    }
    // Files may not grow past 64 bytes: the write fails part way, whoever runs the test.
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 64;
    ::setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(SaveTeeToFile(Chart, name), Exception);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(ReadFile(name), "old chart");
    EXPECT_TRUE(Chart->GetVisible());
    // A save into a folder that does not exist raises too.
    EXPECT_THROW(SaveTeeToFile(Chart, (Dir / "none" / "x.tee").string()), Exception);
}

}  // namespace
