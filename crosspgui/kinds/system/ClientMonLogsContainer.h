#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/kinds/system/MonLogs.h"

#include <memory>

class ClientMonLogsContainerPrivate;

// Data kind 15: the new alarms and activity-log lines of an appliance,
// fetched every "MonLog" period from where the last fetch stopped, into the
// displayed list that the alarm views read. How they are asked depends on
// the appliance's command set, taken once when the container is built: up
// to 7 the alarms by rank then the logs by date window, from 8 each log
// category by rank.
class ClientMonLogsContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 15;

    explicit ClientMonLogsContainer(const ClientId& client);
    ~ClientMonLogsContainer() override;

    const MonLogs& monLogs() const;
    // Empties the displayed list; where the fetches resume is kept.
    void clearLogs();
    void setLastRank(int category, int rank);

    void resetLastRefresh() override;
    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    friend class ClientMonLogsContainerPrivate;

    std::unique_ptr<ClientMonLogsContainerPrivate> d;
};
