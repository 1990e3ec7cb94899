#pragma once
// The settings file "wavetrellis.ini": sections "PARAMETERS", "AXIS" and "2D". Read once at
// start with a default for every key, written back after every computation. Numbers in the
// file always use "." whatever the user's locale. The window maps the texts to its edits.

#include <functional>

#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TextEncoding.h"

// ProgramDir followed by the file name; an empty ProgramDir means the current directory.
String SettingsFilePath(const String& programDir);

// Magnitudes inside these bounds keep every quantity derived from the parameters a normal,
// finite double for any combination of them: the Talbot length 2 d d / lambda (1e-90 ..
// 1e90 m), the column pitch dz (times nzt, over nz up to 8192), the positions Lm and z0m,
// the momentum hbar 2 pi / lambda, the speed p / mass and the squared widths. A value just
// positive (1e-320) would pass a sign check and leave dz 0 or subnormal. The window accepts
// what the file keeps, so a computation's parameters are the next start's.
struct TParameterRange {
    double Min, Max;
    bool Holds(double value) const { return value >= Min && value <= Max; }
    // 0, or a magnitude inside the range with either sign.
    bool HoldsZeroOr(double value) const { return value == 0 || (Holds(value) || Holds(-value)); }
};
inline constexpr TParameterRange kMassRange{1e-40, 1e40};      // kg
inline constexpr TParameterRange kLengthRange{1e-30, 1e30};    // m: lambda, periods, slit widths, sigmas
inline constexpr TParameterRange kTalbotRange{1e-30, 1e30};    // L, z0, nzt: multiples of the Talbot length

// The trajectories' work: the 2-D picture traces a start every dxb rows below nxb (the 3-D
// view one every bx dxb rows), each in steps of `step` grid units across nz columns. These
// bounds keep a picture to minutes on a desktop with the default gratings; the defaults use a
// fiftieth of them (300 starts, 300 steps).
inline constexpr int kMaxStartRow = 8192;              // nxb: the largest grid's rows
inline constexpr double kMaxTrajectoryStarts = 16384;  // nxb / dxb
inline constexpr double kMaxStepsPerTrace = 65536;     // nz / step

// A settings file far larger than its keys need (a few hundred bytes) is not read: reading and
// rewriting it at every computation would hold the window for as long as the disk takes. Nor
// is it written: a write that would make it larger fails and leaves the file as it was.
inline constexpr long long kMaxSettingsFileBytes = 64 * 1024;

// What the start-up read yields. A missing key, a value that is not a number or one out of
// range gives the key's default. The ranges keep every derived quantity (dz, the Talbot
// length, Lm, z0m, p, v) a normal, finite number and the trajectories' work bounded.
struct SettingsValues {
    double mass = 9.1095e-31;    // 1e-40 .. 1e40
    double lambda = 1e-8;        // lengths: 1e-30 .. 1e30
    double L = 0.5;              // 0, or magnitude 1e-30 .. 1e30 with either sign
    int N1 = 7;                  // "slits"
    double d = 1e-8;
    double w = 1e-8;             // "slite width"
    double sigma0 = 2e-9;
    int N2 = 7;                  // "slits1"
    double d1 = 1e-8;
    double w1 = 1e-8;            // "slite width1"
    double sigma1 = 2e-9;
    String XscaleText = "1:1";   // parsed by the window's scale edits
    String ZscaleText = "1:1";
    String PscaleText = "1:1";
    double z0 = 0;               // as L
    int nx = 300;                // 2 .. 8192
    int nz = 300;                // 2 .. 8192
    int nxb = 150;               // 1 .. kMaxStartRow
    double dxb = 0.5;            // nxb / kMaxTrajectoryStarts .. 1e290
    double step = 1;             // nz / kMaxStepsPerTrace .. 1e300
    double nzt = 1;              // 1e-30 .. 1e30
    int bx = 4;                  // nx / 64 when nx > 300
    int bz = 4;                  // nz / 64 when nz > 300
    // Why the file was not read (empty when it was, or when there is none).
    String Refusal;
};

SettingsValues ReadSettings(const String& path);

// Copies the values into the unit's variables (mass ... nzt, z0, bx, bz); the scale texts
// are left to the window.
void ApplySettingsToUnit(const SettingsValues& s);

// What a computation writes: the edits' texts as typed and the grid values. A number typed
// longer than the 39 characters the format's readers see is written as the number it is.
struct SettingsTexts {
    String mass, lambda, L, slits, d, slitWidth, sigma0, slits1, d1, slitWidth1, sigma1;
    String Xscale, Zscale, Pscale;
};
struct SettingsGrid {
    int nx = 300, nz = 300, nxb = 150;
    double dxb = 0.5, step = 0.5, nzt = 1;
};
SettingsGrid CurrentSettingsGrid();   // from the unit's variables

// A number typed with the locale's decimal separator, in the file's "." form; in a "."
// locale the text is returned unchanged.
String SettingsNumberText(const String& typed);

// Writes the three sections in order (11 PARAMETERS keys, 3 AXIS keys, 6 "2D" keys, z0
// never). False when any key could not be stored; the file is replaced whole or not at all.
bool WriteSettings(const String& path, const SettingsTexts& texts, const SettingsGrid& grid);

// WriteSettings in two steps, so that a window can show a computation's result before it waits
// for the disk: the constructor reads the file and makes the text the writes leave in it
// (every key set in turn as WriteSettings sets it); Commit writes that text.
class TSettingsWrite {
public:
    TSettingsWrite(const String& path, const SettingsTexts& texts, const SettingsGrid& grid);
    const String& Path() const { return FPath; }
    const SettingsTexts& Texts() const { return FTexts; }
    // False when WriteSettings would fail whatever the disk does: the file cannot be read, a
    // text cannot be stored as a value, or the file would grow past kMaxSettingsFileBytes.
    bool Writable() const { return FReadable && FValid && FFits; }
    // What ReadLegendTitle gives once Commit has written the file.
    String LegendTitle() const;
    // WriteSettings' result. The file is written once, and not at all when no entry changes it.
    bool Commit();

private:
    String FPath;
    SettingsTexts FTexts;
    String FText;
    TTextEncoding FEncoding = TTextEncoding::Plain;   // the file is written back in it
    bool FReadable = true, FValid = true, FFits = true, FChanged = false;
};

// The "PARAMETERS" then the "AXIS" entries as "key=value" lines joined by line feeds, no
// line feed after the last, cut to what the 2048-byte title buffer holds.
String ReadLegendTitle(const String& path);
// The same 14 lines made from the texts a computation writes, for when the file cannot hold
// them.
String LegendTitleFromTexts(const SettingsTexts& texts);

// The obsolete key "2D"/"dzb": while it holds a value, ask. Abort ends the process with
// exit code 1 through exitProcess, Retry reads the file again, Ignore goes on.
enum class TSettingsAnswer { Abort, Retry, Ignore };
using TSettingsQuestion = std::function<TSettingsAnswer(const String& text, const String& caption)>;
void CheckObsoleteSettings(const String& path, const TSettingsQuestion& ask,
                           const std::function<void(int)>& exitProcess);
