/*
 * Divides the points of a chart's series into pages, moves between the pages and prints a run of
 * them. The page count is not stored but worked out from the series on each request, so it follows
 * their points. Page moves go through SetCurrent, which limits the number, repaints and then tells
 * listeners. Printing uses the same route for each sheet and returns to the page shown before.
 */
#include "Sources/Teeconst.h"
#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Series.h"
#include "platform/forms/Printers.h"

void TChartPage::DeclareProperties(TPropertyTable<TChartPage>& t) {
    t.Bool("AutoScale", &TChartPage::FAutoScale, false);
    t.Int("Current", &TChartPage::FCurrent, 1).Setter(&TChartPage::SetCurrent);
    t.Int("MaxPointsPerPage", &TChartPage::FMaxPointsPerPage, 0).Setter(&TChartPage::SetPointsPerPage);
    t.Bool("ScaleLastPage", &TChartPage::FScaleLastPage, true);
}

void TChartPage::PropertyChanged() {
    if (FChart) FChart->Invalidate();
}

namespace {
// The longest active series on the axis decides, and the division rounds up: 25 points at 10 per
// page give (25 + 9) / 10 = 3 pages. No points still make one page. perPage must be positive,
// which Count checks first, and the 64-bit sum keeps a huge perPage from overflowing.
int AxisPages(TCustomAxisPanel* chart, TChartAxis* axis, int perPage) {
    int m = 0;
    for (int i = 0; i < chart->SeriesCount(); ++i) {
        TChartSeries* s = chart->GetSeries(i);
        if (s->GetActive() && s->AssociatedToAxis(axis)) m = std::max(m, s->Count());
    }
    return m == 0 ? 1 : static_cast<int>((int64_t(m) + perPage - 1) / perPage);
}
}  // namespace

int TChartPage::Count() const {
    if (FMaxPointsPerPage <= 0 || !FChart || FChart->SeriesCount() == 0) return 1;
    // The first series sets the direction for the whole chart: the pair of axes its points run
    // along is counted, and the axis needing more pages wins.
    const bool alongX = FChart->GetSeries(0)->MandatoryIsY();
    TChartAxis* a = alongX ? FChart->BottomAxis() : FChart->RightAxis();
    TChartAxis* b = alongX ? FChart->TopAxis() : FChart->LeftAxis();
    return std::max(AxisPages(FChart, a, FMaxPointsPerPage), AxisPages(FChart, b, FMaxPointsPerPage));
}

void TChartPage::SetCurrent(int v) {
    // Count is at least 1, so the limits never cross and an out-of-range request lands on the
    // first or last page.
    v = std::max(1, std::min(v, Count()));
    if (v == FCurrent) return;
    FCurrent = v;
    if (!FChart) return;
    FChart->Invalidate();
    TChartChangePage e;
    // FCurrent is already set here, so the event's receivers and OnPageChange read the new page.
    FChart->BroadcastTeeEvent(&e);
    if (FChart->OnPageChange) FChart->OnPageChange(this);
}

void TChartPage::NextPage() {
    if (FMaxPointsPerPage > 0 && Count() > FCurrent) SetCurrent(FCurrent + 1);
}

void TChartPage::PreviousPage() {
    if (FMaxPointsPerPage > 0 && FCurrent > 1) SetCurrent(FCurrent - 1);
}

void TChartPage::SetPointsPerPage(int v) {
    // Refusing a negative value before any assignment leaves the paging as it was.
    if (v < 0) throw ChartException(TeeMsg_MaxPointsPerPage);
    if (FMaxPointsPerPage != v) {
        FMaxPointsPerPage = v;
        if (FChart) FChart->Invalidate();
    }
    // Larger pages can leave the current one past the end: 25 points on page 3 at 10 per page drop
    // to page 2 at 20. The field is written directly, so OnPageChange is not called for this move.
    if (Count() < FCurrent) FCurrent = Count();
    if (FChart) {
        TChartChangePage e;
        FChart->BroadcastTeeEvent(&e);
    }
}

// Zero for fromPage means the first page and zero for toPage the last.
void TCustomAxisPanel::PrintPages(int fromPage, int toPage) {
    TPrinter* printer = Printer();
    if (!Name().empty()) printer->SetTitle(Name());
    printer->BeginDoc();
    TScopeExit abort([printer] { printer->Abort(); });
    const int oldPage = FPages->GetCurrent();
    // Scopes unwind in reverse, so when a page fails the old page is restored first and the print
    // job aborted after it.
    TScopeExit backToPage([&] { FPages->SetCurrent(oldPage); });
    if (toPage == 0) toPage = FPages->Count();
    if (fromPage == 0) fromPage = 1;
    const TRect r = ChartPrintRect();
    // A new sheet between pages, never an empty one before the first.
    for (int page = fromPage; page <= toPage; ++page) {
        FPages->SetCurrent(page);
        PrintPartial(r);
        if (page < toPage) printer->NewPage();
    }
    backToPage.End();
    // All pages are out by now, so the abort is called off before the job is ended normally.
    abort.Dismiss();
    printer->EndDoc();
}
