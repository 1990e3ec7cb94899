// The filtered picture and the "FilterItems" stream format.
#include "Sources/ReZadozu/Filter.h"
#include "platform/rtl/ScopeExit.h"

TTeePicture::TTeePicture() = default;

TTeePicture::~TTeePicture() = default;

TFilterItems* TTeePicture::GetFilters() {
    if (!FFilters) FFilters.reset(new TFilterItems(this));
    return FFilters.get();
}

void TTeePicture::SetFilters(TFilterItems* value) { SetOnDemand(FFilters, value, [this] { return GetFilters(); }); }

// A list that was created by a mere read but holds no items counts as nothing to store, and
// Filtered then returns the plain graphic.
bool TTeePicture::FiltersStored() const { return FFilters && FFilters->Count() > 0; }

TGraphic* TTeePicture::Filtered() {
    TGraphic* g = GetGraphic();
    if (!FiltersStored() || !g) return g;
    if (!FFiltered) FFiltered = std::make_unique<TBitmap>();
    // Each call starts again from the unfiltered graphic; otherwise a blur would be blurred once
    // more at every call. The bitmap object is reused, so a result returned earlier is
    // overwritten.
    FFiltered->Assign(g);
    FFilters->ApplyTo(FFiltered.get());
    return FFiltered.get();
}

// Draws nothing itself: it only tells the owner, through OnChange, that the picture should be
// shown again.
void TTeePicture::Repaint() {
    if (OnChange) OnChange(this);
}

void TTeePicture::DefineProperties(TFiler* filer) {
    TPicture::DefineProperties(filer);
    // Reading creates the list through GetFilters, while writing takes the bare pointer so that
    // saving never creates one. WriteFilters accepts null.
    filer->DefineProperty(
        "FilterItems", [this](TReader* r) { ReadFilters(r, GetFilters()); },
        [this](TWriter* w) { WriteFilters(w, FFilters.get()); }, FiltersStored());
}

void TTeePicture::DeclareProperties(TPropertyTable<TTeePicture>& t) {
    // Streamed as "FilterItems", which keeps each item's class.
    t.ObjectOnDemand("Filters", &TTeePicture::FFilters, &TTeePicture::GetFilters).Stored(false);
}

void TTeePicture::WriteFilters(TWriter* writer, TFilterItems* items) {
    writer->WriteValue(vaCollection);
    // The caller's writer prefixes names with the path of a nested picture ("BackImage.");
    // item properties belong to the item, so they go through a writer without a prefix.
    TWriter inner(writer->Stream());
    inner.SetRoot(writer->Root());
    // A null list writes an empty collection, since the loop ends at once and the end marker still
    // follows.
    for (int i = 0; items && i < items->Count(); ++i) {
        TTeeFilter* f = items->Get(i);
        inner.WriteListBegin();
        // The class name has to come first in the item: ReadFilters must create the filter before
        // it can set properties on it.
        inner.WritePropName("ItemClass");
        inner.WriteString(f->ClassName());
        inner.WriteProperties(f);
        inner.WriteListEnd();
    }
    writer->WriteListEnd();
}

void TTeePicture::ReadFilters(TReader* reader, TFilterItems* items) {
    TUpdateScope update(items);
    if (!reader->EndOfList()) items->Clear();
    reader->CheckValue(vaCollection);
    while (!reader->EndOfList()) {
        const TValueType t = reader->NextValue();
        // WriteFilters puts no index before an item, but one found in the stream is read and
        // dropped.
        if (t == vaInt8 || t == vaInt16 || t == vaInt32) reader->ReadInteger();  // an item index
        reader->ReadListBegin();
        // The name is read only to move past it; the value after it is taken as the class name by
        // position.
        reader->ReadStr();  // "ItemClass"
        // Raises when the class is unknown or is not a filter, so the properties that follow are
        // never read into the wrong kind of object.
        TTeeFilter* f = items->Add(TeeFindFilterClass(reader->ReadString()));
        while (!reader->EndOfList()) reader->ReadProperty(f);
        reader->ReadListEnd();
    }
    reader->ReadListEnd();
    update.End();
}
