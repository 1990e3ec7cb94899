#pragma once
// Pens, brushes and fonts: persistent drawing attributes that tell their users of every
// change through OnChange (a canvas listens to its own three).

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/classes/Persistent.h"
#include "platform/classes/Sets.h"
#include "platform/classes/TypInfo.h"
#include "platform/graphics/Colors.h"

class TBitmap;

// Base of TPen, TBrush and TFont: Changed() raises OnChange with the object as sender.
class TGraphicsObject : public TPersistent {
    WT_CLASS(TGraphicsObject, TPersistent)
public:
    // The declared properties of another object of the same kind, then one Changed.
    void Assign(TPersistent* source) override;
    TNotifyEvent OnChange;
    // Owner lock of the platform; kept as a plain value, locking is never needed here.
    void* OwnerCriticalSection = nullptr;
    // Raises OnChange; derived setters call it after a real change.
    virtual void Changed();

protected:
    void PropertyChanged() override { Changed(); }
};

enum TPenStyle {
    psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame,
    psUserStyle,  // on/off lengths from TPen::SetUserStyle
    psAlternate   // every other pixel
};

// The sixteen raster operations of a pen (order of the platform's enumeration).
enum TPenMode {
    pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor
};

// End caps and joins of wide pens.
enum TPenEndCap { pecRound, pecSquare, pecFlat };
enum TPenJoin { pjRound, pjBevel, pjMiter };

extern const TEnumInfo TPenStyleInfo;
extern const TEnumInfo TPenModeInfo;
extern const TEnumInfo TBrushStyleInfo;
extern const TEnumInfo TFontStyleInfo;
extern const TEnumInfo TFontPitchInfo;

class TPen : public TGraphicsObject {
    WT_CLASS(TPen, TGraphicsObject)
public:
    TPen() = default;
    static void DeclareProperties(TPropertyTable<TPen>& t);

    TColor GetColor() const { return FColor; }
    void SetColor(TColor v) { SetProperty(FColor, v); }
    int GetWidth() const { return FWidth; }
    // Negative values are stored as 0; 0 draws like 1.
    void SetWidth(int v) { SetProperty(FWidth, std::max(v, 0)); }
    TPenStyle GetStyle() const { return FStyle; }
    void SetStyle(TPenStyle v) { SetProperty(FStyle, v); }
    TPenMode GetMode() const { return FMode; }
    void SetMode(TPenMode v) { SetProperty(FMode, v); }
    TPenEndCap GetEndCap() const { return FEndCap; }
    void SetEndCap(TPenEndCap v) { SetProperty(FEndCap, v); }
    TPenJoin GetJoin() const { return FJoin; }
    void SetJoin(TPenJoin v) { SetProperty(FJoin, v); }
    // Alternating on/off run lengths in pixels for psUserStyle (an on length of 0 with a
    // round cap draws a one-pixel dot).
    const std::vector<int>& GetUserStyle() const { return FUserStyle; }
    void SetUserStyle(const std::vector<int>& runs);

private:
    TColor FColor;
    int FWidth;
    TPenStyle FStyle;
    TPenMode FMode;
    TPenEndCap FEndCap = pecRound;
    TPenJoin FJoin = pjRound;
    std::vector<int> FUserStyle;
    TPropertyDefaults<TPen> FDefaults{this};
};

enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

class TBrush : public TGraphicsObject {
    WT_CLASS(TBrush, TGraphicsObject)
public:
    TBrush() = default;
    static void DeclareProperties(TPropertyTable<TBrush>& t);
    ~TBrush() override;
    // Also a copy of the source's pattern bitmap, or none.
    void Assign(TPersistent* source) override;

    TColor GetColor() const { return FColor; }
    void SetColor(TColor v);               // a clear brush becomes solid, as on the platform
    TBrushStyle GetStyle() const { return FStyle; }
    void SetStyle(TBrushStyle v) { SetProperty(FStyle, v); }
    // Pattern brush: a copy of the bitmap is kept (8x8 or larger, tiled from the origin).
    // A monochrome pattern (two colours) is drawn with the text colour for black and the back
    // colour for white, like the platform. nullptr removes it.
    TBitmap* GetBitmap() const { return FBitmap; }
    void SetBitmap(TBitmap* v);

private:
    TColor FColor;
    TBrushStyle FStyle;
    TBitmap* FBitmap = nullptr;  // owned copy
    TPropertyDefaults<TBrush> FDefaults{this};

    void ReplaceBitmap(TBitmap* v);
};

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };

using TFontStyles = TSet<TFontStyle>;

enum TFontPitch { fpDefault, fpVariable, fpFixed };
enum TFontQuality { fqDefault, fqDraft, fqProof, fqNonAntialiased, fqAntialiased, fqClearType };
constexpr int DEFAULT_CHARSET = 1;

class TFont : public TGraphicsObject {
    WT_CLASS(TFont, TGraphicsObject)
public:
    TFont() = default;
    static void DeclareProperties(TPropertyTable<TFont>& t);
    // The height follows the size when the source has another resolution.
    void Assign(TPersistent* source) override;

    const String& GetName() const { return FName; }
    void SetName(const String& v);        // an empty name is ignored
    // Size in points; Height = -MulDiv(Size, PixelsPerInch, 72) (negative: character height).
    int GetSize() const;
    void SetSize(int v);
    int GetHeight() const { return FHeight; }
    void SetHeight(int v) { SetProperty(FHeight, v); }
    int GetPixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int v);         // keeps Height, like the platform
    TFontStyles GetStyle() const { return FStyle; }
    void SetStyle(TFontStyles v) { SetProperty(FStyle, v); }
    TColor GetColor() const { return FColor; }
    void SetColor(TColor v) { SetProperty(FColor, v); }
    int GetCharset() const { return FCharset; }
    void SetCharset(int v) { SetProperty(FCharset, v); }
    TFontPitch GetPitch() const { return FPitch; }
    void SetPitch(TFontPitch v) { SetProperty(FPitch, v); }
    // Escapement in tenths of a degree, counter-clockwise (rotated text). Setting it turns
    // the characters by the same angle, as the platform's font does.
    int GetOrientation() const { return FOrientation; }
    void SetOrientation(int v);
    // The angle of each character's own baseline, in tenths of a degree, counter-clockwise.
    // Only a canvas in advanced graphics mode draws it apart from the escapement.
    int GetCharOrientation() const { return FCharOrientation; }
    void SetCharOrientation(int v) { SetProperty(FCharOrientation, v); }
    TFontQuality GetQuality() const { return FQuality; }
    void SetQuality(TFontQuality v) { SetProperty(FQuality, v); }

private:
    String FName = "MS Sans Serif";
    int FHeight = -11;  // 8 points at 96 pixels per inch
    int FPixelsPerInch = 96;
    TFontStyles FStyle;
    TColor FColor;
    int FCharset;
    TFontPitch FPitch;
    int FOrientation;
    int FCharOrientation = 0;
    TFontQuality FQuality = fqDefault;
    TPropertyDefaults<TFont> FDefaults{this};
};
