#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"

#include <QDateTime>
#include <QList>
#include <QString>

// One update module of an appliance (Livefeed).
class Livefeed
{
public:
    enum State { UpToDate = 0, Failed = 1, Running = 2, Disabled = 3, NeverStarted = 4, NotAvailable = 5,
                 Broken = 6 };

    Livefeed() = default;
    // The key and the display label follow from the name.
    Livefeed(const QString& name, int state, const QDateTime& lastUpdate);

    QString name;
    QString key;     // the name in upper case
    QString label;   // the module's display name, else the name
    int state = UpToDate;
    QDateTime lastUpdate;   // null when not given
};

// The update modules of an appliance, decoded from "monitor autoupdate": one
// per section, in the answer's order.
class LivefeedList : public QList<Livefeed>, public ThreadDecoderObject
{
public:
    void decode(int id) override;

    // The state code of an appliance's state text (any letter case); an
    // unknown text is Disabled.
    static int stateFromText(const QString& text);
    int countInState(int state) const;
    // The latest update of all modules; null for none.
    QDateTime lastUpdate() const;
    // Every module is disabled (true without modules).
    bool allDisabled() const;
    // A copy of the first module of that name (any letter case); a default one when none.
    Livefeed find(const QString& moduleName) const;
};

// One DNS server of an appliance.
struct Dns {
    QString address;
    int index = 0;
};

// The DNS servers of an appliance, decoded from "config dns server list"
// (section "server", one server per line, in line order).
class DnsList : public QList<Dns>, public ThreadDecoderObject
{
public:
    void decode(int id) override;
};
