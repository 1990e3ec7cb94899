/*
 * Gives the export tests a form and an empty directory each, and a panel whose drawing is known in
 * advance, so saved files can be checked pixel by pixel. The fixture creates form and directory
 * before a test and removes both after it. Tests place panels on the form, export them into the
 * directory, then read the results back through the byte, text and shell helpers.
 */
#pragma once
// Shared set-up of the export tests: the application started once, a form per test, panels
// that draw a known picture, and file helpers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "Sources/TeeExport.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/Bitmap.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FormChart.h"

// The raster picture: white, a red block over the top-left quarter, a blue band over the
// bottom quarter. Every kind: the shapes, pens, brushes, clips, picture and text a chart
// draws, on a 60 x 40 panel.
enum class TPanelPicture { Blocks, EveryKind };

class TPicturePanel : public TCustomTeePanel {
public:
    explicit TPicturePanel(TComponent* owner) : TCustomTeePanel(owner) {}
    TPanelPicture Picture = TPanelPicture::Blocks;
    bool WithText = true;
    // Makes each draw throw, for checking what an export leaves behind when drawing fails.
    bool FailDrawing = false;
    int Draws = 0;
    void InternalDraw(const TRect& bounds) override {
        // Counted before the possible throw, so failed attempts are included.
        ++Draws;
        if (FailDrawing) throw std::runtime_error("drawing failed");
        TCanvas& c = *Canvas()->ReferenceCanvas();
        // This picture has a fixed size and takes only its position from the bounds; the blocks
        // scale with them.
        if (Picture == TPanelPicture::EveryKind) DrawEveryKind(c, bounds.Left, bounds.Top, WithText);
        else DrawBlocks(c, bounds);
    }
    // Integer division rounds down. At 400 x 250 the red block is 200 x 125 and the blue band
    // starts at row 187, because 250 * 3 / 4 is 187.5. The background goes first, since the blocks
    // are painted over it.
    static void DrawBlocks(TCanvas& c, const TRect& b) {
        const int w = b.Width(), h = b.Height();
        c.Brush()->SetStyle(bsSolid);
        c.Brush()->SetColor(clWhite);
        c.FillRect(b);
        c.Brush()->SetColor(clRed);
        c.FillRect({b.Left, b.Top, b.Left + w / 2, b.Top + h / 2});
        c.Brush()->SetColor(clBlue);
        c.FillRect({b.Left, b.Top + h * 3 / 4, b.Right, b.Bottom});
    }
    static void DrawEveryKind(TCanvas& c, int dx, int dy, bool withText);
};

class ExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application->Initialize();
        Form = new TForm(nullptr);
        Form->SetBounds(0, 0, 500, 400);
        Form->Show();
        Application->ProcessMessages();
        // Process id and test name keep runs side by side out of each other's files. The trailing
        // slash lets tests append a file name directly.
        Dir = ::testing::TempDir() + "export_" + std::to_string(::getpid()) + "_" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + "/";
        std::system(("rm -rf '" + Dir + "' && mkdir -p '" + Dir + "'").c_str());
    }
    void TearDown() override {
        Form->Free();
        Application->ProcessMessages();
        // A test may have taken away write permission, and then the directory's contents could not
        // be removed; it is given back first.
        std::system(("chmod -R u+w '" + Dir + "'; rm -rf '" + Dir + "'").c_str());
    }
    TPicturePanel* NewPanel(int width = 400, int height = 250) {
        // Without a bevel the corner pixels belong to the picture, and the tests read exactly
        // those.
        return PlaceChart<TPicturePanel>(Form, {.Chart = {width, height}, .Bevel = false});
    }
    TForm* Form = nullptr;
    String Dir;
};

// A file that cannot be opened gives an empty result, so callers check for that before they index
// into it.
inline TBytes ReadBytes(const String& path) {
    std::ifstream f(path, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline bool FileExists(const String& path) { return ::access(path.c_str(), F_OK) == 0; }

inline void WriteBytes(const String& path, const String& text) { std::ofstream(path, std::ios::binary) << text; }

// The caller must make sure that four bytes exist from this position. The highest byte is widened
// to unsigned before the shift, which would otherwise reach the sign bit of an int.
inline uint32_t LE32(const TBytes& b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24;
}
inline uint16_t LE16(const TBytes& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
inline uint32_t BE32(const TBytes& b, size_t at) {
    return uint32_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

// A program's combined output and exit status, through the shell.
inline String RunTool(const String& cmd) {
    // The status is echoed as a last line such as "exit=0", so callers find output and result in
    // one string. If the shell cannot be started, the string is empty.
    FILE* p = popen((cmd + " 2>&1; echo \"exit=$?\"").c_str(), "r");
    String out;
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) out += buf;
    if (p) pclose(p);
    return out;
}

inline bool HasTool(const char* name) { return RunTool(String("command -v ") + name).find("exit=0") != String::npos; }

inline String ReadText(const String& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}
