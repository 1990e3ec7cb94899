#pragma once
// One named column of double values of a series: storage that grows in fixed steps, ordered
// insertion of one value, cached statistics, and sorting that moves every list of the series.

#include <vector>

#include "platform/classes/Lists.h"

class TChartSeries;

enum TChartListOrder : uint8_t { loNone, loAscending, loDescending };
inline const TEnumInfo TChartListOrderInfo{"TChartListOrder", {"loNone", "loAscending", "loDescending"}};

// The step by which a value list's storage grows.
extern int TeeDefaultCapacity;

class TChartValueList : public TPersistent {
    WT_CLASS(TChartValueList, TPersistent)
public:
    // Appends itself to series' value lists when series is given.
    TChartValueList(TChartSeries* series, const String& name);
    ~TChartValueList() override;

    // Name, Order and DateTime are stored only when they differ from what the series made;
    // Assign copies Order, DateTime and ValueSource, not the Name.
    static void DeclareProperties(TPropertyTable<TChartValueList>& t);
    void DefineProperties(TFiler* filer) override;

    // Stages v and inserts it by Order; returns where it landed.
    virtual int AddChartValue(double v);
    // Inserts StagedValue by Order: an equal value goes after its equals.
    int AddChartValue();
    virtual void ClearValues();
    // Inserts v at index without ordering.
    virtual void InsertChartValue(int index, double v);
    // Raises EListError and changes nothing outside 0 .. Count-1.
    virtual void Delete(int index);
    void Delete(int index, int quantity);

    int Count() const;
    void SetCount(int count);
    int Capacity() const { return static_cast<int>(Value.size()); }

    // Raises EListError outside the storage.
    double GetValue(int index) const;
    double operator[](int index) const { return GetValue(index); }
    void SetValue(int index, double v);
    double First() const { return GetValue(0); }
    double Last() const { return GetValue(FCount - 1); }

    double MaxValue();
    double MinValue();
    double Total();
    double TotalABS();
    // Replaces the cached absolute total until the values change again.
    void SetTotalABS(double v) {
        if (FStatsDirty) RecalcStats();
        FTotalABS = v;
    }
    double Range();
    void RecalcStats();
    void RecalcStats(int startIndex);
    // The statistics are recomputed on their next read.
    void MarkDirty() { FStatsDirty = true; }

    // First index first..last whose value equals v exactly; -1 when none.
    int Locate(double v) const;
    int Locate(double v, int first, int last) const;
    void Exchange(int a, int b);
    void FillSequence();
    // First value to the end, the others one place to the front.
    void Scroll();
    void Sort();
    int CompareValueIndex(int a, int b) const;
    String ValueToString(int index) const;
    String ToString(int index) const { return ValueToString(index); }

    bool GetDateTime() const { return FDateTime; }
    void SetDateTime(bool b) { SetProperty(FDateTime, b); }
    void InitDateTime(bool b);
    bool IsDateStored() const { return FDateTime != FDefaultDateTime; }
    const String& GetName() const { return FName; }
    void SetName(const String& s) { FName = s; }
    // The name a series type gives the list, which is then not stored.
    void InitName(const String& s) { FName = FDefaultName = s; }
    TChartListOrder GetOrder() const { return FOrder; }
    void SetOrder(TChartListOrder o) { SetProperty(FOrder, o); }
    // The order a series type gives the list, which is then not stored.
    void InitOrder(TChartListOrder o) { FOrder = FDefaultOrder = o; }
    const String& GetValueSource() const { return FValueSource; }
    void SetValueSource(const String& s);
    TChartSeries* Owner() const { return FOwner; }

    double StagedValue = 0;
    // The storage; its length is the capacity.
    std::vector<double> Value;

protected:
    // The owning series repaints.
    void PropertyChanged() override;

private:
    void Grow();
    int Append(double v);
    void NotifyModify(int index);

    int FCount = 0;
    bool FDateTime;
    double FMaxValue = 0;
    double FMinValue = 0;
    String FName;
    TChartListOrder FOrder;
    TChartSeries* FOwner = nullptr;
    double FTotal = 0;
    double FTotalABS = 0;
    String FValueSource;
    bool FDefaultDateTime;
    String FDefaultName;
    TChartListOrder FDefaultOrder;
    bool FStatsDirty = true;
    TPropertyDefaults<TChartValueList> FDefaults{this};
};

// Every value list of a series in creation order; Clear frees them.
class TChartValueLists : public TList {
    WT_CLASS(TChartValueLists, TList)
public:
    TChartValueList* Get(int index) const { return static_cast<TChartValueList*>(TList::Get(index)); }
    TChartValueList* operator[](int index) const { return Get(index); }
    void ClearAndFree();
};
