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
    // Index of the item, -1 when the list does not hold it.
    int IndexOf(const T* item) const
    {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].get() == item)
                return int(i);
        return -1;
    }
    // Takes the item out without freeing it; null when the list does not hold it.
    std::unique_ptr<T> Extract(const T* item)
    {
        const int index = IndexOf(item);
        if (index < 0)
            return nullptr;
        std::unique_ptr<T> taken = std::move(items_[size_t(index)]);
        items_.erase(items_.begin() + index);
        return taken;
    }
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
