#pragma once

// A search tree of text keys (case counts) to pointers. Each pair that
// leaves the tree (replaced, removed, cleared or destroyed) is handed to
// Deleted, which a descendant overrides to free what it owns.

#include <map>
#include <string>

class TBTree {
public:
    TBTree() = default;
    virtual ~TBTree() = default;
    TBTree(const TBTree&) = delete;
    TBTree& operator=(const TBTree&) = delete;

    // False when the key is present and replace is not set (nothing changes then).
    bool Add(const std::string& key, void* pointer, bool replace);
    bool Exists(const std::string& key) const;
    // Null when absent.
    void* Find(const std::string& key) const;
    // False when absent.
    bool Remove(const std::string& key);
    void Clear();
    int Count() const { return static_cast<int>(items_.size()); }
    // Calls visit (key, pointer) for every pair in ascending key order; the
    // tree must not change meanwhile.
    template <class Visit> void ForEach(Visit visit) const
    {
        for (const auto& [key, pointer] : items_)
            visit(key, pointer);
    }

protected:
    virtual void Deleted(const std::string& key, void* pointer);

private:
    std::map<std::string, void*> items_;
};

// A tree of objects of one class that, when it owns them, frees each object
// that leaves it.
template <class T> class TObjectBTree : public TBTree {
public:
    explicit TObjectBTree(bool ownsObjects)
        : OwnsObjects(ownsObjects)
    {
    }
    ~TObjectBTree() override { Clear(); }

    bool Add(const std::string& key, T* object, bool replace) { return TBTree::Add(key, object, replace); }
    T* Find(const std::string& key) const { return static_cast<T*>(TBTree::Find(key)); }

    bool OwnsObjects;

protected:
    void Deleted(const std::string&, void* pointer) override
    {
        if (OwnsObjects)
            delete static_cast<T*>(pointer);
    }
};
