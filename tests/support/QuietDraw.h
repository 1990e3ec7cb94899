#pragma once
// A chart drawn flat, in 3-D and to a bitmap, with nothing escaping as an exception or showing
// as an error box.

#include <gtest/gtest.h>

#include <exception>

#include "platform/forms/Forms.h"

// Scene: a TFormChart of a chart with SetView3D and Draw; the failure names what went wrong.
template <class Scene> testing::AssertionResult DrawsQuietly(Scene& scene) {
    const size_t boxes = Application->MessageBoxLog.size();
    try {
        for (bool view3D : {false, true}) {
            scene.Chart->SetView3D(view3D);
            scene.Chart->Draw();
            scene.Snapshot();
        }
    } catch (const std::exception& e) {
        return testing::AssertionFailure() << "escaped: " << e.what();
    }
    if (Application->MessageBoxLog.size() != boxes)
        return testing::AssertionFailure() << "error box: " << Application->MessageBoxLog.back().Text;
    return testing::AssertionSuccess();
}
