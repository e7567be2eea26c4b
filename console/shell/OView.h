#pragma once

// The console's views: the record of one view (kind, caption, bounds, window
// state, z-order, free attributes) that outlives its window.

#include "console/project/OViewKinds.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct TViewAttribute {
    std::string Name, Value;
};

// Looked up by name without regard to case; the first match wins.
class TViewAttributeList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    const TViewAttribute& Items(int index) const { return items_.at(static_cast<size_t>(index)); }
    int IndexOfName(std::string_view name) const;
    const TViewAttribute* Find(std::string_view name) const;
    void Set(const std::string& name, const std::string& value);
    void Clear() { items_.clear(); }

private:
    std::vector<TViewAttribute> items_;
};

class TforViewForm;

class TView {
public:
    TView(TViewType kind, const std::string& caption);
    static std::unique_ptr<TView> CreateDefault(TViewType kind);
    static std::unique_ptr<TView> CreateFromName(std::string_view name);

    TViewType ViewType() const { return kind_; }
    const std::string& Caption() const { return caption_; }
    // A changed caption or state is passed to the form.
    void SetCaption(const std::string& value);
    TViewWindowState WindowState() const { return state_; }
    void SetWindowState(TViewWindowState value);
    // 0 left, 1 top, 2 width, 3 height; width and height are kept as right and bottom.
    int32_t GetBound(int index) const;
    void SetBound(int index, int32_t value);

    std::string GetAttribute(std::string_view name) const;
    void SetAttribute(const std::string& name, const std::string& value) { attributes_.Set(name, value); }
    void SetAttributeInt(const std::string& name, int32_t value) { attributes_.Set(name, std::to_string(value)); }
    TViewAttributeList& Attributes() { return attributes_; }
    const TViewAttributeList& Attributes() const { return attributes_; }

    TforViewForm* Form = nullptr;   // not owned
    int32_t ZOrder = -1;            // 0 is the topmost window

private:
    TViewType kind_;
    std::string caption_;
    int32_t left_, top_, right_, bottom_;
    TViewWindowState state_;
    TViewAttributeList attributes_;
};

// The views of the open project; it owns them.
class TViewList {
public:
    using TViewEvent = std::function<void(TViewList& list, TView& view)>;
    TViewEvent OnViewAdded;     // after a view was added
    TViewEvent OnViewRemoved;   // before a view is removed

    ~TViewList();
    int Count() const { return static_cast<int>(views_.size()); }
    TView* Items(int index) const { return views_.at(static_cast<size_t>(index)).get(); }
    TView* Add(std::unique_ptr<TView> view);
    void Remove(TView* view);
    void Clear();
    int IndexOf(const TView* view) const;
    // The views by ascending z-order (the list keeps them).
    std::vector<TView*> SortedByZOrder() const;

private:
    std::vector<std::unique_ptr<TView>> views_;
};
