#pragma once
// The trajectory data file "wavetrellis.dat": one start per line, a decimal number (the start's
// transverse position in units of the G1 period d) optionally followed by blanks and one
// colour letter. The first line without a number ends the list.

#include <functional>
#include <vector>

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/SysUtils.h"

inline constexpr const char* kDatFileName = "wavetrellis.dat";

struct DatStart {
    double U = 0;        // units of d; 0 is the axis
    char Letter = 'M';   // upper-cased; 'M' when the line has none
};

// "number [letter]": blanks, a decimal number (sign, digits with an optional point, optional
// exponent), blanks, then the first non-blank character as the letter. Hexadecimal numbers,
// "inf", "nan" and numbers beyond the double range are not numbers. Only the first
// kDatLineBytes of a line count. False when the line holds no number.
bool ParseDatLine(const String& line, DatStart& out);

// Only the first bytes of a line count.
inline constexpr size_t kDatLineBytes = 255;
// The most starts a picture traces from the file: as many as its start grid may have.
inline constexpr size_t kMaxDatStarts = 16384;

// The starts of a file's text up to the first line without a number; a byte-order mark in
// front (UTF-8, or UTF-16 of either order) is not part of the text. poll, when given, is
// called every few thousand lines (a long file takes a while).
std::vector<DatStart> ParseDatText(const String& text, const std::function<void()>& poll = {});

struct DatList {
    std::vector<DatStart> Starts;
    bool MoreThanUsed = false;   // the list goes on past the starts kept
};
// The same list read from the file piece by piece, as far as it goes and at most maxStarts
// starts: its memory and time follow the starts, not the file. goOn, when given, is asked
// after the first piece and every few thousand lines; false stops the reading where it is. Missing
// and Failed as ReadWholeFile, with no starts.
TReadResult ReadDatFile(const String& path, DatList& list, size_t maxStarts = kMaxDatStarts,
                        const std::function<bool()>& goOn = {});

// The line "Add to DAT-file" appends for a start row: (start - nx/2) dx / Xscale / d with
// "%f" and a line feed.
String DatLineForStart(double startRow, int nx, double dx, double Xscale, double d);

// Appends line to the file, creating it when missing; a last line without its line feed gets
// one first, so the new start never joins it. The line is written in the file's encoding (its
// byte-order mark). Atomic; false with a message naming the file.
bool AppendDatLine(const String& path, const String& line, String* message = nullptr);

// "Clear DAT-file": deletes the file; a missing file is no error.
bool ClearDatFile(const String& path, String* message = nullptr);

// The picture menu's enable state before it opens.
struct PictureMenuState {
    bool ClearDatEnabled = false;   // the data file exists and can be written
    bool AddDatEnabled = false;     // the mouse last moved over a trajectory
};
PictureMenuState PictureMenuEnables(const String& datPath, bool hasHoverStart);
