// The image tool: a picture stretched over the series' extent, behind the series.
#include "tests/tools/ToolsFixture.h"

#include <filesystem>

#include "Sources/TeeTools.h"
#include "platform/graphics/Png.h"

namespace {
constexpr TColor kQuadrants[2][2] = {{clRed, clLime}, {clBlue, clYellow}};  // [row][column]

class ImageToolTest : public ToolsFixture {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        Tool = new TChartImageTool(Form);
        Tool->SetParentChart(Chart);
        Tool->SetSeries(Series);
    }
    void TearDown() override {
        std::filesystem::remove(File);
        ToolsFixture::TearDown();
    }
    // A 2 x 2 PNG file, one colour per quadrant.
    void LoadQuadrants() {
        TBitmap bmp;
        bmp.SetSize(2, 2);
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 2; ++col) bmp.Canvas()->SetPixel(col, row, kQuadrants[row][col]);
        SavePngToFile(bmp, File);
        Tool->GetPicture()->LoadFromFile(File);
    }
    // The quadrant colours at a quarter and three quarters of the series' extent (x 10..90, y 20..80).
    void ExpectQuadrants(const TBitmap& image) {
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 2; ++col)
                EXPECT_EQ(PixelOf(image, XPos(col ? 72 : 28), YPos(row ? 33 : 67)), kQuadrants[row][col])
                    << row << "," << col;
    }
    String File = (std::filesystem::temp_directory_path() /
                   ("wt_image_tool_" + std::to_string(::getpid()) + ".png")).string();
    TChartImageTool* Tool = nullptr;
};

// Counts the clips a drawing asks for.
class TClipCountingCanvas : public TTeeCanvas3D {
public:
    void ClipCube(const TRect& rect, int z0, int z1) override {
        ++Clips;
        TTeeCanvas3D::ClipCube(rect, z0, z1);
    }
    int Clips = 0;
};
}  // namespace

TEST_F(ImageToolTest, ThePictureCoversTheSeriesExtentAndFollowsAZoom) {
    const auto plain = Image();
    LoadQuadrants();
    Settle();
    const auto image = Image();
    ExpectQuadrants(*image);
    // Behind the series: the points stay on top; outside the extent the chart is untouched.
    EXPECT_EQ(PixelOf(*image, XPos(50), YPos(80)), clBlack);
    for (auto [x, y] : {std::pair{5, 55}, {95, 55}, {50, 15}, {50, 85}})
        EXPECT_EQ(PixelOf(*image, XPos(x), YPos(y)), PixelOf(*plain, XPos(x), YPos(y))) << x << "," << y;

    Chart->BottomAxis()->SetMinMax(0, 50);
    Chart->LeftAxis()->SetMinMax(40, 100);
    Settle();
    const auto zoomed = Image();
    EXPECT_EQ(PixelOf(*zoomed, XPos(20), YPos(75)), clRed);
    EXPECT_EQ(PixelOf(*zoomed, XPos(20), YPos(45)), clBlue);
    // The picture stays inside the chart rectangle.
    EXPECT_NE(PixelOf(*zoomed, Chart->ChartRect.Right + 5, YPos(75)), clRed);
}

TEST_F(ImageToolTest, WithoutASeriesTheToolsAxesSpanThePicture) {
    LoadQuadrants();
    Tool->SetSeries(nullptr);
    Settle();
    const auto image = Image();
    EXPECT_EQ(PixelOf(*image, XPos(5), YPos(95)), clRed);
    EXPECT_EQ(PixelOf(*image, XPos(95), YPos(5)), clYellow);
}

TEST_F(ImageToolTest, AVisiblePenOutlinesThePicture) {
    LoadQuadrants();
    Tool->GetPen()->SetVisible(true);
    Tool->GetPen()->SetColor(clFuchsia);
    Settle();
    const auto image = Image();
    EXPECT_EQ(PixelOf(*image, XPos(10), YPos(67)), clFuchsia);
    EXPECT_EQ(PixelOf(*image, XPos(28), YPos(67)), clRed);
}

TEST_F(ImageToolTest, WithoutAGraphicNothingIsDrawnOrClipped) {
    const auto before = Image();
    auto* canvas = new TClipCountingCanvas;
    Chart->SetInternalCanvas(canvas);
    Settle();
    const int clipsWithoutTool = [&] {
        canvas->Clips = 0;
        Tool->SetActive(false);
        Chart->Draw();
        return canvas->Clips;
    }();
    Tool->SetActive(true);
    canvas->Clips = 0;
    Chart->Draw();
    EXPECT_EQ(canvas->Clips, clipsWithoutTool);
    Settle();
    const auto after = Image();
    for (int x = 0; x < 400; x += 7)
        for (int y = 0; y < 300; y += 7) ASSERT_EQ(PixelOf(*after, x, y), PixelOf(*before, x, y)) << x << "," << y;
    // A picture that arrives repaints the chart.
    LoadQuadrants();
    Application->ProcessMessages();
    ExpectQuadrants(*Image());
}
