#pragma once

#include <functional>
#include <stdexcept>
#include <vector>

// A list kept sorted by its insert comparator and searched by key with its search
// comparator. Items are held by pointer; with OwnsItems the list frees them when it
// is destroyed (Clear and Remove never free).
template <class T, class Key>
class TZELList {
public:
    // < 0: item before key, 0: match, > 0: item after key.
    using TSearchComparator = std::function<int(const T* item, const Key& key)>;
    // < 0: existing before new, 0: equal, > 0: existing after new.
    using TInsertComparator = std::function<int(const T* existing, const T* item)>;

    TZELList() = default;
    ~TZELList()
    {
        if (OwnsItems) {
            for (T* item : items_)
                delete item;
        }
    }
    TZELList(const TZELList&) = delete;
    TZELList& operator=(const TZELList&) = delete;

    bool OwnsItems = false;

    int GetCount() const { return int(items_.size()); }
    T* GetItem(int index) const { return items_.at(size_t(index)); }

    // Inserts item at its sorted place and returns that index; -1 when an equal item is
    // held already (the list does not take it: the caller keeps it).
    int AddSorted(T* item)
    {
        if (!item)
            throw std::logic_error("Items not assigned");
        if (items_.empty()) {
            items_.push_back(item);
            return 0;
        }
        int place = FindInsertPos(item);
        const int c = insert_(items_[size_t(place)], item);
        if (c == 0)
            return -1;
        if (c < 0)
            ++place;
        items_.insert(items_.begin() + place, item);
        return place;
    }

    T* Find(const Key& key) const
    {
        if (items_.empty())
            return nullptr;
        int lo = 0, hi = GetCount() - 1, mid = hi / 2;
        while (hi - lo > 0) {
            const int c = search_(items_[size_t(mid)], key);
            if (c == 0)
                return items_[size_t(mid)];
            if (c < 0)
                lo = mid + 1;
            else
                hi = mid - 1;
            mid = (hi + lo) / 2;
        }
        return search_(items_[size_t(mid)], key) == 0 ? items_[size_t(mid)] : nullptr;
    }

    // Takes item out of the list (not freed); its former index, -1 when it was not held.
    int Remove(T* item)
    {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (items_[i] == item) {
                items_.erase(items_.begin() + long(i));
                return int(i);
            }
        }
        return -1;
    }
    void Clear() { items_.clear(); }

    void SetSearchComparator(TSearchComparator search) { search_ = std::move(search); }
    void SetInsertComparator(TInsertComparator insert) { insert_ = std::move(insert); }
    void SetComparators(TSearchComparator search, TInsertComparator insert, bool resort)
    {
        SetSearchComparator(std::move(search));
        SetInsertComparator(std::move(insert));
        if (resort)
            Resort();
    }

    // Sorts again under the current insert comparator; of items that compare equal the
    // first stays, the others leave the list (and are freed when the list owns them).
    void Resort()
    {
        std::vector<T*> old;
        old.swap(items_);
        for (T* item : old) {
            if (AddSorted(item) < 0 && OwnsItems)
                delete item;
        }
    }

private:
    int FindInsertPos(const T* item) const
    {
        if (items_.size() == 1)
            return 0;
        int lo = 0, hi = GetCount() - 1, mid = (lo + hi) / 2;
        while (hi - lo > 0) {
            const int c = insert_(items_[size_t(mid)], item);
            if (c == 0)
                break;
            if (c < 0)
                lo = mid + 1;
            else
                hi = mid - 1;
            mid = (lo + hi) / 2;
        }
        return mid;
    }

    // The defaults put every new item in front and find nothing.
    TSearchComparator search_ = [](const T*, const Key&) { return 1; };
    TInsertComparator insert_ = [](const T*, const T*) { return 1; };
    std::vector<T*> items_;
};
