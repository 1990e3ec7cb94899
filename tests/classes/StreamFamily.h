/*
 * Defines classes whose property tables cover plain values, sets, colours, sub-objects, component
 * references and events, with binary and list data added outside the table. DeclareProperties
 * tells the streaming layer how to reach a value and which value counts as its default, while
 * DefineProperties supplies what a table entry cannot hold. A part holds its stroke and items by
 * value, but points to its partner, parent and kids without owning them. A few members record the
 * state at the moment a call arrives, so a test can check the order of loading.
 * RegisterStreamFamily has to run before these classes are looked up by name.
 */
#pragma once
// A small family of streamable classes covering every property kind; shared by the
// streaming tests and the fuzz targets.

#include <cstdint>
#include <vector>

#include "platform/classes/Classes.h"

enum TShade { shLight, shMedium, shDark };
// Names stand in ordinal order, so a name's place in the list is the enum value: shDark is 2. A
// new shade must go to the same place in both lists.
inline const TEnumInfo TShadeInfo{"TShade", {"shLight", "shMedium", "shDark"}};
using TShades = TSet<TShade>;

constexpr uint32_t famRed = 0x0000FF;
constexpr uint32_t famNone = 0x1FFFFFFF;
constexpr uint32_t famInfoBk = 0x80000018;

// A sub-object with its own change notification (like a pen).
class TFamilyStroke : public TPersistent {
    WT_CLASS(TFamilyStroke, TPersistent)
public:
    int GetWidth() const { return FWidth; }
    void SetWidth(int v) { FWidth = v; }
    uint32_t GetColor() const { return FColor; }
    void SetColor(uint32_t v) { FColor = v; }
    // Copies between strokes only; another class, or null, goes on to the base Assign.
    void Assign(TPersistent* source) override {
        if (source && source->Is<TFamilyStroke>()) {
            auto* s = static_cast<TFamilyStroke*>(source);
            FWidth = s->FWidth;
            FColor = s->FColor;
            return;
        }
        TPersistent::Assign(source);
    }
    // The last argument repeats the member's initializer (1 and 0). If the two drifted apart, a
    // new stroke would no longer be at its default.
    static void DeclareProperties(TPropertyTable<TFamilyStroke>& p) {
        p.Int("Width", &TFamilyStroke::GetWidth, &TFamilyStroke::SetWidth, 1);
        p.Color("Color", &TFamilyStroke::GetColor, &TFamilyStroke::SetColor, 0);
    }
    int FWidth = 1;
    uint32_t FColor = 0;
};

class TFamilyItem : public TCollectionItem {
    WT_CLASS(TFamilyItem, TCollectionItem)
public:
    explicit TFamilyItem(TCollection* c) : TCollectionItem(c) {}
    static void DeclareProperties(TPropertyTable<TFamilyItem>& p) {
        p.Str("Caption", &TFamilyItem::FCaption);
        p.Float("Weight", &TFamilyItem::FWeight, 1.0);
        p.Object("Stroke", &TFamilyItem::GetStroke);
    }
    TFamilyStroke* GetStroke() { return &FStroke; }
    void Assign(TPersistent* source) override {
        if (source && source->Is<TFamilyItem>()) {
            auto* s = static_cast<TFamilyItem*>(source);
            FCaption = s->FCaption;
            FWeight = s->FWeight;
            // Copies the values into this item's own stroke, so the two items share no sub-object
            // afterwards.
            FStroke.Assign(&s->FStroke);
            return;
        }
        TCollectionItem::Assign(source);
    }
    String FCaption;
    double FWeight = 1.0;
    TFamilyStroke FStroke;
};

class TFamilyBoldItem : public TFamilyItem {
    WT_CLASS(TFamilyBoldItem, TFamilyItem)
public:
    explicit TFamilyBoldItem(TCollection* c) : TFamilyItem(c) {}
    static void DeclareProperties(TPropertyTable<TFamilyBoldItem>& p) { p.Bool("Heavy", &TFamilyBoldItem::FHeavy, true); }
    bool FHeavy = true;
};

class TFamilyPart : public TComponent {
    WT_CLASS(TFamilyPart, TComponent)
public:
    // Passes this part as the collection's owner and TFamilyItem as its item class, the class that
    // a plain Add creates.
    explicit TFamilyPart(TComponent* owner) : TComponent(owner), FItems(this, TFamilyItem::StaticClass()) {}

    static void DeclareProperties(TPropertyTable<TFamilyPart>& p) {
        p.Bool("Visible", &TFamilyPart::GetVisible, &TFamilyPart::SetVisible, true);
        p.Int("Count", &TFamilyPart::FCount, 10);
        p.Int("Big", &TFamilyPart::FBig, 0);
        p.Float("Ratio", &TFamilyPart::FRatio, 0.5);
        p.Str("Title", &TFamilyPart::FTitle, "");
        p.Enum("Shade", &TFamilyPart::FShade, &TFamilyPart::FShade, TShadeInfo, shMedium);
        p.Set("Shades", &TFamilyPart::FShades, &TFamilyPart::FShades, TShadeInfo, TShades{shLight});
        p.Color("Color", &TFamilyPart::FColor, &TFamilyPart::FColor, famNone);
        p.Object("Stroke", &TFamilyPart::GetStroke);
        p.Object("Items", &TFamilyPart::GetItems);
        p.Component("Partner", &TFamilyPart::GetPartner, &TFamilyPart::SetPartner);
        p.Event("OnChange", &TFamilyPart::FOnChangeName, &TFamilyPart::FOnChangeName);
        // The stored rule comes on top of the default: a Depth of 99 is held back although it
        // differs from -1, while 5 is written.
        p.Int("Depth", &TFamilyPart::FDepth, -1).Stored<TFamilyPart>(&TFamilyPart::DepthStored);
        // Has an entry in the table but is kept out of streams, whatever its value.
        p.Int("Scratch", &TFamilyPart::FScratch, 0).Stored(false);
    }

    void DefineProperties(TFiler* filer) override {
        TComponent::DefineProperties(filer);
        // The blob takes its length from the stream, so it is resized before ReadBuffer fills it.
        // The last argument leaves an empty blob out altogether.
        filer->DefineBinaryProperty(
            "Blob", [this](TStream* s) { FBlob.resize(static_cast<size_t>(s->Size())); s->ReadBuffer(FBlob.data(), s->Size()); },
            [this](TStream* s) { s->WriteBuffer(FBlob.data(), static_cast<int64_t>(FBlob.size())); }, !FBlob.empty());
        filer->DefineProperty(
            "Names",
            [this](TReader* r) {
                // Reading replaces the names; without this they would be appended to those already
                // there.
                FNames.clear();
                r->ReadListBegin();
                while (!r->EndOfList()) FNames.push_back(r->ReadString());
                // Steps over the list's end mark, which EndOfList only tests for; otherwise the
                // reader would stand on it when the next property is due.
                r->ReadListEnd();
            },
            [this](TWriter* w) {
                w->WriteListBegin();
                for (auto& n : FNames) w->WriteString(n);
                w->WriteListEnd();
            },
            !FNames.empty());
    }

    bool HasParent() const override { return false; }
    TComponent* GetParentComponent() const override { return FParent; }
    // Sets the child's side of the link only. The parent's FKids is a separate list, and
    // GetChildren reports from that one.
    void SetParentComponent(TComponent* p) override { FParent = p; }
    void GetChildren(const TGetChildProc& proc, TComponent* root) override {
        TComponent::GetChildren(proc, root);
        for (TFamilyPart* c : FKids) proc(c);
    }
    // Counts the calls, so a repeated one shows, and keeps the partner as it was then, which tells
    // whether the reference had been resolved by the time Loaded ran.
    void Loaded() override {
        TComponent::Loaded();
        ++FLoadedCount;
        FPartnerAtLoaded = FPartner;
    }
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        // Drops the pointer while the partner is going away, so that it does not outlive the
        // object. A notice about another component leaves it alone.
        if (op == opRemove && c == FPartner) FPartner = nullptr;
    }

    bool GetVisible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    TFamilyStroke* GetStroke() { return &FStroke; }
    TOwnedCollection* GetItems() { return &FItems; }
    TFamilyPart* GetPartner() const { return FPartner; }
    // Asks the partner to report its end, which matters when the two have different owners. Null
    // just clears the link. A former partner's notice has no effect, as Notification compares with
    // the current one.
    void SetPartner(TFamilyPart* p) {
        FPartner = p;
        if (p) p->FreeNotification(this);
    }
    bool DepthStored() const { return FDepth != 99; }

    bool FVisible = true;
    int FCount = 10;
    int64_t FBig = 0;
    double FRatio = 0.5;
    String FTitle;
    TShade FShade = shMedium;
    TShades FShades{shLight};
    uint32_t FColor = famNone;
    TFamilyStroke FStroke;
    TOwnedCollection FItems;
    TFamilyPart* FPartner = nullptr;
    String FOnChangeName;
    int FDepth = -1;
    int FScratch = 0;
    std::vector<uint8_t> FBlob;
    std::vector<String> FNames;

    // Parent-child streaming (children written inside their parent).
    TComponent* FParent = nullptr;
    std::vector<TFamilyPart*> FKids;
    int FLoadedCount = 0;
    TFamilyPart* FPartnerAtLoaded = nullptr;
};

// A part that lives inside a parent part; records whether its parent was set before its
// first property arrived.
class TFamilyChild : public TFamilyPart {
    WT_CLASS(TFamilyChild, TFamilyPart)
public:
    explicit TFamilyChild(TComponent* owner) : TFamilyPart(owner) {}
    static void DeclareProperties(TPropertyTable<TFamilyChild>& p) {
        p.Int("Probe", &TFamilyChild::GetProbe, &TFamilyChild::SetProbe, 0);
    }
    bool HasParent() const override { return true; }
    int GetProbe() const { return FProbe; }
    void SetProbe(int v) {
        FProbe = v;
        // Takes a snapshot of the parent on each set. Null here means the property arrived before
        // SetParentComponent was called.
        FParentAtProbe = FParent;
    }
    int FProbe = 0;
    TComponent* FParentAtProbe = nullptr;
};

// Registers the family and the colour names it uses; idempotent.
inline void RegisterStreamFamily() {
    static bool done = false;
    // The flag also means that a later call does not bring back a class unregistered in between;
    // whoever unregisters one has to register it again.
    if (done) return;
    done = true;
    RegisterClasses({TFamilyPart::StaticClass(), TFamilyChild::StaticClass(), TFamilyItem::StaticClass(), TFamilyBoldItem::StaticClass(),
                     TComponent::StaticClass()});
    // famInfoBk has its top bit set, so it goes through int32_t to become negative: 0x80000018 is
    // registered as -2147483624, not as 2147483672.
    RegisterIntegerConsts("TColor", {{"clRed", famRed}, {"clNone", famNone}, {"clInfoBk", int64_t(int32_t(famInfoBk))}});
}
