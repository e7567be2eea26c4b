#pragma once

#include "crosspgui/connection/TavrikResponse.h"
#include "crosspgui/data/ClientDataTemplate.h"
#include "crosspgui/data/MonitorCmdMgr.h"
#include "crosspgui/kinds/traffic/MonitorStats.h"

// Data kind 2: the statistics of an appliance ("monitor stat") every "Graph"
// period, with their processor and temperature histories. Every answer also
// carries the appliance's date, which keeps the clock skew of its
// appliance record current.
class ClientStatsContainer : public ClientDataTemplate
{
    Q_OBJECT

public:
    static constexpr int Kind = 2;

    explicit ClientStatsContainer(const ClientId& client);

    // The published statistics, which the dashboard and the models read.
    const MonitorStats& stats() const { return displayed; }

    // The time the histories are sampled at; the local time unless set (tests).
    void setClock(const std::function<QDateTime()>& clock) { working.setClock(clock); }
    // The appliance's date in an answer: its "date", else its second line.
    static QDateTime applianceDate(const QString& answer);

    bool isReady() const override;
    int period() const override;

public slots:
    void commandResponse(const TavrikResponse& response, quint32 ticket);
    void objectDecoded(ThreadDecoderObject* object, int id) override;

protected:
    void refresh() override;

private:
    MonitorCmdMgr commandManager;
    MonitorStats displayed;
    // Filled by the decoder; its histories go on from answer to answer.
    MonitorStats working;
};
