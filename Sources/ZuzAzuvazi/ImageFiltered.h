#pragma once
// A picture control whose picture is shown through a filter list.

#include <memory>

#include "Sources/ReZadozu.h"
#include "platform/forms/ExtCtrls.h"

class TImageFiltered : public TImage {
    WT_CLASS(TImageFiltered, TImage)
public:
    explicit TImageFiltered(TComponent* owner);
    ~TImageFiltered() override;

    TFilterItems* GetFilters() const { return FFilters.get(); }
    void SetFilters(TFilterItems* value);
    // Call after changing a filter in place, so the control shows the new result.
    void FiltersChanged() { PictureChanged(); }

    // Where the control puts its picture (after Stretch and Center), in client coordinates.
    TRect DestRect() const;
    // A new bitmap of the picture, resampled to DestRect's size when that differs, with the
    // filters applied. Empty picture: nullptr.
    std::unique_ptr<TBitmap> Filtered() const;
    // Draws Filtered at (0, 0); at design time also a dashed frame round the client area.
    void Paint(TCanvas* canvas) const;

    void DefineProperties(TFiler* filer) override;
    static void DeclareProperties(TPropertyTable<TImageFiltered>& t);

protected:
    std::unique_ptr<TBitmap> DisplayBitmap() const override { return Filtered(); }
    void Loaded() override;

private:
    TOwnedPtr<TFilterItems> FFilters;
};
