#pragma once
// A chart drawn every way it can be: flat, in 3-D (orthogonal and turned), on its form, to a
// bitmap and to both kinds of metafile. Under the sanitizers an overflow on the way ends the
// program; here anything that escapes fails with its message.

#include <gtest/gtest.h>

#include <exception>
#include <memory>

#include "Sources/VezUdivo.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Metafile.h"

inline testing::AssertionResult DrawEveryWay(TCustomTeePanel* chart) {
    struct TView {
        bool View3D, Orthogonal;
    };
    try {
        for (const TView view : {TView{false, true}, TView{true, true}, TView{true, false}}) {
            chart->SetView3D(view.View3D);
            chart->GetView3DOptions()->SetOrthogonal(view.Orthogonal);
            chart->Draw();
            const TRect r = chart->GetRectangle();
            std::unique_ptr<TBitmap>(chart->TeeCreateBitmap(clWhite, r, pf24bit));
            for (const bool enhanced : {true, false}) std::unique_ptr<TMetafile>(chart->TeeCreateMetafile(enhanced, r));
        }
    } catch (const std::exception& e) {
        return testing::AssertionFailure() << "escaped: " << e.what();
    }
    return testing::AssertionSuccess();
}
