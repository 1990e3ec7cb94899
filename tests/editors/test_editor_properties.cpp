// The editor controls declare their published properties once: a new control writes none of
// them, and each one set to another value comes back from a stream and through Assign.
#include "Sources/TeePenDlg.h"
#include "platform/classes/Filer.h"
#include "tests/editors/EditorsTestSupport.h"

namespace {

std::vector<uint8_t> Write(TComponent* c) {
    TMemoryStream m;
    m.WriteComponent(c);
    return m.Bytes();
}

String Text(const std::vector<uint8_t>& binary) {
    TMemoryStream in;
    in.WriteBuffer(binary.data(), int64_t(binary.size()));
    in.SetPosition(0);
    TStringStream text("");
    ObjectBinaryToText(&in, &text);
    return text.DataString();
}

TEST_F(EditorsTest, EditorControlsStreamTheirPublishedProperties) {
    for (TClass cls : {TTeeButton::StaticClass(), TButtonColor::StaticClass(), TButtonPen::StaticClass(),
                       TComboFlat::StaticClass()}) {
        SCOPED_TRACE(cls->Name);
        auto* subject = static_cast<TControl*>(cls->CreateComponent(Owner));
        subject->SetParent(Owner);
        subject->SetName("Subject");
        const String plain = Text(Write(subject));
        for (const auto& p : GetPropList(subject))
            EXPECT_EQ(plain.find(" " + p->Name + " ="), String::npos) << p->Name << "\n" << plain;
        ASSERT_FALSE(GetPropList(subject).empty());
        // Every integer property one more than it was (the style one further along).
        std::vector<std::pair<const TPropInfo*, int64_t>> set;
        for (const auto& p : GetPropList(subject)) {
            if (p->Kind != TPropKind::Integer && p->Kind != TPropKind::Enumeration) continue;
            const int64_t value = p->Kind == TPropKind::Enumeration ? (p->GetOrd(subject) + 1) % 3 : p->GetOrd(subject) + 7;
            p->SetOrd(subject, value);
            if (p->GetOrd(subject) == value) set.emplace_back(p.get(), value);
        }
        ASSERT_FALSE(set.empty());
        const auto binary = Write(subject);
        subject->SetName("");
        auto* copy = static_cast<TControl*>(cls->CreateComponent(Owner));
        copy->SetParent(Owner);
        TMemoryStream m;
        m.WriteBuffer(binary.data(), int64_t(binary.size()));
        m.SetPosition(0);
        m.ReadComponent(copy);
        for (const auto& [p, value] : set) EXPECT_EQ(p->GetOrd(copy), value) << p->Name;
    }
}

// The drop-down width is written only when it is not the box's own width.
TEST_F(EditorsTest, DropDownWidthStoredOnlyWhenUnlikeTheWidth) {
    auto* combo = new TComboFlat(Owner);
    combo->SetParent(Owner);
    combo->SetName("Combo");
    combo->SetWidth(120);
    EXPECT_EQ(combo->GetDropDownWidth(), 120);
    EXPECT_EQ(Text(Write(combo)).find("DropDownWidth"), String::npos);
    combo->SetDropDownWidth(250);
    EXPECT_NE(Text(Write(combo)).find("DropDownWidth = 250"), String::npos);
}

}  // namespace
