#include "Sources/ZeDovudu.h"

// Whether the parent's horizontal axis shows dates is read from the parent's X values, which is
// what that axis follows; the calendar stepping is the one date-time axes use for their labels.
void TTeeFunction::AdvanceRange(double& x, TDateTimeStep step) const {
    const bool dateTime = FParent && FParent->XValues()->GetDateTime();
    TeeDateTimeIncrement(dateTime, true, x, FPeriod, step);
}

void TTeeFunction::PrepareForGallery(TCustomAxisPanel* chart) {
    if (!chart) return;
    for (int i = 0; i < chart->SeriesCount(); ++i) chart->GetSeries(i)->PrepareForGallery(true);
}
