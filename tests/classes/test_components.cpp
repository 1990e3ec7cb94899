/*
 * Tests the component tree, class registry, collections and streams directly. The lifetime tests
 * build trees of TLogged components that write each destruction step to a shared log, then compare
 * the whole log with the expected order. The log is reached through a global pointer, so a test
 * sets it before freeing such a component and clears it at its end. The remaining tests check
 * names, indexes, metaclass data, item ownership, byte order and file replacement through return
 * values and exceptions.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <utility>

#include "tests/classes/StreamFamily.h"

namespace {

// Points to a local vector of the running test. The TLogged hooks use it without a null check, so
// it must be set before the first of them is freed and stay valid until the last is gone.
std::vector<String>* gLog = nullptr;

// Logs its destruction steps; detaches from a peer in BeforeDestruction, as series do.
class TLogged : public TComponent {
    WT_CLASS(TLogged, TComponent)
public:
    explicit TLogged(TComponent* owner) : TComponent(owner) {}
    // Name() still works here, because the TComponent part is destroyed after this body.
    ~TLogged() override { gLog->push_back("~" + Name()); }
    void BeforeDestruction() override {
        // Logged before the base call, so the entry precedes whatever the base does. The suffix
        // shows that the owner can still be reached at this point.
        gLog->push_back("detach " + Name() + (Owner() ? " owner alive" : ""));
        TComponent::BeforeDestruction();
    }
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        // Insertions reach this method too but are left out, which keeps the logs to destruction
        // alone.
        if (op == opRemove) gLog->push_back(Name() + " hears " + c->Name());
    }
};

// A component of class C with a name, owned by owner (by none for nullptr).
template <class C = TLogged> C* Named(TComponent* owner, const char* name) {
    auto* c = new C(owner);
    c->SetName(name);
    return c;
}

}  // namespace

TEST(Components, OwnedAreFreedLastFirstAfterTheOwnersDetachHook) {
    std::vector<String> log;
    gLog = &log;
    auto* owner = Named(nullptr, "Owner");
    auto* a = Named(owner, "A");
    Named(owner, "B");
    auto* watcher = Named(nullptr, "W");
    // W has no owner in common with A, so this request is its only reason to hear of A's end. It
    // therefore hears nothing of B.
    a->FreeNotification(watcher);
    owner->Free();
    // B goes first: owned components are freed last created first, each knowing its owner.
    std::vector<String> want = {"detach Owner",      "detach B owner alive", "Owner hears B", "A hears B", "~B",
            "detach A owner alive", "W hears A", "Owner hears A", "~A", "~Owner"};
    EXPECT_EQ(log, want);
    log.clear();
    // A is already gone, so W's end has nobody left to tell: just its own two steps are logged.
    watcher->Free();
    EXPECT_EQ(log, (std::vector<String>{"detach W", "~W"}));
    gLog = nullptr;
}

namespace {
// Frees its prey when told of a component's removal, as a chart frees a series' helpers.
class TPredator : public TLogged {
    WT_CLASS(TPredator, TLogged)
public:
    using TLogged::TLogged;
    TComponent* Prey = nullptr;
    void Notification(TComponent* c, TOperation op) override {
        TLogged::Notification(c, op);
        // Prey is cleared before Free runs, because freeing it sends a removal notice back into
        // this very method. With the pointer still set, the nested call could start over; now it
        // finds null and stops. The test c != Prey leaves out the prey's own removal.
        if (op == opRemove && Prey && c != Prey) std::exchange(Prey, nullptr)->Free();
    }
};
}  // namespace

// The owner tells every other component of an insertion or removal; one that a receiver
// frees on the way hears nothing more (it would be read after its end), the rest all do.
TEST(Components, AComponentFreedWhileTheOthersHearOfARemovalIsSkipped) {
    std::vector<String> log;
    gLog = &log;
    auto* owner = Named(nullptr, "Owner");
    auto* predator = Named<TPredator>(owner, "P");
    predator->Prey = Named(owner, "Prey");
    Named(owner, "Last");
    // The removal of X reaches Owner and P, and P then frees Prey in the middle of the round.
    // Prey's complete round, which still includes X, runs nested before Last hears of X. Prey
    // itself does not hear of X.
    Named(owner, "X")->Free();
    EXPECT_EQ(log, (std::vector<String>{"detach X owner alive", "Owner hears X", "P hears X", "detach Prey owner alive",
                                        "Owner hears Prey", "P hears Prey", "Last hears Prey", "X hears Prey", "~Prey",
                                        "Last hears X", "~X"}));
    // P and Last remain.
    EXPECT_EQ(owner->ComponentCount(), 2);
    // Must come before gLog is cleared, since the remaining components log their own ends.
    owner->Free();
    gLog = nullptr;
}

TEST(Components, NamesAreIdentifiersUniqueWithinTheOwner) {
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    a->SetName("Series1");
    // Names are compared without regard to case, so SERIES1 clashes with Series1. The next two are
    // refused for their form: a leading digit and a space.
    EXPECT_THROW(b->SetName("SERIES1"), EComponentError);
    EXPECT_THROW(b->SetName("1abc"), EComponentError);
    EXPECT_THROW(b->SetName("a b"), EComponentError);
    b->SetName("Series2");
    EXPECT_EQ(owner.FindComponent("series2"), b);
    EXPECT_EQ(owner.FindComponent(""), nullptr);
    // An empty name is allowed and takes the component out of the search by name, while its place
    // in the owner's list stays: b keeps index 1.
    a->SetName("");
    EXPECT_EQ(owner.FindComponent("Series1"), nullptr);
    EXPECT_EQ(b->ComponentIndex(), 1);
    EXPECT_THROW(owner.Components(2), EListError);
    // Moving a component to another owner checks the name there.
    TComponent other(nullptr);
    auto* clash = new TComponent(&other);
    clash->SetName("Series2");
    // The clash is found before the move takes effect, so b still belongs to its old owner.
    EXPECT_THROW(other.InsertComponent(b), EComponentError);
    EXPECT_EQ(b->Owner(), &owner);
}

// Moving within the owner's list shifts the others and clamps to the list.
TEST(Components, SetComponentIndexMovesWithinTheOwner) {
    TComponent owner(nullptr);
    TComponent* c[4];
    for (auto*& p : c) p = new TComponent(&owner);
    auto order = [&] {
        std::vector<TComponent*> v;
        for (int i = 0; i < owner.ComponentCount(); ++i) v.push_back(owner.Components(i));
        return v;
    };
    // Takes c[3] out and puts it back at 1, so c[1] and c[2] each move up one place.
    c[3]->SetComponentIndex(1);
    EXPECT_EQ(order(), (std::vector<TComponent*>{c[0], c[3], c[1], c[2]}));
    // 99 is past the end and becomes the last index, 3; below, -5 becomes 0.
    c[0]->SetComponentIndex(99);
    EXPECT_EQ(order(), (std::vector<TComponent*>{c[3], c[1], c[2], c[0]}));
    c[0]->SetComponentIndex(-5);
    EXPECT_EQ(order(), (std::vector<TComponent*>{c[0], c[3], c[1], c[2]}));
    TComponent loose(nullptr);
    // Without an owner there is no list to move in: the call does nothing and the index stays -1.
    loose.SetComponentIndex(0);
    EXPECT_EQ(loose.ComponentIndex(), -1);
}

TEST(Components, MetaclassFactoriesAndPropertyTable) {
    RegisterStreamFamily();
    TClass cls = FindClass("TFamilyPart");
    TOwnedPtr<TComponent> owner(new TComponent(nullptr));
    TComponent* made = cls->CreateComponent(owner.get());
    EXPECT_EQ(made->Owner(), owner.get());
    EXPECT_TRUE(made->Is<TFamilyPart>());
    EXPECT_EQ(TFamilyChild::StaticClass()->Parent, TFamilyPart::StaticClass());
    EXPECT_EQ(TCollectionItem::StaticClass()->NewWithOwner, nullptr);
    EXPECT_NE(TFamilyItem::StaticClass()->NewInCollection, nullptr);
    // An item is made inside a collection, so asking its class for a component is an error rather
    // than a null result.
    EXPECT_THROW(TFamilyItem::StaticClass()->CreateComponent(nullptr), EInvalidOperation);

    // Inherited properties come first, in declaration order; a class's own ones follow.
    const auto& props = TFamilyChild::StaticClass()->Properties();
    ASSERT_GE(props.size(), 3u);
    EXPECT_EQ(props[0]->Name, "Name");
    EXPECT_EQ(props[1]->Name, "Tag");
    EXPECT_EQ(props[2]->Name, "Visible");
    EXPECT_EQ(props.back()->Name, "Probe");
    // made is a TFamilyPart, and Probe is declared by the descendant TFamilyChild. The lookup goes
    // by the object's class and, as "color" shows, ignores case.
    EXPECT_EQ(GetPropInfo(made, "probe"), nullptr);
    const TPropInfo* color = GetPropInfo(made, "color");
    ASSERT_TRUE(color);
    EXPECT_EQ(color->Kind, TPropKind::Color);
    EXPECT_TRUE(color->IsDefault(made));
    color->SetOrd(made, famRed);
    EXPECT_FALSE(color->IsDefault(made));
    // 1 << 40 does not fit the int behind Count. It is refused, where a plain cast would have
    // stored 0.
    EXPECT_THROW(GetPropInfo(made, "Count")->SetOrd(made, int64_t(1) << 40), EReadError);
    EXPECT_EQ(GetEnumValue(TShadeInfo, "SHDARK"), 2);
    EXPECT_EQ(GetEnumName(TShadeInfo, 3), "");

    UnRegisterClass(TFamilyChild::StaticClass());
    EXPECT_EQ(GetClass("TFamilyChild"), nullptr);
    // Puts the class back for later tests, as RegisterStreamFamily does its work once per process.
    RegisterClass(TFamilyChild::StaticClass());
}

TEST(Components, AssignWithoutSupportNamesBothClasses) {
    TFamilyStroke stroke;
    TFamilyItem* none = nullptr;
    TComponent c(nullptr);
    try {
        c.Assign(&stroke);
        // Reached when Assign does not throw; without it the test would pass silently in that
        // case.
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message, "Cannot assign a TFamilyStroke to a TComponent");
    }
    (void)none;
}

TEST(Collections, OwnItemsAndAssignByClass) {
    RegisterStreamFamily();
    int changes = 0;
    TOwnedCollection col(nullptr, TFamilyItem::StaticClass());
    col.OnChange = [&](TObject*) { ++changes; };
    auto* a = static_cast<TFamilyItem*>(col.Add());
    auto* b = static_cast<TFamilyItem*>(col.Add(TFamilyBoldItem::StaticClass()));
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(b->Index(), 1);
    // The collection takes its item class and descendants of it. TCollectionItem is an ancestor of
    // TFamilyItem, so it is refused.
    EXPECT_THROW(col.Add(TCollectionItem::StaticClass()), EInvalidOperation);
    b->SetIndex(0);
    EXPECT_EQ(col.Items(0), b);
    EXPECT_EQ(col.FindItemID(a->ID()), a);
    a->Free();  // freeing an item takes it out
    EXPECT_EQ(col.Count(), 1);
    EXPECT_THROW(col.Items(1), EListError);

    TOwnedCollection copy(nullptr, TFamilyItem::StaticClass());
    col.BeginUpdate();
    changes = 0;
    // The copy makes its items by the class of the source's items, not by its own item class, so
    // the bold item stays bold.
    copy.Assign(&col);
    col.EndUpdate();
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_TRUE(copy.Items(0)->Is<TFamilyBoldItem>());
}

TEST(Streams, LittleEndianHelpersAndShortReads) {
    TMemoryStream s;
    // The three writes make 2 + 4 + 8 = 14 bytes. The low byte comes first: 0x0102 gives 02 01,
    // and -2 begins with FE.
    s.WriteUInt16(0x0102);
    s.WriteInt32(-2);
    s.WriteDouble(1.5);
    EXPECT_EQ(s.Bytes()[0], 0x02);
    EXPECT_EQ(s.Bytes()[1], 0x01);
    EXPECT_EQ(s.Bytes()[2], 0xFE);
    s.SetPosition(0);
    EXPECT_EQ(s.ReadUInt16(), 0x0102);
    EXPECT_EQ(s.ReadInt32(), -2);
    EXPECT_EQ(s.ReadDouble(), 1.5);
    EXPECT_THROW(s.ReadUInt8(), EReadError);
    // Three bytes are left, so a request for eight throws instead of returning a part.
    s.SetPosition(s.Size() - 3);
    char buf[8];
    EXPECT_THROW(s.ReadBuffer(buf, 8), EReadError);
    // A seek to before the start stops at 0.
    EXPECT_EQ(s.Seek(-100, soCurrent), 0);

    uint8_t ext[10];
    DoubleToExtended(1.0, ext);
    const uint8_t one[10] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
    EXPECT_EQ(std::vector<uint8_t>(ext, ext + 10), std::vector<uint8_t>(one, one + 10));
}

TEST(Streams, FileCreateIsAtomic) {
    // mkdtemp writes the final name into this array, so it has to be writable and not a pointer to
    // a literal.
    char dir[] = "/tmp/wt_classes_XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    String name = String(dir) + "/out.bin";
    {
        std::ofstream(name) << "old";
    }
    try {
        TFileStream f(name, fmCreate);
        f.WriteBuffer("new!", 4);
        // Unwinding destroys f without a Commit, so the file must keep its old content.
        throw Exception("failed midway");
    } catch (const Exception&) {
    }
    TMemoryStream m;
    m.LoadFromFile(name);
    EXPECT_EQ(String(m.Bytes().begin(), m.Bytes().end()), "old");
    {
        TFileStream f(name, fmCreate);
        f.WriteBuffer("new!", 4);
        // Makes the new content take the place of the old; the block then closes the file before
        // it is loaded.
        f.Commit();
    }
    m.LoadFromFile(name);
    EXPECT_EQ(String(m.Bytes().begin(), m.Bytes().end()), "new!");
    EXPECT_THROW(TFileStream(String(dir) + "/missing", fmOpenRead), EFOpenError);
    EXPECT_THROW(TFileStream(String(dir) + "/no/such/dir/x", fmCreate), EFCreateError);
    // The file goes first, because rmdir removes only an empty directory.
    std::remove(name.c_str());
    rmdir(dir);
}
