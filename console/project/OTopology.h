#pragma once

// The tree of topologies of a project: a hidden root "Root" (identifier 0)
// whose sub-topologies the user sees; each topology holds the entities placed
// in it, the links between them and the diagram of the topological view.

#include "console/project/OObjects.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TTopology;

// The sub-topologies of one topology, in user order; it owns them.
class TTopologyList {
public:
    explicit TTopologyList(TTopology* owner) : owner_(owner) {}
    int Count() const { return static_cast<int>(items_.size()); }
    TTopology* GetTopology(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
    TTopology* Add(std::unique_ptr<TTopology> topology);
    TTopology* Insert(int index, std::unique_ptr<TTopology> topology);   // 0 ≤ index ≤ count
    // Frees the topology with its sub-tree.
    void Remove(const TTopology* topology);
    // Hands the topology with its sub-tree to the caller; none when it is not in the list.
    std::unique_ptr<TTopology> Take(const TTopology* topology);
    int IndexOf(const TTopology* topology) const;
    void Clear() { items_.clear(); }

private:
    TTopology* owner_;
    std::vector<std::unique_ptr<TTopology>> items_;
};

class TTopology {
public:
    TTopology(TTopology* parent, const std::string& name);
    // Frees the sub-topologies and every entity placed here that is not an
    // appliance; clients belong to the project.
    ~TTopology();
    TTopology(const TTopology&) = delete;
    TTopology& operator=(const TTopology&) = delete;

    int32_t ID = -1;
    std::string Name;
    std::string Description;
    bool Flag = false;
    // Kept in memory for the topological view, never saved.
    int32_t LayoutLeft = 0, LayoutTop = 0, LayoutWidth = 528, LayoutHeight = 329;
    uint8_t LayoutState = 2;
    // The topological view's diagram, saved as "<id>.grp".
    QByteArray Diagram;

    TEntityList& Entities() { return entities_; }
    const TEntityList& Entities() const { return entities_; }
    TTopologyList& Topologies() { return topologies_; }
    const TTopologyList& Topologies() const { return topologies_; }
    TTopology* Parent() const { return parent_; }
    TTopologyList* OwningList() const { return owningList_; }

    // Empties name and description, sets the flag, frees the sub-topologies; the entities stay.
    void Clear();
    // Every link of every entity placed here, each once, in entity order.
    TConnectionList GetLinks() const;
    // The names below the root down to this one, joined by "/".
    std::string GetPath() const;
    // Takes the topology in when 0 ≤ index < count; otherwise leaves it with the caller.
    bool InsertTopology(int index, std::unique_ptr<TTopology>& topology);
    TTopology* AddTopology(std::unique_ptr<TTopology> topology);
    TEntity* FindEntity(int32_t id, bool recursive) const;
    // Adds the clients placed here (and below when recursive, parents first), each once.
    void GetClients(TClientList& list, bool recursive) const;
    int CountClients(bool recursive) const;
    int CountClientsNotIn(const TClientList& list, bool recursive) const;

    // Over the clients placed here and, always, below.
    int32_t NewMajorAlarms() const;
    int32_t NewMinorAlarms() const;
    int64_t UnackedMajorAlarms() const;
    int64_t UnackedMinorAlarms() const;
    int32_t MaxSystemLevel() const;
    int32_t MaxSecurityLevel() const;

    // Counts the entities placed here and below in ids (none: in no set); a
    // sub-topology takes the set of the topology it is put in.
    void SetIDs(TEntityIDSet* ids);

private:
    friend class TTopologyList;
    template <class Value, class Take>
    Value Sum(Take take) const;
    template <class Take>
    int32_t Max(Take take) const;

    TEntityList entities_;
    TTopologyList topologies_;
    TTopology* parent_;
    TTopologyList* owningList_ = nullptr;
};
