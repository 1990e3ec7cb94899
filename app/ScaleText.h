#pragma once
// The display scales as the window shows them: "n:1" for a scale of n >= 1, "1:n" for 1/n.
// Kept apart from the window so the rules can be checked without one.

#include "platform/rtl/SysUtils.h"

// "n:1" with n = trunc(s + 0.1) when s >= 1, otherwise "1:n" with n = trunc(1/s + 0.1).
String ScaleToText(double scale);

// "a" gives a; "a:b" gives a when a > b, else 1/b (leading blanks allowed, as a scanf "%d:%d"
// reads it). False, with scale untouched, when the text holds no number or the result is not
// a finite ratio above 0 ("0", "-2", "0:0", "abc") or a number is out of the integer range.
bool ParseScaleText(const String& text, double& scale);

// One press of the up or down arrow: 1:3 -> 1:2 -> 1:1 -> 2:1 -> 3:1 and back. The result stays
// within what the text form can show.
double ScaleUp(double scale);
double ScaleDown(double scale);
