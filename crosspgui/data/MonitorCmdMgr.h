#pragma once

#include "crosspgui/connection/CommandManager.h"

#include <QDateTime>
#include <QStringList>

// The monitoring commands of one connection: every query and action that
// the monitor sends, apart from the login and the administrator sessions.
// A command whose value holds a carriage return, a line feed or a NUL (or a
// double quote inside a quoted value) is refused: the queries then return
// ticket 0, the actions an empty answer; one holding a letter the page
// lacks is refused the same way, and refusal() says why. The actions on a
// host (flush, quarantine) send only a text that reads as an IPv4 or IPv6
// address; the host lists of a software only a name without blank or "=".
class MonitorCmdMgr : public CommandManager
{
    Q_OBJECT

public:
    explicit MonitorCmdMgr(QObject* parent = nullptr);

    // Queries of the data templates.
    quint32 monitorHost();
    quint32 monitorConnection(const QString& filter);
    quint32 connections(const QString& host, const QString& srcIf, const QString& dstIf, const QString& slotLevel,
                        const QString& ruleId, const QString& rtidName, const QString& qidName);
    quint32 monitorUser();
    quint32 monitorServices();
    quint32 monitorAutoupdate();
    // Runs every update module now.
    quint32 autoupdateNow();
    quint32 monitorInterface();
    quint32 monitorGprs();
    quint32 monitorQos();
    quint32 alarmGet(int id);
    quint32 alarmGetLastId();
    quint32 logLastId(const QString& logName);
    quint32 logGet(const QString& logName, int from);
    quint32 logDownload(const QString& logName, const QDateTime& first, const QDateTime& last);
    quint32 vpnDownLimit(int number);
    quint32 systemDownLimit(int number);
    quint32 monitorStat();
    quint32 systemProperty();
    quint32 systemIdent();
    quint32 systemClone();
    quint32 monitorPolicy();
    quint32 securityInspectionConfigList();
    quint32 mailFilteringList();
    quint32 sslFilteringList();
    quint32 urlFilteringList();
    quint32 monitorGetSa();
    quint32 monitorGetSpd();
    quint32 monitorAntivirus();
    quint32 haPeerProperty();
    quint32 haInfo(bool peer);
    quint32 haState();
    quint32 configHaShow();
    quint32 haCheckSync();
    quint32 monitorFilter();
    quint32 monitorRaid();
    quint32 cryptoCardAll();
    quint32 pvmState();
    quint32 pvmVuln();
    quint32 pvmInfo();
    quint32 pvmService();
    quint32 pvmOs();
    quint32 pvmProduct();
    quint32 pvmStat();
    quint32 pvmHost();
    quint32 pvmDataFamily();
    quint32 pvmForceList(int type);
    quint32 pvmHostByPvmId(int pvmId);
    quint32 pvmHostByProduct(const QString& productName);
    quint32 pvmHostByService(const QString& serviceName);
    quint32 pvmHostByOs(const QString& osName);
    quint32 pvmHostData(const QString& hostId);
    quint32 blackListShow();
    quint32 whiteListShow();
    quint32 antispamVrShow();
    quint32 antispamDnsblShow();
    quint32 dnsServerList();
    quint32 alarmClassification();
    quint32 timezoneGet();
    quint32 logDiskList();
    quint32 logDiskState();
    quint32 monitorDhcp();

    // Actions of the views.
    quint32 addToBlacklist(const QString& address, int timeout);
    // The SPI in decimal, as the appliance wrote it (unsigned); the answer
    // once it came.
    TavrikResponse flushSa(quint32 spi);
    TavrikResponse flushSaAll();
    quint32 pvmForceSetName(const QString& hostId, const QString& name);
    quint32 pvmForceSetPortName(const QString& hostId, const QString& port, const QString& protocol,
                                const QString& name);
    TavrikResponse pvmForceCheckOs(const QString& osName);
    // Removes an address from the black list (the text must read as an
    // address), or every entry that expires for an empty name.
    TavrikResponse flushBlacklist(const QString& name);
    TavrikResponse flushState(const QString& host);
    TavrikResponse flushUser(const QString& user);
    TavrikResponse flushPvmHost(const QString& hostId);
    TavrikResponse modifyMonitor(bool on, bool force);

    // The address as the host actions send it; empty for a text that is no address.
    static QString addressValue(const QString& text);

    // The command line connections() sends.
    static QString connectionsCommand(const QString& host, const QString& srcIf, const QString& dstIf,
                                      const QString& slotLevel, const QString& ruleId, const QString& rtidName,
                                      const QString& qidName);

private:
    // Sends line when every plain value and every quoted value is safe.
    quint32 sendChecked(const QString& line, const QStringList& plain = {}, const QStringList& quoted = {});
    // line with the name of the vulnerability manager for "%1"; a name of
    // more than one word is refused.
    quint32 sendPvmName(const QString& line, const QString& name);
    TavrikResponse sendAndWaitChecked(const QString& line, const QStringList& plain = {},
                                      const QStringList& quoted = {});
};
