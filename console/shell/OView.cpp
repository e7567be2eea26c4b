/*
 * Holds the state of each view apart from its window, so a view can exist, be saved or be listed
 * without a form. While a form is attached, changes of caption and window state are passed on to
 * it; bounds and attributes stay in the record. The list owns the records, reports additions and
 * removals through its two events, and cuts the form's link back before a record is destroyed.
 */
#include "console/shell/OView.h"

#include "console/shell/FViewForm.h"

#include "commonlib/ZelString.h"

#include <algorithm>
#include <array>

int TViewAttributeList::IndexOfName(std::string_view name) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (SameText(items_[i].Name, name))
            return static_cast<int>(i);
    return -1;
}

const TViewAttribute* TViewAttributeList::Find(std::string_view name) const
{
    const int index = IndexOfName(name);
    // Points into the vector, so it holds only until an attribute is added or the list is cleared.
    return index < 0 ? nullptr : &items_[static_cast<size_t>(index)];
}

void TViewAttributeList::Set(const std::string& name, const std::string& value)
{
    // An existing entry keeps the spelling of its name: setting "Zoom" and then "zoom" leaves one
    // entry, "Zoom", with the second value.
    const int index = IndexOfName(name);
    if (index < 0)
        items_.push_back({name, value});
    else
        items_[static_cast<size_t>(index)].Value = value;
}

TView::TView(TViewType kind, const std::string& caption)
    : kind_(kind)
    , caption_(caption)
{
    const TViewBounds bounds = DefaultViewBounds(kind);
    left_ = bounds.Left;
    top_ = bounds.Top;
    right_ = bounds.Right;
    bottom_ = bounds.Bottom;
    state_ = bounds.State;
}

std::unique_ptr<TView> TView::CreateDefault(TViewType kind)
{
    return std::make_unique<TView>(kind, DefaultViewCaption(kind));
}

std::unique_ptr<TView> TView::CreateFromName(std::string_view name)
{
    return CreateDefault(ViewTypeFromName(name));
}

void TView::SetCaption(const std::string& value)
{
    if (value == caption_)
        return;
    caption_ = value;
    if (Form)
        Form->ApplyCaption(value);
}

void TView::SetWindowState(TViewWindowState value)
{
    if (value == state_)
        return;
    state_ = value;
    if (Form)
        Form->ApplyWindowState(value);
}

int32_t TView::GetBound(int index) const
{
    switch (index) {
    case 0:
        return left_;
    case 1:
        return top_;
    case 2:
        // A negative left edge counts as 0, matching SetBound: with left -20, setting width 300
        // stores right 300 and reads back 300.
        return right_ - std::max(left_, 0);
    case 3:
        return bottom_ - std::max(top_, 0);
    default:
        return 0;
    }
}

void TView::SetBound(int index, int32_t value)
{
    switch (index) {
    case 0:
        left_ = value;
        break;
    case 1:
        top_ = value;
        break;
    case 2:
        // The width is turned into an edge using the current left, so left must be set first. Left
        // 100 and width 400 give right 500; moving left to 200 afterwards shrinks the width to
        // 300.
        right_ = left_ < 0 ? value : left_ + value;
        break;
    case 3:
        bottom_ = top_ < 0 ? value : top_ + value;
        break;
    default:
        break;
    }
}

std::string TView::GetAttribute(std::string_view name) const
{
    const TViewAttribute* attribute = attributes_.Find(name);
    return attribute ? attribute->Value : std::string();
}

TViewList::~TViewList()
{
    // The views are freed directly rather than through Remove, so no removal is reported during
    // destruction.
    OnViewRemoved = nullptr;
    views_.clear();
}

TView* TViewList::Add(std::unique_ptr<TView> view)
{
    views_.push_back(std::move(view));
    TView* added = views_.back().get();
    if (OnViewAdded)
        OnViewAdded(*this, *added);
    return added;
}

int TViewList::IndexOf(const TView* view) const
{
    for (size_t i = 0; i < views_.size(); ++i)
        if (views_[i].get() == view)
            return static_cast<int>(i);
    return -1;
}

void TViewList::Remove(TView* view)
{
    const int index = IndexOf(view);
    if (index < 0)
        return;
    if (OnViewRemoved)
        OnViewRemoved(*this, *view);
    if (view->Form)
        view->Form->View = nullptr;
    // The index is looked up again because the handler may have changed the list in the meantime.
    views_.erase(views_.begin() + IndexOf(view));
}

void TViewList::Clear()
{
    // Goes through Remove so that each view is reported and unlinked from its form.
    while (!views_.empty())
        Remove(views_.front().get());
}

std::vector<TView*> TViewList::SortedByZOrder() const
{
    std::vector<TView*> sorted;
    for (const auto& view : views_)
        sorted.push_back(view.get());
    // Views with equal z-order keep their list order; the initial -1 sorts before the topmost
    // window's 0.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TView* a, const TView* b) { return a->ZOrder < b->ZOrder; });
    return sorted;
}
