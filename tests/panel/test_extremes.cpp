// Extreme settings and failing parts: state comes back, and offsets beyond the screen range
// neither wrap around nor leave the drawing in a broken state.
#include <climits>

#include "PanelTestSupport.h"

namespace {

// A canvas that cannot take over another's settings.
class TRefusingCanvas : public TTeeCanvas3D {
public:
    void Assign(TCanvas3D*) override { throw Exception("refused"); }
};

}  // namespace

TEST_F(PanelTest, FailedCanvasReplacementKeepsRepaintingOn) {
    TTestPanel* p = NewPanel();
    TCanvas3D* old = p->Canvas();
    EXPECT_THROW(p->SetInternalCanvas(new TRefusingCanvas), Exception);
    EXPECT_TRUE(p->GetAutoRepaint());
    EXPECT_EQ(p->Canvas(), old);
}
