/*
 * Turns the text answers of the older high-availability commands into the fields of HA, and those
 * fields into translated display words. decode parses the text the object holds as sections and
 * keys, and the request id picks the part of the record to fill, so the id must belong to the text
 * held at that moment. Parts filled by other ids stay as they are, which lets the record build up
 * over several answers in whatever order they come. The text functions at the end read the decoded
 * structs and keep no state.
 */
#include "crosspgui/kinds/system/HA.h"

#include "crosspgui/common/IniFile.h"

#include <QCoreApplication>

namespace {

// Shared by the local and the peer answer. It starts from a fresh HAInfo, so a key missing from
// the answer gives the default named here, not the value of an earlier answer.
HAInfo infoFrom(const IniFile& answer, bool present)
{
    const QString result = QStringLiteral("Result");
    HAInfo info;
    info.state = answer.getString(result, QStringLiteral("State"), QString());
    info.quality = answer.getInt(result, QStringLiteral("Quality"), 0);
    info.sync = answer.getBool(result, QStringLiteral("Sync"), false);
    info.ha = answer.getBool(result, QStringLiteral("HA"), false);
    info.zelSessionsSend = answer.getInt(result, QStringLiteral("ZELSessionsSend"), 0);
    info.zelSessionsRecv = answer.getInt(result, QStringLiteral("ZELSessionsRecv"), 0);
    info.lastLinkDuration = answer.getInt(result, QStringLiteral("LastLinkDuration"), 0);
    info.currentLinkDuration = answer.getInt(result, QStringLiteral("CurrentLinkDuration"), 0);
    info.lastPingFailed = answer.getDateTime(result, QStringLiteral("LastPingFailed"), QDateTime());
    // A missing heartbeat becomes 3, which heartbeatText shows as "Unreachable"; a default of 0
    // would show "Ok" for an answer without one.
    info.heartbeat = answer.getInt(result, QStringLiteral("Heartbeat"), 3);
    info.present = present;
    return info;
}

} // namespace

void HA::decode(int id)
{
    IniFile answer;
    answer.loadFromString(text(), false);
    switch (id) {
    case ConfigShow: {
        const QString g = QStringLiteral("Global");
        // This flag is not part of the "config ha show" answer, so it is carried over the reset of
        // global; otherwise each new decode of the configuration would clear it.
        const bool rebootNeeded = global.rebootNeeded;
        global = HAGlobal();
        global.sync = answer.getBool(g, QStringLiteral("Sync"), false);
        global.timeout = answer.getInt(g, QStringLiteral("Timeout"), 0);
        global.initialized = answer.getBool(g, QStringLiteral("Initialized"), false);
        global.passiveUpdateAllowed = answer.getBool(g, QStringLiteral("PassiveUpdateAllowed"), false);
        global.passiveUpdate = answer.getBool(g, QStringLiteral("PassiveUpdate"), false);
        global.sendArp = answer.getBool(g, QStringLiteral("SendARP"), false);
        global.sendArpPeriod = answer.getInt(g, QStringLiteral("SendARPPeriod"), 0);
        global.backupLink = answer.getBool(g, QStringLiteral("BackupLink"), false);
        global.rebootNeeded = rebootNeeded;
        // Unlike global, communication and heartBeat are not reset first. Nothing stale remains
        // because each of their fields is assigned here; a field added to either struct needs its
        // own line.
        const QString c = QStringLiteral("Communication");
        communication.interface = answer.getString(c, QStringLiteral("Interface"), QString());
        communication.masterIp = answer.getString(c, QStringLiteral("MasterIP"), QString());
        communication.slaveIp = answer.getString(c, QStringLiteral("SlaveIP"), QString());
        communication.interface2 = answer.getString(c, QStringLiteral("Interface2"), QString());
        communication.masterIp2 = answer.getString(c, QStringLiteral("MasterIP2"), QString());
        communication.slaveIp2 = answer.getString(c, QStringLiteral("SlaveIP2"), QString());
        const QString h = QStringLiteral("HeartBeat");
        // BackupLink occurs in two sections: a flag under Global, a number here.
        heartBeat.heartBeatBackupLink = answer.getInt(h, QStringLiteral("BackupLink"), 0);
        heartBeat.limit = answer.getInt(h, QStringLiteral("Limit"), 0);
        heartBeat.failoverPeriod = answer.getInt(h, QStringLiteral("FailoverPeriod"), 0);
        break;
    }
    case PeerProperty: {
        const QString r = QStringLiteral("Result");
        peerProperty.model = answer.getString(r, QStringLiteral("Model"), QString());
        peerProperty.version = answer.getString(r, QStringLiteral("Version"), QString());
        peerProperty.systemId = answer.getString(r, QStringLiteral("SystemID"), QString());
        peerProperty.active = answer.getString(r, QStringLiteral("Active"), QString());
        peerProperty.backupVersion = answer.getString(r, QStringLiteral("BackupVersion"), QString());
        peerProperty.date = answer.getDateTime(r, QStringLiteral("Date"), QDateTime());
        peerProperty.boot = answer.getString(r, QStringLiteral("Boot"), QString());
        break;
    }
    case Info:
        // decode does not determine present; the old value goes through the rebuild, which would
        // otherwise set it back to false.
        localInfo = infoFrom(answer, localInfo.present);
        break;
    case InfoPeer:
        peerInfo = infoFrom(answer, peerInfo.present);
        break;
    default:
        break;
    }
}

QString heartbeatText(int heartbeat)
{
    static const char* const texts[] = {
        QT_TRANSLATE_NOOP("Heartbeats", "Ok"),
        QT_TRANSLATE_NOOP("Heartbeats", "Warning"),
        QT_TRANSLATE_NOOP("Heartbeats", "Critical"),
        QT_TRANSLATE_NOOP("Heartbeats", "Unreachable"),
    };
    // The 4 is the length of texts and must change with it. The translation is looked up at each
    // call, so the result follows the current language.
    return heartbeat >= 0 && heartbeat < 4 ? QCoreApplication::translate("Heartbeats", texts[heartbeat]) : QString();
}

QString haStateText(const HAInfo& info)
{
    // An empty or unexpected state reads as "Active", also for an HAInfo that was never decoded.
    return info.state.compare(QLatin1String("Passive"), Qt::CaseInsensitive) == 0
        ? QCoreApplication::translate("Ha State", "Passive")
        : QCoreApplication::translate("Ha State", "Active");
}

QString partitionText(const HAPeerProperty& property)
{
    return property.active.compare(QLatin1String("Backup"), Qt::CaseInsensitive) == 0
        ? QCoreApplication::translate("Partition", "Backup")
        : QCoreApplication::translate("Partition", "Main");
}

QString backupVersionText(const HAPeerProperty& property)
{
    // The "N/A" test is case-sensitive, unlike the comparisons above.
    if (property.backupVersion.isEmpty() || property.backupVersion == QLatin1String("N/A"))
        return QCoreApplication::translate("BackupVersion", "<None>");
    return property.backupVersion;
}
