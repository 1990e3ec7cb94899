#pragma once
// The full-screen tool: while active, its chart sits alone on a frameless form covering the
// desktop; the release key (Escape) or closing that form puts the chart back where it was.

#include "Sources/ZeDovudu.h"

class TForm;

class TFullScreenTool : public TTeeCustomTool {
    WT_CLASS(TFullScreenTool, TTeeCustomTool)
public:
    explicit TFullScreenTool(TComponent* owner);
    // The chart goes back while the tool is whole.
    void BeforeDestruction() override;
    static void DeclareProperties(TPropertyTable<TFullScreenTool>& t);

    static String Description();
    static String LongDescription();

    // On: the chart goes full screen (nothing more when it is already); off: it goes back.
    void SetActive(bool value) override;
    void SetParentChart(TCustomAxisPanel* chart) override;
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

    // The full-screen form, nullptr when the chart is not full screen.
    TForm* FullScreenForm() const { return FForm; }

    uint16_t GetReleaseKey() const { return FReleaseKey; }
    void SetReleaseKey(uint16_t v) { FReleaseKey = v; }

private:
    uint16_t FReleaseKey;
    TForm* FForm = nullptr;
    TWinControl* FOldParent = nullptr;
    TAlign FOldAlign = alNone;
    TRect FOldBounds;
    TPropertyDefaults<TFullScreenTool> FDefaults{this};

    void GoFullScreen();
    // Puts the chart back; the form is freed unless it is closing (it frees itself then).
    void RemoveFullScreen(bool freeForm = true);
    void FormKeyUp(uint16_t& key);
    void FormCloseQuery();
};
