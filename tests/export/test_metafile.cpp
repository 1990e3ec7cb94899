// Metafile saves of a panel that draws every kind of record: the enhanced and the plain
// file as an independent reader sees them, the system's converters, the picture they give
// back, damaged bytes, the two dialog entries and the clipboard.
#include <random>

#include "ExportTestSupport.h"
#include "Sources/TeeEmfOptions.h"
#include "platform/forms/Clipbrd.h"
#include "platform/graphics/Metafile.h"
#include "tests/support/PixelDifferences.h"

namespace {

constexpr uint32_t EmfSignature = 0x464D4520;  // " EMF"
// The first four bytes of the 22-byte header that gives a plain metafile its bounds and its units
// per inch.
constexpr uint32_t PlaceableKey = 0x9AC6CDD7;

// Changes the panel it is given and returns the same pointer, so that it can be wrapped around
// NewPanel; ownership does not change.
TPicturePanel* EveryKindPanel(TPicturePanel* panel, bool withText) {
    panel->Picture = TPanelPicture::EveryKind;
    panel->WithText = withText;
    return panel;
}

// The kind must be chosen before the save, because it decides which records are written. The bytes
// are returned by value, so they outlive the stream.
TBytes SaveAs(TCustomTeePanel* panel, bool enhanced) {
    TEMFExportFormat format;
    format.Panel = panel;
    format.SetEnhanced(enhanced);
    TMemoryStream s;
    format.SaveToStream(&s);
    return s.Bytes();
}

TEST_F(ExportTest, EnhancedFileHeaderAndRecordsAgree) {
    TPicturePanel* panel = EveryKindPanel(NewPanel(60, 40), true);
    const TBytes b = SaveAs(panel, true);
    // The fixed part of the header is 88 bytes, so the fields read below all lie inside the data.
    ASSERT_GT(b.size(), 88u);
    EXPECT_EQ(LE32(b, 0), 1u);  // the header record
    EXPECT_EQ(LE32(b, 40), EmfSignature);
    EXPECT_EQ(LE32(b, 48), b.size());
    // The frame in 0.01 mm at 96 pixels per inch: 60 x 40 pixels.
    EXPECT_NEAR(static_cast<int32_t>(LE32(b, 32)) - static_cast<int32_t>(LE32(b, 24)), 60 * 2540 / 96, 30);
    // 40 pixels make 40 * 2540 / 96 = 1058 units. One pixel is about 26 units, so the tolerance of
    // 30 allows an edge to be off by one.
    EXPECT_NEAR(static_cast<int32_t>(LE32(b, 36)) - static_cast<int32_t>(LE32(b, 28)), 40 * 2540 / 96, 30);
    uint32_t records = 0;
    size_t at = 0;
    uint32_t last = 0;
    while (at + 8 <= b.size()) {
        const uint32_t size = LE32(b, at + 4);
        // A record's size includes its own 8 bytes of type and size. A smaller value would be
        // wrong, and zero would keep this loop from ever ending.
        ASSERT_GE(size, 8u);
        ASSERT_EQ(size % 4, 0u);
        last = LE32(b, at);
        ++records;
        at += size;
    }
    // The walk must land exactly on the end: a wrong size in some record would overshoot or leave
    // bytes over.
    EXPECT_EQ(at, b.size());
    EXPECT_EQ(last, 14u);  // end of file
    // The walk starts at offset 0, so the count includes the header and the end record, as the
    // header's own field does.
    EXPECT_EQ(LE32(b, 52), records);
}

TEST_F(ExportTest, PlainFileHeaderAndRecordsAgree) {
    TPicturePanel* panel = EveryKindPanel(NewPanel(60, 40), true);
    const TBytes b = SaveAs(panel, false);
    ASSERT_GT(b.size(), 40u);
    EXPECT_EQ(LE32(b, 0), PlaceableKey);
    // The bounds are signed 16-bit values in the order left, top, right, bottom from offset 6. At
    // 96 units per inch one unit is one pixel, so right minus left is 60.
    EXPECT_EQ(static_cast<int16_t>(LE16(b, 10)) - static_cast<int16_t>(LE16(b, 6)), 60);
    EXPECT_EQ(static_cast<int16_t>(LE16(b, 12)) - static_cast<int16_t>(LE16(b, 8)), 40);
    EXPECT_EQ(LE16(b, 14), 96);
    uint16_t sum = 0;
    // The checksum is the exclusive or of the ten words before it, bytes 0 to 19, and is stored at
    // offset 20.
    for (size_t i = 0; i < 10; ++i) sum ^= LE16(b, 2 * i);
    EXPECT_EQ(LE16(b, 20), sum);
    // The standard header starts after the 22 bytes of the placeable one. Its sizes are in 16-bit
    // words and leave those 22 bytes out.
    const size_t body = 22;
    EXPECT_EQ(LE16(b, body + 2), 9);                                         // header words
    EXPECT_EQ(LE32(b, body + 6), (b.size() - body) / 2);                     // file words
    size_t at = body + 18;
    // A value that is not the end record's 0, so a walk that finds no records cannot pass.
    uint16_t lastFunction = 0xFFFF;
    while (at + 6 <= b.size()) {
        // Lengths here are in words and include the two of the length and the one of the function,
        // so 3 is the least. The step doubles them to bytes.
        const uint32_t words = LE32(b, at);
        ASSERT_GE(words, 3u);
        lastFunction = LE16(b, at + 4);
        at += 2 * words;
    }
    EXPECT_EQ(at, b.size());
    EXPECT_EQ(lastFunction, 0);  // end of file
}

TEST_F(ExportTest, MetafilesGiveBackTheDirectDrawingsPixels) {
    TPicturePanel* panel = EveryKindPanel(NewPanel(60, 40), false);
    // The panel drawn straight into a bitmap is the reference for both kinds; the caller owns the
    // bitmap.
    std::unique_ptr<TBitmap> direct(panel->TeeCreateBitmap(clWhite, Rect(0, 0, 60, 40), pf24bit));
    for (const bool enhanced : {true, false}) {
        TEMFExportFormat format;
        format.Panel = panel;
        format.SetEnhanced(enhanced);
        // The extension follows the chosen kind, so it is asked for after SetEnhanced: "emf" or
        // "wmf".
        const String name = Dir + "every." + format.FileExtension();
        format.SaveToFile(name);
        TMetafile loaded;
        loaded.LoadFromFile(name);
        EXPECT_EQ(loaded.GetEnhanced(), enhanced);
        EXPECT_EQ(loaded.Width(), 60);
        EXPECT_EQ(loaded.Height(), 40);
        TBitmap replayed(60, 40);
        replayed.Canvas()->Draw(0, 0, &loaded);
        const int differ = CountDifferentPixels(replayed, *direct);
        // The plain form has no Béziers: the flattened curve may land a few pixels apart.
        EXPECT_LE(differ, enhanced ? 0 : 12) << name;
    }
}

TEST_F(ExportTest, SystemConvertersReadTheSavedFiles) {
    TPicturePanel* panel = EveryKindPanel(NewPanel(60, 40), true);
    for (const bool enhanced : {true, false}) {
        const char* tool = enhanced ? "emf2svg-conv" : "wmf2svg";
        // A missing converter skips its own kind and the loop goes on with the other.
        if (!HasTool(tool)) {
            std::printf("%s is not installed: the %s file is checked by the reader above only\n", tool,
                        enhanced ? "enhanced" : "plain");
            continue;
        }
        TEMFExportFormat format;
        format.Panel = panel;
        format.SetEnhanced(enhanced);
        const String in = Dir + "every." + format.FileExtension(), out = in + ".svg";
        format.SaveToFile(in);
        const String result = enhanced ? RunTool("emf2svg-conv -i '" + in + "' -o '" + out + "'")
                                       : RunTool("wmf2svg -o '" + out + "' '" + in + "'");
        EXPECT_NE(result.find("exit=0"), String::npos) << result;
        // Lower case lets one set of patterns match whatever case a converter uses for names and
        // colours.
        const String svg = LowerCase(ReadText(out));
        EXPECT_NE(svg.find("<svg"), String::npos) << tool;
        // The text may come as a CDATA section, as a plain element or letter by letter, depending
        // on the converter.
        EXPECT_TRUE(svg.find("wt]]") != String::npos || svg.find(">wt<") != String::npos || svg.find(">w</text>") != String::npos) << tool << svg;
        EXPECT_NE(svg.find("ellipse"), String::npos) << tool;
        EXPECT_TRUE(svg.find("polygon") != String::npos || svg.find("path") != String::npos) << tool;
        EXPECT_TRUE(svg.find("#ffff00") != String::npos || svg.find("yellow") != String::npos ||
                    svg.find("rgb(255,255,0)") != String::npos || svg.find("rgb(255, 255, 0)") != String::npos)
            << tool;
    }
}

TEST_F(ExportTest, DamagedMetafilesRaiseNeverCrash) {
    TPicturePanel* panel = EveryKindPanel(NewPanel(60, 40), true);
    // The fixed seed makes each run damage the same bytes, so a failure can be repeated.
    std::mt19937 rng(11);
    for (const bool enhanced : {true, false}) {
        const TBytes good = SaveAs(panel, enhanced);
        // Cuts the file at 0, 5, 10 and so on. Each cut is shorter than the whole, so each must
        // raise.
        for (size_t n = 0; n < good.size(); n += 5) {
            TMetafile m;
            EXPECT_THROW(m.LoadFromBytes(TBytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n))),
                         EInvalidGraphic)
                << n;
        }
        for (int round = 0; round < 3000; ++round) {
            TBytes bad = good;
            // One to eight bytes are overwritten. A byte may be hit twice or get its old value
            // back, so the result can still be a readable file, and both outcomes are accepted
            // below.
            const int flips = 1 + static_cast<int>(rng() % 8);
            for (int k = 0; k < flips; ++k) bad[rng() % bad.size()] = static_cast<uint8_t>(rng());
            TMetafile m;
            try {
                m.LoadFromBytes(bad);
                TBitmap t(30, 20);
                // Drawing is part of the check, since a wrong value may pass the load and matter
                // only when the records are replayed. An exception of another kind fails the test.
                t.Canvas()->StretchDraw({0, 0, 30, 20}, &m);
            } catch (const EInvalidGraphic&) {
            }
        }
        for (int round = 0; round < 500; ++round) {
            // Between 0 and 199 random bytes, which must be refused outright, unlike the altered
            // files above.
            TBytes noise(rng() % 200);
            for (auto& v : noise) v = static_cast<uint8_t>(rng());
            TMetafile m;
            EXPECT_THROW(m.LoadFromBytes(noise), EInvalidGraphic);
        }
    }
}

TEST_F(ExportTest, TheSecondFilterEntrySavesPlainMetafiles) {
    TPicturePanel* panel = EveryKindPanel(NewPanel(60, 40), false);
    TEMFExportFormat format;
    format.Panel = panel;
    // Never made, the form counts as enhanced.
    EXPECT_TRUE(format.GetEnhanced());
    // Asking for the kind must not make the form, so this line has to follow the one above.
    EXPECT_EQ(format.Options(false), nullptr);
    EXPECT_EQ(format.FileExtension(), "emf");
    int counter = 2;
    // The counter holds the entries already used. With 2 taken, the enhanced entry is 3 and the
    // plain one 4, and the counter moves on to 4 for the next format.
    format.IncFileFilterIndex(counter);
    EXPECT_EQ(counter, 4);
    EXPECT_EQ(format.FilterIndex, 3);
    EXPECT_EQ(format.FileFilterIndex(), 3);
    // The question also makes a choice: accepting an index switches the format to that entry's
    // kind, which FileFilterIndex and FileExtension then follow.
    EXPECT_TRUE(format.WantsFilterIndex(4));
    EXPECT_FALSE(format.GetEnhanced());
    EXPECT_EQ(format.FileFilterIndex(), 4);
    EXPECT_TRUE(format.WantsFilterIndex(3));
    EXPECT_TRUE(format.GetEnhanced()) << "the enhanced entry chooses enhanced again";
    // An index of another format is refused; the plain entry is chosen again next, so that the
    // extension below is "wmf".
    EXPECT_FALSE(format.WantsFilterIndex(5));
    EXPECT_TRUE(format.WantsFilterIndex(4));
    const String name = Dir + "chosen." + format.FileExtension();
    EXPECT_EQ(name, Dir + "chosen.wmf");
    format.SaveToFile(name);
    EXPECT_EQ(LE32(ReadBytes(name), 0), PlaceableKey);
    // A fresh format saves enhanced without ever making its form.
    TEMFExportFormat fresh;
    fresh.Panel = panel;
    fresh.SaveToFile(Dir + "fresh.emf");
    EXPECT_EQ(LE32(ReadBytes(Dir + "fresh.emf"), 40), EmfSignature);
    EXPECT_NE(fresh.Options(false), nullptr) << "saving makes the form, hidden";
    EXPECT_TRUE(static_cast<TEMFOptions*>(fresh.Options(false))->CBEnhanced->GetChecked());
    EXPECT_EQ(fresh.Description(), "as &Metafile");
    EXPECT_EQ(fresh.FileFilter(), "Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf");
}

TEST_F(ExportTest, MetafileSizeFollowsTheFormat) {
    TPicturePanel* panel = EveryKindPanel(NewPanel(60, 40), false);
    TEMFExportFormat format;
    format.Panel = panel;
    format.Width = 120;
    format.Height = -1;
    // The caller owns the returned metafile. The size rule applies here too: 120 x -1 becomes 120
    // x 40.
    std::unique_ptr<TMetafile> m(format.Metafile());
    EXPECT_EQ(m->Width(), 120);
    EXPECT_EQ(m->Height(), 40);
    EXPECT_TRUE(m->GetEnhanced());
    // The plain form's coordinates are 16-bit: beyond 32767 units a side it is refused with
    // an error and no file, never cut; the enhanced form reads back whole.
    struct Case {
        bool enhanced;
        int width, height;
        bool refused;
    };
    // 32767 is the largest signed 16-bit value and still passes; 32768 is one too many. Width and
    // height are each tried beyond the limit.
    const Case cases[] = {
        {true, 100000, 40, false}, {false, 100000, 40, true}, {false, 40, 32768, true}, {false, 32767, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.enhanced ? "enhanced " : "plain ") << c.width << " x " << c.height);
        TEMFExportFormat wide;
        wide.Panel = panel;
        wide.Width = c.width;
        wide.Height = c.height;
        wide.SetEnhanced(c.enhanced);
        const String name = Dir + "wide." + wide.FileExtension();
        // Cases of one kind share a file name, so an earlier file is removed first; otherwise it
        // could be taken for the result of a refused save.
        std::remove(name.c_str());
        if (c.refused) {
            EXPECT_THROW(wide.SaveToFile(name), EInvalidGraphicOperation);
            EXPECT_FALSE(FileExists(name));
            continue;
        }
        wide.SaveToFile(name);
        TMetafile back;
        back.LoadFromFile(name);
        EXPECT_EQ(back.Width(), c.width);
        EXPECT_EQ(back.Height(), c.height);
    }
}

TEST_F(ExportTest, ClipboardMetafileIsAnEnhancedFile) {
    TPicturePanel* panel = EveryKindPanel(NewPanel(60, 40), true);
    TEMFExportFormat format;
    format.Panel = panel;
    // Starting from an empty clipboard shows that the data read below comes from this copy.
    Clipboard()->Clear();
    format.CopyToClipboard();
    const std::vector<uint8_t> bytes = Clipboard()->GetAsFormat("image/emf");
    ASSERT_GT(bytes.size(), 88u);
    EXPECT_EQ(LE32(bytes, 40), EmfSignature);
    TBitmap picture;
    // The same copy must also serve a reader that asks for a bitmap.
    EXPECT_TRUE(Clipboard()->GetBitmap(&picture));
    if (!HasTool("emf2svg-conv")) {
        std::printf("emf2svg-conv is not installed: the clipboard's metafile is checked by its header only\n");
        // Without the converter the test ends here, after the checks that need no tool.
        return;
    }
    const String in = Dir + "clip.emf", out = in + ".svg";
    // The string is built from a range and not from a C string, so zero bytes in the metafile are
    // kept.
    WriteBytes(in, String(bytes.begin(), bytes.end()));
    const String result = RunTool("emf2svg-conv -i '" + in + "' -o '" + out + "'");
    EXPECT_NE(result.find("exit=0"), String::npos) << result;
    EXPECT_NE(ReadText(out).find("<svg"), String::npos);
}

}  // namespace
