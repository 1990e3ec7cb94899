// The real program's chart on its own X display: a left-button drag turns the view, and the
// chart's menu saves a picture of the chart that decodes to the chart's size.
#include "DisplaySupport.h"

namespace {
using namespace wt_display;
using namespace std::chrono_literals;

class ChartOnDisplay : public WindowOnDisplay {
protected:
    // Straight out of the chart onto the parameter panel, as a user goes for a field: the
    // marks and the status text go with the chart's last cell.
    void MouseOffTheChart(const TGeometry& c) {
        Run("xdotool mousemove " + std::to_string(c.X + c.Width + 130) + " " + std::to_string(c.Y + c.Height - 40));
    }
    // Waits until the chart area's pixels meet want and stop changing; the last picture.
    std::string ShotWhen(const TGeometry& c, const std::function<bool(const std::string&)>& want) {
        std::string last, now;
        const bool seen = WaitFor([&] {
            now = Shot(c);
            const bool steady = !now.empty() && now == last && want(now);
            last = now;
            return steady;
        }, kAnswer);
        EXPECT_TRUE(seen) << "the chart never showed what was waited for";
        return now;
    }
    // The program with its start-up computation done and the surface on the screen.
    TGeometry StartAndWaitForTheChart() {
        StartProgram();
        EXPECT_TRUE(WaitFor([&] { return fs::exists(FBin / "wavetrellis.ini"); }, kStartUp)) << "no computation";
        EXPECT_TRUE(WaitFor([&] { return Shows(SurfaceShown); }, kStartUp)) << "no surface shown";
        return Chart();
    }
};

// Big-endian 32-bit number of a PNG header field.
uint32_t BigEndian(const std::string& s, size_t at) {
    return uint32_t(uint8_t(s[at])) << 24 | uint32_t(uint8_t(s[at + 1])) << 16 | uint32_t(uint8_t(s[at + 2])) << 8 |
           uint32_t(uint8_t(s[at + 3]));
}

TEST_F(ChartOnDisplay, LeftDragTurnsTheViewAndHoverAloneDoesNot) {
    const TGeometry c = StartAndWaitForTheChart();
    ASSERT_GT(c.Width, 200);
    ASSERT_GT(c.Height, 200);
    const size_t area = size_t(c.Width) * c.Height;
    auto differing = [](const std::string& a, size_t atLeast, size_t below) {
        return [&a, atLeast, below](const std::string& now) {
            const size_t n = DifferentPixels(a, now);
            return n >= atLeast && n < below;
        };
    };
    MouseOffTheChart(c);
    const std::string before = ShotWhen(c, [](const std::string& now) { return !now.empty(); });
    ASSERT_EQ(before.size(), size_t(c.Width) * c.Height * 3) << ReadFile(FRoot / "tools.log");

    // Passing over the surface marks cells, and moving off it takes the marks away again.
    const int cx = c.X + c.Width / 2, cy = c.Y + c.Height / 2;
    Run("xdotool mousemove " + std::to_string(cx) + " " + std::to_string(cy));
    ShotWhen(c, differing(before, 1, area));
    EXPECT_TRUE(WaitFor([&] { return Shows(StatusLineShowsText); }, kAnswer)) << "no hover text";
    MouseOffTheChart(c);
    const size_t hoverOnly = DifferentPixels(before, ShotWhen(c, differing(before, 0, area / 200)));
    EXPECT_TRUE(WaitFor([&] { return !Shows(StatusLineShowsText); }, kAnswer)) << "the hover text stayed";

    std::string drag = "xdotool mousemove " + std::to_string(cx) + " " + std::to_string(cy) + " mousedown 1";
    for (int i = 1; i <= 8; ++i)
        drag += " mousemove " + std::to_string(cx + 12 * i) + " " + std::to_string(cy + 5 * i) + " sleep 0.05";
    drag += " mouseup 1";
    Run(drag);
    MouseOffTheChart(c);
    const size_t turned = DifferentPixels(before, ShotWhen(c, differing(before, area / 20, area + 1)));
    EXPECT_LT(hoverOnly, area / 200) << "hovering left marks behind";
    EXPECT_GT(turned, area / 20) << "the drag did not turn the view";
}

TEST_F(ChartOnDisplay, MenuSavesTheChartAsPng) {
    const TGeometry c = StartAndWaitForTheChart();
    // The menu opens where the right button is released; its fourth item saves a PNG.
    Run("xdotool mousemove " + std::to_string(c.X + 40) + " " + std::to_string(c.Y + c.Height - 120) + " click 3");
    ASSERT_TRUE(WaitFor([&] { return VisibleWindows() == 2; }, kAnswer)) << "no menu";
    Run("xdotool key Down Down Down Down Return");
    // Typing goes to the dialog once it holds the keyboard.
    ASSERT_TRUE(Focus("Save As")) << "no save dialog";
    Run("xdotool type --delay 20 chartpicture");
    Run("xdotool key Return");
    // Written whole or not at all (a temporary file, then a rename).
    const fs::path png = FBin / "chartpicture.png";
    ASSERT_TRUE(WaitFor([&] { return fs::exists(png); }, kAnswer)) << "no picture written";
    const std::string bytes = ReadFile(png);
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian(bytes, 16), uint32_t(c.Width));
    EXPECT_EQ(BigEndian(bytes, 20), uint32_t(c.Height));
    // The whole file decodes.
    const std::string check = Run("identify -format '%wx%h' " + png.string());
    EXPECT_EQ(check, std::to_string(c.Width) + "x" + std::to_string(c.Height));
}

}  // namespace
