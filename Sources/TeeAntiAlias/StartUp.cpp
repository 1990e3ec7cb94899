// The unit's start-up: the drawing layer learns how to make the anti-alias canvas, and the tool
// joins the tool registry ahead of the tools of unit TeeTools.
#include "Sources/TeeAntiAlias.h"

constinit TUnit TeeAntiAliasUnit(
    "TeeAntiAlias",
    [] {
        TeeAntiAliasCanvas = []() -> TTeeCanvas3D* { return new TAntiAliasCanvas; };
        RegisterTeeTools({TAntiAliasTool::StaticClass()});
        RegisterClass(TAntiAliasEditor::StaticClass());
    },
    [] {
        UnRegisterClass(TAntiAliasEditor::StaticClass());
        UnRegisterTeeTools({TAntiAliasTool::StaticClass()});
        TeeAntiAliasCanvas = nullptr;
    });
