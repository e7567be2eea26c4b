#pragma once

#include "crosspgui/data/ClientId.h"

#include <QHash>
#include <QObject>
#include <QString>

class MonitorCmdMgr;
class QMenu;
class QWidget;
class TavrikResponse;

// Puts a host on an appliance's black list for a while ("monitor
// addresslist add ..."), without waiting: a refusal is shown to the user
// with the appliance's reason; a success refreshes the appliance's dynamic
// address lists. Only a text that reads as an address is sent.
class HostQuarantine : public QObject
{
    Q_OBJECT

public:
    // The durations the quarantine menus offer, in seconds.
    static constexpr int Seconds[] = {60, 300, 1800, 10800};

    // parent: the window the messages belong to; title: their title.
    HostQuarantine(QWidget* parent, const QString& title);

    // A menu of the durations, each entry's data its seconds; and its texts
    // again after a change of language.
    static QMenu* durationsMenu(QWidget* parent);
    static void retranslateDurations(QMenu* menu);
    // Whether the text may be sent to quarantine.
    static bool isAddress(const QString& text);
    void send(const ClientId& client, const QString& address, int seconds);

private:
    struct Sent {
        ClientId client;
        QString address;
    };
    void answered(const TavrikResponse& response, quint32 ticket);

    QWidget* window;
    QString title;
    MonitorCmdMgr* commands;
    QHash<quint32, Sent> sent;
};
