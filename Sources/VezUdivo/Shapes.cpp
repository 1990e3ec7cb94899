// Framed shapes: settings, persistence and the rotated, shadowed, blended box.
#include <algorithm>
#include <cmath>
#include <optional>

#include "Sources/VezUdivo/Shapes.h"
#include "Sources/VezUdivo/StreamColor.h"
#include "platform/rtl/Rounding.h"

// --- brush, pen, visibility --------------------------------------------------------------------

TTeeCustomShapeBrushPen::TTeeCustomShapeBrushPen()
    : FBrush(std::make_unique<TChartBrush>(ChangeHandler())), FPen(std::make_unique<TChartPen>(ChangeHandler())) {}

TTeeCustomShapeBrushPen::~TTeeCustomShapeBrushPen() = default;

void TTeeCustomShapeBrushPen::ReplaceBrush(std::unique_ptr<TChartBrush> brush) {
    // The new brush gets this shape's change handler before it is taken over, so later edits to it
    // repaint the shape. The old brush is destroyed by the move, and pointers obtained from
    // GetBrush before it dangle.
    brush->OnChange = ChangeHandler();
    FBrush = std::move(brush);
}

void TTeeCustomShapeBrushPen::DeclareProperties(TPropertyTable<TTeeCustomShapeBrushPen>& t) {
    using S = TTeeCustomShapeBrushPen;
    t.Unpublished();
    t.Object("Brush", &S::FBrush);
    t.Object("Pen", &S::FPen);
    // Goes through GetPen, so Frame and Pen are two names for one object.
    t.Object("Frame", &S::GetPen);
    t.Bool("Visible", &S::FVisible, true);
}

void TTeeCustomShapeBrushPen::Repaint() {
    // A shape without a parent can be changed freely; there is just nothing to repaint.
    if (FParent) FParent->Invalidate();
}

// --- the framed box -----------------------------------------------------------------------------

TTeeCustomShape::TTeeCustomShape(TCustomTeePanel* owner)
    : FFont(std::make_unique<TTeeFont>(ChangeHandler())),
      FShadow(std::make_unique<TTeeShadow>(ChangeHandler())) {
    // Set in the body because the member belongs to the base class, whose constructor takes no
    // owner. Until then it is null, and a change notification does nothing.
    FParent = owner;
    // A virtual call from a constructor reaches this class's version, not a descendant's override,
    // which is why a descendant has to call its own.
    InitShadow(FShadow.get());
}

TTeeCustomShape::~TTeeCustomShape() = default;

void TTeeCustomShape::InitShadow(TTeeShadow* shadow) { shadow->InitValues(clBlack, 3); }

// Returns a new object that GetGradient takes into FGradient, so an override must also hand over
// one that nobody else owns.
TTeeGradient* TTeeCustomShape::CreateGradient() { return new TTeeGradient(ChangeHandler()); }

void TTeeCustomShape::DeclareProperties(TPropertyTable<TTeeCustomShape>& t) {
    using S = TTeeCustomShape;
    t.Unpublished();
    t.Enum("Bevel", &S::FBevel, TBevelCutInfo, bvNone);
    t.Int("BevelWidth", &S::FBevelWidth, 2);
    t.Color("Color", &S::FColor, clWhite);
    t.Object("Font", &S::FFont);
    t.ObjectOnDemand("Gradient", &S::FGradient, &S::GetGradient);
    t.ObjectOnDemand("Picture", &S::FPicture, &S::GetPicture);
    t.Int("RoundSize", &S::FRoundSize, 16);
    t.Object("Shadow", &S::FShadow);
    t.Enum("ShapeStyle", &S::FShapeStyle, TChartObjectShapeStyleInfo, fosRectangle);
    t.Enum("TextFormat", &S::FTextFormat, TTextFormatInfo, ttfNormal);
    t.Bool("Transparent", &S::FTransparent, false).DefaultIn(&S::DefaultTransparent);
    t.Int("Transparency", &S::FTransparency, 0).Setter(&S::SetTransparency);
}

void TTeeCustomShape::DefineProperties(TFiler* filer) {
    TTeeCustomShapeBrushPen::DefineProperties(filer);
    // There is a reader but no writer, so the old name is accepted from a stream and never
    // written; the value ends up in the shadow object. The same holds for ShadowSize.
    filer->DefineProperty(
        "ShadowColor",
        [this](TReader* r) { FShadow->SetColor(ReadStreamColor(r)); },
        nullptr, false);
    filer->DefineProperty("ShadowSize", [this](TReader* r) { FShadow->SetSize(r->ReadInteger()); }, nullptr, false);
}

// Out-of-range values are clamped, not rejected: 130 is stored as 100.
void TTeeCustomShape::SetTransparency(TTeeTransparency v) { SetProperty(FTransparency, std::clamp(v, 0, 100)); }

TTeeGradient* TTeeCustomShape::GetGradient() {
    // The drawing code tests FGradient directly, so painting a shape that never had a gradient
    // does not create one.
    if (!FGradient) FGradient.reset(CreateGradient());
    return FGradient.get();
}

void TTeeCustomShape::SetGradient(TTeeGradient* v) {
    // Null drops the gradient. Otherwise the settings go into the shape's own gradient, made here
    // if needed, and the pointer v itself is not kept.
    if (!v) FGradient.reset();
    else GetGradient()->Assign(v);
}

TBackImage* TTeeCustomShape::GetPicture() {
    if (!FPicture) {
        FPicture = std::make_unique<TBackImage>();
        FPicture->OnChange = ChangeHandler();
    }
    return FPicture.get();
}

void TTeeCustomShape::SetPicture(TBackImage* v) {
    if (!v) {
        FPicture.reset();
        // The freed picture can no longer report a change, so the repaint is asked for directly.
        // In the other branch the picture's own handler is there to do it.
        Repaint();
    } else {
        GetPicture()->Assign(v);
    }
}

void TTeeShape::DeclareProperties(TPropertyTable<TTeeShape>& t) {
    // Only these names are published here. Others from the tables above, such as Brush, Pen,
    // TextFormat and Transparency, are left for descendants to choose.
    for (const char* name : {"Bevel", "BevelWidth", "Color", "Font", "Gradient", "Picture", "RoundSize", "Shadow",
                             "ShapeStyle", "Transparent", "Visible"})
        t.Publish(name);
}

// --- drawing --------------------------------------------------------------------------------------

void RectToFourPoints(const TRect& rect, double angle, TPoint p[4]) {
    int cx = 0, cy = 0;
    RectCenter(rect, cx, cy);
    const double radians = angle * TeePiStep, s = std::sin(radians), c = std::cos(radians);
    const TPoint corners[4] = {{rect.Left, rect.Top}, {rect.Right, rect.Top}, {rect.Right, rect.Bottom},
                               {rect.Left, rect.Bottom}};
    for (int i = 0; i < 4; ++i) {
        // Widened to double before subtracting, so far-apart coordinates cannot overflow int.
        const double dx = double(corners[i].X) - cx, dy = double(corners[i].Y) - cy;
        // Y grows downwards, so a positive angle turns the box anticlockwise on screen. For (0, 0,
        // 100, 20) the centre is (50, 10); at 90 degrees the left-top corner goes to (40, 60) and
        // the right-top one to (40, -40).
        p[i] = {RoundNearest(cx + dx * c + dy * s), RoundNearest(cy - dx * s + dy * c)};
    }
}

void TTeeCustomShape::DrawRectRotated(const TRect& rect, int angle, int z) {
    if (FParent) DrawRectRotated(FParent, rect, angle, z);
}

namespace {

// The outline of style in r at depth z (polygon when rotated).
void DrawBody(TCanvas3D* canvas, TChartObjectShapeStyle style, const TRect& r, int roundSize, int z,
              const TPoint* rotated) {
    // A turned shape is always a four-cornered polygon, whatever its style; 3 is the index of the
    // last corner.
    if (rotated) {
        canvas->PolygonWithZ(rotated, 3, z);
        return;
    }
    // Such a canvas takes the depth itself. It has no rounded case here, so a round rectangle
    // comes out with square corners.
    if (canvas->SupportsFullRotation()) {
        if (style == fosEllipse) canvas->EllipseWithZ(r, z);
        else canvas->RectangleWithZ(r, z);
        return;
    }
    // Other canvases draw flat, so a box at a depth is first projected to screen coordinates; at
    // depth 0 the rectangle is used as it is.
    const TRect at = z == 0 ? r : canvas->CalcRect3D(r, z);
    switch (style) {
        case fosEllipse: canvas->Ellipse(at); break;
        case fosRoundRectangle: canvas->RoundRect(at, roundSize, roundSize); break;
        default: canvas->Rectangle(at); break;
    }
}

}  // namespace

void TTeeCustomShape::DrawRectRotated(TCustomTeePanel* panel, const TRect& rect, int angle, int z) {
    // Transparent suppresses the whole drawing, including shadow, outline and bevel, not just the
    // fill.
    if (FTransparent || !panel) return;
    TCanvas3D* canvas = panel->Canvas();
    TPoint corners[4];
    const TPoint* rotated = nullptr;
    TRect bounds = rect;
    if (angle != 0) {
        RectToFourPoints(rect, angle, corners);
        rotated = corners;
        // The upright box around the turned corners. The blending needs it to cover all that is
        // drawn, and the shadow is drawn from it as well.
        bounds = PolygonBounds(corners, 3);
    }
    // Declared at function level so that blending lasts until every step below has drawn; a scope
    // inside the if would end at once.
    TBlendScope blending;
    if (FTransparency > 0) blending.Begin(canvas, bounds, FTransparency);

    // 1. The shadow.
    if (FShadow->GetVisible() && FShadow->GetSize() != 0 && GetBrush()->GetStyle() != bsClear) {
        {
            std::optional<TFrontPlaneScope> flat;
            if (!canvas->SupportsFullRotation()) flat.emplace(canvas);
            if (FShapeStyle == fosEllipse) FShadow->DrawEllipse(canvas, bounds, z);
            else FShadow->Draw(canvas, bounds, z, FShapeStyle == fosRoundRectangle ? FRoundSize : 0);
        }
        if (FTransparency > 0 && std::max(FShadow->GetHorizSize(), FShadow->GetVertSize()) > 0) {
            // The blended shape would show its own shadow through; the outline in the shadow
            // colour takes its place.
            const int64_t pen = GetPen()->GetVisible() ? GetPen()->GetWidth() : 0;
            // The outline is drawn half outside the box, so the pen width is added to the offset:
            // a shadow of 3 with a visible pen of 2 moves by 5. The sums saturate instead of
            // overflowing.
            const int dx = AddSat(FShadow->GetHorizSize(), pen), dy = AddSat(FShadow->GetVertSize(), pen);
            TRect shifted = rect;
            OffsetRect(shifted, dx, dy);
            TPoint shiftedCorners[4];
            if (rotated)
                for (int i = 0; i < 4; ++i)
                    shiftedCorners[i] = {AddSat(corners[i].X, dx), AddSat(corners[i].Y, dy)};
            TRect shiftedBounds = bounds;
            OffsetRect(shiftedBounds, dx, dy);
            TBlendScope shadowBlend;
            // This scope ends with the block, so the shadow is blended before the fill is drawn
            // over it.
            if (FShadow->GetTransparency() > 0) shadowBlend.Begin(canvas, shiftedBounds, FShadow->GetTransparency());
            // Pen and brush are changed without being restored because steps 2 and 3 set both
            // again before the body is drawn.
            canvas->Pen()->SetStyle(psClear);
            canvas->Brush()->SetStyle(bsSolid);
            canvas->Brush()->SetColor(FShadow->GetColor());
            DrawBody(canvas, FShapeStyle, shifted, FRoundSize, z, rotated ? shiftedCorners : nullptr);
        }
    }

    // 2. The fill: picture, gradient or brush.
    if (FPicture && FPicture->GetGraphic()) {
        {
            // The clip keeps the picture inside a curved outline; a rectangle needs none. The
            // scope closes before step 3, so the outline is not cut.
            TClipScope clip;
            if (FShapeStyle == fosEllipse) {
                ClipEllipse(canvas, rect);
                clip.Hold(canvas);
            } else if (FShapeStyle == fosRoundRectangle) {
                ClipRoundRectangle(canvas, rect, FRoundSize);
                clip.Hold(canvas);
            }
            if (auto* extended = dynamic_cast<TCustomTeePanelExtended*>(panel)) {
                FPicture->Draw(extended, rect, z);
            } else if (TGraphic* graphic = FPicture->Filtered()) {
                canvas->StretchDraw(z == 0 ? rect : canvas->CalcRect3D(rect, z), graphic);
            }
        }
        // With a clear brush DrawBody adds only the outline; a solid one would paint over the
        // picture. The gradient branch does the same.
        canvas->Brush()->SetStyle(bsClear);
    } else if (FGradient && FGradient->GetVisible()) {
        if (rotated) {
            // Turned boxes and boxes at a depth pass four corners, in the order RectToFourPoints
            // uses. Only the flat case below can pass a corner rounding.
            FGradient->Draw(canvas, corners, z);
        } else if (z != 0) {
            TPoint plane[4] = {{rect.Left, rect.Top}, {rect.Right, rect.Top}, {rect.Right, rect.Bottom},
                               {rect.Left, rect.Bottom}};
            FGradient->Draw(canvas, plane, z);
        } else {
            FGradient->Draw(canvas, rect, FShapeStyle == fosRoundRectangle ? FRoundSize : 0);
        }
        canvas->Brush()->SetStyle(bsClear);
    } else {
        canvas->AssignBrush(GetBrush(), FColor);
    }

    // 3. Outline and body, then the bevel of an unrotated box.
    canvas->AssignVisiblePen(GetPen());
    DrawBody(canvas, FShapeStyle, rect, FRoundSize, z, rotated);
    if (angle == 0) {
        TRect inner = rect;
        DrawBevel(canvas, FBevel, inner, FBevelWidth, 0);
    }

    // 4. Filters without a picture work on what lies under the shape.
    TTeeBlend* blend = blending.Blend();
    // Must run while the blend scope is still open, as the saved background belongs to it. A
    // picture object that has filters but no graphic lands here, after the fill step has used the
    // gradient or brush.
    if (blend && FPicture && FPicture->HasFilters() && !FPicture->GetGraphic() && blend->Saved())
        FPicture->GetFilters()->ApplyTo(blend->Saved());
}
