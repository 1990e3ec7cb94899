#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Function.h"

// A range advances the way the parent's horizontal axis steps its labels.
void TTeeFunction::AdvanceRange(double& x, TDateTimeStep step) const {
    TChartAxis* axis = FParent ? FParent->GetHorizAxis() : nullptr;
    if (axis) {
        // Only a date-time axis steps calendar units; any other adds the period.
        if (axis->IsDateTime()) axis->IncDecDateTime(true, x, FPeriod, step);
        else TeeDateTimeIncrement(false, true, x, FPeriod, step);
        return;
    }
    // Outside a chart there is no axis; the parent's own X list decides.
    TeeDateTimeIncrement(FParent && FParent->XValues()->GetDateTime(), true, x, FPeriod, step);
}

void TTeeFunction::PrepareForGallery(TCustomAxisPanel* chart) {
    if (!chart) return;
    for (int i = 0; i < chart->SeriesCount(); ++i) chart->GetSeries(i)->PrepareForGallery(true);
}
