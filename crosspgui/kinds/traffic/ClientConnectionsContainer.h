#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/traffic/MonConnections.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The connections through one object the user selected (a host, a rule,
// an interface, a queue), fetched on demand: selecting an object forces a
// refresh, and the list of each of the last few objects is kept, so that
// going back to one shows its list at once. A list, once decoded, is never
// changed: the models share it.
//
// Only the answer to the last command sent, decoded into this container's
// own list under its own decoding id, is taken; it is kept under the
// selection it was asked for, so an answer that comes back after the user
// selected another object never shows as that object's list. The kept
// lists go when the appliance disconnects.
class ClientConnectionsContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    // The lists kept per container (the oldest used goes first).
    static constexpr int CachedLists = 8;

    bool isReady() const override;
    int period() const override;
    void reset() override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    ClientConnectionsContainer(const ClientId& client, int kind);

    // The selection's key in the cache; empty: nothing selected.
    struct Key {
        QString primary;
        QString secondary;   // an entry replaces any other of the same primary key
    };
    virtual Key selectionKey() const = 0;
    // Sends the command of the selection and returns its ticket (0: refused);
    // nothing when the selection or the appliance's command set has none.
    virtual std::optional<quint32> sendCommand(MonitorCmdMgr& manager, int commandVersion) = 0;

    // The list kept for that key; null when none is (a look-up adds nothing).
    std::shared_ptr<const MonConnections> cached(const Key& key) const;
    // Starts a refresh for the selection just stored (with retry while busy).
    bool selectionChanged();

    void refresh() override;

private:
    struct Entry {
        Key key;
        std::shared_ptr<const MonConnections> list;
    };
    void store(const Key& key, std::shared_ptr<const MonConnections> list);

    MonitorCmdMgr commandManager;
    Key asked;   // the selection of the command sent
    std::shared_ptr<MonConnections> pending;
    QList<Entry> entries;   // the most recently stored first
};
