/*
 * Decodes the appliance's service list and then adds antivirus engine details to the entries
 * already in it. decodeServices empties the list first, so the antivirus answer has to follow it,
 * and nextAnswer must name the kind of answer before decode runs. The lookups by name ignore case
 * and serve the antivirus and log daemon queries. ServicesV2 adds a last step that folds the
 * running proxies into one entry.
 */
#include "crosspgui/kinds/system/Services.h"

#include "crosspgui/common/IniFile.h"
#include "crosspgui/common/KeyValueLine.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// A service name with its untranslated text; the texts are only marked here and translated when
// looked up, under the same "SERVICE" context.
struct KnownService {
    const char* key;
    const char* description;
};

// Keys must be in upper case, because serviceDescription converts the name before comparing.
const KnownService KnownServices[] = {
    { "LDAP", QT_TRANSLATE_NOOP("SERVICE", "LDAP server") },
    { "AUTHD", QT_TRANSLATE_NOOP("SERVICE", "Authentication server") },
    { "SSHD", QT_TRANSLATE_NOOP("SERVICE", "SSH server") },
    { "DNS", QT_TRANSLATE_NOOP("SERVICE", "DNS Cache/Proxy") },
    { "DHCPD", QT_TRANSLATE_NOOP("SERVICE", "DHCP server") },
    { "NTP", QT_TRANSLATE_NOOP("SERVICE", "NTP client") },
    { "SNMPD", QT_TRANSLATE_NOOP("SERVICE", "SNMP server") },
    { "RACOON", QT_TRANSLATE_NOOP("SERVICE", "VPN server") },
    { "TPROXYD", QT_TRANSLATE_NOOP("SERVICE", "Proxies HTTP/SMTP/POP3 server") },
    { "XVPND", QT_TRANSLATE_NOOP("SERVICE", "SSL VPN server") },
    { "ZELD", QT_TRANSLATE_NOOP("SERVICE", "Zel supervision service") },
    { "AVESERVER", QT_TRANSLATE_NOOP("SERVICE", "Kaspersky antivirus") },
    { "BGPD", QT_TRANSLATE_NOOP("SERVICE", "BGP dynamic routing server") },
    { "CLAMAVD", QT_TRANSLATE_NOOP("SERVICE", "Clamav antivirus") },
    { "DHCLIENT", QT_TRANSLATE_NOOP("SERVICE", "DHCP client") },
    { "DHCRELAY", QT_TRANSLATE_NOOP("SERVICE", "DHCP relay") },
    { "MPD", QT_TRANSLATE_NOOP("SERVICE", "Dialup connections server (PPP/PPTP/PPPoE)") },
    { "EVENTD", QT_TRANSLATE_NOOP("SERVICE", "Event server") },
    { "SERVERD", QT_TRANSLATE_NOOP("SERVICE", "Communication server") },
    { "HARDWARED", QT_TRANSLATE_NOOP("SERVICE", "Hardware monitoring service") },
    { "IMI", QT_TRANSLATE_NOOP("SERVICE", "Dynamic routing console") },
    { "OSPFD", QT_TRANSLATE_NOOP("SERVICE", "OSPF dynamic routing server") },
    { "NSM", QT_TRANSLATE_NOOP("SERVICE", "Dynamic routing Network Services Module") },
    { "RIPD", QT_TRANSLATE_NOOP("SERVICE", "RIP dynamic routing") },
    { "SLD", QT_TRANSLATE_NOOP("SERVICE", "Web portal") },
    { "L2TPD", QT_TRANSLATE_NOOP("SERVICE", "L2TP client") },
    { "HTTPPROXY", QT_TRANSLATE_NOOP("SERVICE", "Proxy HTTP server") },
    { "SMTPPROXY", QT_TRANSLATE_NOOP("SERVICE", "Proxy SMTP server") },
    { "POP3PROXY", QT_TRANSLATE_NOOP("SERVICE", "Proxy POP3 server") },
    { "FTPPROXY", QT_TRANSLATE_NOOP("SERVICE", "Proxy FTP server") },
    { "COROSYNC", QT_TRANSLATE_NOOP("SERVICE", "High availibility service") },
    { "LOGD", QT_TRANSLATE_NOOP("SERVICE", "Log service") },
    { "STATED", QT_TRANSLATE_NOOP("SERVICE", "Zel state engine") },
    { "SWITCHD", QT_TRANSLATE_NOOP("SERVICE", "Interface port monitoring") },
    { "SSLPROXY", QT_TRANSLATE_NOOP("SERVICE", "SSL proxy server") },
    { "RTADVD", QT_TRANSLATE_NOOP("SERVICE", "Router advertisement daemon") },
};

// The proxies grouped into one entry on newer appliances, with their short names.
const KnownService ProxyServices[] = {
    { "HTTPPROXY", QT_TRANSLATE_NOOP("SERVICE", "HTTP") },
    { "SMTPPROXY", QT_TRANSLATE_NOOP("SERVICE", "SMTP") },
    { "POP3PROXY", QT_TRANSLATE_NOOP("SERVICE", "POP3") },
    { "FTPPROXY", QT_TRANSLATE_NOOP("SERVICE", "FTP") },
    { "SSLPROXY", QT_TRANSLATE_NOOP("SERVICE", "SSL") },
};

const QString ServiceSection = QStringLiteral("service");

} // namespace

// The description is translated once, here, and not again when it is read.
Service::Service(const QString& name, bool running, int uptime, double cpuLoad)
    : m_name(name)
    , m_description(serviceDescription(name))
    , m_running(running)
    , m_uptime(uptime)
    , m_cpuLoad(cpuLoad)
{
}

// Called by decodeAntivirus for the entries of the two antivirus engines.
void Service::setEngine(const QString& version, const QDateTime& lastUpdate, bool selected)
{
    m_version = version;
    m_lastUpdate = lastUpdate;
    m_selected = selected;
}

QString serviceDescription(const QString& name)
{
    const QString key = name.toUpper();
    for (const KnownService& known : KnownServices) {
        if (key == QLatin1String(known.key))
            return QCoreApplication::translate("SERVICE", known.description);
    }
    // An unknown service is shown under its own name, in the case it was given.
    return name;
}

void Services::decode(int)
{
    // The id passed in is ignored; nextAnswer alone decides how the text is read.
    if (nextAnswer == ServicesAnswer)
        decodeServices(text());
    else
        decodeAntivirus(text());
}

void Services::decodeServices(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // The keys can only be found within a section, so an answer that starts directly with them
    // gets the header added. The split keeps empty parts, so there is a first line even when the
    // text is empty.
    if (lines.first().trimmed().compare(QLatin1String("[service]"), Qt::CaseInsensitive) != 0)
        lines.prepend(QStringLiteral("[service]"));
    IniFile answer;
    answer.loadFromString(lines.join(QLatin1Char('\n')), false);
    clear();
    const QStringList names = answer.keys(ServiceSection);
    for (const QString& name : names) {
        // The value under the service's own name is its running flag, and the other figures stand
        // on the same line. A name at 1 with uptime 3600 and no cpu gives a running service, up
        // 3600, with load -1.0 to mark the load as not given.
        const KeyValueLine line(answer.getLine(ServiceSection, name));
        append(Service(name, line.getInt(name, 0) != 0, line.getInt(QStringLiteral("uptime"), 0),
                       line.getDouble(QStringLiteral("cpu"), -1.0)));
    }
}

void Services::decodeAntivirus(const QString& text)
{
    IniFile answer;
    answer.loadFromString(text, false);
    const QStringList sections = answer.sectionNames();
    for (const QString& section : sections) {
        const QString engine = answer.getString(section, QStringLiteral("Name"), QString()).toUpper();
        // The antivirus answer names the engine, the service list its daemon, hence the mapping.
        // An unknown engine, or one whose daemon is not listed, is skipped rather than added.
        const int index = engine == QLatin1String("CLAMAV")      ? indexOf(QStringLiteral("clamavd"))
                          : engine == QLatin1String("KASPERSKY") ? indexOf(QStringLiteral("aveserver"))
                                                                 : -1;
        if (index < 0)
            continue;
        (*this)[index].setEngine(answer.getString(section, QStringLiteral("Version"), QString()),
                                 answer.getDateTime(section, QStringLiteral("DateUpd"), QDateTime()),
                                 answer.getInt(section, QStringLiteral("Selected"), 0) != 0);
    }
}

// Gives the first match, or -1. The position holds only until the list changes.
int Services::indexOf(const QString& name) const
{
    const auto found = std::find_if(cbegin(), cend(), [&](const Service& service) {
        return service.name().compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == cend() ? -1 : int(found - cbegin());
}

// One running engine is enough; a listed but stopped one does not count.
bool Services::antivirusRunning() const
{
    for (const char* engine : { "clamavd", "aveserver" }) {
        const int index = indexOf(QLatin1String(engine));
        if (index >= 0 && at(index).running())
            return true;
    }
    return false;
}

// The shortest uptime among the running engines: 500 and 200 give 200, and a stopped engine is
// left out. With none running the result is 0.
int Services::antivirusUptime() const
{
    int uptime = 0;
    bool anyRunning = false;
    for (const char* engine : { "clamavd", "aveserver" }) {
        const int index = indexOf(QLatin1String(engine));
        if (index < 0 || !at(index).running())
            continue;
        // The first running engine sets the value outright; taking the minimum with the initial 0
        // would always give 0.
        uptime = anyRunning ? std::min(uptime, at(index).uptime()) : at(index).uptime();
        anyRunning = true;
    }
    return uptime;
}

// Gives 0 when the daemon is stopped or not listed. RankedLogContainer compares this with the
// previous value and takes any drop, such as 3600 to 0, as a restart that empties its list.
int Services::logServiceUptime() const
{
    const int index = indexOf(QStringLiteral("LOGD"));
    return index >= 0 && at(index).running() ? at(index).uptime() : 0;
}

// Replaces the running proxies by a single entry at the end of the list; stopped ones keep their
// own entries.
void ServicesV2::decodeServices(const QString& text)
{
    Services::decodeServices(text);
    QList<Service> grouped;
    QStringList shortNames;
    for (const KnownService& proxy : ProxyServices) {
        // Looked up afresh for each proxy, since takeAt shifts the entries behind the one it
        // removes.
        const int index = indexOf(QLatin1String(proxy.key));
        if (index < 0 || !at(index).running())
            continue;
        grouped.append(takeAt(index));
        shortNames.append(QCoreApplication::translate("SERVICE", proxy.description));
    }
    if (grouped.isEmpty())
        return;
    // Uptime and load are those of the first running proxy in table order, not a sum or an
    // average.
    Service proxies(QStringLiteral("PROXIES"), true, grouped.first().uptime(), grouped.first().cpuLoad());
    // "PROXIES" is not a known service, so the constructor would leave that bare name as
    // description. With HTTP and SSL running the untranslated text is "Proxie(s) (HTTP, SSL)"; the
    // count lets a translation choose its plural form.
    proxies.setDescription(QCoreApplication::translate("SERVICE", "Proxie(s)", nullptr, int(grouped.size()))
                           + QStringLiteral(" (") + shortNames.join(QStringLiteral(", ")) + QLatin1Char(')'));
    append(proxies);
}
