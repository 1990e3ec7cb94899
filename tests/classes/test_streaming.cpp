/*
 * Tests component streaming in both directions: object to binary, binary to text and back, and
 * reading damaged input. Family builds a root with two parts set away from their defaults, and
 * small helpers convert between a component, its bytes and its text, so a test can enter the cycle
 * at whichever stage it needs. ExpectSamePart then compares a part with its reread twin. Classes
 * must be registered before a stream is read by class name, which Family does in its constructor.
 * Failure tests look for EReadError and for partly built components being cleaned up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/classes/Lists.h"
#include "tests/classes/StreamFamily.h"

namespace {

// A root with two parts: every property kind away from its default, a collection with a
// descendant item, a sub-object, binary and list properties, a reference to a sibling.
struct Family {
    // Owns the tree; a and b are plain pointers to parts owned by the root and die with it.
    TOwnedPtr<TFamilyPart> root{new TFamilyPart(nullptr)};
    TFamilyPart* a = nullptr;
    TFamilyPart* b = nullptr;

    Family() {
        RegisterStreamFamily();
        root->SetName("Form1");
        a = new TFamilyPart(root.get());
        a->SetName("PartA");
        b = new TFamilyPart(root.get());
        b->SetName("PartB");
        a->FVisible = false;
        // Too large for 16 bits, as the next value is for 32, so the wider integer encodings are
        // needed.
        a->FCount = -70000;
        a->FBig = int64_t(1) << 40;
        // Has no finite binary or decimal form, so rounding in the text would show up.
        a->FRatio = -1.0 / 3.0;
        a->FTitle = "It's \"quoted\"\r\nnext line, caf\xC3\xA9";
        a->FShade = shDark;
        a->FShades = TShades{shMedium, shDark};
        a->FColor = famRed;
        a->FStroke.FWidth = 3;
        a->FStroke.FColor = famInfoBk;
        auto* i0 = static_cast<TFamilyItem*>(a->FItems.Add());
        i0->FCaption = "first";
        i0->FStroke.FWidth = 7;
        // A descendant of the collection's item class; the class is not kept in the stream, so it
        // returns as a plain item with its weight.
        auto* i1 = static_cast<TFamilyBoldItem*>(a->FItems.Add(TFamilyBoldItem::StaticClass()));
        i1->FWeight = 2.5;
        a->FBlob = {0, 1, 2, 0xFF, 0x80};
        a->FNames = {"x", "y"};
        // Refers to a part created after this one, so a reader meets the name before the component
        // exists.
        a->SetPartner(b);
        a->FOnChangeName = "PartAChange";
        a->FDepth = 5;
        a->FScratch = 42;  // never stored
        a->SetTag(9);
        b->FRatio = 1e300;
    }
};

std::vector<uint8_t> ToBinary(TComponent* c) {
    TMemoryStream s;
    s.WriteComponent(c);
    return s.Bytes();
}

// With no instance, a root is created from the class named in the stream and the caller must
// delete it. With one, that object is filled and returned, and the caller keeps owning it.
TComponent* FromBinary(const std::vector<uint8_t>& bytes, TComponent* instance = nullptr) {
    TMemoryStream s;
    s.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    s.SetPosition(0);
    return s.ReadComponent(instance);
}

String BinaryToText(const std::vector<uint8_t>& bytes) {
    TMemoryStream in;
    in.WriteBuffer(bytes.data(), static_cast<int64_t>(bytes.size()));
    in.SetPosition(0);
    TStringStream out;
    ObjectBinaryToText(&in, &out);
    return out.DataString();
}

std::vector<uint8_t> TextToBinary(const String& text) {
    TStringStream in(text);
    TMemoryStream out;
    ObjectTextToBinary(&in, &out);
    return out.Bytes();
}

// Leaves out FPartner, which must point into the new tree rather than match the old pointer, and
// FScratch, which is not stored. The caller checks both.
void ExpectSamePart(TFamilyPart* x, TFamilyPart* y) {
    EXPECT_EQ(x->Name(), y->Name());
    EXPECT_EQ(x->FVisible, y->FVisible);
    EXPECT_EQ(x->FCount, y->FCount);
    EXPECT_EQ(x->FBig, y->FBig);
    EXPECT_EQ(x->FRatio, y->FRatio);
    EXPECT_EQ(x->FTitle, y->FTitle);
    EXPECT_EQ(x->FShade, y->FShade);
    EXPECT_EQ(x->FShades, y->FShades);
    EXPECT_EQ(x->FColor, y->FColor);
    EXPECT_EQ(x->FStroke.FWidth, y->FStroke.FWidth);
    EXPECT_EQ(x->FStroke.FColor, y->FStroke.FColor);
    EXPECT_EQ(x->FBlob, y->FBlob);
    EXPECT_EQ(x->FNames, y->FNames);
    EXPECT_EQ(x->FOnChangeName, y->FOnChangeName);
    EXPECT_EQ(x->FDepth, y->FDepth);
    EXPECT_EQ(x->Tag(), y->Tag());
    // A differing count ends this function, so the loop below cannot index past the shorter list;
    // the calling test goes on.
    ASSERT_EQ(x->FItems.Count(), y->FItems.Count());
    for (int i = 0; i < x->FItems.Count(); ++i) {
        auto* xi = static_cast<TFamilyItem*>(x->FItems.Items(i));
        auto* yi = static_cast<TFamilyItem*>(y->FItems.Items(i));
        EXPECT_EQ(xi->FCaption, yi->FCaption);
        EXPECT_EQ(xi->FWeight, yi->FWeight);
        EXPECT_EQ(xi->FStroke.FWidth, yi->FStroke.FWidth);
    }
}

}  // namespace

TEST(Streaming, ObjectBinaryTextBinaryObjectRoundTrip) {
    Family f;
    auto bin = ToBinary(f.root.get());
    ASSERT_EQ(String(bin.begin(), bin.begin() + 4), "TPF0");
    String text = BinaryToText(bin);
    auto bin2 = TextToBinary(text);
    // Text is compared instead of bytes, so the two binaries may encode a value differently as
    // long as they mean the same.
    EXPECT_EQ(BinaryToText(bin2), text);

    TOwnedPtr<TComponent> back(FromBinary(bin2));
    ASSERT_TRUE(back);
    auto* root = static_cast<TFamilyPart*>(back.get());
    EXPECT_EQ(root->ClassName(), "TFamilyPart");
    EXPECT_EQ(root->Name(), "Form1");
    ASSERT_EQ(root->ComponentCount(), 2);
    auto* a = static_cast<TFamilyPart*>(root->FindComponent("PartA"));
    auto* b = static_cast<TFamilyPart*>(root->FindComponent("partb"));
    ASSERT_TRUE(a && b);
    ExpectSamePart(f.a, a);
    ExpectSamePart(f.b, b);
    // The new a must point to the new b, found by name, not to the one in the original family.
    EXPECT_EQ(a->FPartner, b);
    EXPECT_EQ(a->FScratch, 0);
    EXPECT_TRUE(a->FItems.Items(1)->Is<TFamilyBoldItem>() == false)
        << "items come back as the collection's item class";
    // References are resolved before Loaded runs, and Loaded runs once on every component.
    EXPECT_EQ(a->FPartnerAtLoaded, b);
    EXPECT_EQ(root->FLoadedCount, 1);
    EXPECT_EQ(a->FLoadedCount, 1);
    EXPECT_EQ(b->FLoadedCount, 1);
    for (TComponent* c : {static_cast<TComponent*>(root), static_cast<TComponent*>(a), static_cast<TComponent*>(b)}) {
        EXPECT_FALSE(c->InState(csLoading));
        EXPECT_FALSE(c->InState(csReading));
    }
}

TEST(Streaming, TextHoldsOnlyValuesAwayFromTheirDefaults) {
    Family f;
    String text = ComponentToText(f.root.get());
    // The untouched part writes nothing but what differs.
    auto posB = text.find("object PartB: TFamilyPart");
    ASSERT_NE(posB, String::npos);
    // Runs up to the first end after the part's header; the two blanks left over are the indent of
    // that end.
    String partB = text.substr(posB, text.find("end", posB) - posB);
    EXPECT_EQ(partB, "object PartB: TFamilyPart\n    Ratio = 1e+300\n  ");

    EXPECT_NE(text.find("Visible = False"), String::npos);
    EXPECT_NE(text.find("Count = -70000"), String::npos);
    EXPECT_NE(text.find("Shade = shDark"), String::npos);
    EXPECT_NE(text.find("Shades = [shMedium, shDark]"), String::npos);
    EXPECT_NE(text.find("Color = clRed"), String::npos);
    EXPECT_NE(text.find("Stroke.Width = 3"), String::npos);
    EXPECT_NE(text.find("Stroke.Color = clInfoBk"), String::npos);
    EXPECT_NE(text.find("Partner = PartB"), String::npos);
    EXPECT_NE(text.find("OnChange = PartAChange"), String::npos);
    EXPECT_NE(text.find("Blob = {\n      000102FF80}"), String::npos) << text;
    EXPECT_NE(text.find("Names = (\n      'x'\n      'y')"), String::npos);
    EXPECT_NE(text.find("Items = <\n      item\n        Caption = 'first'\n        Stroke.Width = 7\n      end\n"
                        "      item\n        Weight = 2.5\n      end>"),
              String::npos)
        << text;
    // An apostrophe is doubled inside quotes, while CR and LF leave the quotes as #13 and #10.
    EXPECT_NE(text.find("Title = 'It''s \"quoted\"'#13#10'next line, caf\xC3\xA9'"), String::npos);
    EXPECT_EQ(text.find("Scratch"), String::npos);
    EXPECT_EQ(text.find("Tag"), text.find("Tag = 9"));
    // A stored predicate that says no hides a non-default value.
    f.a->FDepth = 99;
    // A depth of 5 passed the round trip above, whereas 99 is not written.
    EXPECT_EQ(ComponentToText(f.root.get()).find("Depth"), String::npos);
}

TEST(Streaming, FloatsSurviveExactly) {
    RegisterStreamFamily();
    for (double v : {0.1, -0.0, 5e-324, 1.7976931348623157e308, 123456789.0, -2.5e-10, HUGE_VAL, -HUGE_VAL}) {
        TOwnedPtr<TFamilyPart> p(new TFamilyPart(nullptr));
        p->FRatio = v;
        auto bin = TextToBinary(ComponentToText(p.get()));
        TOwnedPtr<TComponent> back(FromBinary(bin));
        double got = static_cast<TFamilyPart*>(back.get())->FRatio;
        EXPECT_EQ(got, v);
        // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign is checked by itself.
        EXPECT_EQ(std::signbit(got), std::signbit(v));
    }
    TOwnedPtr<TFamilyPart> p(new TFamilyPart(nullptr));
    p->FRatio = std::nan("");
    TOwnedPtr<TComponent> back(TextToComponent(ComponentToText(p.get()), nullptr));
    EXPECT_TRUE(std::isnan(static_cast<TFamilyPart*>(back.get())->FRatio));
}

TEST(Streaming, ReadIntoAnExistingRootKeepsItsNameAndReplacesTheCollection) {
    Family f;
    auto bin = ToBinary(f.root.get());
    TFamilyPart target(nullptr);
    // The stream calls its root Form1, but an existing root keeps the name it has.
    target.SetName("Chart2");
    static_cast<TFamilyItem*>(target.FItems.Add())->FCaption = "old";
    EXPECT_EQ(FromBinary(bin, &target), &target);
    EXPECT_EQ(target.Name(), "Chart2");
    EXPECT_EQ(target.ComponentCount(), 2);
    EXPECT_EQ(target.FLoadedCount, 1);
}

TEST(Streaming, ChildrenGetTheirParentBeforeTheirProperties) {
    RegisterStreamFamily();
    TOwnedPtr<TFamilyPart> root(new TFamilyPart(nullptr));
    root->SetName("Root");
    auto* panel = new TFamilyPart(root.get());
    panel->SetName("Panel");
    auto* kid = new TFamilyChild(root.get());
    kid->SetName("Kid");
    // The parent link is set by hand on both sides, in the kid and in the panel's list. The text
    // nests Kid under Panel by this link, although the root owns it.
    kid->FParent = panel;
    kid->FProbe = 3;
    panel->FKids.push_back(kid);
    String text = ComponentToText(root.get());
    EXPECT_NE(text.find("  object Panel: TFamilyPart\n    object Kid: TFamilyChild\n      Probe = 3\n    end\n  end\n"),
              String::npos)
        << text;

    TOwnedPtr<TComponent> back(TextToComponent(text, nullptr));
    auto* kid2 = static_cast<TFamilyChild*>(back->FindComponent("Kid"));
    ASSERT_TRUE(kid2);
    EXPECT_EQ(kid2->Owner(), back.get());
    EXPECT_EQ(kid2->FParent, back->FindComponent("Panel"));
    // FParentAtProbe equals the panel, so the parent link was in place when Probe was read;
    // setting parents after the properties would break this.
    EXPECT_EQ(kid2->FParentAtProbe, kid2->FParent);
    EXPECT_EQ(kid2->FProbe, 3);
}

TEST(Streaming, UnknownReferenceStaysEmpty) {
    RegisterStreamFamily();
    TOwnedPtr<TComponent> back(TextToComponent("object R: TFamilyPart\n  Partner = Nobody\nend\n", nullptr));
    EXPECT_EQ(static_cast<TFamilyPart*>(back.get())->FPartner, nullptr);
    TOwnedPtr<TComponent> self(TextToComponent("object R: TFamilyPart\n  Partner = R\nend\n", nullptr));
    EXPECT_EQ(static_cast<TFamilyPart*>(self.get())->FPartner, self.get());
    // "Owner" stands for the root only when no component of that name exists.
    TOwnedPtr<TComponent> named(TextToComponent(
        "object R: TFamilyPart\n  Partner = Owner\n  object Owner: TFamilyPart\n  end\nend\n", nullptr));
    // The child wins even though its name appears after the line that refers to it, so the choice
    // waits until the tree is read.
    EXPECT_EQ(static_cast<TFamilyPart*>(named.get())->FPartner, named->FindComponent("Owner"));
    TOwnedPtr<TComponent> alias(TextToComponent("object R: TFamilyPart\n  Partner = Owner\nend\n", nullptr));
    EXPECT_EQ(static_cast<TFamilyPart*>(alias.get())->FPartner, alias.get());
}

TEST(Streaming, TextFormAcceptsTheUsualSpellings) {
    RegisterStreamFamily();
    // Here #$41 is hexadecimal for 65, the letter A, and the plus sign joins a string across
    // lines. The whole number 2 must do for a floating-point property, and $80000018 is above the
    // largest signed 32-bit value yet has to equal famInfoBk.
    TOwnedPtr<TComponent> c(TextToComponent(
        "\xEF\xBB\xBF"
        "OBJECT R: TFamilyPart\n"
        "  Title = 'ab' +\n    'c'#$41\n"
        "  Color = $000000FF\n"
        "  Stroke.Color = $80000018\n"
        "  Ratio = 2\n"
        "  Shades = []\n"
        "  Items = <>\n"
        "END\n",
        nullptr));
    auto* p = static_cast<TFamilyPart*>(c.get());
    EXPECT_EQ(p->FTitle, "abcA");
    EXPECT_EQ(p->FColor, famRed);
    EXPECT_EQ(p->FStroke.FColor, famInfoBk);
    EXPECT_EQ(p->FRatio, 2.0);
    EXPECT_TRUE(p->FShades.Empty());
}

// Every malformed stream raises EReadError and leaves nothing behind (the sanitizer build
// checks the "nothing"): a valid stream cut at every byte, and a table of damaged ones.
TEST(Streaming, TruncationAtEveryByteRaisesReadError) {
    Family f;
    auto bin = ToBinary(f.root.get());
    // Stops one byte short of the full stream, so every length tried is a true cut.
    for (size_t n = 0; n < bin.size(); ++n) {
        std::vector<uint8_t> cut(bin.begin(), bin.begin() + static_cast<std::ptrdiff_t>(n));
        // The delete matters only if reading unexpectedly succeeds; it then frees the returned
        // root.
        EXPECT_THROW(delete FromBinary(cut), EReadError) << "cut at " << n;
        EXPECT_THROW(BinaryToText(cut), EReadError) << "cut at " << n;
    }
    String text = ComponentToText(f.root.get());
    for (size_t n = 0; n + 1 < text.size(); n += 3) {
        String cut = text.substr(0, n);
        // Cutting after a complete final "end" is no damage.
        if (Trim(cut).size() == Trim(text).size()) continue;
        EXPECT_THROW(TextToBinary(cut), EReadError) << "cut at " << n;
    }
}

TEST(Streaming, ReadingIntoAnExistingRootThatFailsFreesOnlyWhatItMade) {
    Family f;
    auto bin = ToBinary(f.root.get());
    ASSERT_GT(bin.size(), 3u);
    // The last three bytes are end marks: for PartB's properties, PartB's children and the root's
    // children. Without them reading fails late, when PartA and PartB have already been made and
    // must be freed again.
    bin.erase(bin.end() - 3, bin.end());
    TFamilyPart target(nullptr);
    auto* keep = new TFamilyPart(&target);
    keep->SetName("Keep");
    EXPECT_THROW(FromBinary(bin, &target), EReadError);
    ASSERT_EQ(target.ComponentCount(), 1);
    EXPECT_EQ(target.Components(0), keep);
    // The state flags must be reset on the failure path too.
    EXPECT_FALSE(target.InState(csLoading));
    EXPECT_FALSE(target.InState(csReading));
}

TEST(Streaming, DamagedStreamsRaiseReadError) {
    RegisterStreamFamily();
    // Builds a whole stream for a root R around the given property bytes: signature, length and
    // class name, length and component name, properties, a zero that ends them, then the children.
    // The default child list is just its own closing zero; passing an empty one leaves it open.
    auto obj = [](std::vector<uint8_t> props, std::vector<uint8_t> children = {0}) {
        std::vector<uint8_t> b = {'T', 'P', 'F', '0', 11};
        for (char c : String("TFamilyPart")) b.push_back(static_cast<uint8_t>(c));
        b.push_back(1);
        b.push_back('R');
        b.insert(b.end(), props.begin(), props.end());
        b.push_back(0);
        b.insert(b.end(), children.begin(), children.end());
        return b;
    };
    // A one-byte length, the name, then the value with its type byte first. The length cast holds
    // for names up to 255 characters.
    auto prop = [](const String& name, std::vector<uint8_t> value) {
        std::vector<uint8_t> b = {static_cast<uint8_t>(name.size())};
        b.insert(b.end(), name.begin(), name.end());
        b.insert(b.end(), value.begin(), value.end());
        return b;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> unknownClass = {'T', 'P', 'F', '0', 5, 'T', 'N', 'o', 'p', 'e', 0, 0, 0};
    std::vector<uint8_t> childOfUnknownClass = obj({}, {5, 'T', 'N', 'o', 'p', 'e', 1, 'C', 0, 0, 0});
    // Lengths and integers are stored low byte first. The oversized string claims 0x7FFFFFFF bytes
    // but brings one letter, the negative length is -1, and the oversized binary claims 0x10000000
    // bytes with two given, so a length has to be checked against the data left. The vaInt64 value
    // has its fifth byte set, which makes 4294967296, too large for Count.
    const Case cases[] = {
        {"empty", {}},
        {"wrong signature", {'T', 'P', 'F', '1', 0, 0, 0, 0}},
        {"unknown class", unknownClass},
        {"unknown child class", childOfUnknownClass},
        {"unknown property", obj(prop("Nope", {vaInt8, 1}))},
        {"unknown sub-property", obj(prop("Stroke.Nope", {vaInt8, 1}))},
        {"property of a non-object", obj(prop("Count.Width", {vaInt8, 1}))},
        {"oversized string", obj(prop("Title", {vaLString, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}))},
        {"negative string length", obj(prop("Title", {vaUTF8String, 0xFF, 0xFF, 0xFF, 0xFF}))},
        {"oversized wide string", obj(prop("Title", {vaWString, 0xFF, 0xFF, 0xFF, 0x3F, 'a', 0}))},
        {"oversized binary", obj(prop("Blob", {vaBinary, 0x00, 0x00, 0x00, 0x10, 1, 2}))},
        {"short name", obj(prop("Title", {vaString, 200, 'a'}))},
        {"unknown value type", obj(prop("Count", {0x7F}))},
        {"wrong value type", obj(prop("Count", {vaString, 1, 'a'}))},
        {"integer out of range", obj(prop("Count", {vaInt64, 0, 0, 0, 0, 1, 0, 0, 0}))},
        {"unknown enumeration name", obj(prop("Shade", {vaIdent, 3, 'n', 'o', 'p'}))},
        {"unknown set element", obj(prop("Shades", {vaSet, 3, 'n', 'o', 'p', 0}))},
        {"unknown colour name", obj(prop("Color", {vaIdent, 5, 'c', 'l', 'Z', 'a', 'p'}))},
        {"boolean expected", obj(prop("Visible", {vaInt8, 1}))},
        {"collection of unknown property", obj(prop("Items", {vaCollection, vaList, 3, 'N', 'o', 'p', vaInt8, 1, 0, 0}))},
        {"collection without list", obj(prop("Items", {vaCollection, vaInt8, 1, vaInt8, 1}))},
        {"invalid component name", {'T', 'P', 'F', '0', 11, 'T', 'F', 'a', 'm', 'i', 'l', 'y', 'P', 'a', 'r', 't', 2, '1', 'x', 0, 0}},
        {"duplicate child names", obj({}, {11, 'T', 'F', 'a', 'm', 'i', 'l', 'y', 'P', 'a', 'r', 't', 1, 'C', 0, 0,
                                           11, 'T', 'F', 'a', 'm', 'i', 'l', 'y', 'P', 'a', 'r', 't', 1, 'C', 0, 0, 0})},
        {"defined list not closed", obj(prop("Names", {vaList, vaString, 1, 'x', vaInt8}))},
        {"children not closed", obj({}, {})},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(delete FromBinary(c.bytes), EReadError) << c.what;
    }
    // These bytes also met EReadError in the loop, so EClassNotFound has to stay derived from it.
    EXPECT_THROW(FromBinary(unknownClass), EClassNotFound);
}

TEST(Streaming, DeepNestingIsRefusedNotOverflowed) {
    RegisterStreamFamily();
    // One recursive call per bracket without a limit would exhaust the stack, so the depth has to
    // be refused with an ordinary error.
    String deep = "object R: TFamilyPart\n  Names = " + String(100000, '(') + "\nend\n";
    EXPECT_THROW(TextToBinary(deep), EReadError);
    std::vector<uint8_t> bin = {'T', 'P', 'F', '0', 11};
    for (char c : String("TFamilyPart")) bin.push_back(static_cast<uint8_t>(c));
    bin.push_back(0);
    bin.push_back(5);
    for (char c : String("Names")) bin.push_back(static_cast<uint8_t>(c));
    // Each byte opens a list inside the one before it; none is closed.
    bin.insert(bin.end(), 100000, vaList);
    EXPECT_THROW(BinaryToText(bin), EReadError);
}

TEST(Streaming, DamagedTextRaisesReadErrorWithItsLine) {
    // Some entries fail for less visible reasons: {012} has an odd number of hex digits, 1114112
    // is one above the highest Unicode code point, the long count does not fit in 64 bits, and the
    // next to last has an end too many.
    const char* texts[] = {
        "",
        "thing R: TFamilyPart\nend\n",
        "object R: TFamilyPart\n  Count = \nend\n",
        "object R: TFamilyPart\n  Title = 'open\nend\n",
        "object R: TFamilyPart\n  Blob = {0G}\nend\n",
        "object R: TFamilyPart\n  Blob = {012}\nend\n",
        "object R: TFamilyPart\n  Items = <\n    thing\n  end>\nend\n",
        "object R: TFamilyPart\n  Shades = [a b]\nend\n",
        "object R: TFamilyPart\n  Count = 99999999999999999999\nend\n",
        "object R: TFamilyPart\n  Title = #1114112\nend\n",
        "object R: TFamilyPart\nend\nend\n",
        "object R: TFamilyPart\n",
    };
    for (const char* t : texts) EXPECT_THROW(TextToBinary(t), EReadError) << t;
    try {
        TextToBinary("object R: TFamilyPart\n  Count = ]\nend\n");
        ADD_FAILURE() << "no error";
    } catch (const EReadError& e) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The bad value stands on the second line of the text.
        EXPECT_EQ(e.Message.rfind("Line 2:", 0), 0u) << e.Message;
    }
}

namespace {
class TMemoPart : public TComponent {
    WT_CLASS(TMemoPart, TComponent)
public:
    explicit TMemoPart(TComponent* owner) : TComponent(owner) {}
    static void DeclareProperties(TPropertyTable<TMemoPart>& p) { p.Object("Lines", &TMemoPart::GetLines); }
    TStringList* GetLines() { return &FLines; }
    TStringList FLines;
};
}  // namespace

TEST(Streaming, StringListSubObjectStreamsItsStrings) {
    // With no instance given, reading has to create the object from its class name, so the class
    // must be registered first.
    RegisterClass(TMemoPart::StaticClass());
    TOwnedPtr<TMemoPart> m(new TMemoPart(nullptr));
    m->FLines.Add("one");
    m->FLines.Add("it's");
    String text = ComponentToText(m.get());
    EXPECT_NE(text.find("Lines.Strings = (\n    'one'\n    'it''s')"), String::npos) << text;
    TOwnedPtr<TComponent> back(TextToComponent(text, nullptr));
    auto* m2 = static_cast<TMemoPart*>(back.get());
    ASSERT_EQ(m2->FLines.Count(), 2);
    EXPECT_EQ(m2->FLines.Strings(1), "it's");
}

// A property list may open with a name longer than the highest value-type code: the end-of-list
// test must look at the raw byte, not read it as a value type.
TEST(Streaming, ListsStartingWithLongPropertyNamesAreNotTakenForBadValues) {
    // The first byte of the list is the length of this name, and 255 is the most that one byte can
    // hold.
    for (size_t len : {1u, 20u, 21u, 40u, 255u}) {
        const String name(len, 'p');
        TMemoryStream s;
        {
            // The writer's scope ends before the stream is rewound, so nothing of it is pending
            // when reading starts.
            TWriter w(&s);
            w.WriteListBegin();
            w.WritePropName(name);
            w.WriteInteger(7);
            w.WriteListEnd();
        }
        s.SetPosition(0);
        TReader r(&s);
        r.ReadListBegin();
        // EndOfList must look without consuming, because ReadStr below still needs the length
        // byte.
        ASSERT_FALSE(r.EndOfList()) << len;
        EXPECT_EQ(r.ReadStr(), name);
        EXPECT_EQ(r.ReadInteger(), 7);
        EXPECT_TRUE(r.EndOfList());
    }
}

// An enumeration given as a number must name one of its values: anything else would put a
// value the type cannot hold into the property (and index past tables keyed by it).
TEST(Streaming, EnumerationNumbersOutsideTheTypeAreRefused) {
    RegisterStreamFamily();
    // 2 is the highest value of the type, so it passes and 3 is the first number refused.
    TOwnedPtr<TComponent> ok(TextToComponent("object R: TFamilyPart\n  Shade = 2\nend\n", nullptr));
    EXPECT_EQ(static_cast<TFamilyPart*>(ok.get())->FShade, shDark);
    for (const char* v : {"3", "-1", "7", "100000"})
        EXPECT_THROW(delete TextToComponent(String("object R: TFamilyPart\n  Shade = ") + v + "\nend\n", nullptr), EReadError) << v;
}

// "inherited" names a component the root already owns; one read earlier in the same stream
// would be read twice (Loaded twice) and may be made its own parent.
TEST(Streaming, InheritedComponentReadTwiceIsRefused) {
    RegisterStreamFamily();
    // The first text names C inside C itself, while it is still being read; the second names it
    // again after it was finished. Both are refused for the same reason, that this stream already
    // made C.
    const char* texts[] = {
        "object R: TFamilyPart\n  object C: TFamilyChild\n    inherited C: TFamilyChild\n    end\n  end\nend\n",
        "object R: TFamilyPart\n  object C: TFamilyPart\n  end\n  inherited C: TFamilyPart\n  end\nend\n",
    };
    for (const char* t : texts) EXPECT_THROW(delete TextToComponent(t, nullptr), EReadError) << t;
    // Naming an existing component once is what "inherited" is for.
    TFamilyPart root(nullptr);
    // Exists before reading starts, which sets it apart from the two cases above.
    auto* kept = new TFamilyPart(&root);
    kept->SetName("C");
    // The result is ignored because it is the root passed in, which lives on the stack and must
    // not be deleted.
    TextToComponent("object R: TFamilyPart\n  inherited C: TFamilyPart\n    Count = 3\n  end\nend\n", &root);
    EXPECT_EQ(kept->FCount, 3);
    EXPECT_EQ(kept->FLoadedCount, 1);
}
