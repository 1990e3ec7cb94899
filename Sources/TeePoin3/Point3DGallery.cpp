// The point series in the gallery: its styles, sample points and preview look.
#include "Sources/TeePoin3/Point3DSeries.h"
#include "Sources/Teeconst.h"
#include "Sources/Teeproco.h"

// Lists the variants of the point series for the gallery, applies the chosen one, and supplies
// sample points and a preview look. CreateSubGallery and SetSubGallery are tied only by position:
// the case numbers follow the order in which the captions are added, counting from one after the
// base class's entry. A caption added or moved in one therefore needs the same change in the
// other.
void TPoint3DSeries::CreateSubGallery(const TChartSubGalleryProc& addSubChart) {
    TCustom3DSeries::CreateSubGallery(addSubChart);
    if (!addSubChart) return;
    for (const String* caption : {&TeeMsg_NoPoint, &TeeMsg_Lines, &TeeMsg_NoLine, &TeeMsg_Colors, &TeeMsg_Marks,
                                  &TeeMsg_Hollow, &TeeMsg_NoBorder})
        addSubChart(*caption);
    // The pointer styles come last, so a series that leaves them out, as the bubbles do, keeps the
    // numbers 1 to 7 unchanged.
    if (!SubGalleryStyles()) return;
    for (const String* caption : {&TeeMsg_Point2D, &TeeMsg_Triangle, &TeeMsg_Star, &TeeMsg_Circle, &TeeMsg_DownTri,
                                  &TeeMsg_Cross, &TeeMsg_Diamond, &TeeMsg_Hexagon})
        addSubChart(*caption);
}

void TPoint3DSeries::SetSubGallery(int index) {
    switch (index) {
        case 1: FPointer->Hide(); break;
        // These are the lines DrawValue drops from each point to the axis end, not the line
        // joining the points, which case 3 hides.
        case 2: FBaseLine->SetVisible(true); break;
        case 3: GetLinePen()->Hide(); break;
        case 4: SetColorEachPoint(true); break;
        case 5: Marks()->SetVisible(true); break;
        case 6: FPointer->GetBrush()->SetStyle(bsClear); break;
        case 7: FPointer->GetPen()->Hide(); break;
        case 8: FPointer->SetDraw3D(false); break;
        case 9: FPointer->SetStyle(psTriangle); break;
        case 10: FPointer->SetStyle(psStar); break;
        case 11: FPointer->SetStyle(psCircle); break;
        case 12: FPointer->SetStyle(psDownTriangle); break;
        case 13: FPointer->SetStyle(psCross); break;
        case 14: FPointer->SetStyle(psDiamond); break;
        case 15: FPointer->SetStyle(psHexagon); break;
        default: TCustom3DSeries::SetSubGallery(index); break;
    }
}

void TPoint3DSeries::AddSampleValues(int numValues, bool) {
    for (int i = 0; i < numValues; ++i) {
        // Named steps: the three draws keep the order x, y, z.
        const double x = RandomValue(100);
        const double y = RandomValue(100);
        const double z = RandomValue(100);
        AddXYZ(x, y, z);
    }
}

void TPoint3DSeries::PrepareForGallery(bool enabled) {
    // The base class goes first so that its settings cannot override the ones below.
    TCustom3DSeries::PrepareForGallery(enabled);
    GetLinePen()->SetColor(clNavy);
    if (FParent) FParent->GetView3DOptions()->SetZoom(60);
}
