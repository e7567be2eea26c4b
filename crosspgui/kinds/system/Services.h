#pragma once

#include "crosspgui/data/ThreadDecoderObject.h"

#include <QDateTime>
#include <QList>
#include <QString>

// One daemon of an appliance; the antivirus engines also carry their
// version, last update and whether they are the selected one.
class Service
{
public:
    Service() = default;
    // The description comes from the table of known daemons.
    Service(const QString& name, bool running, int uptime, double cpuLoad);

    const QString& name() const { return m_name; }
    const QString& description() const { return m_description; }
    bool running() const { return m_running; }
    // Seconds since the daemon started.
    int uptime() const { return m_uptime; }
    const QString& version() const { return m_version; }
    const QDateTime& lastUpdate() const { return m_lastUpdate; }
    bool selected() const { return m_selected; }
    // Percent; -1 when the appliance sent none.
    double cpuLoad() const { return m_cpuLoad; }

    void setDescription(const QString& description) { m_description = description; }
    void setEngine(const QString& version, const QDateTime& lastUpdate, bool selected);

private:
    QString m_name;
    QString m_description;
    bool m_running = false;
    int m_uptime = 0;
    QString m_version;
    QDateTime m_lastUpdate;
    bool m_selected = false;
    double m_cpuLoad = -1.0;
};

// The translated description of a daemon name (any letter case); the name
// itself when the daemon is not a known one.
QString serviceDescription(const QString& name);

// The daemons of an appliance from "monitor services", completed with the
// engines of "monitor antivirus".
class Services : public ThreadDecoderObject, public QList<Service>
{
public:
    enum Answer { ServicesAnswer, AntivirusAnswer };

    // Which answer the next decoding reads (the decoder's ids are the
    // container's own).
    void setNextAnswer(Answer answer) { nextAnswer = answer; }
    void decode(int id) override;
    // The entries anew from an answer of "NAME=<state> cpu=<percent>
    // uptime=<seconds>" lines, with or without its "[service]" header.
    virtual void decodeServices(const QString& text);
    // Version, last update and selection of the engines listed.
    void decodeAntivirus(const QString& text);

    // The first entry of that name in any letter case; -1 when none.
    int indexOf(const QString& name) const;
    bool antivirusRunning() const;
    // The smaller uptime of the running engines; 0 when none runs.
    int antivirusUptime() const;
    // The log daemon's uptime when it runs, else 0: a smaller value than
    // before means it restarted.
    int logServiceUptime() const;

private:
    Answer nextAnswer = ServicesAnswer;
};

// The list of newer appliances: the running proxies become one "PROXIES"
// entry at the end.
class ServicesV2 : public Services
{
public:
    void decodeServices(const QString& text) override;
};
