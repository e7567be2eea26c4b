#include "crosspgui/data/MonitorCmdMgr.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/connection/CommandValue.h"

#include <QHostAddress>

#include <algorithm>

namespace {

// Above this command-set version the newer command forms are sent.
constexpr int NewerFormsAfter = 7;

bool valuesSafe(const QStringList& plain, const QStringList& quoted)
{
    for (const QString& value : plain) {
        if (!isSafeCommandValue(value))
            return false;
    }
    for (const QString& value : quoted) {
        if (!isSafeQuotedCommandValue(value))
            return false;
    }
    return true;
}

void warnNotAnAddress(const QString& line)
{
    qWarning("Command \"%s\" refused: the host is not an address", qPrintable(line.section(QLatin1Char(' '), 0, 2)));
}

void warnRefused(const QString& line)
{
    qWarning("Command \"%s\" refused: a value holds a line break, a NUL or a double quote",
             qPrintable(line.section(QLatin1Char(' '), 0, 2)));
}

QString number(int value)
{
    return QString::number(value);
}

} // namespace

MonitorCmdMgr::MonitorCmdMgr(QObject* parent)
    : CommandManager(-1, parent)
{
}

quint32 MonitorCmdMgr::sendChecked(const QString& line, const QStringList& plain, const QStringList& quoted)
{
    if (!valuesSafe(plain, quoted)) {
        warnRefused(line);
        forgetRefusal();
        return 0;
    }
    return send(line);
}

TavrikResponse MonitorCmdMgr::sendAndWaitChecked(const QString& line, const QStringList& plain,
                                                 const QStringList& quoted)
{
    if (!valuesSafe(plain, quoted)) {
        warnRefused(line);
        forgetRefusal();
        return TavrikResponse();
    }
    return sendAndWait(line);
}

quint32 MonitorCmdMgr::monitorHost() { return sendChecked(QStringLiteral("monitor host")); }

quint32 MonitorCmdMgr::monitorConnection(const QString& filter)
{
    return sendChecked(QStringLiteral("monitor connection ") + filter, {filter});
}

QString MonitorCmdMgr::connectionsCommand(const QString& host, const QString& srcIf, const QString& dstIf,
                                          const QString& slotLevel, const QString& ruleId, const QString& rtidName,
                                          const QString& qidName)
{
    QStringList terms;
    if (!host.isEmpty())
        terms << QStringLiteral("host=\"%1\"").arg(host);
    if (!srcIf.isEmpty())
        terms << QStringLiteral("srcifname=\"%1\"").arg(srcIf);
    if (!dstIf.isEmpty())
        terms << QStringLiteral("dstifname=\"%1\"").arg(dstIf);
    if (!slotLevel.isEmpty() && !ruleId.isEmpty())
        terms << QStringLiteral("slotlevel=%1 ruleid=%2").arg(slotLevel, ruleId);
    if (!rtidName.isEmpty())
        terms << QStringLiteral("rtidname=\"%1\"").arg(rtidName);
    if (!qidName.isEmpty())
        terms << QStringLiteral("qidname=\"%1\"").arg(qidName);
    return QStringLiteral("monitor connection %1").arg(terms.join(QLatin1Char(' ')));
}

quint32 MonitorCmdMgr::connections(const QString& host, const QString& srcIf, const QString& dstIf,
                                   const QString& slotLevel, const QString& ruleId, const QString& rtidName,
                                   const QString& qidName)
{
    return sendChecked(connectionsCommand(host, srcIf, dstIf, slotLevel, ruleId, rtidName, qidName),
                       {slotLevel, ruleId}, {host, srcIf, dstIf, rtidName, qidName});
}

quint32 MonitorCmdMgr::monitorUser() { return sendChecked(QStringLiteral("monitor user")); }
quint32 MonitorCmdMgr::monitorServices() { return sendChecked(QStringLiteral("monitor services")); }
quint32 MonitorCmdMgr::monitorAutoupdate() { return sendChecked(QStringLiteral("monitor autoupdate")); }
quint32 MonitorCmdMgr::monitorInterface() { return sendChecked(QStringLiteral("monitor interface")); }
quint32 MonitorCmdMgr::monitorGprs() { return sendChecked(QStringLiteral("monitor gprs")); }
quint32 MonitorCmdMgr::monitorQos() { return sendChecked(QStringLiteral("monitor qos")); }

quint32 MonitorCmdMgr::alarmGet(int id)
{
    if (id == -1)
        return sendChecked(QStringLiteral("monitor alarm get"));
    return sendChecked(QStringLiteral("monitor alarm get %1").arg(number(id)));
}

quint32 MonitorCmdMgr::alarmGetLastId() { return sendChecked(QStringLiteral("monitor alarm get lastid")); }

quint32 MonitorCmdMgr::logLastId(const QString& logName)
{
    return sendChecked(QStringLiteral("monitor log %1 lastid").arg(logName), {logName});
}

quint32 MonitorCmdMgr::logGet(const QString& logName, int from)
{
    if (from == -1)
        return sendChecked(QStringLiteral("monitor log %1 all").arg(logName), {logName});
    return sendChecked(QStringLiteral("monitor log %1 %2").arg(logName, number(from)), {logName});
}

quint32 MonitorCmdMgr::logDownload(const QString& logName, const QDateTime& first, const QDateTime& last)
{
    return sendChecked(QStringLiteral("log download name=%1 first=\"%2\" last=\"%3\"")
                           .arg(logName, dateTimeToText(first), dateTimeToText(last)),
                       {logName});
}

quint32 MonitorCmdMgr::vpnDownLimit(int number)
{
    return sendChecked(QStringLiteral("log downlimit name=vpn number=%1").arg(::number(number)));
}

quint32 MonitorCmdMgr::systemDownLimit(int number)
{
    return sendChecked(
        QStringLiteral("log downlimit name=%1 number=%2").arg(QStringLiteral("system"), ::number(number)));
}

quint32 MonitorCmdMgr::monitorStat() { return sendChecked(QStringLiteral("monitor stat")); }
quint32 MonitorCmdMgr::systemProperty() { return sendChecked(QStringLiteral("system property")); }
quint32 MonitorCmdMgr::systemIdent() { return sendChecked(QStringLiteral("system ident")); }
quint32 MonitorCmdMgr::systemClone() { return sendChecked(QStringLiteral("system clone")); }
quint32 MonitorCmdMgr::monitorPolicy() { return sendChecked(QStringLiteral("monitor policy")); }

quint32 MonitorCmdMgr::securityInspectionConfigList()
{
    return sendChecked(QStringLiteral("CONFIG SECURITYINSPECTION CONFIG LIST"));
}

quint32 MonitorCmdMgr::mailFilteringList() { return sendChecked(QStringLiteral("CONFIG MAILFILTERING LIST")); }
quint32 MonitorCmdMgr::sslFilteringList() { return sendChecked(QStringLiteral("CONFIG SSLFILTERING LIST")); }
quint32 MonitorCmdMgr::urlFilteringList() { return sendChecked(QStringLiteral("CONFIG URLFILTERING LIST")); }
quint32 MonitorCmdMgr::monitorGetSa() { return sendChecked(QStringLiteral("monitor getsa")); }
quint32 MonitorCmdMgr::monitorGetSpd() { return sendChecked(QStringLiteral("monitor getspd")); }
quint32 MonitorCmdMgr::monitorAntivirus() { return sendChecked(QStringLiteral("monitor antivirus")); }
quint32 MonitorCmdMgr::haPeerProperty() { return sendChecked(QStringLiteral("ha peerproperty")); }

quint32 MonitorCmdMgr::haInfo(bool peer)
{
    return sendChecked(peer ? QStringLiteral("ha info peer") : QStringLiteral("ha info"));
}

quint32 MonitorCmdMgr::haState()
{
    return sendChecked(commandVersion() > NewerFormsAfter ? QStringLiteral("config ha state")
                                                          : QStringLiteral("ha state"));
}

quint32 MonitorCmdMgr::configHaShow() { return sendChecked(QStringLiteral("config ha show")); }
quint32 MonitorCmdMgr::haCheckSync() { return sendChecked(QStringLiteral("ha checksync")); }
quint32 MonitorCmdMgr::monitorFilter() { return sendChecked(QStringLiteral("monitor filter")); }
quint32 MonitorCmdMgr::monitorRaid() { return sendChecked(QStringLiteral("monitor raid")); }
quint32 MonitorCmdMgr::cryptoCardAll() { return sendChecked(QStringLiteral("monitor cryptocard all")); }
quint32 MonitorCmdMgr::pvmState() { return sendChecked(QStringLiteral("config pvm state")); }
quint32 MonitorCmdMgr::pvmVuln() { return sendChecked(QStringLiteral("monitor pvm vuln")); }
quint32 MonitorCmdMgr::pvmInfo() { return sendChecked(QStringLiteral("monitor pvm info")); }
quint32 MonitorCmdMgr::pvmService() { return sendChecked(QStringLiteral("monitor pvm service")); }
quint32 MonitorCmdMgr::pvmOs() { return sendChecked(QStringLiteral("monitor pvm os")); }
quint32 MonitorCmdMgr::pvmProduct() { return sendChecked(QStringLiteral("monitor pvm product")); }
quint32 MonitorCmdMgr::pvmStat() { return sendChecked(QStringLiteral("monitor pvm stat")); }
quint32 MonitorCmdMgr::pvmHost() { return sendChecked(QStringLiteral("monitor pvm host")); }
quint32 MonitorCmdMgr::pvmDataFamily() { return sendChecked(QStringLiteral("config pvm data family")); }

quint32 MonitorCmdMgr::pvmForceList(int type)
{
    const QString typeName = type == 0 ? QStringLiteral("os") : type == 1 ? QStringLiteral("service") : QString();
    return sendChecked(QStringLiteral("monitor pvm force list type=%1").arg(typeName));
}

quint32 MonitorCmdMgr::pvmHostByPvmId(int pvmId)
{
    return sendChecked(QStringLiteral("monitor pvm hostbypvmid pvmid=%1").arg(number(pvmId)));
}

quint32 MonitorCmdMgr::pvmHostByProduct(const QString& productName)
{
    return sendPvmName(QStringLiteral("monitor pvm hostbyproduct productname=%1"), productName);
}

quint32 MonitorCmdMgr::pvmHostByService(const QString& serviceName)
{
    return sendPvmName(QStringLiteral("monitor pvm hostbyservice servicename=%1"), serviceName);
}

quint32 MonitorCmdMgr::pvmHostByOs(const QString& osName)
{
    return sendPvmName(QStringLiteral("monitor pvm hostbyos osname=%1"), osName);
}

// The vulnerability manager's names travel with "_" for blanks: a blank or
// an "=" would make more arguments of the name.
quint32 MonitorCmdMgr::sendPvmName(const QString& line, const QString& name)
{
    const bool oneWord = std::none_of(name.cbegin(), name.cend(), [](QChar c) {
        return c.isSpace() || c == QLatin1Char('=');
    });
    if (!oneWord) {
        qWarning("Command \"%s\" refused: the name holds a blank or \"=\"", qPrintable(line.section(QLatin1Char(' '), 0, 2)));
        forgetRefusal();
        return 0;
    }
    return sendChecked(line.arg(name), {name});
}

quint32 MonitorCmdMgr::pvmHostData(const QString& hostId)
{
    return sendChecked(QStringLiteral("monitor pvm hostdata hostid=%1").arg(hostId), {hostId});
}

quint32 MonitorCmdMgr::blackListShow() { return sendChecked(QStringLiteral("monitor addresslist show Type=BlackList")); }
quint32 MonitorCmdMgr::whiteListShow() { return sendChecked(QStringLiteral("monitor addresslist show Type=WhiteList")); }
quint32 MonitorCmdMgr::antispamVrShow() { return sendChecked(QStringLiteral("config antispam vr show")); }
quint32 MonitorCmdMgr::antispamDnsblShow() { return sendChecked(QStringLiteral("config antispam dnsbl show")); }
quint32 MonitorCmdMgr::dnsServerList() { return sendChecked(QStringLiteral("config dns server list")); }

quint32 MonitorCmdMgr::alarmClassification()
{
    return sendChecked(commandVersion() > NewerFormsAfter
                           ? QStringLiteral("config securityinspection common alarm list type=classification")
                           : QStringLiteral("config zel alarm list type=classification"));
}

quint32 MonitorCmdMgr::timezoneGet() { return sendChecked(QStringLiteral("system timezone get")); }
quint32 MonitorCmdMgr::logDiskList() { return sendChecked(QStringLiteral("SYSTEM LOGDISK LIST")); }
quint32 MonitorCmdMgr::logDiskState() { return sendChecked(QStringLiteral("SYSTEM LOGDISK STATE")); }
quint32 MonitorCmdMgr::monitorDhcp() { return sendChecked(QStringLiteral("MONITOR DHCP")); }

QString MonitorCmdMgr::addressValue(const QString& text)
{
    const QHostAddress address(text);
    if (address.isNull() || text.trimmed() != text)
        return QString();
    return address.toString();
}

quint32 MonitorCmdMgr::addToBlacklist(const QString& address, int timeout)
{
    const QString line = QStringLiteral("monitor addresslist add type=blacklist name1=%1 timeout=%2");
    const QString value = addressValue(address);
    if (value.isEmpty()) {
        warnNotAnAddress(line);
        forgetRefusal();
        return 0;
    }
    return sendChecked(line.arg(value, number(timeout)));
}

TavrikResponse MonitorCmdMgr::flushBlacklist(const QString& name)
{
    const QString line = QStringLiteral("monitor flush addresslist type=BlackList Name1=%1");
    if (name.isEmpty())
        return sendAndWaitChecked(line.arg(QStringLiteral("all")));
    if (addressValue(name).isEmpty()) {
        warnNotAnAddress(line);
        forgetRefusal();
        return TavrikResponse();
    }
    return sendAndWaitChecked(line.arg(name));
}

TavrikResponse MonitorCmdMgr::flushSa(quint32 spi)
{
    return sendAndWaitChecked(QStringLiteral("monitor flush sa %1").arg(spi));
}

TavrikResponse MonitorCmdMgr::flushSaAll()
{
    return sendAndWaitChecked(QStringLiteral("monitor flush sa all"));
}

quint32 MonitorCmdMgr::pvmForceSetName(const QString& hostId, const QString& name)
{
    return sendChecked(QStringLiteral("monitor pvm force set HostId=%1 Name=\"%2\"").arg(hostId, name), {hostId},
                       {name});
}

quint32 MonitorCmdMgr::pvmForceSetPortName(const QString& hostId, const QString& port, const QString& protocol,
                                           const QString& name)
{
    return sendChecked(
        QStringLiteral("monitor pvm force set HostId=%1 Port=%2/%3 Name=\"%4\"").arg(hostId, port, protocol, name),
        {hostId, port, protocol}, {name});
}

TavrikResponse MonitorCmdMgr::pvmForceCheckOs(const QString& osName)
{
    return sendAndWaitChecked(QStringLiteral("monitor pvm force check Type=os Name=\"%1\"").arg(osName), {},
                              {osName});
}

TavrikResponse MonitorCmdMgr::flushState(const QString& host)
{
    const QString value = addressValue(host);
    if (value.isEmpty()) {
        warnNotAnAddress(QStringLiteral("monitor flush state"));
        forgetRefusal();
        return TavrikResponse();
    }
    return sendAndWaitChecked(QStringLiteral("monitor flush state %1").arg(value));
}

TavrikResponse MonitorCmdMgr::flushUser(const QString& user)
{
    return sendAndWaitChecked(QStringLiteral("monitor flush user \"%1\"").arg(user), {}, {user});
}

TavrikResponse MonitorCmdMgr::flushPvmHost(const QString& hostId)
{
    const QString value = addressValue(hostId);
    if (value.isEmpty()) {
        warnNotAnAddress(QStringLiteral("monitor flush pvm"));
        forgetRefusal();
        return TavrikResponse();
    }
    return sendAndWaitChecked(QStringLiteral("monitor flush pvm hostid=%1").arg(value));
}

quint32 MonitorCmdMgr::autoupdateNow()
{
    return sendChecked(QStringLiteral("monitor autoupdate update=on"));
}

TavrikResponse MonitorCmdMgr::modifyMonitor(bool on, bool force)
{
    QString line = QStringLiteral("modify monitor");
    line += on ? QStringLiteral(" on") : QStringLiteral(" off");
    if (force)
        line += QStringLiteral(" force");
    return sendAndWaitChecked(line);
}
