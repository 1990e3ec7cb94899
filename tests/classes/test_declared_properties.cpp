// Properties declared once: what one declaration line gives a class (published entry, initial
// value, stored rule, setter, Assign's copy), checked through streams and Assign.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/classes/Classes.h"
#include "tests/support/StreamText.h"

namespace {

enum TGlow { glNone, glSoft, glHard };
// The list sets the range as well as the names: with three names, ordinals 0 to 2 are accepted.
inline const TEnumInfo TGlowInfo{"TGlow", {"glNone", "glSoft", "glHard"}};

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kDark = 0x123456;

// The lamp's cord (always there) and shade (made on demand).
class TLampPart : public TPersistent {
    WT_CLASS(TLampPart, TPersistent)
public:
    // The 2 is both the initial size and the value that is not streamed. FSize has no initializer
    // of its own, so this is the one place to change it.
    static void DeclareProperties(TPropertyTable<TLampPart>& t) { t.Int("Size", &TLampPart::FSize, 2); }
    int FSize;
    // Gives the members their declared defaults during construction. It stands last because
    // members are initialized in order: placed earlier, it would write to members that are not
    // constructed yet.
    TPropertyDefaults<TLampPart> FDefaults{this};
};

class TLamp : public TPersistent {
    WT_CLASS(TLamp, TPersistent)
public:
    static void DeclareProperties(TPropertyTable<TLamp>& t) {
        t.Bool("On", &TLamp::FOn, true);
        t.Enum("Glow", &TLamp::FGlow, TGlowInfo, glSoft);
        // Values from a stream go through SetWatts and so meet its lower bound, while Assign
        // copies the member directly.
        t.Int("Watts", &TLamp::FWatts, 40).Setter(&TLamp::SetWatts);
        // White fills both FColor and FDefaultColor at the start. From then on FColor is compared
        // with the object's own FDefaultColor, so an owner can shift the default of a single lamp.
        t.Color("Color", &TLamp::FColor, kWhite).DefaultIn(&TLamp::FDefaultColor);
        t.Float("Height", &TLamp::FHeight, 1.5);
        t.Str("Label", &TLamp::FLabel, "lamp");
        t.Object("Cord", &TLamp::FCord);
        // Names both the pointer and the getter: the pointer tells whether a shade exists, and the
        // getter makes one when a stream brings values for it.
        t.ObjectOnDemand("Shade", &TLamp::FShade, &TLamp::GetShade);
        // Hours takes part in Assign without being published, so it has no property entry and does
        // not reach a stream. Its start value comes from its own initializer.
        t.Copied("Hours", &TLamp::FHours);
    }
    // SetProperty compares first, so setting the present value neither stores nor calls
    // PropertyChanged.
    void SetOn(bool v) { SetProperty(FOn, v); }
    // Never below zero, also when read from a stream.
    void SetWatts(int v) { SetProperty(FWatts, std::max(v, 0)); }
    // Calling this creates the shade and thereby makes it part of what is stored. Code that just
    // wants to know whether there is one should look at FShade.
    TLampPart* GetShade() {
        if (!FShade) FShade = std::make_unique<TLampPart>();
        return FShade.get();
    }
    int Changes = 0;

protected:
    // Counts notifications, which lets the tests tell a write through a setter from a direct one.
    void PropertyChanged() override { ++Changes; }

public:
    bool FOn;
    TGlow FGlow;
    int FWatts;
    uint32_t FColor;
    uint32_t FDefaultColor;
    double FHeight;
    String FLabel;
    // Made by its initializer and kept for the lamp's whole life; Assign copies into this object
    // rather than replacing it.
    std::unique_ptr<TLampPart> FCord = std::make_unique<TLampPart>();
    std::unique_ptr<TLampPart> FShade;
    int FHours = 0;
    TPropertyDefaults<TLamp> FDefaults{this};
};

// Another default for an inherited property, and one property more.
class TDeskLamp : public TLamp {
    WT_CLASS(TDeskLamp, TLamp)
public:
    static void DeclareProperties(TPropertyTable<TDeskLamp>& t) {
        // Names the inherited property without a member: storage and setter stay those of TLamp,
        // and just the default changes from glSoft to glHard.
        t.Publish("Glow", glHard);
        t.Int("Arms", &TDeskLamp::FArms, 2);
    }
    int FArms;
    // Hides the member of the same name in TLamp but does not replace it. The base one runs first,
    // as part of the base's construction; this one then leaves the glow at glHard and FArms at 2.
    TPropertyDefaults<TDeskLamp> FDefaults{this};
};

// Declares an inherited property anew through accessors, with another default.
class TWallLamp : public TLamp {
    WT_CLASS(TWallLamp, TLamp)
public:
    static void DeclareProperties(TPropertyTable<TWallLamp>& t) {
        // The value still lives in the inherited FWatts, so TLamp's declaration goes on copying it
        // in Assign.
        t.Int("Watts", &TWallLamp::GetWatts, &TWallLamp::SetWatts, 100);
    }
    int GetWatts() const { return FWatts; }
};

// The glow declared through a setter of its own and through accessors.
class TSignalLamp : public TLamp {
    WT_CLASS(TSignalLamp, TLamp)
public:
    static void DeclareProperties(TPropertyTable<TSignalLamp>& t) {
        // Flash names its member and adds a setter, so FDefaults can fill it. Beam is known by
        // accessors alone, which is why FBeam below carries an initializer and FFlash does not.
        t.Enum("Flash", &TSignalLamp::FFlash, TGlowInfo, glNone).Setter(&TSignalLamp::SetFlash);
        t.Enum("Beam", &TSignalLamp::GetBeam, &TSignalLamp::SetBeam, TGlowInfo, glNone);
    }
    // Stores what it is given without a range check; ordinals from outside are checked in SetOrd
    // before they get here.
    void SetFlash(TGlow v) { FFlash = v; }
    TGlow GetBeam() const { return FBeam; }
    void SetBeam(TGlow v) { FBeam = v; }
    TGlow FFlash, FBeam = glNone;
    TPropertyDefaults<TSignalLamp> FDefaults{this};
};

// A lamp whose level lives in a part of it: given at start and copied through its accessors.
class TDimmer : public TLamp {
    WT_CLASS(TDimmer, TLamp)
public:
    static void DeclareProperties(TPropertyTable<TDimmer>& t) {
        // There is no member to name, as the value sits in the knob. SetAtStart therefore has the
        // setter called with 60 during construction, and CopiedThrough has Assign read with
        // GetLevel and write with SetLevel.
        t.Int("Level", &TDimmer::GetLevel, &TDimmer::SetLevel, 60).SetAtStart().CopiedThrough<TDimmer>();
        t.Int("Arms", &TDimmer::FArms, 3);
    }
    int GetLevel() const { return FKnob->FSize; }
    void SetLevel(int v) {
        FKnob->FSize = v;
        ++LevelSets;
    }
    // Must stand before FDefaults: its initializer would otherwise run after the call made at the
    // start and wipe out that count.
    int LevelSets = 0;
    // Must be made before FDefaults runs, because SetLevel dereferences it at once.
    std::unique_ptr<TLampPart> FKnob = std::make_unique<TLampPart>();
    int FArms;
    TPropertyDefaults<TDimmer> FDefaults{this};
};

// Declares for its descendants, which choose what to publish and in which order.
class TCustomSign : public TPersistent {
    WT_CLASS(TCustomSign, TPersistent)
public:
    static void DeclareProperties(TPropertyTable<TCustomSign>& t) {
        // Keeps the declarations that follow out of the published list. They still supply start
        // values and Assign's copy, so a descendant only has to name what it wants to show.
        t.Unpublished();
        t.Str("Text", &TCustomSign::FText, "");
        t.Int("Size", &TCustomSign::FSize, 12);
    }
    String FText;
    int FSize;
    TPropertyDefaults<TCustomSign> FDefaults{this};
};

class TSign : public TCustomSign {
    WT_CLASS(TSign, TCustomSign)
public:
    static void DeclareProperties(TPropertyTable<TSign>& t) {
        // The order of these lines is the published order, Size, Lit, Text, and not the ancestor's
        // Text, Size. Size keeps its default of 12, as no other is given.
        t.Publish("Size");
        t.Bool("Lit", &TSign::FLit, false);
        t.Publish("Text");
    }
    bool FLit;
    TPropertyDefaults<TSign> FDefaults{this};
};

class TLampHolder : public TComponent {
    WT_CLASS(TLampHolder, TComponent)
public:
    using TComponent::TComponent;
    static void DeclareProperties(TPropertyTable<TLampHolder>& t) {
        t.Object("Lamp", &TLampHolder::Lamp);
        t.Object("Desk", &TLampHolder::Desk);
        t.Object("Sign", &TLampHolder::Sign);
    }
    std::unique_ptr<TLamp> Lamp = std::make_unique<TLamp>();
    std::unique_ptr<TDeskLamp> Desk = std::make_unique<TDeskLamp>();
    std::unique_ptr<TSign> Sign = std::make_unique<TSign>();
};

std::unique_ptr<TLampHolder> NewHolder() {
    // The reader has to find the class by its name in the text, so it is registered before a
    // holder is read.
    RegisterClass(TLampHolder::StaticClass());
    auto h = std::make_unique<TLampHolder>(nullptr);
    h->SetName("Holder");
    return h;
}

// The holder's properties in the text form, without its first and last lines.
String Body(TLampHolder* h) {
    const String s = WriteText(h);
    // Cuts after the first line break and before the last "end". From "object Holder:
    // TLampHolder", "  Lamp.On = False", "end" just the middle line is left, with its line break.
    // With no properties both cuts meet and the result is empty.
    const size_t first = s.find('\n') + 1;
    return s.substr(first, s.rfind("end") - first);
}

// The inverse of Body: puts the header and the end back, so body must consist of complete lines,
// each with its line break.
void ReadBody(TLampHolder* h, const String& body) { ReadText(h, "object Holder: TLampHolder\n" + body + "end\n"); }

std::vector<String> Names(TClass c) {
    std::vector<String> names;
    for (const auto& p : c->Properties()) names.push_back(p->Name);
    return names;
}

}  // namespace

TEST(DeclaredProperties, NewObjectsHoldTheDeclaredDefaultsAndStreamNothing) {
    auto h = NewHolder();
    const TLamp& lamp = *h->Lamp;
    EXPECT_TRUE(lamp.FOn);
    EXPECT_EQ(lamp.FGlow, glSoft);
    EXPECT_EQ(lamp.FWatts, 40);
    EXPECT_EQ(lamp.FColor, kWhite);
    EXPECT_EQ(lamp.FDefaultColor, kWhite);
    EXPECT_EQ(lamp.FHeight, 1.5);
    EXPECT_EQ(lamp.FLabel, "lamp");
    EXPECT_EQ(lamp.FCord->FSize, 2);
    EXPECT_EQ(h->Desk->FGlow, glHard);
    EXPECT_EQ(h->Desk->FArms, 2);
    EXPECT_EQ(h->Sign->FSize, 12);
    EXPECT_FALSE(h->Sign->FLit);
    // Construction writes the defaults without going through PropertyChanged.
    EXPECT_EQ(lamp.Changes, 0);
    EXPECT_EQ(Body(h.get()), "");
}

TEST(DeclaredProperties, EachPropertyAwayFromItsDefaultStreamsAndReadsBack) {
    struct Case {
        const char* line;
        // Sets a member directly, so the case depends on the stored rule and not on a setter.
        std::function<void(TLampHolder*)> set;
        std::function<bool(TLampHolder*)> holds;
    };
    // Each line is the exact text expected for one change. The colour is written in decimal:
    // 0x123456 is 1193046.
    const Case cases[] = {
        {"Lamp.On = False", [](TLampHolder* h) { h->Lamp->FOn = false; }, [](TLampHolder* h) { return !h->Lamp->FOn; }},
        {"Lamp.Glow = glNone", [](TLampHolder* h) { h->Lamp->FGlow = glNone; },
         [](TLampHolder* h) { return h->Lamp->FGlow == glNone; }},
        {"Lamp.Watts = 60", [](TLampHolder* h) { h->Lamp->FWatts = 60; }, [](TLampHolder* h) { return h->Lamp->FWatts == 60; }},
        {"Lamp.Color = 1193046", [](TLampHolder* h) { h->Lamp->FColor = kDark; },
         [](TLampHolder* h) { return h->Lamp->FColor == kDark; }},
        {"Lamp.Height = 2.25", [](TLampHolder* h) { h->Lamp->FHeight = 2.25; },
         [](TLampHolder* h) { return h->Lamp->FHeight == 2.25; }},
        {"Lamp.Label = 'desk'", [](TLampHolder* h) { h->Lamp->FLabel = "desk"; },
         [](TLampHolder* h) { return h->Lamp->FLabel == "desk"; }},
        {"Lamp.Cord.Size = 5", [](TLampHolder* h) { h->Lamp->FCord->FSize = 5; },
         [](TLampHolder* h) { return h->Lamp->FCord->FSize == 5; }},
        {"Lamp.Shade.Size = 3", [](TLampHolder* h) { h->Lamp->GetShade()->FSize = 3; },
         [](TLampHolder* h) { return h->Lamp->FShade && h->Lamp->FShade->FSize == 3; }},
        // The declared default of the descendant is stored; the ancestor's is not a default.
        {"Desk.Glow = glSoft", [](TLampHolder* h) { h->Desk->FGlow = glSoft; },
         [](TLampHolder* h) { return h->Desk->FGlow == glSoft; }},
        {"Desk.Arms = 3", [](TLampHolder* h) { h->Desk->FArms = 3; }, [](TLampHolder* h) { return h->Desk->FArms == 3; }},
        {"Sign.Text = 'Exit'", [](TLampHolder* h) { h->Sign->FText = "Exit"; },
         [](TLampHolder* h) { return h->Sign->FText == "Exit"; }},
    };
    // Fresh holders for each case keep a change from leaking into the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        auto source = NewHolder();
        c.set(source.get());
        const String body = Body(source.get());
        // Compares the whole body, so a second property written by mistake fails the case as well
        // as a wrong line.
        EXPECT_EQ(body, "  " + String(c.line) + "\n");
        auto read = NewHolder();
        ReadBody(read.get(), body);
        EXPECT_TRUE(c.holds(read.get()));
        // Writing the read object again shows that reading changed nothing besides this property.
        EXPECT_EQ(Body(read.get()), body);
    }
}

TEST(DeclaredProperties, PublishedOrderFollowsTheDeclarations) {
    EXPECT_EQ(Names(TLamp::StaticClass()),
              (std::vector<String>{"On", "Glow", "Watts", "Color", "Height", "Label", "Cord", "Shade"}));
    // A new default keeps the inherited place; new properties come after the inherited ones.
    EXPECT_EQ(Names(TDeskLamp::StaticClass()),
              (std::vector<String>{"On", "Glow", "Watts", "Color", "Height", "Label", "Cord", "Shade", "Arms"}));
    // The class has two properties, but both are declared after Unpublished; TSign shows them by
    // naming them.
    EXPECT_TRUE(Names(TCustomSign::StaticClass()).empty());
    EXPECT_EQ(Names(TSign::StaticClass()), (std::vector<String>{"Size", "Lit", "Text"}));
    // Copied state is not published.
    TLamp lamp;
    EXPECT_EQ(GetPropInfo(&lamp, "Hours"), nullptr);
}

TEST(DeclaredProperties, GenericSetterStoresOnlyAChangeThenTellsTheObject) {
    auto h = NewHolder();
    TLamp& lamp = *h->Lamp;
    lamp.SetOn(true);
    EXPECT_EQ(lamp.Changes, 0);
    lamp.SetOn(false);
    EXPECT_EQ(lamp.Changes, 1);
    // Streams and editors go through the same setter.
    const TPropInfo* on = GetPropInfo(&lamp, "On");
    // On is false already, so the 0 changes nothing and the count stays at 1.
    on->SetOrd(&lamp, 0);
    EXPECT_EQ(lamp.Changes, 1);
    ReadBody(h.get(), "  Lamp.On = True\n  Lamp.Label = 'x'\n");
    EXPECT_TRUE(lamp.FOn);
    EXPECT_EQ(lamp.FLabel, "x");
    // One so far, plus On from False to True and Label from "lamp" to "x", makes 3.
    EXPECT_EQ(lamp.Changes, 3);
}

// An ordinal past the last name would be a value the enumeration does not have.
TEST(DeclaredProperties, AnEnumerationTakesOnlyTheOrdinalsItsNamesGive) {
    // This class has the three ways to declare an enumeration: Glow by member alone, Flash by
    // member and setter, Beam by accessors.
    TSignalLamp lamp;
    for (const char* name : {"Glow", "Flash", "Beam"}) {
        SCOPED_TRACE(name);
        const TPropInfo* p = GetPropInfo(&lamp, name);
        ASSERT_TRUE(p);
        p->SetOrd(&lamp, glHard);
        // Tries the first ordinal past the names, a negative one, a large one and one wider than
        // 32 bits. The low 32 bits of 1 << 40 are zero, so cutting it down before the check would
        // let it pass as glNone.
        for (int64_t bad : {int64_t(3), int64_t(-1), int64_t(INT32_MAX), int64_t(1) << 40})
            EXPECT_THROW(p->SetOrd(&lamp, bad), EReadError) << bad;
        // A refused ordinal leaves the earlier value in place.
        EXPECT_EQ(p->GetOrd(&lamp), glHard);
    }
}

TEST(DeclaredProperties, ASetterWithARuleOfItsOwnAlsoServesStreams) {
    auto h = NewHolder();
    ReadBody(h.get(), "  Lamp.Watts = -5\n");
    // SetWatts turns -5 into 0 before comparing it with the current 40, so this counts as one
    // change.
    EXPECT_EQ(h->Lamp->FWatts, 0);
    EXPECT_EQ(h->Lamp->Changes, 1);
}

TEST(DeclaredProperties, AnObjectsOwnDefaultDecidesWhatIsStored) {
    auto h = NewHolder();
    TLamp& lamp = *h->Lamp;
    // An owner gives its lamp another default colour.
    lamp.FDefaultColor = kDark;
    lamp.FColor = kDark;
    EXPECT_EQ(Body(h.get()), "");
    // The declared default is then a value like any other and must travel.
    lamp.FColor = kWhite;
    EXPECT_EQ(Body(h.get()), "  Lamp.Color = 16777215\n");
}

TEST(DeclaredProperties, SubObjectMadeOnDemandIsStoredOnlyOnceItExists) {
    auto h = NewHolder();
    // Asking whether the shade is stored must not go through GetShade, or the question itself
    // would create one; the next line checks that none appeared.
    EXPECT_EQ(GetPropInfo(h->Lamp.get(), "Shade")->IsStored(h->Lamp.get()), false);
    EXPECT_EQ(h->Lamp->FShade, nullptr);
    h->Lamp->GetShade()->FSize = 4;
    EXPECT_EQ(Body(h.get()), "  Lamp.Shade.Size = 4\n");
    // nil in the text removes the existing shade, so the lamp is back to having none.
    ReadBody(h.get(), "  Lamp.Shade = nil\n");
    EXPECT_EQ(h->Lamp->FShade, nullptr);
}

TEST(DeclaredProperties, AssignCopiesEveryDeclaredPropertyWithoutNotification) {
    auto h = NewHolder();
    TLamp source;
    source.FOn = false;
    source.FGlow = glHard;
    source.FWatts = 7;
    source.FColor = kDark;
    source.FDefaultColor = kDark;  // an owner's setting, not the lamp's state
    source.FHeight = -2;
    source.FLabel = "copy";
    source.FCord->FSize = 9;
    source.GetShade()->FSize = 1;
    source.FHours = 1234;
    TLamp& target = *h->Lamp;
    // Kept to show below that Assign fills the existing cord: the address stays and the size
    // changes.
    TLampPart* cord = target.FCord.get();
    target.Assign(&source);
    EXPECT_FALSE(target.FOn);
    EXPECT_EQ(target.FGlow, glHard);
    EXPECT_EQ(target.FWatts, 7);
    EXPECT_EQ(target.FColor, kDark);
    // The colour itself is copied, but the value it is compared with is not. The target's dark
    // colour therefore now differs from its own default, white.
    EXPECT_EQ(target.FDefaultColor, kWhite);
    EXPECT_EQ(target.FHeight, -2);
    EXPECT_EQ(target.FLabel, "copy");
    EXPECT_EQ(target.FCord.get(), cord);
    EXPECT_EQ(cord->FSize, 9);
    ASSERT_NE(target.FShade, nullptr);
    // The target gets a shade of its own. A shared one could not work, as both lamps hold theirs
    // by unique_ptr.
    EXPECT_NE(target.FShade, source.FShade);
    EXPECT_EQ(target.FShade->FSize, 1);
    EXPECT_EQ(target.FHours, 1234);
    EXPECT_EQ(target.Changes, 0);
    // A source without the made-on-demand part takes the target's away.
    TLamp bare;
    target.Assign(&bare);
    EXPECT_EQ(target.FShade, nullptr);
}

TEST(DeclaredProperties, AssignAcrossTheFamilyCopiesWhatTheTwoShare) {
    TDeskLamp desk;
    desk.FWatts = 5;
    desk.FArms = 4;
    TLamp lamp;
    // A desk lamp is a TLamp, so the properties declared there are copied, including a glow that
    // was a default in the source. FArms has no counterpart and is passed over.
    lamp.Assign(&desk);
    EXPECT_EQ(lamp.FWatts, 5);
    EXPECT_EQ(lamp.FGlow, glHard);
    TDeskLamp other;
    lamp.FWatts = 6;
    other.Assign(&lamp);
    EXPECT_EQ(other.FWatts, 6);
    // The plain lamp has no arms to give, so the target keeps its 2.
    EXPECT_EQ(other.FArms, 2);
    // Accessors declared anew leave the member Assign's to copy.
    TWallLamp wall, wallCopy;
    wall.FWatts = 75;
    wallCopy.Assign(&wall);
    EXPECT_EQ(wallCopy.FWatts, 75);
    TSign sign;
    // A sign and a lamp share just TPersistent, which leaves nothing to copy, so Assign throws
    // instead of doing nothing.
    EXPECT_THROW(lamp.Assign(&sign), EConvertError);
    sign.FText = "Open";
    TSign copy;
    copy.Assign(&sign);
    EXPECT_EQ(copy.FText, "Open");
}

TEST(DeclaredProperties, APropertyKeptInAPartStartsAtItsDefaultAndCopiesThroughItsAccessors) {
    TDimmer source;
    EXPECT_EQ(source.GetLevel(), 60);
    // The one call is the start value 60 going through SetLevel.
    EXPECT_EQ(source.LevelSets, 1);
    source.SetLevel(25);
    source.FArms = 5;
    source.FWatts = 9;
    TDimmer copy;
    copy.Assign(&source);
    // The level arrives through SetLevel and lands in the copy's own knob, while FArms and the
    // inherited FWatts are copied as members.
    EXPECT_EQ(copy.GetLevel(), 25);
    EXPECT_EQ(copy.FArms, 5);
    EXPECT_EQ(copy.FWatts, 9);
}
