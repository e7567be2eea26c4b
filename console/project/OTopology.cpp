/*
 * Builds the tree of topologies and answers questions about the entities in it. A list owns its
 * topologies, and Insert ties a newcomer to the list, the parent and the parent's identifier set;
 * Take unties it from list and set again. Client queries all go through GetClients, which walks
 * the tree and drops duplicates, so counts, alarm sums and highest levels take a client placed in
 * several topologies once.
 */
#include "console/project/OTopology.h"

#include <algorithm>

TTopology* TTopologyList::Add(std::unique_ptr<TTopology> topology)
{
    return Insert(Count(), std::move(topology));
}

TTopology* TTopologyList::Insert(int index, std::unique_ptr<TTopology> topology)
{
    // The topology must not be null. Its links to list, parent and identifier set are made before
    // the move, since the pointer is empty afterwards.
    topology->owningList_ = this;
    topology->parent_ = owner_;
    // Reaches the whole sub-tree, because a topology may arrive with children already in it.
    topology->SetIDs(owner_ ? owner_->entities_.IDs() : nullptr);
    auto inserted = items_.insert(items_.begin() + index, std::move(topology));
    return inserted->get();
}

void TTopologyList::Remove(const TTopology* topology)
{
    // Erasing the owning pointer destroys the topology at once, so the argument dangles
    // afterwards. A topology that is not held here is left alone.
    std::erase_if(items_, [topology](const auto& held) { return held.get() == topology; });
}

std::unique_ptr<TTopology> TTopologyList::Take(const TTopology* topology)
{
    const int index = IndexOf(topology);
    if (index < 0)
        return nullptr;
    // Ownership is moved out first; erasing the slot while it still held the topology would
    // destroy it.
    std::unique_ptr<TTopology> taken = std::move(items_[static_cast<size_t>(index)]);
    items_.erase(items_.begin() + index);
    taken->owningList_ = nullptr;
    taken->SetIDs(nullptr);
    return taken;
}

int TTopologyList::IndexOf(const TTopology* topology) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == topology)
            return static_cast<int>(i);
    return -1;
}

TTopology::TTopology(TTopology* parent, const std::string& name)
    : Name(name)
    , topologies_(this)
    , parent_(parent)
{
    // Shares the parent's set but does not enter the parent's list: the caller still has to add
    // the topology, and until then OwningList is null.
    if (parent)
        entities_.SetIDs(parent->entities_.IDs());
}

void TTopology::SetIDs(TEntityIDSet* ids)
{
    entities_.SetIDs(ids);
    for (int i = 0; i < topologies_.Count(); ++i)
        topologies_.GetTopology(i)->SetIDs(ids);
}

TTopology::~TTopology()
{
    // Frees the sub-tree first, while this topology's own entities still exist; left to the member
    // destructors, it would go after them.
    topologies_.Clear();
    for (TEntity* entity : entities_.Items())
        if (!dynamic_cast<TClient*>(entity))   // clients of older models are in no category
            delete entity;
    entities_.Clear();
}

void TTopology::Clear()
{
    Name.clear();
    Description.clear();
    Flag = true;
    topologies_.Clear();
}

TConnectionList TTopology::GetLinks() const
{
    TConnectionList links;
    for (const TEntity* entity : entities_.Items())
        for (int i = 0; i < entity->Links().Count(); ++i) {
            TObjectConnection* link = entity->Links().GetItem(i);
            // A link met again at a second entity is skipped: one joining A and B is added at A
            // and passed over at B.
            if (!links.Contains(link))
                links.Add(entity->Links().Shared(link));
        }
    return links;
}

std::string TTopology::GetPath() const
{
    std::string path = Name;
    // Stops at the topology without a parent, which leaves the root's name out: Lab in Site under
    // Root gives "Site/Lab". Called on the root itself, the result is its own name.
    for (const TTopology* up = parent_; up && up->parent_; up = up->parent_)
        path = up->Name + "/" + path;
    return path;
}

bool TTopology::InsertTopology(int index, std::unique_ptr<TTopology>& topology)
{
    // An index equal to the count is refused, so an empty list takes nothing here and appending
    // goes through AddTopology. The pointer is moved from just on success.
    if (index < 0 || index >= topologies_.Count())
        return false;
    topologies_.Insert(index, std::move(topology));
    return true;
}

TTopology* TTopology::AddTopology(std::unique_ptr<TTopology> topology)
{
    return topologies_.Add(std::move(topology));
}

TEntity* TTopology::FindEntity(int32_t id, bool recursive) const
{
    if (TEntity* found = entities_.FindByID(id))
        return found;
    if (recursive)
        for (int i = 0; i < topologies_.Count(); ++i)
            if (TEntity* found = topologies_.GetTopology(i)->FindEntity(id, true))
                return found;
    return nullptr;
}

void TTopology::GetClients(TClientList& list, bool recursive) const
{
    // The list is not emptied first, so clients already in it stay and are not added twice.
    for (TEntity* entity : entities_.Items())
        if (auto* client = dynamic_cast<TClient*>(entity); client && list.IndexOf(client) < 0)
            list.Add(client);
    if (recursive)
        for (int i = 0; i < topologies_.Count(); ++i)
            topologies_.GetTopology(i)->GetClients(list, true);
}

int TTopology::CountClients(bool recursive) const
{
    TClientList list;
    GetClients(list, recursive);
    return list.Count();
}

int TTopology::CountClientsNotIn(const TClientList& list, bool recursive) const
{
    TClientList found;
    GetClients(found, recursive);
    return static_cast<int>(std::count_if(found.Items().begin(), found.Items().end(),
                                          [&list](const TClient* client) { return list.IndexOf(client) < 0; }));
}

template <class Value, class Take>
Value TTopology::Sum(Take take) const
{
    TClientList clients;
    GetClients(clients, true);
    Value sum = 0;
    for (const TClient* client : clients.Items())
        sum += take(client->Status);
    return sum;
}

template <class Take>
int32_t TTopology::Max(Take take) const
{
    TClientList clients;
    GetClients(clients, true);
    // Starting from 0 makes the result 0 when there are no clients or when all values are
    // negative.
    int32_t most = 0;
    for (const TClient* client : clients.Items())
        most = std::max(most, take(client->Status));
    return most;
}

int32_t TTopology::NewMajorAlarms() const
{
    return Sum<int32_t>([](const TClientStatus& s) { return s.NewMajorAlarms(); });
}

int32_t TTopology::NewMinorAlarms() const
{
    return Sum<int32_t>([](const TClientStatus& s) { return s.NewMinorAlarms(); });
}

int64_t TTopology::UnackedMajorAlarms() const
{
    // Negative counts are raised to 0 per client, before adding: -1 and 4 give 4, not 3.
    return Sum<int64_t>([](const TClientStatus& s) { return std::max<int64_t>(0, s.UnackedMajorAlarms()); });
}

int64_t TTopology::UnackedMinorAlarms() const
{
    return Sum<int64_t>([](const TClientStatus& s) { return std::max<int64_t>(0, s.UnackedMinorAlarms()); });
}

int32_t TTopology::MaxSystemLevel() const
{
    return Max([](const TClientStatus& s) { return s.SystemLevel(); });
}

int32_t TTopology::MaxSecurityLevel() const
{
    return Max([](const TClientStatus& s) { return s.SecurityLevel(); });
}
