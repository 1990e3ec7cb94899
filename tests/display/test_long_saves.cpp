// Saves of the largest grid the settings allow through the real window: the busy view shows
// their percent and the window answers while they run; a close request gives a save up and
// ends the program, the file left whole or not written and no temporary file behind.
#include "CloseRequest.h"
#include "DisplaySupport.h"

namespace {
using namespace wt_display;
using namespace std::chrono_literals;

constexpr int kLargestGrid = 8192;
// The start-up computation of the largest grid (67 million cells, one slit in each grating)
// and its surface, on one loaded core.
constexpr std::chrono::seconds kLargestComputation{600};
// Designed places in the parameter panel, from its top left corner.
constexpr int kPictureTab[] = {120, 431};

bool WholeTable(const std::string& text) {
    return text.ends_with("\t\n\n") && std::count(text.begin(), text.end(), '\n') == kLargestGrid + 1;
}
bool WholePng(const std::string& data) { return data.starts_with("\x89PNG") && data.ends_with("IEND\xAE\x42\x60\x82"); }
// From the start-of-image marker to the end-of-image one.
bool WholeJpeg(const std::string& data) { return data.starts_with("\xFF\xD8") && data.ends_with("\xFF\xD9"); }
// As long as its header says.
bool WholeBmp(const std::string& data) {
    if (data.size() < 54 || !data.starts_with("BM")) return false;
    uint32_t size = 0;
    for (int i = 5; i >= 2; --i) size = size << 8 | uint8_t(data[size_t(i)]);
    return size == data.size();
}

struct TSave {
    const char* Name;
    bool Picture;          // from the 2-D page's menu, else from the chart's
    const char* MenuKeys;  // the item, from the menu just opened
    const char* File;
    bool (*Whole)(const std::string&);
};

class LongSaves : public WindowOnDisplay {
protected:
    fs::path Ini() const { return FBin / "wavetrellis.ini"; }
    void StartWithTheLargestGrid() {
        // The last key as 1.0, which the start-up computation writes back as 1: its end.
        std::string settings = Settings(kLargestGrid, kLargestGrid, "0.5", 1, 1);
        settings.replace(settings.find("nzt=1"), 5, "nzt=1.0");
        std::ofstream(Ini()) << settings;
        StartProgram();
        ASSERT_TRUE(WaitFor([&] { return ReadFile(Ini()).ends_with("\nnzt=1\n"); },
                            kLargestComputation))
            << "no start-up computation";
        Run("xdotool windowfocus --sync " + MainWindowId());
        WaitIdle();
    }
    // The save dialog: the program's second window.
    void SaveAs(const TSave& save) {
        const TGeometry c = Chart();
        Run("xdotool mousemove " + std::to_string(c.X + c.Width / 2) + " " + std::to_string(c.Y + c.Height / 2) +
            " click 3");
        ASSERT_TRUE(WaitFor([&] { return VisibleWindows() == 2; }, kAnswer)) << "no menu";
        Run(std::string("xdotool key ") + save.MenuKeys + " Return");
        // The name, into the program's folder where the dialog opens, typed once the dialog holds
        // the keyboard: a slow dialog lost the first keys.
        ASSERT_TRUE(Focus("Save As")) << "no save dialog";
        Run(std::string("xdotool type --delay 30 '") + save.File + "'");
        Run("xdotool key Return");
    }
    // Everything in the program's folder but the program and its own files.
    std::set<std::string> Left(const std::set<std::string>& own) const {
        std::set<std::string> left;
        for (auto& e : fs::directory_iterator(FBin))
            if (!own.count(e.path().filename().string())) left.insert(e.path().filename().string());
        return left;
    }
};

TEST_F(LongSaves, ShowTheirProgressAndACloseEndsThemAndTheProgram) {
    const TSave saves[] = {
        {"norm(PSI) to File", false, "Up", "table.txt", WholeTable},
        {"the picture as JPEG", true, "Down Down", "picture.jpg", WholeJpeg},
        {"the picture as PNG", true, "Down Down Down", "picture.png", WholePng},
        {"the picture as BMP", true, "Down Down Down Down", "picture.bmp", WholeBmp},
    };
    for (const TSave& save : saves) {
        SCOPED_TRACE(save.Name);
        StartWithTheLargestGrid();
        if (HasFatalFailure()) return;
        if (save.Picture) {
            Run("xdotool mousemove " + PanelPoint(kPictureTab[0], kPictureTab[1]) + " click 1");
            ASSERT_TRUE(WaitFor([&] { return fs::exists(FBin / "out.bmp"); }, kLargestComputation)) << "no picture";
            WaitIdle();
        }
        SaveAs(save);
        if (HasFatalFailure()) return;
        // The busy view shows, and its percent and bar move while the save runs: watched straight
        // from the screen, as the picture's saves take about a second.
        const TGeometry busy = BusyView();
        std::string first;
        ASSERT_TRUE(WaitFor([&] { return BusyViewShown(first = QuickShot(busy)); }, kAnswer, 1ms))
            << "no progress shown";
        EXPECT_TRUE(WaitFor([&] {
            const std::string now = QuickShot(busy);
            return BusyViewShown(now) && DifferentPixels(first, now) > 0;
        }, kAnswer, 1ms)) << "the progress stood still";

        EXPECT_TRUE(SendCloseRequest(FDisplay, MainWindowId()));
        const auto sent = std::chrono::steady_clock::now();
        int status = 0;
        ASSERT_TRUE(FProgram->Ended(kEndAfterLoss, status)) << "the close request did not end the program";
        std::printf("%s: the program ended %.3f s after the close request\n", save.Name,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        // Given up, or just done: nothing in between, and no temporary file.
        const std::set<std::string> left = Left({"wavetrellis", "wavetrellis.ini", "out.bmp"});
        EXPECT_TRUE(left.empty() || (left == std::set<std::string>{save.File} && save.Whole(ReadFile(FBin / save.File))))
            << *left.begin();
        FProgram.reset();
        fs::remove(FBin / save.File);
        fs::remove(FBin / "out.bmp");
    }
}

}  // namespace
