#pragma once
// Colours as the platform keeps them: 32-bit $00BBGGRR. The high byte marks special values:
// $80 system colours (resolved through a fixed table), clNone and clDefault.

#include <cstdint>

#include "platform/rtl/SysUtils.h"

using TColor = uint32_t;

constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr TColor CLR_INVALID = 0xFFFFFFFF;

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clLtGray = 0xC0C0C0;
constexpr TColor clDkGray = 0x808080;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;

// System colours: $80000000 + index into the platform's colour table.
constexpr TColor clScrollBar = 0x80000000;
constexpr TColor clBackground = 0x80000001;
constexpr TColor clActiveCaption = 0x80000002;
constexpr TColor clInactiveCaption = 0x80000003;
constexpr TColor clMenu = 0x80000004;
constexpr TColor clWindow = 0x80000005;
constexpr TColor clWindowFrame = 0x80000006;
constexpr TColor clMenuText = 0x80000007;
constexpr TColor clWindowText = 0x80000008;
constexpr TColor clCaptionText = 0x80000009;
constexpr TColor clActiveBorder = 0x8000000A;
constexpr TColor clInactiveBorder = 0x8000000B;
constexpr TColor clAppWorkSpace = 0x8000000C;
constexpr TColor clHighlight = 0x8000000D;
constexpr TColor clHighlightText = 0x8000000E;
constexpr TColor clBtnFace = 0x8000000F;
constexpr TColor clBtnShadow = 0x80000010;
constexpr TColor clGrayText = 0x80000011;
constexpr TColor clBtnText = 0x80000012;
constexpr TColor clInactiveCaptionText = 0x80000013;
constexpr TColor clBtnHighlight = 0x80000014;
constexpr TColor cl3DDkShadow = 0x80000015;
constexpr TColor cl3DLight = 0x80000016;
constexpr TColor clInfoText = 0x80000017;
constexpr TColor clInfoBk = 0x80000018;
constexpr TColor clHotLight = 0x8000001A;
constexpr TColor clGradientActiveCaption = 0x8000001B;
constexpr TColor clGradientInactiveCaption = 0x8000001C;
constexpr TColor clMenuHighlight = 0x8000001D;
constexpr TColor clMenuBar = 0x8000001E;

// The colour table behind system colours (index 0..30); unknown indices give black.
TColor GetSysColor(int index);
// System colours resolved, everything else masked to its 24 RGB bits
// (clNone resolves to white and clDefault to black, as the platform's table does).
TColor ColorToRGB(TColor c);

inline constexpr uint8_t GetRValue(TColor c) { return static_cast<uint8_t>(c & 0xFF); }
inline constexpr uint8_t GetGValue(TColor c) { return static_cast<uint8_t>((c >> 8) & 0xFF); }
inline constexpr uint8_t GetBValue(TColor c) { return static_cast<uint8_t>((c >> 16) & 0xFF); }
inline constexpr TColor RGB(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}

// "clRed" <-> clRed for every named and system colour; false when unknown.
bool IdentToColor(const String& ident, TColor& out);
bool ColorToIdent(TColor c, String& out);
// A colour name, or "$00BBGGRR" in eight hex digits when it has none.
String ColorToString(TColor c);
// A colour name, a decimal number or "$hex"; EConvertError "'%s' is not a valid integer value".
TColor StringToColor(const String& s);

// Registers the colour names with the component streams ("TColor" identifiers); done on
// first use of a pen, brush or font, harmless to repeat.
void RegisterColorIdents();

// Calls fn with every colour name the platform knows, in its standard order.
void GetColorValues(void (*fn)(const String& name, void* data), void* data);
