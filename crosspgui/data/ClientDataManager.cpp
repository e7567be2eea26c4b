/*
 * Keeps one data container per client source, creates it on demand and refreshes all containers
 * from a one-second timer. The containers' signals arrive in relay slots, which add the sending
 * container before emitting them again. The single instance is created on first use, which also
 * registers its teardown step, and destroyInstance deletes it together with its containers.
 */
#include "crosspgui/data/ClientDataManager.h"

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/common/TeardownSteps.h"

#include <memory>

namespace {

constexpr int TickMs = 1000;

std::unique_ptr<ClientDataManager> theInstance;

} // namespace

ClientDataManager* ClientDataManager::instance()
{
    // A call after destroyInstance builds a new manager and registers the teardown step again.
    if (!theInstance) {
        theInstance.reset(new ClientDataManager());
        setTeardownStep(TeardownStep::ClientDataManager, &ClientDataManager::destroyInstance);
    }
    return theInstance.get();
}

void ClientDataManager::destroyInstance()
{
    theInstance.reset();
}

ClientDataManager::ClientDataManager()
{
    timer.setInterval(TickMs);
    connect(&timer, &QTimer::timeout, this, &ClientDataManager::refreshInfos);
    timer.start();
}

ClientDataManager::~ClientDataManager()
{
    // The containers are created without a parent, so no QObject parent would delete them.
    for (ClientDataContainer* container : m_containers)
        delete container;
}

ClientDataContainer* ClientDataManager::find(const ClientId& client) const
{
    for (ClientDataContainer* container : m_containers) {
        // Ids that differ but name the same source share one container, which keeps the id it was
        // created with.
        if (container->client().isSameSource(client))
            return container;
    }
    return nullptr;
}

// Without create this is a pure lookup that may return null. The manager keeps ownership of the
// container it returns.
ClientDataContainer* ClientDataManager::container(const ClientId& client, bool create)
{
    ClientDataContainer* found = find(client);
    if (found || !create)
        return found;
    auto* created = new ClientDataContainer(client);
    m_containers.append(created);
    connect(created, &ClientDataContainer::dataChanging, this, &ClientDataManager::clientDataContainerChanging);
    connect(created, &ClientDataContainer::dataChanged, this, &ClientDataManager::clientDataContainerChanged);
    connect(created, qOverload<>(&ClientDataContainer::dataFed), this,
            qOverload<>(&ClientDataManager::clientDataContainerFed));
    connect(created, qOverload<const ClientDataTemplate*>(&ClientDataContainer::dataFed), this,
            qOverload<const ClientDataTemplate*>(&ClientDataManager::clientDataContainerFed));
    return created;
}

void ClientDataManager::resetLastRefresh(const ClientId& client)
{
    if (ClientDataContainer* found = find(client))
        found->resetLastRefreshAll();
}

void ClientDataManager::reset(const ClientId& client)
{
    if (ClientDataContainer* found = find(client))
        found->resetAll();
}

void ClientDataManager::setActive(bool active)
{
    // Starting a running QTimer begins its interval anew, so repeated activation would delay the
    // next tick; hence the check.
    if (!active)
        timer.stop();
    else if (!timer.isActive())
        timer.start();
}

void ClientDataManager::refreshInfos()
{
    // Indexing with a fresh size on each pass stays valid if a refresh leads to container()
    // appending to the list, which could invalidate iterators.
    for (int i = 0; i < m_containers.size(); ++i)
        m_containers.at(i)->refreshInfos();
}

void ClientDataManager::clientDataContainerChanging(const ClientDataTemplate* clientDataTemplate)
{
    // The sender is known only while the slot runs through a signal connection; a direct call
    // would report a null container.
    emit dataChanging(qobject_cast<const ClientDataContainer*>(sender()), clientDataTemplate);
}

void ClientDataManager::clientDataContainerChanged(const ClientDataTemplate* clientDataTemplate, bool newData)
{
    emit dataChanged(qobject_cast<const ClientDataContainer*>(sender()), clientDataTemplate, newData);
}

void ClientDataManager::clientDataContainerFed(const ClientDataTemplate* clientDataTemplate)
{
    emit dataFed(qobject_cast<const ClientDataContainer*>(sender()), clientDataTemplate);
}

void ClientDataManager::clientDataContainerFed()
{
    // The signal for this container goes out each time, before the check across all containers
    // that may end the slot early.
    emit dataFed(qobject_cast<const ClientDataContainer*>(sender()));
    const ClientIdManager* registry = ClientIdManager::instance();
    for (const ClientDataContainer* c : m_containers) {
        // Containers without a connection are passed over, so an unreachable client cannot hold
        // back the final signal.
        if (registry->connectionId(c->client()) < 0)
            continue;
        const ClientDataTemplateList& list = c->templates();
        if (!list.allFed(ClientDataTemplate::Periodic) && !list.allFed(ClientDataTemplate::OncePerConnection))
            return;
    }
    emit dataFed();
}
