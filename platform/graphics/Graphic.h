#pragma once
// Pictures: TGraphic is the base of bitmaps, JPEG images, PNG images and metafiles;
// TPicture holds one graphic of any kind and loads files by their extension.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/classes/Persistent.h"
#include "platform/classes/Streams.h"
#include "platform/graphics/Colors.h"
#include "platform/graphics/Types.h"

class TCanvas;
class TBitmap;

using TBytes = std::vector<uint8_t>;

class TGraphic : public TPersistent {
    WT_CLASS(TGraphic, TPersistent)
public:
    TGraphic() = default;

    virtual bool GetEmpty() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual void SetWidth(int v) = 0;
    virtual void SetHeight(int v) = 0;
    bool Empty() const { return GetEmpty(); }
    int Width() const { return GetWidth(); }
    int Height() const { return GetHeight(); }

    virtual bool GetTransparent() const { return FTransparent; }
    virtual void SetTransparent(bool v);

    // Files: write atomically (temporary file in the same folder, then rename); failures raise
    // EFCreateError / EWriteError / EFOpenError / EReadError or the format's own error.
    void LoadFromFile(const String& fileName);
    void SaveToFile(const String& fileName) const;
    // The file's bytes in memory (what a stream of the graphic holds).
    virtual void LoadFromBytes(const TBytes& data) = 0;
    virtual TBytes SaveToBytes() const = 0;
    // The rest of the stream / the file's bytes appended at the position.
    void LoadFromStream(TStream* stream);
    void SaveToStream(TStream* stream) const;

    // Draws into r of the canvas (scaled when the sizes differ).
    virtual void Draw(TCanvas* canvas, const TRect& r) const = 0;
    // The picture as a 24-bit bitmap (a new object owned by the caller).
    virtual std::unique_ptr<TBitmap> ToBitmap() const = 0;
    // Default file extension without the dot.
    virtual String DefaultExtension() const = 0;

    bool GetModified() const { return FModified; }
    void SetModified(bool v);
    TNotifyEvent OnChange;

protected:
    virtual void Changed();
    bool FTransparent = false;
    bool FModified = false;
};

// Creates an empty graphic for a file extension ("bmp", "jpg", "jpeg", "png", "emf", "wmf";
// case-insensitive, with or without dot); EInvalidGraphic for an unknown one.
class EInvalidGraphic : public Exception { public: using Exception::Exception; };
class EInvalidGraphicOperation : public Exception { public: using Exception::Exception; };
std::unique_ptr<TGraphic> CreateGraphicForExtension(const String& ext);

class TPicture : public TPersistent {
    WT_CLASS(TPicture, TPersistent)
public:
    TPicture();
    ~TPicture() override;

    TGraphic* GetGraphic() const { return FGraphic.get(); }
    // Keeps a copy of graphic (nullptr clears).
    void SetGraphic(TGraphic* graphic);
    // Takes ownership.
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    // The graphic as a bitmap: replaces any other kind of graphic with a new empty bitmap.
    TBitmap* Bitmap();
    int Width() const;
    int Height() const;
    bool Empty() const { return !FGraphic || FGraphic->Empty(); }

    void Assign(TPersistent* source) override;
    // By the file's extension: BMP, PNG, JPEG (jpg, jpeg), metafiles; EInvalidGraphic
    // "Unknown picture file extension (.%s)" otherwise.
    void LoadFromFile(const String& fileName);
    void SaveToFile(const String& fileName) const;

    TNotifyEvent OnChange;

protected:
    void AssignTo(TPersistent* dest) override;

private:
    std::unique_ptr<TGraphic> FGraphic;
    void GraphicChanged();
};
