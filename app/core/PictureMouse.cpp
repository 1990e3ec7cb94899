/*
 * Answers mouse moves and clicks over the picture from the shared planes and StartMap.
 * PictureHoverAt leaves the start under the mouse in HoverStart, which the menu functions read
 * later, so they act on the last move. RetraceAt looks the start up in StartMap itself, traces it,
 * paints the path into Picture and writes the file.
 */
#include "app/core/PictureMouse.h"

#include <algorithm>
#include <limits>

#include "app/core/BmpWriter.h"
#include "app/core/PictureState.h"
#include "app/core/Trajectories2D.h"
#include "app/core/Unit5State.h"

namespace {
// Inside the grid and inside every plane the mouse handlers read.
bool InsidePicture(int X, int Y) {
    // The smallest extent counts, so a plane or map whose size differs from nx by nz is not read
    // past its end.
    const int rows = std::min({nx, Picture.R.Rows(), Picture.G.Rows(), Picture.B.Rows(), StartMap.Rows()});
    const int cols = std::min({nz, Picture.R.Cols(), Picture.G.Cols(), Picture.B.Cols(), StartMap.Cols()});
    return Y >= 0 && Y < rows && X >= 0 && X < cols;
}
}  // namespace

String PictureHoverText(int row, int col, uint8_t red, uint8_t green, uint8_t blue, double start, int nx_,
                        double dx_, double Xscale_, double d_) {
    String text = Format("x = %d, z = %d, RGB = %d:%d:%d", row, col, red, green, blue);
    if (IsStart(start)) {
        // With start 60, nx 100, dx 2e-9, Xscale 2 and d 1e-7, xs is 10 * 2e-9 / 2 = 1e-8, shown
        // as 10 nm and 0.100 d.
        const double xs = (start - nx_ * 0.5) * dx_ / Xscale_;
        text += Format(", Start = %.2f (%.0f nm, %.03f d)", start, xs * 1e9, xs / d_);
    }
    return text;
}

PictureHover PictureHoverAt(int X, int Y) {
    // Cleared before the bounds test, so a move outside the picture also drops the earlier start.
    HoverStart = std::numeric_limits<double>::quiet_NaN();
    PictureHover h;
    if (!InsidePicture(X, Y)) return h;
    h.Inside = true;
    const double start = StartMap[Y][X];
    if (IsStart(start)) HoverStart = start;
    h.Text = PictureHoverText(Y, X, Picture.R[Y][X], Picture.G[Y][X], Picture.B[Y][X], start, nx, dx, Xscale, d);
    return h;
}

PictureRetrace RetraceAt(int X, int Y, uint32_t rgb, const String& fileName, const std::function<bool()>& aborted) {
    PictureRetrace result;
    if (!InsidePicture(X, Y) || !IsStart(StartMap[Y][X])) return result;
    const double start = StartMap[Y][X];
    const auto stop = [&] { return AbortFlag != 0 || (aborted && aborted()); };
    const TracedPath path = TraceTrajectory(CurrentTraceParams(), start, stop);
    PaintPath(path, PaintForRgb(rgb), Picture, nullptr, start);
    // Set whether or not the file can be written: the path is already in the planes.
    result.Traced = true;
    result.Written = WriteBmpFile(fileName, Picture, &result.Message);
    return result;
}

bool AddHoverStartToDatFile(const String& path, String* message) {
    if (!HasHoverStart()) return true;
    return AppendDatLine(path, DatLineForStart(HoverStart, nx, dx, Xscale, d), message);
}

PictureMenuState CurrentPictureMenuState(const String& datPath) { return PictureMenuEnables(datPath, HasHoverStart()); }
