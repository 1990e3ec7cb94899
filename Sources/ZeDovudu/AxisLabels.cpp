/*
 * Generates the labels of an axis, places them and draws their text. DrawLabels settles the style,
 * FIncrement and FStep, then picks a generator, which turns values into pixels, records ticks with
 * AddTick and passes texts to DrawLabelAt. That method chooses the look and the row, and
 * DrawAxisLabel does the alignment, the frame and the split into lines. FScale and FMap are the
 * painter's own copies, so they must be refreshed whenever the axis scale changes midway.
 * MaxLabelsWidth measures similar texts without drawing them, which gives the layout its room for
 * labels.
 */
#include <cmath>

#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPainter.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Series.h"
#include "platform/rtl/Rounding.h"

namespace {

// The result has one entry more than there are separators, so an empty text still gives one empty
// line and callers can count on at least one.
std::vector<String> SplitLines(const String& text) {
    std::vector<String> lines;
    String line;
    for (char c : text) {
        if (c == TeeLineSeparator) {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // The text after the last separator has nothing to close it, so it is added here.
    lines.push_back(line);
    return lines;
}

// Changes the base by dividing natural logarithms: 1000 in base 10 gives about 3. The value must
// be positive for a finite result.
double LogOf(double value, double base) { return std::log(value) / std::log(base); }

}  // namespace

String TChartAxis::LabelValue(double value) {
    String text;
    if (FIsDateTime) {
        // Without a format of its own the axis picks one by the length of the visible range.
        const String fmt = FDateTimeFormat.empty() ? DateTimeDefaultFormat(FScale.Range) : FDateTimeFormat;
        text = FormatDateTime(fmt, value);
    } else {
        text = FormatFloat(FAxisValuesFormat, value);
    }
    if (FParentChart && FParentChart->OnGetAxisLabel) FParentChart->OnGetAxisLabel(this, nullptr, -1, text);
    // Spaces are replaced after the handler has run, so its spaces break lines too: "12 Mar 2020"
    // becomes three lines.
    if (FLabelsMultiLine)
        for (char& c : text)
            if (c == ' ') c = TeeLineSeparator;
    return text;
}

// --- label sources ------------------------------------------------------------------------

void TAxisPainter::DrawLabels() {
    TChartAxis& a = FAxis;
    const TAxisLabelStyle style = a.CalcLabelStyle();
    if (style == talNone) return;
    FCanvas->AssignFont(a.GetLabelsFont());
    FIncrement = a.CalcIncrement();
    FStep = dtNone;
    const double fixed = a.GetIncrement();
    if (a.FIsDateTime && a.GetExactDateTime() && fixed != 0) {
        FStep = FindDateTimeStep(fixed);
        // Climbs to a coarser calendar step until it covers the computed increment, stopping at
        // one year, so a small fixed step does not crowd a wide range.
        if (FStep != dtNone)
            while (FIncrement > DateTimeStep[FStep] && FStep != dtOneYear) FStep = static_cast<TDateTimeStep>(FStep + 1);
    }
    // These long calendar steps may go ahead even when the increment is not positive; other steps
    // need an increment above zero.
    const bool calendar = FStep >= dtHalfMonth && FStep <= dtOneYear;
    // Written as a negated test so that a NaN limit, which fails the comparison, also ends here.
    if (!((FIncrement > 0 || calendar) && FScale.Maximum >= FScale.Minimum)) return;
    switch (style) {
        case talValue:
            // The event handler comes first. Powers of the base are used on a logarithmic axis
            // only while no increment is set; with one set, labels are spaced evenly by value.
            if (!DrawEventLabels()) {
                if (a.GetLogarithmic() && a.GetIncrement() == 0) DrawLogLabels();
                else DrawValueLabels();
            }
            break;
        case talMark: DrawSeriesLabels(talMark); break;
        case talText:
            if (a.IsDepthAxis) DrawDepthLabels();
            else DrawSeriesLabels(talText);
            break;
        default: break;
    }
}

void TAxisPainter::PlaceValueLabel(double value) {
    TChartAxis& a = FAxis;
    const int pos = Pos(value);
    // Both ends are excluded: with pixels 10 and 200, positions 11 to 199 count as inside. Labels
    // exactly on an end therefore need LabelsOnAxis.
    const bool inside = std::min(a.StartPixel, a.EndPixel) < pos && pos < std::max(a.StartPixel, a.EndPixel);
    if (!a.GetLabelsOnAxis() && !inside) return;
    if (!Reaches(pos)) return;
    // DrawLabelAt adds the tick in the opposite case, so a label never records its tick twice.
    // With labels hidden and ticks tied to labels, none is recorded.
    if (!a.GetTickOnLabelsOnly()) AddTick(pos);
    if (a.GetLabels()) {
        if (a.Items()->Automatic) {
            const String text = a.LabelValue(value);
            // AddAutomatic records the label without clearing Automatic; Add would turn the list
            // into a fixed one in the middle of the pass.
            DrawLabelAt(pos, text, a.Items()->AddAutomatic(value, text));
        } else {
            DrawLabelAt(pos, a.LabelValue(value), nullptr);
        }
    }
}

// Whether a label, its tick and grid line at pos can reach the picture: the point on the axis
// line lies within the canvas widened by its own size each way. An axis stretched far past the
// picture would otherwise label, tick and record every step of its length.
bool TAxisPainter::Reaches(int pos) const {
    const TRect& b = FCanvas->Bounds();
    // Without a known canvas size nothing can be ruled out, so each position is accepted.
    if (b.IsEmpty()) return true;
    const TChartAxis& a = FAxis;
    const TPoint p = a.IsDepthAxis       ? FCanvas->Calculate3DPosition(a.LabelsPos, a.DepthAxisPos(), pos)
                     : a.GetHorizontal() ? FCanvas->Calculate3DPosition(pos, a.AxisLinePos, 0)
                                         : FCanvas->Calculate3DPosition(a.AxisLinePos, pos, 0);
    const int w = b.Width(), h = b.Height();
    // For a canvas from 0 to 400 across, X may lie from -400 to 800. The sums saturate so that
    // huge bounds do not wrap and reject visible labels.
    return SubSat(b.Left, w) <= p.X && p.X <= AddSat(b.Right, w) && SubSat(b.Top, h) <= p.Y &&
           p.Y <= AddSat(b.Bottom, h);
}

// Walks from the top of the range down to its bottom in steps of the increment. Every loop has a
// step bound and also stops when a step no longer changes the value, which happens when the
// increment is tiny beside it.
void TAxisPainter::DrawValueLabels() {
    const double inc = FIncrement;
    // The negated test also refuses a NaN increment, and the division keeps a range with too many
    // steps from being started at all.
    if (!(inc > 0) || std::fabs(FScale.Range / inc) >= MaxLabelSteps) return;
    double v;
    if (FAxis.FIsDateTime && FAxis.GetExactDateTime() && FStep >= dtOneDay && FStep != dtNone)
        v = TeeRoundDate(FScale.Maximum, FStep);
    else if (FloatToStr(FScale.Minimum) == FloatToStr(FScale.Maximum) || !FAxis.GetRoundFirstLabel())
        v = FScale.Maximum;
    else
        v = std::trunc(FScale.Maximum / inc) * inc;
    // Truncation goes towards zero, so a negative maximum can start too high: -13 with increment
    // 10 gives -10, which this loop lowers to -20.
    for (int guard = 0; v > FScale.Maximum && guard < MaxLabelSteps; ++guard) {
        const double before = v;
        FAxis.IncDecDateTime(false, v, inc, FStep);
        if (v == before) break;
    }
    // When the range is practically a point, or one step does not even change the printed number,
    // a single label is enough; a walk would repeat the same text.
    if (FScale.RangeZero || std::fabs(FScale.Maximum - FScale.Minimum) < 1e-10 ||
        FloatToStr(v) == FloatToStr(v - inc)) {
        PlaceValueLabel(v);
        return;
    }
    const double minimum = FScale.Minimum;
    // Repeated subtraction can end a rounding error below the minimum. From zero upwards the limit
    // is eased, to -MinAxisIncrement / (1 + MinAxisIncrement) for a minimum of 0, so the bottom
    // label is kept; a negative minimum is compared as it is.
    const double limit = minimum >= 0 ? (minimum - MinAxisIncrement) / (1 + MinAxisIncrement) : minimum;
    for (int guard = 0; v >= limit && guard <= MaxLabelSteps; ++guard) {
        PlaceValueLabel(v);
        const double before = v;
        FAxis.IncDecDateTime(false, v, inc, FStep);
        if (v == before) break;
    }
}

// Labels the powers of the base inside the range, and falls back to even steps if the range holds
// none.
void TAxisPainter::DrawLogLabels() {
    if (FScale.Minimum == FScale.Maximum) return;
    // A base below 1 labels the same powers as its reciprocal, climbing.
    const double logBase = FAxis.GetLogarithmicBase();
    const double base = logBase < 1 ? 1 / logBase : logBase;
    double first;
    if (FScale.Minimum <= 0) {
        // The axis keeps the raised minimum: what is drawn after it maps the same way.
        FAxis.RaiseLogMinimum(FScale.Minimum == 0 ? 0.1 : FAxis.RoundLogPower(MinAxisRange));
        FScale = FAxis.FScale;
        FMap = FAxis.Map();
        first = FScale.Minimum;
    } else {
        first = FAxis.RoundLogPower(FScale.Minimum);
    }
    // Steps of a base too near 1 would pile up at the bottom of the range.
    if (first > 0 && !LogBaseSpans(base, first, FScale.Maximum)) return;
    const bool minorGrid = FAxis.GetMinorGrid()->GetVisible();
    // Records a tick below the range with no label and no inside test, for the minor grid's sake.
    // Base 10 with first and minimum both 10 gives 10^(1 - 1) = 1.
    if (minorGrid) AddTick(Pos(first < FScale.Minimum ? first : std::pow(base, LogOf(FScale.Minimum, base) - 1)));
    bool drawn = false;
    double v = first;
    // Multiplies from power to power, such as 10, 100, 1000. Values under the minimum are passed
    // over without a label, since the rounded start may lie below it.
    for (int guard = 0; v <= FScale.Maximum && guard < MaxLabelSteps; ++guard) {
        if (v >= FScale.Minimum) {
            PlaceValueLabel(v);
            drawn = true;
        }
        const double next = v * base;
        // Zero never grows by multiplying, and a huge value overflows to infinity; both end the
        // walk.
        if (next == v || !std::isfinite(next)) break;
        v = next;
    }
    // No power was labelled, as between 20 and 80. If first is 10, the step is 10^(1 - 1) = 1, so
    // the walk starts at 10 and labels 20, 21 and so on up to 80.
    if (!drawn && first > 0) {
        const double step = std::pow(base, LogOf(first, base) - 1);
        v = first;
        for (int guard = 0; v <= FScale.Maximum && guard < MaxLabelSteps; ++guard) {
            if (v >= FScale.Minimum) PlaceValueLabel(v);
            const double next = v + step;
            if (next == v) break;
            v = next;
        }
    }
    // The counterpart above the range: a first power past the maximum still gets its tick.
    if (minorGrid && first > FScale.Maximum) AddTick(Pos(first));
}

// Lets the handler supply the label values one by one. False means it declined and DrawValueLabels
// or DrawLogLabels should take over; true means the labels are settled, even if few were placed.
bool TAxisPainter::DrawEventLabels() {
    if (!FChart->OnGetNextAxisLabel) return false;
    double v = FScale.Minimum;
    // Starts as true, so a handler that leaves it untouched stops at index 0 and the normal labels
    // appear. It is not reset between calls: once false, it stays so until the handler sets it.
    bool stop = true;
    for (int index = 0; index < 2001; ++index) {
        FChart->OnGetNextAxisLabel(&FAxis, index, v, stop);
        if (stop) return index != 0;
        // The margin forgives rounding at either limit. The first value outside it ends the loop,
        // so the handler has to deliver values within the range without gaps.
        if (v >= FScale.Minimum - 1e-7 && v <= FScale.Maximum + 1e-7) PlaceValueLabel(v);
        else break;
    }
    return true;
}

// Labels come from the points of the series rather than from even steps. A first pass collects the
// active series on this axis and the span of their visible points; a second asks the series in
// order for a text at each index.
void TAxisPainter::DrawSeriesLabels(TAxisLabelStyle style) {
    TChartAxis& a = FAxis;
    TCustomSeriesList* list = a.SeriesList();
    list->Clear();
    int first = -1, last = -1;
    for (int i = 0; i < FChart->SeriesCount(); ++i) {
        TChartSeries* s = FChart->GetSeries(i);
        if (!s->GetActive() || !s->AssociatedToAxis(&a)) continue;
        list->Add(s);
        s->CalcFirstLastVisibleIndex();
        // An index of -1 marks a series with nothing visible. The spans are merged: 2 to 5 and 4
        // to 9 give 2 to 9.
        if (s->VisibleFirst != -1 && (first == -1 || s->VisibleFirst < first)) first = s->VisibleFirst;
        last = std::max(last, s->VisibleLast);
    }
    if (first != -1) {
        const bool horizontal = a.GetHorizontal();
        const int angle = a.GetLabelsAngle(), separation = a.GetLabelsSeparation();
        // Tells whether the text runs along the axis, so that its width counts for overlap; a
        // quarter turn swaps width and line height.
        bool along = horizontal;
        if (angle == 90 || angle == 270) along = !along;
        bool any = false;
        int prevPos = 0, prevHalf = 0;
        for (int i = first; i <= last; ++i) {
            String text;
            TChartSeries* source = nullptr;
            for (int k = 0; k < list->Count(); ++k) {
                TChartSeries* s = list->Get(k);
                // The merged span may reach past this particular series, so its own limits are
                // checked before it is asked for a text.
                if (i < s->VisibleFirst || i > s->VisibleLast) continue;
                text = style == talMark ? s->GetMarkText(i) : s->GetXLabel(i);
                if (FChart->OnGetAxisLabel) FChart->OnGetAxisLabel(&a, s, i, text);
                // The first series with a non-empty text wins the index, and its value also fixes
                // the position. The handler can therefore pass an index on by emptying the text.
                if (!text.empty()) {
                    source = s;
                    break;
                }
            }
            if (!source) continue;
            const double value = horizontal ? source->XValues()->GetValue(i) : source->YValues()->GetValue(i);
            if (value < FScale.Minimum || value > FScale.Maximum) continue;
            const int pos = Pos(value);
            // Added before the overlap test, so a label dropped for lack of room still leaves its
            // tick.
            if (!a.GetTickOnLabelsOnly()) AddTick(pos);
            if (!a.GetLabels()) continue;
            // The measuring below depends on the current font, which drawing the previous label
            // may have changed.
            if (FCanvas->CurrentFont() != a.GetLabelsFont()) FCanvas->AssignFont(a.GetLabelsFont());
            int lines = 0;
            int size = FChart->MultiLineTextWidth(text, lines);
            if (!along) size = FCanvas->GetFontHeight() * lines;
            if (separation != 0 && any) {
                // Half the size plus its margin: width 40 with separation 10 gives (40 + 8) / 2 =
                // 24.
                size = AddSat(size, TruncSafe(0.02 * size * separation)) / 2;
                // Wide: a label far off the axis is compared, not wrapped.
                const int64_t p = pos, half = size, prev = prevPos, prevH = prevHalf;
                // The label must clear the last one drawn. After one at 60 with half size 20, a
                // label at 100 with half size 24 starts at 76, before 80, and is skipped; one at
                // 110 starts at 86 and stays.
                if (!(p - half >= prev + prevH || p + half <= prev - prevH)) continue;
                prevPos = pos;
                prevHalf = size;
            } else {
                // The first label, or any label when separation is off, is drawn without a test
                // and remembered without a margin.
                prevPos = pos;
                prevHalf = size / 2;
            }
            any = true;
            TTeeCustomShape* format = a.Items()->Automatic ? a.Items()->AddAutomatic(value, text) : nullptr;
            DrawLabelAt(pos, text, format);
        }
    }
    // The list serves this pass alone; emptying it leaves no series pointers behind.
    list->Clear();
}

// Fixed items use their stored text as it is, without LabelValue or its event. A hidden or empty
// item within the range still gets its tick unless ticks follow labels.
void TAxisPainter::DrawCustomItems() {
    TAxisItems* items = FAxis.Items();
    for (int i = 0; i < items->Count(); ++i) {
        TAxisItem* item = items->Get(i);
        if (item->GetValue() < FScale.Minimum || item->GetValue() > FScale.Maximum) continue;
        const int pos = Pos(item->GetValue());
        if (!FAxis.GetTickOnLabelsOnly()) AddTick(pos);
        if (item->GetVisible() && !item->GetText().empty()) DrawLabelAt(pos, item->GetText(), item);
    }
}

void TAxisPainter::DrawDepthLabels() {
    if (FChart->CountActiveSeries() == 0) return;
    const int from = TruncSafe(FScale.Minimum), to = TruncSafe(FScale.Maximum);
    // Counted wide: the last index may be the int range's end.
    for (int64_t i = from; i <= to && i - from <= MaxLabelSteps; ++i) {
        const int t = static_cast<int>(i);
        // Series run backwards along the depth, half a unit in from the maximum: with a maximum of
        // 2.5, indexes 0, 1 and 2 stand at 2, 1 and 0.
        const double value = FScale.Maximum - t - 0.5;
        const int pos = Pos(value);
        if (!FAxis.GetTickOnLabelsOnly()) AddTick(pos);
        if (!FAxis.GetLabels()) continue;
        String text = FChart->SeriesTitleLegend(t);
        if (FChart->OnGetAxisLabel) FChart->OnGetAxisLabel(&FAxis, nullptr, t, text);
        DrawLabelAt(pos, text, FAxis.Items()->Automatic ? FAxis.Items()->AddAutomatic(value, text) : nullptr);
    }
}

// --- one label ----------------------------------------------------------------------------

void TAxisPainter::DrawLabelAt(int pos, const String& text, TTeeCustomShape* format) {
    TChartAxis& a = FAxis;
    // This is where ticks tied to labels are recorded, so labels the generators leave out get
    // none.
    if (a.GetTickOnLabelsOnly()) AddTick(pos);
    // Automatic items carry the labels' common look; fixed items their own.
    const bool ownLook = format && !(a.Items()->Automatic && dynamic_cast<TAxisItem*>(format));
    // Draw set the labels' font once; re-assigning it per label costs a font change each.
    TTeeFont* font = ownLook ? format->GetFont() : a.GetLabelsFont();
    if (FCanvas->CurrentFont() != font) FCanvas->AssignFont(font);
    if (FCanvas->Brush()->GetStyle() != bsClear) FCanvas->Brush()->SetStyle(bsClear);
    if (FCanvas->GetBackMode() != cbmTransparent) FCanvas->SetBackMode(cbmTransparent);
    const int angle = a.GetLabelsAngle();
    const bool exponent = a.GetLabelsExponent();
    if (a.IsDepthAxis) {
        const TView3DOptions* view = FChart->GetView3DOptions();
        const int z = (view->GetRotation() == 360 || view->GetOrthogonal()) ? AddSat(pos, FCanvas->GetFontHeight() / 2) : pos;
        // On the near side the text is pulled back by half a letter and two pixels to clear the
        // axis.
        const int x = a.GetOtherSide() ? a.LabelsPos : SubSat(a.LabelsPos, 2 + FCanvas->TextWidth("W") / 2);
        DrawAxisLabel(x, a.DepthAxisPos(), angle, text, format, z, exponent);
        return;
    }
    const bool horizontal = a.GetHorizontal(), other = a.GetOtherSide();
    int cross = a.LabelsPos;
    // Every second label moves one row outwards: down at the bottom, up at the top, and away from
    // the plot at the sides. FAlternate flips per label drawn, so the rows depend on the order of
    // calls.
    if (a.GetLabelsAlternate()) {
        if (!FAlternate) {
            const int by = horizontal ? FCanvas->GetFontHeight() : a.MaxLabelsWidth();
            cross = horizontal != other ? AddSat(cross, by) : SubSat(cross, by);
        }
        FAlternate = !FAlternate;
    }
    if (horizontal) DrawAxisLabel(pos, cross, angle, text, format, 0, exponent);
    else DrawAxisLabel(cross, pos, angle, text, format, 0, exponent);
}

// Places a text of one or more lines around an anchor point. The angle and side give the
// alignment, then the anchor is moved back because the drawing loop advances before it writes a
// line. In align, 2 means right, 6 centred, 0 left, and the 8 bit puts the text above the point.
void TAxisPainter::DrawAxisLabel(int x, int y, int angle, const String& st, TTeeCustomShape* format, int z,
                                 bool exponent) {
    TChartAxis& a = FAxis;
    const int fh = FCanvas->GetFontHeight();
    const bool other = a.GetOtherSide();
    const bool depth = a.IsDepthAxis, horizontal = a.GetHorizontal();
    int align = 0;
    if (horizontal && !depth) {
        switch (angle) {
            case 0: align = other ? 14 : 6; break;
            case 90: align = other ? 0 : 2; x = SubSat(x, fh / 2); break;
            case 180: align = other ? 6 : 14; break;
            case 270: align = other ? 2 : 0; x = AddSat(x, fh / 2); break;
            case 45:
                if (other) {
                    const int w = FCanvas->TextWidth("W");
                    x = SubSat(x, w);
                    y = SubSat(y, w);
                } else {
                    // Shifts the start of the slanted text so that its end meets the tick: a width
                    // of 100 gives 100 * sin 45°, rounded to 71, to the left and down.
                    const int d = RoundNearest(FCanvas->TextWidth(st) * std::sin(M_PI / 4));
                    x = SubSat(x, d);
                    y = AddSat(y, d);
                }
                break;
            default: break;
        }
    } else {
        switch (angle) {
            case 0:
                // Opposite alignment anchors the text at the far edge of the label strip, so both
                // the side it grows from and the anchor change.
                if (a.GetLabelsAlign() == alOpposite) {
                    align = other ? 2 : 0;
                    x = other ? AddSat(x, a.SizeLabels()) : SubSat(x, a.SizeLabels());
                } else {
                    align = other ? 0 : 2;
                }
                if (!depth) y = SubSat(y, fh / 2);
                break;
            case 90: align = other ? 6 : 14; if (depth) y = AddSat(y, fh / 2); break;
            case 180: align = other ? 2 : 0; y = AddSat(y, depth ? 2 * (fh / 2) : fh / 2); break;
            case 270: align = other ? 14 : 6; if (depth) y = AddSat(y, fh / 2); break;
            default: break;
        }
    }
    // The caller's z matters for the depth axis alone; other axes draw at their own offset.
    if (!depth) z = a.DepthOffset();

    int lines = static_cast<int>(SplitLines(st).size());
    // A font height at the int range's end has no negative: the line step saturates.
    const int h = (angle == 180 || angle == 270) ? SubSat(0, fh) : fh;
    // With a font height of 12, one line below a bottom axis moves back 12 and lands on the anchor
    // again. Two lines above a top axis move back 24, so the last one ends at the anchor. Three
    // lines beside a vertical axis also move back 24 and lie at -12, 0 and +12 around it.
    auto shiftForLines = [&](int n) {
        if (horizontal && !depth) {
            if (angle == 0) y = SubSat(y, other ? RoundNearest(double(h) * n) : h);
            else if (angle == 180) y = SubSat(y, other ? h : RoundNearest(double(h) * n));
            else if (angle == 90 || angle == 270) x = SubSat(x, RoundNearest(h * 0.5 * (n + 1)));
        } else {
            if (angle == 0 || angle == 180) y = SubSat(y, RoundNearest(h * 0.5 * (n + 1)));
            else if (angle == 90) x = SubSat(x, other ? h : RoundNearest(double(h) * n));
            else if (angle == 270) x = SubSat(x, other ? RoundNearest(double(h) * n) : h);
        }
    };
    shiftForLines(lines);

    // A frame only for the title or an item of its own, never the items' common look.
    TAxisItems* items = a.Items();
    const bool framed = format && format != items->Format() && !format->GetTransparent() &&
                        (format == a.GetTitle() || !items->Automatic);
    if (framed) {
        int n = 0;
        const int width = FChart->MultiLineTextWidth(st, n);
        const int height = ClampToInt(int64_t(fh) * std::max(1, n));
        const int pad = FCanvas->TextWidth("W") / 2;
        // The frame needs a left edge, so a centred anchor goes back half the width and a
        // right-aligned one the full width.
        int left = x;
        if ((align & 6) == 6) left = SubSat(x, width / 2);
        else if ((align & 2) == 2) left = SubSat(x, width);
        // The earlier shift left y one line before the first. For text hanging below its point the
        // top is a step further on; for text standing on its point, y is already the top.
        int top = (align & 8) ? y : AddSat(y, h);
        TRect r{SubSat(left, pad), SubSat(top, pad), AddSat(AddSat(left, width), pad), AddSat(AddSat(top, height), pad)};
        if (z != 0 && FChart->GetView3D()) r = FCanvas->CalcRect3D(r, z);
        // TChartAxisTitle::Clicked tests against these bounds, so for a title they have to match
        // what is drawn, including the 3D projection above.
        format->ShapeBounds = r;
        format->DrawRectRotated(r, angle, 0);
        // The frame is painted on the same canvas, so the font, clear brush and transparent mode
        // are set again before the text.
        FCanvas->AssignFont(format->GetFont());
        FCanvas->Brush()->SetStyle(bsClear);
        FCanvas->SetBackMode(cbmTransparent);
    }

    FCanvas->SetTextAlign(align);
    String text = st;
    if (a.OnDrawLabel) {
        bool drawLabel = true;
        // The handler may change the position and text or cancel the label. The y it sees is still
        // one line step before the first line when the angle is 0.
        a.OnDrawLabel(&a, x, y, z, text, drawLabel);
        if (!drawLabel) {
            // Both ways out put the alignment back to 0, so later text on this canvas is not
            // affected.
            FCanvas->SetTextAlign(0);
            return;
        }
        lines = static_cast<int>(SplitLines(text).size());
    }
    // The step comes before the output, which is what the shift above allowed for.
    for (const String& line : SplitLines(text)) {
        if (angle == 0) {
            y = AddSat(y, h);
            if (exponent) DrawExponentLine(x, y, z, line);
            else FCanvas->TextOut3D(x, y, z, line);
        } else {
            if (angle == 180) y = AddSat(y, h);
            else if (angle == 90 || angle == 270) x = AddSat(x, h);
            FCanvas->RotateLabel3D(x, y, z, line, angle);
        }
    }
    FCanvas->SetTextAlign(0);
}

// Writes "1.5E3" as 1.5 with a small raised 3; a line without an E is written plainly. The order
// of the two parts depends on the alignment, because the smaller font must be active while the
// exponent is measured.
void TAxisPainter::DrawExponentLine(int x, int y, int z, const String& line) {
    size_t e = String::npos;
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == 'E' || line[i] == 'e') {
            e = i;
            break;
        }
    if (e == String::npos) {
        FCanvas->TextOut3D(x, y, z, line);
        return;
    }
    const String mantissa = line.substr(0, e), exponent = line.substr(e + 1);
    const int align = FCanvas->GetTextAlign();
    // With a font height of 13 the exponent is raised by 12 / 2 - 2 = 4 pixels, and a size of 10
    // shrinks to 8.
    const int raise = SubSat(FCanvas->GetFontHeight(), 1) / 2 - 2;
    TFont* font = FCanvas->Font();
    const int size = font->GetSize();
    if ((align & 6) == 0) {
        // Left-aligned text has a known start, so the mantissa goes first and its width, measured
        // at full size, places the exponent.
        FCanvas->TextOut3D(x, y, z, mantissa);
        const int mx = AddSat(AddSat(x, FCanvas->TextWidth(mantissa)), 1);
        font->SetSize(size - size / 4);
        FCanvas->TextOut3D(mx, SubSat(y, raise), z, exponent);
    } else {
        // Otherwise the exponent is drawn first and its width sets where the mantissa must end.
        font->SetSize(size - size / 4);
        const int ew = FCanvas->TextWidth(exponent);
        FCanvas->TextOut3D((align & 6) == 6 ? AddSat(x, ew / 2 + 1) : x, SubSat(y, raise), z, exponent);
        font->SetSize(size);
        // Makes the mantissa right-aligned while keeping the vertical bits, so it ends one pixel
        // before the space reserved for the exponent.
        FCanvas->SetTextAlign((align & ~6) | 2);
        FCanvas->TextOut3D(SubSat(SubSat(x, ew), 1), y, z, mantissa);
        FCanvas->SetTextAlign(align);
    }
    // The canvas font is changed in place, so its size has to be restored for the next line or
    // label.
    font->SetSize(size);
}

// --- widest label -------------------------------------------------------------------------

int TChartAxis::MaxLabelsWidth() {
    if (!FParentChart) return 0;
    TCanvas3D* canvas = FParentChart->Canvas();
    if (!FItems->Automatic) {
        int widest = 0;
        for (int i = 0; i < FItems->Count(); ++i) {
            canvas->AssignFont(FItems->Get(i)->GetFont());
            int n = 0;
            widest = std::max(widest, FParentChart->MultiLineTextWidth(FItems->Get(i)->GetText(), n));
        }
        return widest;
    }
    switch (CalcLabelStyle()) {
        case talValue: {
            const double inc = CalcIncrement();
            // LabelValue would call the handler for each trial value; holding it at null measures
            // the plain formatted text instead.
            TSavedValue handler(FParentChart->OnGetAxisLabel, nullptr);
            int widest = 0;
            auto measure = [&](double v) {
                int n = 0;
                widest = std::max(widest, FParentChart->MultiLineTextWidth(LabelValue(v), n));
            };
            double top = FScale.Maximum, bottom = FScale.Minimum;
            // Starts from multiples of the increment, as the drawn labels do: limits 47 and 3 with
            // increment 10 become 40 and 0.
            if (inc > 0 && (FRoundFirstLabel || (FIsDateTime && FExactDateTime))) {
                top = std::trunc(FScale.Maximum / inc) * inc;
                bottom = std::trunc(FScale.Minimum / inc) * inc;
            }
            // Beyond the step bound of label generation only the two limits count.
            if (inc <= 0 || std::fabs((top - bottom) / inc) >= MaxLabelSteps) {
                measure(top);
                measure(bottom);
            } else {
                double v = top;
                for (int guard = 0; v >= bottom && guard <= MaxLabelSteps; ++guard) {
                    measure(v);
                    const double next = v - inc;
                    if (next == v) break;
                    v = next;
                }
            }
            handler.End();
            // One space is added as breathing room between label and axis.
            return AddSat(widest, canvas->TextWidth(" "));
        }
        case talMark: return FParentChart->MaxMarkWidth();
        case talText:
            // A handler can change any text, so each point of every series is run through it;
            // without one the chart's own maximum will do.
            if (FParentChart->OnGetAxisLabel) {
                int widest = 0;
                for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
                    TChartSeries* s = FParentChart->GetSeries(i);
                    for (int t = 0; t < s->Count(); ++t) {
                        String text = s->GetXLabel(t);
                        FParentChart->OnGetAxisLabel(this, nullptr, -1, text);
                        int n = 0;
                        widest = std::max(widest, FParentChart->MultiLineTextWidth(text, n));
                    }
                }
                return widest;
            }
            return FParentChart->MaxTextWidth();
        default: return 0;
    }
}
