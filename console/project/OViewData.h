#pragma once

// Where the project's views stand: the bounds and window state of the flat,
// topological and manager views, and the column layout of the flat view,
// kept in the project document.

#include "console/project/OViewKinds.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

std::string WindowStateToStr(TViewWindowState state);
// Without regard to case; any other text gives wsNormal.
TViewWindowState StrToWindowState(std::string_view text);

class TViewData {
public:
    explicit TViewData(TViewType kind = vtNone);
    virtual ~TViewData() = default;

    TViewType Kind() const { return kind_; }
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    TViewWindowState WindowState = wsNormal;

    // The defaults of the kind.
    virtual void Reset();
    // 0 left, 1 top, 2 width (right relative to a non-negative left), 3 height.
    void SetBound(int which, int32_t value);
    int32_t GetBound(int which) const;

private:
    TViewType kind_;
};

struct TColumnData {
    std::string Name;      // the key of the project document
    std::string Caption;   // translated
    bool ColVisible;
    int32_t ColWidth, ColIndex, ColGroupIndex;
    bool DefaultVisible;
    int32_t DefaultWidth, DefaultIndex, DefaultGroupIndex;
};

class TFlatViewData : public TViewData {
public:
    TFlatViewData();
    void Reset() override;

    const std::vector<TColumnData>& Columns() const { return columns_; }
    // Appends a column unless one of that name (without regard to case) exists.
    void AddColumn(const std::string& name, const std::string& caption, bool visible, int32_t index, int32_t width,
                   int32_t groupIndex);
    TColumnData* FindColumn(std::string_view name);
    void SetColumnVisible(std::string_view name, bool value);
    void SetColumnWidth(std::string_view name, int32_t value);
    void SetColumnIndex(std::string_view name, int32_t value);
    void SetColumnGroupIndex(std::string_view name, int32_t value);
    void ResetColumns();

private:
    std::vector<TColumnData> columns_;
};

class TTopologicalViewData : public TViewData {
public:
    TTopologicalViewData() : TViewData(vtTopological) {}
};

class TManagerViewData : public TViewData {
public:
    TManagerViewData() : TViewData(vtManager) {}
};
