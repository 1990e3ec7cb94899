// Scan-line tables, regions, the filter base and the filter list.
#include <algorithm>
#include <utility>
#include <vector>

#include "Sources/ReZadozu/Filter.h"
#include "platform/rtl/Rounding.h"

// The table is emptied first, so a null or empty bitmap never leaves pointers from an earlier one
// behind. The pointers belong to the bitmap and hold only while its pixel storage stays in place.
void TeeCalcLines(TRGBArray& lines, TBitmap* bitmap) {
    lines.clear();
    if (!bitmap || bitmap->GetWidth() <= 0 || bitmap->GetHeight() <= 0) return;
    // This must come before the first ScanLine call: TRGB pointers fit only 24-bit rows, and a
    // change of format can move the pixels.
    bitmap->SetPixelFormat(pf24bit);
    const int h = bitmap->GetHeight();
    lines.resize(static_cast<size_t>(h));
    lines[0] = reinterpret_cast<TRGB*>(bitmap->ScanLine(0));
    if (h == 1) return;
    uint8_t* row1 = bitmap->ScanLine(1);
    // The distance is signed, because bitmaps are often stored bottom row first. With 12-byte rows
    // the step is then -12, and each further row is found by adding it again.
    const std::ptrdiff_t step = row1 - reinterpret_cast<uint8_t*>(lines[0]);
    lines[1] = reinterpret_cast<TRGB*>(row1);
    for (int y = 2; y < h; ++y) lines[y] = reinterpret_cast<TRGB*>(reinterpret_cast<uint8_t*>(lines[y - 1]) + step);
}

// --- TFilterRegion ---------------------------------------------------------------------

TRect TFilterRegion::GetRectangle() const {
    // Right and bottom are left plus width and top plus height, and a width of 0 gives an empty
    // rectangle here. WorkRect is the one that reads 0 as "up to the edge".
    return {FLeft, FTop, AddSat(FLeft, FWidth), AddSat(FTop, FHeight)};
}

void TFilterRegion::SetRectangle(const TRect& r) {
    FLeft = r.Left;
    FTop = r.Top;
    FWidth = r.Width();
    FHeight = r.Height();
}

void TFilterRegion::DeclareProperties(TPropertyTable<TFilterRegion>& t) {
    t.Int("Height", &TFilterRegion::FHeight, 0);
    t.Int("Left", &TFilterRegion::FLeft, 0);
    t.Int("Top", &TFilterRegion::FTop, 0);
    t.Int("Width", &TFilterRegion::FWidth, 0);
}

// --- TTeeFilter ------------------------------------------------------------------------

TTeeFilter::TTeeFilter(TCollection* collection) : TCollectionItem(collection) {}

TTeeFilter::~TTeeFilter() = default;

// Reading creates the region, so code that only wants to know whether there is one should ask
// HasRegion. A region with all four values 0 selects the same pixels as no region.
TFilterRegion* TTeeFilter::GetRegion() {
    if (!FRegion) FRegion = std::make_unique<TFilterRegion>();
    return FRegion.get();
}

void TTeeFilter::SetRegion(TFilterRegion* value) {
    SetOnDemand(FRegion, value, [this] { return GetRegion(); });
}

// Right and bottom are inclusive, hence w - 1 and h - 1. The result may still lie outside the
// bitmap; Apply clips it afterwards. The bitmap must not be null.
TRect TTeeFilter::WorkRect(const TBitmap* bitmap) const {
    const int w = bitmap->GetWidth();
    const int h = bitmap->GetHeight();
    if (!FRegion) return {0, 0, w - 1, h - 1};
    const TFilterRegion& g = *FRegion;
    TRect r{g.GetLeft(), g.GetTop(), 0, 0};
    // The sum is made in 64 bits so that a large left plus width cannot wrap. With width 0 on a
    // bitmap 100 wide, left 10 gives right 99, while left 120 gives right 120, which ClipToBitmap
    // then cuts to 99 and rejects as empty.
    r.Right = g.GetWidth() != 0 ? ClampToInt(std::min<int64_t>(w - 1, int64_t(g.GetLeft()) + g.GetWidth()))
                                : std::max(g.GetLeft(), w - 1);
    r.Bottom = g.GetHeight() != 0 ? ClampToInt(std::min<int64_t>(h - 1, int64_t(g.GetTop()) + g.GetHeight()))
                                  : std::max(g.GetTop(), h - 1);
    return r;
}

bool TTeeFilter::ClipToBitmap(TRect& r, const TBitmap* bitmap) {
    r.Left = std::max(r.Left, 0);
    r.Top = std::max(r.Top, 0);
    r.Right = std::min(r.Right, bitmap->GetWidth() - 1);
    r.Bottom = std::min(r.Bottom, bitmap->GetHeight() - 1);
    // Both edges are inclusive, so left equal to right is still one column. r has been changed
    // even when the answer is false.
    return r.Left <= r.Right && r.Top <= r.Bottom;
}

void TTeeFilter::Apply(TBitmap* bitmap) {
    if (!bitmap) return;
    TRect r = WorkRect(bitmap);
    // A region partly or wholly outside must never reach pixels beyond the bitmap.
    if (!ClipToBitmap(r, bitmap)) return;
    // This is the virtual overload, so a concrete filter's own work starts here, with r already
    // inside the bitmap. FEnabled is not consulted on this path; TFilterItems::ApplyTo checks it.
    Apply(bitmap, r);
}

// A derived class calls this to get FLines filled before it touches pixels. With FLinesReady set,
// the table already there is kept, so it must belong to this same bitmap.
void TTeeFilter::Apply(TBitmap* bitmap, const TRect&) {
    if (!FLinesReady) CalcLines(bitmap);
}

void TTeeFilter::CreateEditor(IFormCreator* creator, TNotifyEvent changed) {
    FChanged = std::move(changed);
    // Two passes over the properties put those marked Last after all the others and keep the
    // table's order within each group.
    std::vector<const TPropInfo*> shown;
    for (const bool last : {false, true})
        for (const auto& p : ClassType()->Properties())
            if (p->Edit.Control != TEditControl::None && p->Edit.Last == last) shown.push_back(p.get());
    // The bars whose range follows other settings, and so each check box before them.
    std::vector<std::pair<TScrollBar*, const TPropInfo*>> following;
    for (const TPropInfo* p : shown) {
        const TPropEdit& e = p->Edit;
        const String caption = e.Caption ? *e.Caption : String();
        switch (e.Control) {
        case TEditControl::Scroll: {
            int lo = e.Min, hi = e.Max;
            // Range starts from the fixed limits and may replace either of them according to the
            // filter's current settings.
            if (e.Range) e.Range(this, lo, hi);
            TScrollBar* bar = creator->AddScroll(p->Name, lo, hi);
            if (e.Range) following.emplace_back(bar, p);
            break;
        }
        case TEditControl::Integer: creator->AddInteger(p->Name, caption, e.Min, e.Max); break;
        case TEditControl::CheckBox: {
            // Stays empty when no bar needs it, and the check box then gets no handler of its own.
            // Otherwise the handler copies the list, since the local one is gone when the box is
            // clicked, but it holds this and creator as plain pointers, which must outlive the
            // controls.
            TNotifyEvent reRange;
            if (!following.empty())
                reRange = [this, creator, following](TObject*) {
                    for (const auto& [bar, q] : following) {
                        int lo = q->Edit.Min, hi = q->Edit.Max;
                        q->Edit.Range(this, lo, hi);
                        creator->SetScrollRange(bar, lo, hi);
                    }
                };
            creator->AddCheckBox(p->Name, caption, reRange);
            break;
        }
        case TEditControl::Color: creator->AddColor(p->Name, caption); break;
        case TEditControl::Combo: creator->AddCombo(p->Name); break;
        case TEditControl::None: break;
        }
    }
}

String TTeeFilter::Description() const { return ClassName(); }

void TTeeFilter::ApplyTo(TClass filterClass, TBitmap* bitmap) {
    if (!filterClass || !filterClass->InheritsFrom(StaticClass()) || !filterClass->NewInCollection)
        throw EInvalidOperation(Format("%s is not a picture filter", filterClass ? filterClass->Name : "nil"));
    // Made without a collection, the filter belongs to this function and is freed on return, also
    // when Apply throws.
    TOwnedPtr<TTeeFilter> f(static_cast<TTeeFilter*>(static_cast<TPersistent*>(filterClass->NewInCollection(nullptr))));
    f->Apply(bitmap);
}

void TTeeFilter::DeclareProperties(TPropertyTable<TTeeFilter>& t) {
    t.Bool("Enabled", &TTeeFilter::FEnabled, true);
    t.ObjectOnDemand("Region", &TTeeFilter::FRegion, &TTeeFilter::GetRegion);
}

String TeeFilterDescription(TClass filterClass) {
    // Unlike ApplyTo this does not throw: a class that is no filter gives its own name, and nil
    // gives an empty string.
    if (!filterClass || !filterClass->InheritsFrom(TTeeFilter::StaticClass()) || !filterClass->NewInCollection)
        return filterClass ? String(filterClass->Name) : String();
    TOwnedPtr<TTeeFilter> f(static_cast<TTeeFilter*>(static_cast<TPersistent*>(filterClass->NewInCollection(nullptr))));
    return f->Description();
}

// --- TFilterItems ----------------------------------------------------------------------

void TFilterItems::ApplyTo(TBitmap* bitmap) {
    // Each filter works on the result of the one before, so the order of the items matters.
    // Disabled ones are skipped.
    for (int i = 0; i < Count(); ++i)
        if (TTeeFilter* f = Get(i); f->GetEnabled()) f->Apply(bitmap);
}

TClass TeeFindFilterClass(const String& name) {
    // An unknown name raises in FindClass, so c can be used below without a null test.
    TClass c = FindClass(name);
    if (!c->InheritsFrom(TTeeFilter::StaticClass()))
        throw EReadError(Format("%s is not a picture filter", name));
    return c;
}
