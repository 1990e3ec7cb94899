// A metafile on the clipboard: its enhanced bytes and its picture in one entry.
#include <cstdio>
#include <fstream>

#include "FormsTestSupport.h"
#include "platform/forms/Clipbrd.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"

namespace {

// One drawing is read back from the clipboard in three ways, as raw bytes, as a bitmap and as a
// metafile, so a fault in one form shows apart from the others.
TEST_F(FormsTest, AMetafileGoesAsEnhancedBytesAndAPicture) {
    TMetafile mf;
    mf.SetWidth(20);
    mf.SetHeight(10);
    mf.SetEnhanced(false);  // the clipboard takes the enhanced form all the same
    {
        // The block ends the canvas before Assign, because a metafile canvas hands its drawing
        // over when it is destroyed.
        TMetafileCanvas c(&mf);
        c.Brush()->SetColor(clRed);
        c.FillRect({0, 0, 20, 10});
        c.Brush()->SetColor(clBlue);
        c.Ellipse(2, 2, 18, 8);
    }
    Clipboard()->Assign(&mf);
    ASSERT_TRUE(Clipboard()->HasMetafile());
    EXPECT_TRUE(Clipboard()->HasFormat("image/png"));
    EXPECT_TRUE(Clipboard()->HasBitmap());
    const std::vector<uint8_t> emf = Clipboard()->GetAsFormat("image/emf");
    // An assert, since the lines below index bytes 40 and 41 and must not run on a shorter vector.
    ASSERT_GT(emf.size(), 88u);
    EXPECT_EQ(emf[40], 0x20);  // " EMF"
    EXPECT_EQ(emf[41], 'E');
    TBitmap picture;
    ASSERT_TRUE(Clipboard()->GetBitmap(&picture));
    EXPECT_EQ(picture.GetWidth(), 20);
    // The ellipse's box starts at 2,2, so 1,1 keeps the red ground, while 10,5 is its centre and
    // blue.
    EXPECT_EQ(picture.PixelColor(1, 1), clRed);
    EXPECT_EQ(picture.PixelColor(10, 5), clBlue);

    TMetafile back;
    ASSERT_TRUE(Clipboard()->GetMetafile(&back));
    EXPECT_TRUE(back.GetEnhanced());
    EXPECT_EQ(back.Width(), 20);
    EXPECT_EQ(back.ToBitmap()->PixelColor(10, 5), clBlue);

    // The system's converter reads the clipboard's bytes.
    FILE* probe = popen("command -v emf2svg-conv", "r");
    char buf[256] = {};
    // The shell prints a path only when it finds the command, so no output means fgets returns
    // null.
    const bool have = probe && fgets(buf, sizeof buf, probe);
    if (probe) pclose(probe);
    if (!have) {
        std::printf("emf2svg-conv is not installed: the clipboard's bytes are checked by the reader only\n");
    } else {
        const String in = ::testing::TempDir() + "clip.emf", out = in + ".svg";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the converter opens it.
        std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(emf.data()), static_cast<std::streamsize>(emf.size()));
        EXPECT_EQ(std::system(("emf2svg-conv -i '" + in + "' -o '" + out + "' > /dev/null 2>&1").c_str()), 0);
        std::ifstream svg(out);
        const String text((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find("ellipse"), String::npos);
    }

    // New text replaces the whole entry, so the earlier metafile must no longer be offered.
    Clipboard()->SetAsText("plain");
    EXPECT_FALSE(Clipboard()->HasMetafile());
    EXPECT_FALSE(Clipboard()->GetMetafile(&back));
}

}  // namespace
