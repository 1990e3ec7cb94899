/*
 * Checks the message variables of two units against the tables that define them, and the start-up,
 * shut-down and language calls that fill, empty and rewrite them. The variables are global and
 * shared by the tests: AllTexts collects their addresses and Snapshot copies their contents. A
 * test that changes texts must put the English ones back, with each unit started once, because the
 * tests after it read the same variables. The start-up test relies on that single load-time start
 * when it counts calls.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Sources/Teeproco.h"

namespace {

// Every catalogue variable of both units, enumerated from the same tables the units use.
std::vector<String*> AllTexts() {
    std::vector<String*> all;
// The table is included with TEE_MSG defined as a push_back, so each entry adds the address of its
// variable. The text argument is dropped.
#define TEE_MSG(name, text) all.push_back(&name);
#include "Sources/Teeconst/Messages.def"
#undef TEE_MSG
#define TEE_MSG(name, text) all.push_back(&name);
// These entries name variables inside namespace Teeproco. A key such as TeeMsg_Edit also exists
// globally, and without the qualifier the global variable would be taken instead.
#define TEE_MSG_OWN(name, text) all.push_back(&Teeproco::name);
#include "Sources/Teeproco/Messages.def"
#undef TEE_MSG_OWN
#undef TEE_MSG
    return all;
}

std::vector<String> Snapshot() {
    std::vector<String> texts;
    // Copies the strings, not the pointers, so later writes leave a snapshot unchanged. The order
    // is that of AllTexts, which lets two snapshots be compared entry by entry.
    for (String* s : AllTexts()) texts.push_back(*s);
    return texts;
}

TEST(Messages, BothUnitsHoldTheirWholeCatalogueAfterStartUp) {
    int constCount = 0, procoCount = 0;
// Here each table entry expands to one increment, so the counters hold the number of entries in
// the tables.
#define TEE_MSG(name, text) ++constCount;
#include "Sources/Teeconst/Messages.def"
#undef TEE_MSG
#define TEE_MSG(name, text) ++procoCount;
#define TEE_MSG_OWN(name, text) ++procoCount;
#include "Sources/Teeproco/Messages.def"
#undef TEE_MSG_OWN
#undef TEE_MSG
    // The totals are written out because the loop below walks the same tables and could not notice
    // a lost entry. Adding or removing a message means changing the number here.
    EXPECT_EQ(constCount, 341);
    EXPECT_EQ(procoCount, 335);
    for (String* s : AllTexts()) EXPECT_FALSE(s->empty());
}

TEST(Messages, QuotedTextsAreExact) {
    // The texts are compared before any formatting, so %d and %% stand as they are stored.
    const std::vector<std::pair<const String*, const char*>> cases = {
        {&TeeMsg_LegendFirstValue, "First Legend Value must be > 0"},
        {&TeeMsg_LegendColorWidth, "Legend Color Width must be > 0%"},
        {&TeeMsg_SeriesSetDataSource, "No ParentChart to validate DataSource"},
        {&TeeMsg_SeriesInvDataSource, "No valid DataSource: %s"},
        {&TeeMsg_FillSample, "FillSampleValues NumValues must be > 0"},
        {&TeeMsg_AxisLogDateTime, "DateTime Axis cannot be Logarithmic"},
        {&TeeMsg_AxisLogNotPositive, "Logarithmic Axis Min and Max values should be >= 0"},
        {&TeeMsg_AxisLabelSep, "Labels Separation % must be greater than 0"},
        {&TeeMsg_AxisIncrementNeg, "Axis increment must be >= 0"},
        {&TeeMsg_AxisMinMax, "Axis Minimum Value must be <= Maximum"},
        {&TeeMsg_AxisMaxMin, "Axis Maximum Value must be >= Minimum"},
        {&TeeMsg_AxisLogBase, "Axis Logarithmic Base should be <> 1 and > 0"},
        {&TeeMsg_MaxPointsPerPage, "MaxPointsPerPage must be >= 0"},
        {&TeeMsg_3dPercent, "3D effect percent must be between %d and %d"},
        {&TeeMsg_CircularSeries, "Circular Series dependences are not allowed"},
        {&TeeMsg_SeriesParentNoSelf, "Series.ParentChart is not myself!"},
        {&TeeMsg_CheckPointerSize, "Pointer size must be greater than zero"},
        {&TeeMsg_FunctionPeriod, "Function Period should be >= 0"},
        {&TeeMsg_SeriesDelete, "Series Delete: ValueIndex %d out of bounds (0 to %d)."},
        {&TeeMsg_InvalidEditorClass, "%s: Invalid Editor Class: %s"},
        {&TeeMsg_MissingEditorClass, "%s: has no Editor Dialog"},
        {&TeeMsg_ExportPanelNotSet, "Panel property is not set in Export format"},
        {&TeeMsg_RefreshInterval, "Refresh Interval must be between 0 and 60"},
        {&TeeMsg_FieldNotFound, "Field %s does not exist"},
        {&TeeMsg_DefValueFormat, "#,##0.###"},
        {&TeeMsg_DefPercentFormat, "##0.## %"},
        {&TeeMsg_DefaultPercentOf, "%s of %s"},
        {&TeeMsg_DefaultPercentOf2, "%s\rof %s"},
        {&TeeMsg_DefLogValueFormat, "#.0 \"x10\" E+0"},
        {&TeeMsg_DefaultFontName, "Arial"},
        {&TeeMsg_DefaultFontSize, "8"},
        {&TeeMsg_DefaultEditorSize, "414"},
        {&TeeMsg_DefaultEditorHeight, "347"},
        {&TeeMsg_TopAxis, "Top Axis"},
        {&TeeMsg_BottomAxis, "Bottom Axis"},
        {&TeeMsg_LeftAxis, "Left Axis"},
        {&TeeMsg_RightAxis, "Right Axis"},
        {&TeeMsg_DepthAxis, "Depth Right"},
        {&TeeMsg_DepthTopAxis, "Depth Top"},
        {&TeeMsg_ValuesX, "X"},
        {&TeeMsg_ValuesY, "Y"},
        {&TeeMsg_ValuesVectorEndZ, "EndZ"},
        {&TeeMsg_Gallery3D, "3D"},
        {&TeeMsg_GallerySurface, "Surface"},
        {&TeeMsg_GalleryPoint3D, "Point 3D"},
        {&TeeMsg_GalleryLine, "Line"},
        {&TeeMsg_ThemeClassic, "Classic"},
        {&TeeMsg_RotateTool, "Rotate"},
        {&TeeMsg_SurfaceNearestTool, "Surface Nearest"},
        {&TeeMsg_PageOfPages, "Page %d of %d"},
        {&TeeCommanMsg_Rotating, "Rotation: %d\u00B0 Elevation: %d\u00B0"},
        {&TeeCommanMsg_Zooming, "Zoom: %d %%"},
        {&TeeMsg_PolyDegreeRange, "Polynomial degree must be between 1 and 20"},
        {&TeeMsg_TriSurfaceLess, "Number of points must be >= 4"},
        {&TeeMsg_InvPyramid, "Inv. Pyramid"},   // the bar sub-gallery caption
        {&tcAdditional, "Additional"},
        {&tcDControls, "Data Controls"},
        {&tcQReport, "QReport"},
        {&TeePolarDegreeSymbol, "\u00B0"},
        {&TeeMsg_TeeExtension, "tee"},
        {&TeeMsg_InvalidTeeFile, "Invalid Chart in *.tee file"},
        {&TeeMsg_WrongTeeFileFormat, "Wrong *.tee file format"},
        {&TeeMsg_EmptyTeeFile, "Empty *.tee file"},
        // The keys kept by both units carry their own texts.
        {&TeeMsg_AntiAlias, "Antialias"},
        {&Teeproco::TeeMsg_AntiAlias, "Anti-Alias"},
    };
    for (const auto& [var, text] : cases) EXPECT_EQ(*var, text);
    // Compares addresses, not texts: the two units must keep separate variables for this key even
    // if their contents should agree.
    EXPECT_NE(&TeeMsg_Edit, &Teeproco::TeeMsg_Edit);
}

TEST(Messages, SetEnglishUndoesATranslation) {
    // Taken before the texts are overwritten. It is English only because the tests that change
    // texts restore them.
    const std::vector<String> english = Snapshot();
    for (String* s : AllTexts()) *s = "traduit";
    TeeLanguage = 7;
    // Both flags are set to the opposite of what is expected below, so a TeeSetEnglish that left
    // them alone would fail.
    TeeLanguageHotKeyAtEnd = true;
    TeeLanguageCanUpper = false;

    TeeSetEnglish();

    EXPECT_EQ(Snapshot(), english);
    EXPECT_EQ(TeeLanguage, TeeEnglishLanguage);
    EXPECT_FALSE(TeeLanguageHotKeyAtEnd);
    EXPECT_TRUE(TeeLanguageCanUpper);
}

TEST(Messages, RepeatedStartUpKeepsTextsAndOnlyTheLastShutDownEmptiesThem) {
    // The changed texts act as markers: a second start-up that loaded the catalogue again would
    // turn them back into "Legend" and "Zoom".
    TeeMsg_Legend = "Legende";
    TeeCommanMsg_Zoom = "Vergroessern";
    TeeconstUnit.StartUp();
    TeeprocoUnit.StartUp();
    EXPECT_EQ(TeeMsg_Legend, "Legende");
    EXPECT_EQ(TeeCommanMsg_Zoom, "Vergroessern");

    TeeconstUnit.ShutDown();   // balances the start-up above
    TeeprocoUnit.ShutDown();
    EXPECT_EQ(TeeMsg_Legend, "Legende");

    // Each unit has had two starts, the load-time one and the one above, so this second shut-down
    // is the one that empties the texts.
    TeeconstUnit.ShutDown();   // the load-time start-up's match: the last one
    TeeprocoUnit.ShutDown();
    for (String* s : AllTexts()) EXPECT_TRUE(s->empty());
    // The extension keeps its value although every catalogue text is now empty, so it is not an
    // entry of either table.
    EXPECT_EQ(TeeMsg_TeeExtension, "tee");
    TeeconstUnit.ShutDown();   // one too many does no harm
    TeeprocoUnit.ShutDown();

    // One start-up must be enough to fill the texts again, even after the surplus shut-down. It
    // also leaves both units started for the tests that follow.
    TeeconstUnit.StartUp();
    TeeprocoUnit.StartUp();
    EXPECT_EQ(TeeMsg_Legend, "Legend");
    EXPECT_EQ(TeeCommanMsg_Zoom, "Zoom");
    EXPECT_EQ(TeeMsg_EmptyTeeFile, "Empty *.tee file");
}

TEST(Messages, FileMessagesFollowTheExtensionWhenComposed) {
    TeeMsg_TeeExtension = "wtc";
    // Builds the three file messages from the extension as it is now and stores the results, which
    // is why the next change of the extension does not show in them.
    TeeSetConstants();
    EXPECT_EQ(TeeMsg_InvalidTeeFile, "Invalid Chart in *.wtc file");
    EXPECT_EQ(TeeMsg_WrongTeeFileFormat, "Wrong *.wtc file format");
    EXPECT_EQ(TeeMsg_EmptyTeeFile, "Empty *.wtc file");

    TeeMsg_TeeExtension = "tee";   // later changes reach the texts only through the setters
    EXPECT_EQ(TeeMsg_EmptyTeeFile, "Empty *.wtc file");
    TeeSetEnglish();
    EXPECT_EQ(TeeMsg_EmptyTeeFile, "Empty *.tee file");
}

}  // namespace
