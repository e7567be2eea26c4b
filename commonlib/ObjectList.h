#pragma once

#include <memory>
#include <vector>

// A list that owns its items and frees them when they leave it.
template <class T>
class TObjectList {
public:
    int Count() const { return int(items_.size()); }
    T* GetItem(int index) const { return items_.at(size_t(index)).get(); }
    // Appends a new item made with its default constructor.
    T* Add() { return Add(std::make_unique<T>()); }
    T* Add(std::unique_ptr<T> item)
    {
        items_.push_back(std::move(item));
        return items_.back().get();
    }
    void Clear() { items_.clear(); }
    // Clears the list, then appends a copy (T::Assign) of every item of other, in order.
    void Assign(const TObjectList& other)
    {
        if (&other == this)
            return;
        Clear();
        for (const auto& item : other.items_)
            Add()->Assign(*item);
    }

private:
    std::vector<std::unique_ptr<T>> items_;
};
