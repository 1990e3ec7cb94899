// The picture control that shows its picture through a filter list.
#include "Sources/ZuzAzuvazi/ImageFiltered.h"
#include "Sources/ZuzAzuvazi/Pixels.h"

// The control owns a filter list and runs a fresh bitmap of its picture through it whenever
// Filtered is called, leaving the picture itself as it was. DisplayBitmap and Paint both go
// through Filtered, and replacing the list or finishing loading calls PictureChanged.
TImageFiltered::TImageFiltered(TComponent* owner) : TImage(owner), FFilters(new TFilterItems(this)) {}

TImageFiltered::~TImageFiltered() = default;

void TImageFiltered::SetFilters(TFilterItems* value) {
    FFilters->Assign(value);
    PictureChanged();
}

void TImageFiltered::Loaded() {
    TImage::Loaded();
    PictureChanged();  // the filters arrive after the picture when streamed
}

TRect TImageFiltered::DestRect() const {
    const int pw = Picture()->Width(), ph = Picture()->Height();
    const int cw = ClientWidth(), ch = ClientHeight();
    // Stretch takes precedence over Center. A centred picture larger than the client area gets a
    // negative offset: 160 wide in 100 starts at -30.
    if (GetStretch()) return {0, 0, cw, ch};
    TRect r{0, 0, pw, ph};
    if (GetCenter()) OffsetRect(r, (cw - pw) / 2, (ch - ph) / 2);
    return r;
}

std::unique_ptr<TBitmap> TImageFiltered::Filtered() const {
    TGraphic* g = Picture()->GetGraphic();
    if (!g || g->Empty()) return nullptr;
    auto result = std::make_unique<TBitmap>();
    result->Assign(g);
    const TRect d = DestRect();
    // Resampling comes before the filters, so they work on pixels at display size. A client area
    // without width or height skips it, and the filters then get the picture at its own size.
    if (d.Width() > 0 && d.Height() > 0 && (d.Width() != g->Width() || d.Height() != g->Height())) {
        TBitmap resampled(d.Width(), d.Height());
        ZuzAzuvaziPixels::Stretch(result.get(), &resampled, true);
        ZuzAzuvaziPixels::TakeOver(result.get(), &resampled);
    }
    FFilters->ApplyTo(result.get());
    return result;
}

void TImageFiltered::Paint(TCanvas* canvas) const {
    if (!canvas) return;
    if (auto b = Filtered()) canvas->Draw(0, 0, b.get());
    if (InState(csDesigning)) {
        canvas->Pen()->SetStyle(psDash);
        // The clear brush keeps the rectangle from painting over the picture, and the transparent
        // mode leaves the gaps between dashes unfilled.
        canvas->Brush()->SetStyle(bsClear);
        canvas->SetBkMode(TRANSPARENT);
        canvas->Rectangle(ClientRect());
    }
}

void TImageFiltered::DefineProperties(TFiler* filer) {
    TImage::DefineProperties(filer);
    // An empty list writes no entry.
    filer->DefineProperty(
        "FilterItems", [this](TReader* r) { TTeePicture::ReadFilters(r, FFilters.get()); },
        [this](TWriter* w) { TTeePicture::WriteFilters(w, FFilters.get()); }, FFilters->Count() > 0);
}

void TImageFiltered::DeclareProperties(TPropertyTable<TImageFiltered>& t) {
    // Streamed as "FilterItems", which keeps each item's class.
    t.Object("Filters", &TImageFiltered::GetFilters, &TImageFiltered::SetFilters).Stored(false);
}
