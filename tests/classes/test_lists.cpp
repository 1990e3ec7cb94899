/*
 * Tests TList and TStringList as callers see them: range checks, notification, text conversion,
 * sorting, change events, assignment and streaming. Two small TList descendants override Notify,
 * one to log events and one to free items, so virtual calls made inside the list become visible.
 * The ints a, b and c are list items known by address, while lines() and listOf() turn actual and
 * expected strings into vectors that compare whole. Many tests run one sequence on a single list,
 * so a step depends on the state left by those before it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/classes/Classes.h"
#include "platform/classes/Lists.h"

namespace {
// Records every notification; frees nothing.
class TRecordingList : public TList {
public:
    struct Event {
        void* Ptr;
        TListNotification Action;
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> Events;

protected:
    void Notify(void* ptr, TListNotification action) override { Events.push_back({ptr, action}); }
};

// Owns its items, as a list of objects does.
class TOwningList : public TList {
public:
    // Clearing has to happen in this destructor: once ~TList runs, virtual calls no longer reach
    // this class's Notify, and the remaining ints would leak.
    ~TOwningList() override { Clear(); }

protected:
    // Frees on lnDeleted alone, so an extracted pointer stays with whoever took it out. Items must
    // be ints from new, because the cast is unchecked.
    void Notify(void* ptr, TListNotification action) override {
        if (action == lnDeleted) delete static_cast<int*>(ptr);
    }
};

int a = 1, b = 2, c = 3;

std::vector<String> lines(TStrings& s) {
    std::vector<String> r;
    for (int i = 0; i < s.Count(); ++i) r.push_back(s.Strings(i));
    return r;
}

std::vector<String> listOf(std::initializer_list<const char*> items) { return {items.begin(), items.end()}; }
}  // namespace

TEST(List, RangeCheckedWithThePlatformMessage) {
    TList list;
    list.Add(&a);
    struct Case { const char* what; std::function<void()> call; int index; };
    // The list holds one item, so index 1 is already out for Get and Delete. For Exchange and Move
    // the second argument is the bad one, and the message must name it: Exchange(0, 3) reports 3.
    const Case cases[] = {
        {"Get", [&] { list.Get(1); }, 1},       {"Get -1", [&] { list.Get(-1); }, -1},
        {"Put", [&] { list.Put(5, &b); }, 5},   {"Delete", [&] { list.Delete(1); }, 1},
        {"Insert", [&] { list.Insert(2, &b); }, 2}, {"Exchange", [&] { list.Exchange(0, 3); }, 3},
        {"Move", [&] { list.Move(0, 7); }, 7},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        try {
            k.call();
            ADD_FAILURE() << "no exception";
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message, Format("List index out of bounds (%d)", k.index));
        }
    }
    TList empty;
    EXPECT_THROW(empty.First(), EListError);
    EXPECT_THROW(empty.Last(), EListError);
    EXPECT_THROW(empty.SetCount(-1), EListError);
    EXPECT_EQ(list.Count(), 1);
}

TEST(List, NotifiesAddsAndRemovalsButNotNulls) {
    using E = TRecordingList::Event;
    TRecordingList list;
    list.Add(&a);
    list.Insert(0, &b);
    list.Add(nullptr);
    list.Add(&c);
    // Insert at 0 pushed a along, so the list now reads b, a, null, c.
    EXPECT_EQ(list.IndexOf(&c), 3);
    list.Put(2, &a);                      // null replaced: only the add
    list.Put(0, &c);                      // b replaced: deleted, then c added
    EXPECT_EQ(list.Extract(&a), &a);      // the first a (index 1)
    EXPECT_EQ(list.Extract(&b), nullptr);
    // The list is c, a, c by now: Remove takes the first match, returns its old index 0 and leaves
    // a, c.
    EXPECT_EQ(list.Remove(&c), 0);
    EXPECT_EQ(list.Remove(&b), -1);
    list.Clear();                         // a, c from the end
    EXPECT_EQ(list.Events, (std::vector<E>{{&a, lnAdded}, {&b, lnAdded}, {&c, lnAdded}, {&a, lnAdded},
                                           {&b, lnDeleted}, {&c, lnAdded}, {&a, lnExtracted}, {&c, lnDeleted},
                                           {&c, lnDeleted}, {&a, lnDeleted}}));
    EXPECT_EQ(list.Count(), 0);
}

TEST(List, OrderOperations) {
    TList list;
    for (int* p : std::initializer_list<int*>{&c, &a, nullptr, &b, nullptr}) list.Add(p);
    list.Pack();
    ASSERT_EQ(list.Count(), 3);
    // Subtraction gives a correct sign here because the values are 1 to 3; it could overflow for
    // distant ints.
    list.Sort([](void* x, void* y) { return *static_cast<int*>(x) - *static_cast<int*>(y); });
    EXPECT_EQ(std::vector<void*>(list.begin(), list.end()), (std::vector<void*>{&a, &b, &c}));
    // The target is the item's final index: a leaves the front, b and c close up, and a lands at
    // 2.
    list.Move(0, 2);
    EXPECT_EQ(std::vector<void*>(list.begin(), list.end()), (std::vector<void*>{&b, &c, &a}));
    list.Exchange(0, 2);
    EXPECT_EQ(list.First(), &a);
    EXPECT_EQ(list.Last(), &b);
    // Growing from 3 to 5 fills the new slots with null; a capacity of 2 would then cut into the
    // five items, so it is refused.
    list.SetCount(5);
    EXPECT_EQ(list.Get(4), nullptr);
    EXPECT_THROW(list.SetCapacity(2), EListError);
}

TEST(List, OwnersFreeThroughNotify) {
    // Leak checkers (the sanitizer build) catch a missing free here.
    TOwningList list;
    list.Add(new int(1));
    list.Add(new int(2));
    list.Delete(0);
    auto* freed = new TOwningList;
    freed->Add(new int(3));
    freed->Free();  // BeforeDestruction clears while the descendant is whole
    EXPECT_EQ(list.Count(), 1);
}

TEST(StringList, TextJoinsWithCrLfAndSplitsAtEveryLineEnd) {
    TStringList s;
    struct Case { const char* text; std::vector<String> lines; };
    // CR LF counts as one break, so two in a row enclose one empty line. A break at the end closes
    // the last line without opening another: a lone CR LF is one empty line, whereas empty text is
    // none.
    const Case cases[] = {
        {"a\r\nb\r\n", listOf({"a", "b"})}, {"a\r\nb", listOf({"a", "b"})}, {"a\nb\n", listOf({"a", "b"})},
        {"a\rb", listOf({"a", "b"})},       {"a\r\n\r\nb", listOf({"a", "", "b"})},
        {"\r\n", listOf({""})},             {"", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        s.SetText(k.text);
        EXPECT_EQ(lines(s), k.lines);
    }
    s.SetText("x\ny");
    EXPECT_EQ(s.Text(), "x\r\ny\r\n");
}

TEST(StringList, ObjectsTravelWithTheirLines) {
    TStringList s;
    TObject o1, o2;
    s.AddObject("one", &o1);
    s.Add("two");
    s.InsertObject(0, "zero", &o2);
    EXPECT_EQ(s.Objects(0), &o2);
    EXPECT_EQ(s.Objects(1), &o1);
    EXPECT_EQ(s.Objects(2), nullptr);
    s.Move(1, 2);
    EXPECT_EQ(lines(s), listOf({"zero", "two", "one"}));
    EXPECT_EQ(s.Objects(2), &o1);
    s.Exchange(0, 2);
    EXPECT_EQ(s.Objects(0), &o1);
    EXPECT_EQ(s.IndexOfObject(&o2), 2);
    // Replacing the text leaves the object attached to that index.
    s.SetStrings(0, "uno");
    EXPECT_EQ(s.Objects(0), &o1);
    EXPECT_EQ(s.IndexOf("ZERO"), 2);  // case-insensitive by default
    EXPECT_EQ(s.IndexOf("none"), -1);
    s.Delete(0);
    EXPECT_EQ(s.IndexOfObject(&o1), -1);
    EXPECT_THROW(s.Strings(2), EStringListError);
    EXPECT_THROW(s.Delete(-1), EListError);
    EXPECT_THROW(s.Insert(3, "x"), EStringListError);
}

TEST(StringList, NamesAndValues) {
    TStringList s;
    s.SetText("mass=9.1095E-31\nLambda=1E-8\nplain\nx=a=b");
    // Names match without regard to case, and the value starts after the first equals sign, so
    // x=a=b yields a=b. A line with no equals sign has an empty name and an empty value.
    EXPECT_EQ(s.Values("MASS"), "9.1095E-31");
    EXPECT_EQ(s.Values("x"), "a=b");
    EXPECT_EQ(s.Values("plain"), "");
    EXPECT_EQ(s.Names(1), "Lambda");
    EXPECT_EQ(s.Names(2), "");
    EXPECT_EQ(s.ValueFromIndex(3), "a=b");
    s.SetValues("lambda", "5E-8");  // replaced in place, under the caller's spelling
    s.SetValues("L", "0.5");        // appended
    s.SetValues("mass", "");        // removed
    EXPECT_EQ(lines(s), listOf({"lambda=5E-8", "plain", "x=a=b", "L=0.5"}));

    TStringList sorted;
    sorted.SetSorted(true);
    sorted.SetCommaText("b=2,a=1");
    // SetValues has to work on a sorted list too, although SetStrings is refused there.
    sorted.SetValues("a", "9");
    EXPECT_EQ(lines(sorted), listOf({"a=9", "b=2"}));
}

TEST(StringList, CommaText) {
    TStringList s;
    struct Case { const char* text; std::vector<String> lines; const char* back; };
    // Blanks outside quotes separate items just as commas do, and a doubled quote inside quotes
    // stands for one. The third column is what CommaText writes back. A single empty line comes
    // back as a pair of quotes, since empty output already means an empty list.
    const Case cases[] = {
        {"a,b,c", listOf({"a", "b", "c"}), "a,b,c"},
        {"a b,c", listOf({"a", "b", "c"}), "a,b,c"},
        {" \"x y\" , \"say \"\"hi\"\"\"", listOf({"x y", "say \"hi\""}), "\"x y\",\"say \"\"hi\"\"\""},
        {"a,,b", listOf({"a", "", "b"}), "a,,b"},
        {"a,", listOf({"a", ""}), "a,"},
        {"\"\"", listOf({""}), "\"\""},
        {"\"open", listOf({"open"}), "open"},
        {"", {}, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        s.SetCommaText(k.text);
        EXPECT_EQ(lines(s), k.lines);
        EXPECT_EQ(s.CommaText(), k.back);
    }
}

TEST(StringList, SortedListsAndDuplicates) {
    TStringList s;
    s.SetCommaText("pear,Apple,fig");
    s.SetSorted(true);
    EXPECT_EQ(lines(s), listOf({"Apple", "fig", "pear"}));
    EXPECT_EQ(s.Add("banana"), 1);
    EXPECT_EQ(s.Add("APPLE"), 0);  // dupIgnore: the line already there
    EXPECT_EQ(s.Count(), 4);
    EXPECT_EQ(s.IndexOf("FIG"), 2);
    // The start value shows that Find writes the index even when it fails; it is the place where
    // grape would go, between fig at 2 and pear at 3.
    int at = -1;
    EXPECT_FALSE(s.Find("grape", at));
    EXPECT_EQ(at, 3);
    EXPECT_THROW(s.Insert(0, "x"), EStringListError);
    EXPECT_THROW(s.SetStrings(0, "x"), EStringListError);
    EXPECT_THROW(s.Move(0, 2), EStringListError);
    EXPECT_EQ(lines(s), listOf({"Apple", "banana", "fig", "pear"}));  // the refused move loses no line

    s.SetDuplicates(dupError);
    try {
        s.Add("pear");
        ADD_FAILURE() << "no exception";
    } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message, "String list does not allow duplicates");
    }
    s.SetDuplicates(dupAccept);
    // Equal to pear while case is ignored, so this is a fifth line that dupAccept lets in.
    s.Add("Pear");
    EXPECT_EQ(s.Count(), 5);

    s.SetCaseSensitive(true);  // re-sorted by byte order
    // Capitals have lower byte values than small letters, so Pear now precedes banana.
    EXPECT_EQ(lines(s), listOf({"Apple", "Pear", "banana", "fig", "pear"}));
    s.SetSorted(false);
    s.Insert(0, "z");
    EXPECT_EQ(s.Strings(0), "z");
}

TEST(StringList, ChangeEventsAreBracketedByUpdates) {
    TStringList s;
    std::vector<String> log;
    s.OnChanging = [&](TObject* sender) { log.push_back(sender == &s ? "changing" : "?"); };
    s.OnChange = [&](TObject*) { log.push_back("change"); };
    s.Add("a");
    EXPECT_EQ(log, listOf({"changing", "change"}));
    log.clear();
    // Opens the bracket and fires OnChanging; the inner pair below fires nothing, and OnChange
    // waits for the outermost EndUpdate.
    s.BeginUpdate();
    s.Add("b");
    s.BeginUpdate();
    s.Delete(0);
    s.EndUpdate();
    s.SetText("x\ny\nz");
    EXPECT_EQ(log, listOf({"changing"}));
    s.EndUpdate();
    EXPECT_EQ(log, listOf({"changing", "change"}));
    log.clear();
    s.EndUpdate();  // unbalanced: nothing happens
    // One pair of events shows that the extra EndUpdate did not disturb the nesting count.
    s.Clear();
    s.Clear();      // nothing to clear: no events
    EXPECT_EQ(log, listOf({"changing", "change"}));
}

TEST(StringList, AssignCopiesLinesAndObjectsAndRefusesOtherClasses) {
    TStringList from, to;
    TObject o;
    from.AddObject("k=v", &o);
    from.Add("second");
    to.Add("old");
    int changes = 0;
    to.OnChange = [&](TObject*) { ++changes; };
    to.Assign(&from);
    EXPECT_EQ(lines(to), listOf({"k=v", "second"}));
    EXPECT_EQ(to.Objects(0), &o);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(to.Equals(&from));
    // Self-assignment must not clear the list before copying from it.
    to.Assign(&to);
    EXPECT_EQ(to.Count(), 2);
    // A persistent object that is no string list: the refusal must come before the old lines are
    // cleared, hence the count of 2 below.
    struct TNotStrings : TPersistent {} other;
    EXPECT_THROW(to.Assign(&other), EConvertError);
    EXPECT_EQ(to.Count(), 2);
}

namespace {
class TLinesHolder : public TComponent {
    WT_CLASS(TLinesHolder, TComponent)
public:
    explicit TLinesHolder(TComponent* owner) : TComponent(owner) {}
    // Registers the getter without a setter; since it returns a pointer to the member, reading
    // fills that list in place.
    static void DeclareProperties(TPropertyTable<TLinesHolder>& p) { p.Object("Lines", &TLinesHolder::GetLines); }
    TStringList* GetLines() { return &FLines; }
    TStringList FLines;
};
}  // namespace

TEST(StringList, StreamsAsAListOfTexts) {
    TLinesHolder source(nullptr);
    source.SetName("Holder");
    source.FLines.SetText("first\n\nthird \xC3\xA9");
    TMemoryStream binary;
    binary.WriteComponent(&source);

    binary.SetPosition(0);
    TMemoryStream text;
    ObjectBinaryToText(&binary, &text);
    String form(reinterpret_cast<const char*>(text.Memory()), static_cast<size_t>(text.Size()));
    EXPECT_NE(form.find("Lines.Strings = ("), String::npos) << form;

    TLinesHolder back(nullptr);
    // Must be gone after reading: the streamed lines replace what the list held.
    back.FLines.Add("stale");
    binary.SetPosition(0);
    binary.ReadComponent(&back);
    EXPECT_EQ(lines(back.FLines), listOf({"first", "", "third \xC3\xA9"}));

    TLinesHolder empty(nullptr);
    TMemoryStream none;
    none.WriteComponent(&empty);
    none.SetPosition(0);
    TMemoryStream noneText;
    ObjectBinaryToText(&none, &noneText);
    String emptyForm(reinterpret_cast<const char*>(noneText.Memory()), static_cast<size_t>(noneText.Size()));
    EXPECT_EQ(emptyForm.find("Strings"), String::npos) << emptyForm;
}

TEST(StringList, FilesAndStreams) {
    const String path = ::testing::TempDir() + "lists_test.txt";
    TStringList s;
    s.SetText("a\nb");
    s.SaveToFile(path);
    {
        // The inner scope closes the file before it is rewritten, and binary mode keeps CR LF from
        // being translated.
        std::ifstream in(path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        EXPECT_EQ(ss.str(), "a\r\nb\r\n");
    }
    // The temporary stream closes at the end of the statement, so the bytes are written before
    // loading. The three leading bytes are a UTF-8 byte order mark, which must not end up in the
    // first line.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBFx\ny";
    TStringList back;
    back.LoadFromFile(path);
    EXPECT_EQ(lines(back), listOf({"x", "y"}));
    std::remove(path.c_str());
    EXPECT_THROW(back.LoadFromFile(path), EFOpenError);
    EXPECT_THROW(back.SaveToFile(::testing::TempDir() + "no/such/folder/x.txt"), EFCreateError);

    TMemoryStream m;
    s.SaveToStream(&m);
    m.SetPosition(0);
    back.LoadFromStream(&m);
    EXPECT_EQ(lines(back), listOf({"a", "b"}));
}
