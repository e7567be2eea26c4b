#pragma once

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientId.h"

#include <QList>
#include <QObject>
#include <QTimer>

class ClientDataTemplate;

// The data containers of every appliance (owned, never removed while the
// program runs) and the one-second timer that refreshes them.
class ClientDataManager : public QObject
{
    Q_OBJECT

public:
    // Created on first use with its timer running; its teardown step deletes it.
    static ClientDataManager* instance();
    static void destroyInstance();
    ~ClientDataManager() override;

    // The container of the appliance; a new one when there is none and
    // create is set, else null.
    ClientDataContainer* container(const ClientId& client, bool create);
    const QList<ClientDataContainer*>& containers() const { return m_containers; }
    void resetLastRefresh(const ClientId& client);
    void reset(const ClientId& client);
    void setActive(bool active);
    bool isActive() const { return timer.isActive(); }

signals:
    void dataChanging(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate);
    void dataChanged(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate, bool newData);
    void dataFed();
    void dataFed(const ClientDataContainer* container);
    void dataFed(const ClientDataContainer* container, const ClientDataTemplate* dataTemplate);

public slots:
    void refreshInfos();
    void clientDataContainerChanging(const ClientDataTemplate* clientDataTemplate);
    void clientDataContainerChanged(const ClientDataTemplate* clientDataTemplate, bool newData);
    void clientDataContainerFed();
    void clientDataContainerFed(const ClientDataTemplate* clientDataTemplate);

private:
    ClientDataManager();
    ClientDataContainer* find(const ClientId& client) const;

    QList<ClientDataContainer*> m_containers;
    QTimer timer;
};

// The appliance's template of a table row when it is of that kind; null when
// the appliance has no container (made first with create) or the row no such
// template.
template <typename Kind>
Kind* templateOf(const ClientId& client, int row, bool create = false)
{
    return templateOf<Kind>(ClientDataManager::instance()->container(client, create), row);
}
