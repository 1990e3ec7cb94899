// The texts of a series' marks.
#include <cmath>

#include "Sources/Teeconst.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Marks.h"
#include "Sources/ZeDovudu/Series.h"

namespace {

// An item's own lines joined by the mark line separator, without the final line break.
String ItemText(TStrings* lines) {
    String text = lines->GetText();
    // Only one final break goes: "a\r\nb\r\n" becomes a and b with one separator between them, and
    // an empty last line of the item's own survives as a separator.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0) text.resize(text.size() - 2);
    return StringReplaceAll(text, "\r\n", String(1, TeeLineSeparator));
}

}  // namespace

String TChartSeries::NotMandatoryText(int valueIndex) {
    const double v = FOptional->GetValue(valueIndex);
    // The axis formats the value as it does its labels. A series without a horizontal axis falls
    // back on its value format.
    return FGetHorizAxis ? XValueToText(v) : FormatFloat(FValueFormat, v);
}

// The share is taken of the absolute total and the sign is dropped: -20 of 80 gives 25. A total of
// 0 counts as 100 percent, which avoids the division. With withTotal the formatted total is added,
// through the message that suits single-line or multi-line marks.
String TChartSeries::MarkPercent(int valueIndex, bool withTotal) {
    const double total = FMandatory->TotalABS();
    const double percent = total == 0 ? 100.0 : std::fabs(GetMarkValue(valueIndex)) * 100.0 / total;
    const String text = FormatFloat(FPercentFormat, percent);
    if (!withTotal) return text;
    return Format(FMarks->GetMultiLine() ? TeeMsg_DefaultPercentOf2 : TeeMsg_DefaultPercentOf, text,
                  FormatFloat(FValueFormat, total));
}

String TChartSeries::GetMarkText(int valueIndex) {
    // A point that is not there has no mark: no value is read for it, and nothing is drawn.
    if (valueIndex < 0 || valueIndex >= Count()) return {};
    String text;
    TMarksItems* items = FMarks->Items();
    // A text set on the item itself replaces whatever the mark style would give.
    if (items->Exists(valueIndex) && items->Get(valueIndex)->HasText()) {
        text = ItemText(items->Get(valueIndex)->GetText());
    } else {
        const String separator(1, FMarks->GetMultiLine() ? TeeLineSeparator : ' ');
        auto value = [&] { return FormatFloat(FValueFormat, GetMarkValue(valueIndex)); };
        // A point without a label shows its value instead, so the combined styles have something
        // on both sides of the separator.
        auto label = [&] {
            const String s = GetXLabel(valueIndex);
            return s.empty() ? value() : s;
        };
        switch (FMarks->GetStyle()) {
            case smsValue: text = value(); break;
            case smsPercent: text = MarkPercent(valueIndex, false); break;
            case smsLabel: text = label(); break;
            case smsLabelPercent: text = label() + separator + MarkPercent(valueIndex, false); break;
            case smsLabelValue: text = label() + separator + value(); break;
            case smsLegend:
                // Without a chart the text stays empty. The chart's legend text may hold column
                // separators, which mean nothing in a single-line mark, so they become spaces
                // there.
                if (FParent) text = FParent->FormattedValueLegend(this, valueIndex);
                if (!FMarks->GetMultiLine())
                    for (char& c : text)
                        if (c == TeeColumnSeparator) c = ' ';
                break;
            case smsPercentTotal: text = MarkPercent(valueIndex, true); break;
            case smsLabelPercentTotal: text = label() + separator + MarkPercent(valueIndex, true); break;
            case smsXValue: text = NotMandatoryText(valueIndex); break;
            case smsXY: text = NotMandatoryText(valueIndex) + separator + value(); break;
            case smsSeriesTitle: text = SeriesTitleOrName(this); break;
            case smsPointIndex: text = IntToStr(valueIndex); break;
            case smsPercentRelative: {
                // With a first value of 50, a value of 75 shows 150. Point 0 is 100 by definition
                // and is handled before the test for 0.
                const double first = GetMarkValue(0);
                // Relative to a first value of 0 there is no percentage to show.
                if (valueIndex == 0) text = FormatFloat(FPercentFormat, 100.0);
                else if (first != 0) text = FormatFloat(FPercentFormat, GetMarkValue(valueIndex) * 100.0 / first);
                break;
            }
        }
    }
    // Called last, so the event gets the finished text whether it came from the item or from the
    // style.
    if (OnGetMarkText) OnGetMarkText(this, valueIndex, text);
    return text;
}
