#pragma once
// The side-wall settings a surface publishes as one object: the fill is the owning series'
// SideBrush, the outline a pen of its own, and Levels bands the walls by palette level.

#include <memory>

#include "Sources/ReZadozu.h"

class TSurfaceSeries;

class TSurfaceSides : public TPersistent {
    WT_CLASS(TSurfaceSides, TPersistent)
public:
    explicit TSurfaceSides(TSurfaceSeries* owner);
    ~TSurfaceSides() override;
    static void DeclareProperties(TPropertyTable<TSurfaceSides>& t);

    TChartBrush* GetBrush() const;
    void SetBrush(TChartBrush* brush);
    bool GetLevels() const { return FLevels; }
    void SetLevels(bool v);
    TChartHiddenPen* GetPen() const { return FPen.get(); }
    void SetPen(TChartPen* pen) { FPen->Assign(pen); }

private:
    TSurfaceSeries* FOwner;
    bool FLevels;
    std::unique_ptr<TChartHiddenPen> FPen;
    TPropertyDefaults<TSurfaceSides> FDefaults{this};
};
