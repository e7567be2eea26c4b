#pragma once

#include "crosspgui/kinds/system/ClientMonLogsContainerPrivate.h"

#include <QDateTime>
#include <QMap>

// Command sets up to 7: the alarms by rank ("monitor alarm get"), then, when
// the appliance keeps logs, each log category from connection to filter by
// date window ("log download").
class ClientMonLogsContainerPrivateBeforeV9 : public ClientMonLogsContainerPrivate
{
public:
    using ClientMonLogsContainerPrivate::ClientMonLogsContainerPrivate;

    bool prepare(int connectionId) override;
    void start() override;
    void handleResponse(const TavrikResponse& response) override;
    void decoded(int step, int category) override;

private:
    void download(int category);

    // Category to the date its next download starts from.
    QMap<int, QDateTime> nextStart;
    // Where the window of the download in flight ends, plus one second: the
    // next start once the download succeeded.
    QDateTime pendingStart;
};
