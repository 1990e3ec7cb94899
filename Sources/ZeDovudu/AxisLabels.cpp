#include <cmath>

#include "Sources/ZeDovudu/Axis.h"
#include "Sources/ZeDovudu/AxisPanel.h"
#include "Sources/ZeDovudu/Series.h"
#include "platform/rtl/Rounding.h"

namespace {

// Label generation never runs further than this many steps over a range.
constexpr int MaxLabelSteps = 10000;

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
    lines.push_back(line);
    return lines;
}

double LogOf(double value, double base) { return std::log(value) / std::log(base); }

}  // namespace

String TChartAxis::LabelValue(double value) {
    String text;
    if (FIsDateTime) {
        const String fmt = FDateTimeFormat.empty() ? DateTimeDefaultFormat(FScale.Range) : FDateTimeFormat;
        text = FormatDateTime(fmt, value);
    } else {
        text = FormatFloat(FAxisValuesFormat, value);
    }
    if (FParentChart && FParentChart->OnGetAxisLabel) FParentChart->OnGetAxisLabel(this, nullptr, -1, text);
    if (FLabelsMultiLine)
        for (char& c : text)
            if (c == ' ') c = TeeLineSeparator;
    return text;
}

// --- label sources ------------------------------------------------------------------------

void TChartAxis::PlaceValueLabel(double value) {
    const int pos = CalcPosValue(value);
    const bool inside = std::min(StartPixel, EndPixel) < pos && pos < std::max(StartPixel, EndPixel);
    if (!FLabelsOnAxis && !inside) return;
    if (!FTickOnLabelsOnly) AddTick(pos);
    if (GetLabels()) {
        if (FItems->Automatic) {
            const String text = LabelValue(value);
            DrawLabelAt(pos, text, FItems->AddAutomatic(value, text));
        } else {
            DrawLabelAt(pos, LabelValue(value), nullptr);
        }
    }
}

void TChartAxis::DrawValueLabels() {
    const double inc = FDrawIncrement;
    if (!(inc > 0) || std::fabs(FScale.Range / inc) >= MaxLabelSteps) return;
    double v;
    if (FIsDateTime && FExactDateTime && FDrawStep >= dtOneDay && FDrawStep != dtNone)
        v = TeeRoundDate(FScale.Maximum, FDrawStep);
    else if (FloatToStr(FScale.Minimum) == FloatToStr(FScale.Maximum) || !FRoundFirstLabel)
        v = FScale.Maximum;
    else
        v = std::trunc(FScale.Maximum / inc) * inc;
    for (int guard = 0; v > FScale.Maximum && guard < MaxLabelSteps; ++guard) {
        const double before = v;
        IncDecDateTime(false, v, inc, FDrawStep);
        if (v == before) break;
    }
    if (FScale.RangeZero || std::fabs(FScale.Maximum - FScale.Minimum) < 1e-10 ||
        FloatToStr(v) == FloatToStr(v - inc)) {
        PlaceValueLabel(v);
        return;
    }
    const double minimum = FScale.Minimum;
    const double limit = minimum >= 0 ? (minimum - MinAxisIncrement) / (1 + MinAxisIncrement) : minimum;
    for (int guard = 0; v >= limit && guard <= MaxLabelSteps; ++guard) {
        PlaceValueLabel(v);
        const double before = v;
        IncDecDateTime(false, v, inc, FDrawStep);
        if (v == before) break;
    }
}

void TChartAxis::DrawLogLabels() {
    if (FScale.Minimum == FScale.Maximum) return;
    // A base below 1 labels the same powers as its reciprocal, climbing.
    const double base = FLogarithmicBase < 1 ? 1 / FLogarithmicBase : FLogarithmicBase;
    double first;
    if (FScale.Minimum <= 0) {
        FScale.Minimum = FScale.Minimum == 0 ? 0.1 : RoundLogPower(MinAxisRange);
        SetCalcPosValue();
        first = FScale.Minimum;
    } else {
        first = RoundLogPower(FScale.Minimum);
    }
    const bool minorGrid = FMinorGrid->GetVisible();
    if (minorGrid)
        AddTick(CalcPosValue(first < FScale.Minimum ? first : std::pow(base, LogOf(FScale.Minimum, base) - 1)));
    bool drawn = false;
    double v = first;
    for (int guard = 0; v <= FScale.Maximum && guard < MaxLabelSteps; ++guard) {
        if (v >= FScale.Minimum) {
            PlaceValueLabel(v);
            drawn = true;
        }
        const double next = v * base;
        if (next == v || !std::isfinite(next)) break;
        v = next;
    }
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
    if (minorGrid && first > FScale.Maximum) AddTick(CalcPosValue(first));
}

bool TChartAxis::DrawEventLabels() {
    if (!FParentChart || !FParentChart->OnGetNextAxisLabel) return false;
    double v = FScale.Minimum;
    bool stop = true;
    for (int index = 0; index < 2001; ++index) {
        FParentChart->OnGetNextAxisLabel(this, index, v, stop);
        if (stop) return index != 0;
        if (v >= FScale.Minimum - 1e-7 && v <= FScale.Maximum + 1e-7) PlaceValueLabel(v);
        else break;
    }
    return true;
}

void TChartAxis::DrawSeriesLabels(TAxisLabelStyle style) {
    TCustomSeriesList* list = FSeriesList.get();
    list->Clear();
    int first = -1, last = -1;
    for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
        TChartSeries* s = FParentChart->GetSeries(i);
        if (!s->GetActive() || !s->AssociatedToAxis(this)) continue;
        list->Add(s);
        s->CalcFirstLastVisibleIndex();
        if (s->VisibleFirst != -1 && (first == -1 || s->VisibleFirst < first)) first = s->VisibleFirst;
        last = std::max(last, s->VisibleLast);
    }
    if (first != -1) {
        bool along = FHorizontal;
        if (FLabelsAngle == 90 || FLabelsAngle == 270) along = !along;
        TCanvas3D* canvas = FParentChart->Canvas();
        bool any = false;
        int prevPos = 0, prevHalf = 0;
        for (int i = first; i <= last; ++i) {
            String text;
            TChartSeries* source = nullptr;
            for (int k = 0; k < list->Count(); ++k) {
                TChartSeries* s = list->Get(k);
                if (i < s->VisibleFirst || i > s->VisibleLast) continue;
                text = style == talMark ? s->GetMarkText(i) : s->GetXLabel(i);
                if (FParentChart->OnGetAxisLabel) FParentChart->OnGetAxisLabel(this, s, i, text);
                if (!text.empty()) {
                    source = s;
                    break;
                }
            }
            if (!source) continue;
            const double value = FHorizontal ? source->XValues()->GetValue(i) : source->YValues()->GetValue(i);
            if (value < FScale.Minimum || value > FScale.Maximum) continue;
            const int pos = CalcPosValue(value);
            if (!FTickOnLabelsOnly) AddTick(pos);
            if (!GetLabels()) continue;
            if (canvas->CurrentFont() != GetLabelsFont()) canvas->AssignFont(GetLabelsFont());
            int lines = 0;
            int size = FParentChart->MultiLineTextWidth(text, lines);
            if (!along) size = canvas->GetFontHeight() * lines;
            if (FLabelsSeparation != 0 && any) {
                size += static_cast<int>(0.02 * size * FLabelsSeparation);
                size /= 2;
                if (!(pos - size >= prevPos + prevHalf || pos + size <= prevPos - prevHalf)) continue;
                prevPos = pos;
                prevHalf = size;
            } else {
                prevPos = pos;
                prevHalf = size / 2;
            }
            any = true;
            TTeeCustomShape* format = FItems->Automatic ? FItems->AddAutomatic(value, text) : nullptr;
            DrawLabelAt(pos, text, format);
        }
    }
    list->Clear();
}

void TChartAxis::DrawCustomItems() {
    for (int i = 0; i < FItems->Count(); ++i) {
        TAxisItem* item = FItems->Get(i);
        if (item->GetValue() < FScale.Minimum || item->GetValue() > FScale.Maximum) continue;
        const int pos = CalcPosValue(item->GetValue());
        if (!FTickOnLabelsOnly) AddTick(pos);
        if (item->GetVisible() && !item->GetText().empty()) DrawLabelAt(pos, item->GetText(), item);
    }
}

void TChartAxis::DrawDepthLabels() {
    if (FParentChart->CountActiveSeries() == 0) return;
    const int from = TruncSafe(FScale.Minimum), to = TruncSafe(FScale.Maximum);
    for (int t = from; t <= to && t - from <= MaxLabelSteps; ++t) {
        const double value = FScale.Maximum - t - 0.5;
        const int pos = CalcPosValue(value);
        if (!FTickOnLabelsOnly) AddTick(pos);
        if (!GetLabels()) continue;
        String text = FParentChart->SeriesTitleLegend(t);
        if (FParentChart->OnGetAxisLabel) FParentChart->OnGetAxisLabel(this, nullptr, t, text);
        DrawLabelAt(pos, text, FItems->Automatic ? FItems->AddAutomatic(value, text) : nullptr);
    }
}

// --- one label ----------------------------------------------------------------------------

void TChartAxis::DrawLabelAt(int pos, const String& text, TTeeCustomShape* format) {
    if (FTickOnLabelsOnly) AddTick(pos);
    TCanvas3D* canvas = FParentChart->Canvas();
    // Automatic items carry the labels' common look; fixed items their own.
    const bool ownLook = format && !(FItems->Automatic && dynamic_cast<TAxisItem*>(format));
    // Draw set the labels' font once; re-assigning it per label costs a font change each.
    TTeeFont* font = ownLook ? format->GetFont() : GetLabelsFont();
    if (canvas->CurrentFont() != font) canvas->AssignFont(font);
    if (canvas->Brush()->GetStyle() != bsClear) canvas->Brush()->SetStyle(bsClear);
    if (canvas->GetBackMode() != cbmTransparent) canvas->SetBackMode(cbmTransparent);
    if (IsDepthAxis) {
        const TView3DOptions* view = FParentChart->GetView3DOptions();
        const int z = (view->GetRotation() == 360 || view->GetOrthogonal()) ? pos + canvas->GetFontHeight() / 2 : pos;
        const int x = FOtherSide ? LabelsPos : LabelsPos - 2 - canvas->TextWidth("W") / 2;
        DrawAxisLabel(x, DepthAxisPos(), FLabelsAngle, text, format, z);
        return;
    }
    int cross = LabelsPos;
    if (FLabelsAlternate) {
        if (!FAlternate) {
            if (FHorizontal) cross += FOtherSide ? -canvas->GetFontHeight() : canvas->GetFontHeight();
            else cross += FOtherSide ? MaxLabelsWidth() : -MaxLabelsWidth();
        }
        FAlternate = !FAlternate;
    }
    if (FHorizontal) DrawAxisLabel(pos, cross, FLabelsAngle, text, format, 0);
    else DrawAxisLabel(cross, pos, FLabelsAngle, text, format, 0);
}

void TChartAxis::DrawAxisLabel(int x, int y, int angle, const String& st, TTeeCustomShape* format, int z) {
    TCanvas3D* canvas = FParentChart->Canvas();
    const int fh = canvas->GetFontHeight();
    const bool other = FOtherSide;
    int align = 0;
    if (FHorizontal && !IsDepthAxis) {
        switch (angle) {
            case 0: align = other ? 14 : 6; break;
            case 90: align = other ? 0 : 2; x -= fh / 2; break;
            case 180: align = other ? 6 : 14; break;
            case 270: align = other ? 2 : 0; x += fh / 2; break;
            case 45:
                if (other) {
                    const int w = canvas->TextWidth("W");
                    x -= w;
                    y -= w;
                } else {
                    const int d = RoundNearest(canvas->TextWidth(st) * std::sin(M_PI / 4));
                    x -= d;
                    y += d;
                }
                break;
            default: break;
        }
    } else {
        switch (angle) {
            case 0:
                if (FLabelsAlign == alOpposite) {
                    align = other ? 2 : 0;
                    x += other ? SizeLabels() : -SizeLabels();
                } else {
                    align = other ? 0 : 2;
                }
                if (!IsDepthAxis) y -= fh / 2;
                break;
            case 90: align = other ? 6 : 14; if (IsDepthAxis) y += fh / 2; break;
            case 180: align = other ? 2 : 0; y += fh / 2; if (IsDepthAxis) y += fh / 2; break;
            case 270: align = other ? 14 : 6; if (IsDepthAxis) y += fh / 2; break;
            default: break;
        }
    }
    if (!IsDepthAxis) z = FPosZ;

    int lines = static_cast<int>(SplitLines(st).size());
    const int h = (angle == 180 || angle == 270) ? -fh : fh;
    auto shiftForLines = [&](int n) {
        if (FHorizontal && !IsDepthAxis) {
            if (angle == 0) y -= other ? RoundNearest(double(h) * n) : h;
            else if (angle == 180) y -= other ? h : RoundNearest(double(h) * n);
            else if (angle == 90 || angle == 270) x -= RoundNearest(h * 0.5 * (n + 1));
        } else {
            if (angle == 0 || angle == 180) y -= RoundNearest(h * 0.5 * (n + 1));
            else if (angle == 90) x -= other ? h : RoundNearest(double(h) * n);
            else if (angle == 270) x -= other ? RoundNearest(double(h) * n) : h;
        }
    };
    shiftForLines(lines);

    // A frame only for the title or an item of its own, never the items' common look.
    const bool framed = format && format != FItems->Format() && !format->GetTransparent() &&
                        (format == FTitle.get() || !FItems->Automatic);
    if (framed) {
        int n = 0;
        const int width = FParentChart->MultiLineTextWidth(st, n);
        const int height = fh * std::max(1, n);
        const int pad = canvas->TextWidth("W") / 2;
        int left = x;
        if ((align & 6) == 6) left = x - width / 2;
        else if ((align & 2) == 2) left = x - width;
        int top = (align & 8) ? y : y + h;
        TRect r{left - pad, top - pad, left + width + pad, top + height + pad};
        if (z != 0 && FParentChart->GetView3D()) r = canvas->CalcRect3D(r, z);
        format->ShapeBounds = r;
        format->DrawRectRotated(r, angle, 0);
        canvas->AssignFont(format->GetFont());
        canvas->Brush()->SetStyle(bsClear);
        canvas->SetBackMode(cbmTransparent);
    }

    canvas->SetTextAlign(align);
    String text = st;
    if (OnDrawLabel) {
        bool drawLabel = true;
        const int oldLines = lines;
        OnDrawLabel(this, x, y, z, text, drawLabel);
        if (!drawLabel) {
            canvas->SetTextAlign(0);
            return;
        }
        lines = static_cast<int>(SplitLines(text).size());
        (void)oldLines;
    }
    for (const String& line : SplitLines(text)) {
        if (angle == 0) {
            y += h;
            if (FLabelsExponent) DrawExponentLine(x, y, z, line);
            else canvas->TextOut3D(x, y, z, line);
        } else {
            if (angle == 180) y += h;
            else if (angle == 90 || angle == 270) x += h;
            canvas->RotateLabel3D(x, y, z, line, angle);
        }
    }
    canvas->SetTextAlign(0);
}

void TChartAxis::DrawExponentLine(int x, int y, int z, const String& line) {
    TCanvas3D* canvas = FParentChart->Canvas();
    size_t e = String::npos;
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == 'E' || line[i] == 'e') {
            e = i;
            break;
        }
    if (e == String::npos) {
        canvas->TextOut3D(x, y, z, line);
        return;
    }
    const String mantissa = line.substr(0, e), exponent = line.substr(e + 1);
    const int align = canvas->GetTextAlign();
    const int raise = (canvas->GetFontHeight() - 1) / 2 - 2;
    TFont* font = canvas->Font();
    const int size = font->GetSize();
    if ((align & 6) == 0) {
        canvas->TextOut3D(x, y, z, mantissa);
        const int mx = x + canvas->TextWidth(mantissa) + 1;
        font->SetSize(size - size / 4);
        canvas->TextOut3D(mx, y - raise, z, exponent);
    } else {
        font->SetSize(size - size / 4);
        const int ew = canvas->TextWidth(exponent);
        canvas->TextOut3D((align & 6) == 6 ? x + ew / 2 + 1 : x, y - raise, z, exponent);
        font->SetSize(size);
        canvas->SetTextAlign((align & ~6) | 2);
        canvas->TextOut3D(x - (ew + 1), y, z, mantissa);
        canvas->SetTextAlign(align);
    }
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
            TSavedValue handler(FParentChart->OnGetAxisLabel, nullptr);
            int widest = 0;
            auto measure = [&](double v) {
                int n = 0;
                widest = std::max(widest, FParentChart->MultiLineTextWidth(LabelValue(v), n));
            };
            double top = FScale.Maximum, bottom = FScale.Minimum;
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
            return widest + canvas->TextWidth(" ");
        }
        case talMark: return FParentChart->MaxMarkWidth();
        case talText:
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
