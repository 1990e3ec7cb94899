// Bitmaps, metafiles, the printed chart's logical window and the editor options.

#include "PanelTestSupport.h"
#include "TempFiles.h"
#include "platform/forms/Clipbrd.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Registry.h"


TEST_F(PanelTest, BitmapsDrawIntoTheirOwnOrigin) {
    TTestPanel* p = NewPanel();
    // The caller owns the bitmap. Its size is 60 - 10 by 50 - 20, and the panel draws with bounds
    // starting at 0,0 rather than 10,20.
    std::unique_ptr<TBitmap> red(p->TeeCreateBitmap(clRed, {10, 20, 60, 50}, pfDevice));
    EXPECT_EQ(red->GetWidth(), 50);
    EXPECT_EQ(red->GetHeight(), 30);
    EXPECT_EQ(p->LastBounds, (TRect{0, 0, 50, 30}));
    EXPECT_EQ(red->PixelColor(0, 0), clRed);
    EXPECT_EQ(red->PixelColor(49, 29), clRed);
    std::unique_ptr<TBitmap> white(p->TeeCreateBitmap(clWhite, {0, 0, 8, 8}, pfDevice));
    EXPECT_EQ(white->PixelColor(4, 4), clWhite);
    // A picture assigned from the panel is the chart on the panel's colour.
    p->SetColor(clNavy);
    TPicture picture;
    picture.Assign(p);
    EXPECT_EQ(picture.Width(), 400);
    EXPECT_EQ(static_cast<TBitmap*>(picture.GetGraphic())->PixelColor(5, 5), clNavy);
}

TEST_F(PanelTest, MetafilesOfEmptyRectanglesAreOnePixel) {
    TTestPanel* p = NewPanel();
    // 5 - 5 leaves no width or height, so both are raised to 1.
    std::unique_ptr<TMetafile> m(p->TeeCreateMetafile(true, {5, 5, 5, 5}));
    EXPECT_EQ(m->GetWidth(), 1);
    EXPECT_EQ(m->GetHeight(), 1);
    EXPECT_FALSE(p->Canvas()->Metafiling);
}

TEST_F(PanelTest, SavedMetafilesAreReadByOtherTools) {
    const TTempFolder folder("meta");
    const fs::path& dir = folder.Path;
    TTestPanel* p = NewPanel();
    p->OnDraw = [](TTestPanel* q) {
        q->PanelPaint(q->ChartBounds);
        q->Canvas()->Pen()->SetColor(clRed);
        q->Canvas()->Line(10, 10, 300, 200);
    };
    p->SetColor(clAqua);
    p->SaveToMetafileEnh((dir / "chart.emf").string());
    p->SaveToMetafile((dir / "chart.wmf").string());
    // Errors are merged into the output so that a failed conversion shows its message in the
    // assertion, and cat runs only if the converter succeeded.
    const String svgE = RunCommand("emf2svg-conv -i '" + (dir / "chart.emf").string() + "' -o '" + (dir / "e.svg").string() +
                            "' 2>&1 && cat '" + (dir / "e.svg").string() + "'");
    EXPECT_NE(svgE.find("<svg"), String::npos) << svgE.substr(0, 300);
    const String svgW = RunCommand("wmf2svg '" + (dir / "chart.wmf").string() + "' 2>&1");
    EXPECT_NE(svgW.find("<svg"), String::npos) << svgW.substr(0, 300);
    // A file that cannot be made reports it and leaves nothing behind.
    try {
        p->SaveToBitmapFile((dir / "missing" / "chart.bmp").string());
        FAIL() << "no error";
    } catch (const EFCreateError& e) {
        // rfind with position 0 tests just the beginning of the message; the text after the full
        // stop is left open.
        EXPECT_EQ(String(e.what()).rfind("Cannot create file \"" + (dir / "missing" / "chart.bmp").string() + "\". ", 0),
                  0u);
    }
}

TEST_F(PanelTest, MetaBounds) {
    TTestPanel* p = NewPanel();
    struct Case { int resolution; int winW, winH; TRect r; };
    // The window shrinks by the resolution in percent: 50 takes 400 x 250 to 200 x 125, and 99
    // leaves 4 of the 400. The rectangle is scaled by window to view, so with 200 of 800 its left
    // edge 100 becomes 25. The negative value gives the same result as 0.
    const Case cases[] = {
        {0, 400, 250, {50, 100, 450, 350}},
        {50, 200, 125, {25, 50, 225, 175}},
        {150, 4, 2, {1, 1, 5, 3}},  // acts as 99
        {-20, 400, 250, {50, 100, 450, 350}},
    };
    for (const Case& c : cases) {
        p->PrintResolution = c.resolution;
        // Set anew for each case because CalcMetaBounds overwrites it.
        TRect r{100, 200, 900, 700};
        int winW = 0, winH = 0, viewW = 0, viewH = 0;
        p->CalcMetaBounds(r, {0, 0, 400, 250}, winW, winH, viewW, viewH);
        EXPECT_EQ(viewW, 800);
        EXPECT_EQ(viewH, 500);
        EXPECT_EQ(winW, c.winW) << c.resolution;
        EXPECT_EQ(winH, c.winH) << c.resolution;
        EXPECT_EQ(r, c.r) << c.resolution;
    }
}

TEST_F(PanelTest, EditorOptions) {
    const TTempFolder folder("options");
    const fs::path& dir = folder.Path;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate the pointer from getenv; old is afterwards used just to
    // tell an unset variable from an empty one.
    const String saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    // The variable now points to the temporary folder, so the test neither reads nor changes the
    // user's own options.
    EXPECT_EQ(TeeReadBoolOption("Grid", true), true);
    EXPECT_EQ(TeeReadIntegerOption("Size", 7), 7);
    EXPECT_EQ(TeeReadStringOption("Name", "x"), "x");
    EXPECT_FALSE(fs::exists(RegistryFileName()));  // reading creates nothing
    TeeSaveBoolOption("Grid", false);
    TeeSaveIntegerOption("Size", 42);
    TeeSaveStringOption("Name", "Chart 1");
    EXPECT_TRUE(fs::exists(RegistryFileName()));
    // The defaults differ from the stored values, so a read that fell back to them would show up.
    EXPECT_EQ(TeeReadBoolOption("Grid", true), false);
    EXPECT_EQ(TeeReadIntegerOption("Size", 7), 42);
    EXPECT_EQ(TeeReadStringOption("Name", "x"), "Chart 1");
    if (old) ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_CONFIG_HOME");
}

// The link reaches the desktop's opener as one argument, untouched by any shell.
TEST_F(PanelTest, GotoURLPassesTheWholeLink) {
    const TTempFolder folder("url");
    // A script of this name placed first in PATH takes the role of the desktop's opener and writes
    // down what it receives.
    const fs::path script = folder.Path / "xdg-open", log = folder.Path / "args.txt";
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        // The script writes the argument count and the first argument to a temporary name and then
        // renames it, so the wait below cannot see a half-written log. The doubled percent signs
        // leave fprintf as the script's own %s.
        std::fprintf(f, "#!/bin/sh\nprintf '%%s|%%s' \"$#\" \"$1\" > '%s.tmp' && mv '%s.tmp' '%s'\n", log.c_str(),
                     log.c_str(), log.c_str());
        std::fclose(f);
        fs::permissions(script, fs::perms::owner_all);
    }
    const char* oldPath = std::getenv("PATH");
    const String saved = oldPath ? oldPath : "";
    ::setenv("PATH", (folder.Path.string() + ":" + saved).c_str(), 1);
    // A shell would split or run the space, the ampersand, the semicolon and the $() part, and the
    // 300 letters make the link long.
    const String url = "https://example.org/a b?x=1&y=$(touch /tmp/never);" + String(300, 'z');
    EXPECT_TRUE(TeeGotoURL(nullptr, url));
    ::setenv("PATH", saved.c_str(), 1);
    PumpUntil([&] { return fs::exists(log); });
    std::FILE* f = std::fopen(log.c_str(), "r");
    ASSERT_NE(f, nullptr);
    char buffer[1024] = {};
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    EXPECT_EQ(String(buffer, n), "1|" + url);
}

namespace {
// Supplies just the text; saving to a file, to a stream and to the clipboard in the base class
// draw on AsString.
class TTextExport : public TTeeExportData {
public:
    String AsString() override { return "a;b\n1;2"; }
};
}  // namespace

TEST_F(PanelTest, DataExports) {
    const TTempFolder folder("export");
    TTextExport data;
    const fs::path file = folder.Path / "data.txt";
    data.SaveToFile(file.string());
    String content;
    ASSERT_EQ(ReadWholeFile(file.string(), content), TReadResult::Ok);
    EXPECT_EQ(content, "a;b\n1;2");
    TMemoryStream stream;
    data.SaveToStream(&stream);
    // Two lines of three characters and one line feed make 7 bytes.
    EXPECT_EQ(stream.Size(), 7);  // no terminator, no length
    data.CopyToClipboard();
    EXPECT_EQ(Clipboard()->GetAsText(), "a;b\n1;2");
    EXPECT_THROW(data.SaveToFile((folder.Path / "no" / "data.txt").string()), EFCreateError);
}

// Missing or unreadable resources leave the bitmap as it was.
TEST_F(PanelTest, ResourceBitmapsFailQuietly) {
    // The odd size of 3 x 2 makes a replaced or resized bitmap noticeable.
    TBitmap bitmap(3, 2);
    TeeLoadBitmap(&bitmap, "NO_SUCH_BITMAP", "NOR_THIS");
    TeeLoadBitmap(&bitmap, "TEE_CURSOR_HAND", "");  // a cursor, not a bitmap
    EXPECT_EQ(bitmap.GetWidth(), 3);
    EXPECT_EQ(bitmap.GetHeight(), 2);
    TBitmap* made = nullptr;
    TTestPanel* p = NewPanel();
    // Fills made through a reference with a new bitmap that the caller deletes; here it is an
    // empty one, not null.
    TeeGetBitmapEditor(p, made);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->GetEmpty());
    delete made;
}
