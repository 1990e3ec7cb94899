// The main window's 3-D chart at the window sizes users give it: the whole surface, its axes
// and labels stay inside the chart, and the designed window keeps its picture.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Sources/Chart.h"
#include "Sources/TeeSurfa.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/PictureChecksum.h"
#include "tests/support/SurfaceColours.h"

namespace {

struct TBox {
    int Left = INT32_MAX, Top = INT32_MAX, Right = INT32_MIN, Bottom = INT32_MIN;
    void Add(const TPoint& p) {
        Left = std::min(Left, p.X);
        Top = std::min(Top, p.Y);
        Right = std::max(Right, p.X);
        Bottom = std::max(Bottom, p.Y);
    }
};

class ChartFitTest : public MainWindowTest {
protected:
    TForm5* Computed() {
        WriteSettings(kSmallGrid);
        TForm5* f = Create();
        f->Button4->Click();
        Application->ProcessMessages();
        return f;
    }
    // The window at a size, as its frame or the screen gives it, and one drawing pass of the chart.
    static void DrawAt(TForm5* f, int width, int height) {
        f->SetWindowState(wsNormal);
        f->SetBounds(0, 0, width, height);
        Application->ProcessMessages();
        // The window's buffer, as its next paint sizes it.
        f->Chart1->ControlCanvas()->GetBitmap()->SetSize(f->Chart1->GetWidth(), f->Chart1->GetHeight());
        f->Chart1->Draw();
    }
    // Where the last pass put the surface's grid points.
    static TBox SurfaceBox(TForm5* f) {
        TBox box;
        TSurfaceSeries* s = f->Series1;
        for (int i = 0; i < s->Count(); ++i)
            box.Add(f->Chart1->Canvas()->Calculate3DPosition(s->CalcXPos(i), s->CalcYPos(i), s->CalcZPos(i)));
        return box;
    }
    // Pixels of the chart's outer frame that belong to the surface, the axes or their labels.
    static int CutPixels(TForm5* f, int frame = 2) {
        const TBitmap& b = *f->Chart1->ControlCanvas()->GetBitmap();
        int n = 0;
        for (int y = 0; y < b.GetHeight(); ++y) {
            const uint8_t* row = b.ScanLine(y);
            for (int x = 0; x < b.GetWidth(); ++x) {
                if (x >= frame && x < b.GetWidth() - frame && y >= frame && y < b.GetHeight() - frame) continue;
                n += SurfaceOrDark(row[kPixelBytes * x + 2], row[kPixelBytes * x + 1], row[kPixelBytes * x]);
            }
        }
        return n;
    }
};

// Maximised on the usual screens, and the far ends of what a window manager lets a user drag:
// wide and low, narrow and tall, small, and smaller than the window lets itself be made; with
// and without the legend, which takes width.
TEST_F(ChartFitTest, TheWholeSurfaceStaysInsideTheChartAtEverySize) {
    TForm5* f = Computed();
    const struct {
        int Width, Height;
    } sizes[] = {
        {1032, 948}, {1280, 1024}, {1920, 1080}, {2560, 1080}, {3840, 2160}, {1366, 768},
        {1920, 400}, {1032, 600},  {800, 600},   {640, 480},   {600, 1000}, {400, 400},
        {300, 800},  {200, 200},
    };
    for (const bool legend : {true, false}) {
        f->Chart1->GetLegend()->SetVisible(legend);
        for (const auto& s : sizes) {
            SCOPED_TRACE(std::to_string(s.Width) + " x " + std::to_string(s.Height) + (legend ? "" : ", no legend"));
            DrawAt(f, s.Width, s.Height);
            const TChart* c = f->Chart1;
            ASSERT_GT(c->GetWidth(), 0);
            ASSERT_GT(c->GetHeight(), 0);
            const TBox box = SurfaceBox(f);
            EXPECT_GE(box.Left, 0);
            EXPECT_GE(box.Top, 0);
            EXPECT_LT(box.Right, c->GetWidth());
            EXPECT_LT(box.Bottom, c->GetHeight());
            EXPECT_EQ(CutPixels(f), 0);
            // The labels no smaller than in the designed window, where they are drawn at 80 %.
            const TProjection3D& p = f->Chart1->Canvas()->GetProjection();
            EXPECT_GE(p.ZoomText() ? p.ZoomFactor() : 1.0, 0.8);
        }
    }
}

// In the designed window (1032 x 948) the chart is drawn as designed: zoom 80, pixel for pixel.
TEST_F(ChartFitTest, TheDesignedWindowKeepsItsPicture) {
    TForm5* f = Computed();
    DrawAt(f, 1920, 1080);   // a size that zooms out first
    DrawAt(f, 1032, 948);
    ASSERT_EQ(f->Chart1->GetWidth(), 760);
    ASSERT_EQ(f->Chart1->GetHeight(), 919);
    EXPECT_EQ(f->Chart1->GetView3DOptions()->GetZoom(), 80);
    const uint64_t fitted = PictureChecksum(*f->Chart1->ControlCanvas()->GetBitmap());
    f->Chart1->OnBeforeProjection = nullptr;
    f->Chart1->GetView3DOptions()->SetZoom(80);
    f->Chart1->Draw();
    EXPECT_EQ(PictureChecksum(*f->Chart1->ControlCanvas()->GetBitmap()), fitted);
}

}  // namespace
