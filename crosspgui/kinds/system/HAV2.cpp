/*
 * Decodes the answers about a high-availability cluster into settings and a list of members, and
 * gives display texts for the codes stored there. The appliance's words go through small tables to
 * integer codes when an answer is decoded, and the text methods turn these codes into translated
 * words only when asked. Each request id fills its own share: the configuration and the
 * synchronisation check both write to settings but to different fields, while the cluster
 * information rebuilds the member list. The codes tie the two steps together, so enum values, word
 * tables and text arrays have to change together.
 */
#include "crosspgui/kinds/system/HAV2.h"

#include "crosspgui/common/IniFile.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace {

// One row of a word table: a word as it appears in an answer, and the code stored for it.
struct Word {
    const char* word;
    int value;
};

// The array size is a template parameter, so the one search serves tables of different lengths. A
// result of 0 means what the enum in question says: unknown for links, modes and partitions, but
// "no" for the forced mode and "none" for the member state.
template <size_t N>
int valueOf(const Word (&words)[N], const QString& text)
{
    for (const Word& w : words) {
        if (text.compare(QLatin1String(w.word), Qt::CaseInsensitive) == 0)
            return w.value;
    }
    return 0;
}

// Rows are found by word, not by position, so their order is free here; the text arrays further
// down are indexed by code and must keep the enum's order.
const Word LinkWords[] = {{"Unknown", LinkUnknown}, {"N/A", LinkNotAvailable}, {"Ok", LinkOk}, {"Failing", LinkFailing},
                          {"Faulty", LinkFaulty}};
const Word ModeWords[] = {{"active", ModeActive}, {"passive", ModePassive}};
const Word ForcedWords[] = {{"no", ForcedNo}, {"active", ForcedActive}, {"passive", ForcedPassive}};
const Word PartitionWords[] = {{"N/A", PartitionNone}, {"main", PartitionMain}, {"backup", PartitionBackup}};
const Word StateWords[] = {{"none", MemberNone},       {"starting", MemberStarting}, {"waiting peer", MemberWaitingPeer},
                           {"running", MemberRunning}, {"ready", MemberReady},       {"reboot", MemberReboot},
                           {"down", MemberDown},       {"initializing", MemberInitializing}};
// The whole text is compared with one word at a time, so a single word gives a single flag, and
// "All" gives 15, which is 1 + 2 + 4 + 8. "None" and an unlisted word both give 0.
const Word ForwardWords[] = {{"All", ForwardAll},     {"None", 0},         {"Connections", ForwardConnections},
                             {"Hosts", ForwardHosts}, {"Users", ForwardUsers}, {"SIP", ForwardSip}};

// The text of a value, "Unknown" outside the table.
QString textOf(const char* context, const char* comment, const char* const* texts, int count, int value)
{
    // The fallback word is marked for translation in the HAClusterMember context, so callers
    // should pass that context for it to be found.
    const char* text = value >= 0 && value < count ? texts[value] : QT_TRANSLATE_NOOP("HAClusterMember", "Unknown");
    return QCoreApplication::translate(context, text, comment);
}

// The main and the backup link have the same three values under different keys, so the caller
// names the keys. A missing status gives an empty text, which matches no word and becomes
// LinkUnknown.
HALink linkFrom(const IniFile& answer, const QString& section, const char* address, const char* status,
                const char* changed)
{
    HALink link;
    link.address = answer.getString(section, QLatin1String(address), QString());
    link.status = haLinkStatusFromText(answer.getString(section, QLatin1String(status), QString()));
    link.changed = answer.getDateTime(section, QLatin1String(changed), QDateTime());
    return link;
}

HAClusterMember memberFrom(const IniFile& answer, const QString& section)
{
    HAClusterMember m;
    // The section name is the member's name; no key in the section is read for it.
    m.name = section;
    m.reachable = answer.getBool(section, QStringLiteral("reply"), false);
    // A member that did not reply keeps the defaults for everything but its name: mode unknown,
    // state none, both links unknown. Readers must look at reachable before they take these values
    // as reported ones.
    if (!m.reachable)
        return m;
    const auto text = [&](const char* key) { return answer.getString(section, QLatin1String(key), QString()); };
    const auto number = [&](const char* key) { return answer.getInt(section, QLatin1String(key), 0); };
    m.model = text("model");
    m.version = text("version");
    // supervisor and antivirus are read as numbers, and a value other than 0 counts as true.
    m.supervisor = number("supervisor") != 0;
    m.zelDumpVersion = number("zelDumpVersion");
    m.connSyncVersion = number("connSyncVersion");
    m.clusterBalancingVersion = number("clusterBalancingVersion");
    m.forced = haForcedModeFromText(text("Forced"));
    m.mode = haModeFromText(text("mode"));
    m.antivirus = number("antivirus") != 0;
    m.quality = number("quality");
    m.priority = number("priority");
    m.uptime = number("uptime");
    m.state = haMemberStateFromText(text("state"));
    // The partition is given as a word, not as a flag: "backup" is stored as 3 and partitionText
    // shows it as "Backup".
    m.partition = haPartitionFromText(text("BackupActive"));
    m.backupVersion = text("BackupVersion");
    m.backupDate = answer.getDateTime(section, QStringLiteral("BackupDate"), QDateTime());
    m.link = linkFrom(answer, section, "ip", "link", "LinkStatusChanged");
    m.backupLink = linkFrom(answer, section, "backupip", "backuplink", "backupLinkStatusChanged");
    return m;
}

} // namespace

// This and the five functions below each bind one word table to valueOf, so the tables stay
// private to this source.
int haForwardFromText(const QString& text)
{
    return valueOf(ForwardWords, text);
}

int haLinkStatusFromText(const QString& text)
{
    return valueOf(LinkWords, text);
}

int haModeFromText(const QString& text)
{
    return valueOf(ModeWords, text);
}

int haForcedModeFromText(const QString& text)
{
    return valueOf(ForcedWords, text);
}

int haPartitionFromText(const QString& text)
{
    return valueOf(PartitionWords, text);
}

int haMemberStateFromText(const QString& text)
{
    return valueOf(StateWords, text);
}

QString HALink::statusText() const
{
    static const char* const texts[] = {
        QT_TRANSLATE_NOOP("HALink", "Unknown"), QT_TRANSLATE_NOOP("HALink", "N/A"),
        QT_TRANSLATE_NOOP("HALink", "Ok"), QT_TRANSLATE_NOOP("HALink", "Failing"),
        QT_TRANSLATE_NOOP("HALink", "Faulty")};
    // The range check must come before the array access, since status is a plain int. A code
    // outside 0 to 4 shows as "Unknown".
    const int value = status >= 0 && status < int(std::size(texts)) ? status : 0;
    return QCoreApplication::translate("HALink", texts[value], "status");
}

QString HAClusterMember::modeText() const
{
    static const char* const texts[] = {QT_TRANSLATE_NOOP("HAClusterMember", "Unknown"),
                                        QT_TRANSLATE_NOOP("HAClusterMember", "Active"),
                                        QT_TRANSLATE_NOOP("HAClusterMember", "Passive")};
    return textOf("HAClusterMember", "ModeState", texts, int(std::size(texts)), mode);
}

QString HAClusterMember::partitionText() const
{
    // In the enum's order. The word "N/A" in an answer becomes PartitionNone, 1, and so is shown
    // as "No other partition", whereas a missing value is 0 and shows "Unknown".
    static const char* const texts[] = {QT_TRANSLATE_NOOP("HAClusterMember", "Unknown"),
                                        QT_TRANSLATE_NOOP("HAClusterMember", "No other partition"),
                                        QT_TRANSLATE_NOOP("HAClusterMember", "Main"),
                                        QT_TRANSLATE_NOOP("HAClusterMember", "Backup")};
    return textOf("HAClusterMember", "PartitionType", texts, int(std::size(texts)), partition);
}

QString HAClusterMember::stateText() const
{
    // Code 0 is "None" here, so a state word missing from StateWords also shows as "None";
    // "Unknown" appears only for a code outside 0 to 7.
    static const char* const texts[] = {QT_TRANSLATE_NOOP("HAClusterMember", "None"),
                                        QT_TRANSLATE_NOOP("HAClusterMember", "starting"),
                                        QT_TRANSLATE_NOOP("HAClusterMember", "Waiting peer"),
                                        QT_TRANSLATE_NOOP("HAClusterMember", "Running"),
                                        QT_TRANSLATE_NOOP("HAClusterMember", "Ready"),
                                        QT_TRANSLATE_NOOP("HAClusterMember", "Reboot"),
                                        QT_TRANSLATE_NOOP("HAClusterMember", "Down"),
                                        QT_TRANSLATE_NOOP("HAClusterMember", "Initializing")};
    return textOf("HAClusterMember", "HaState", texts, int(std::size(texts)), state);
}

bool HAV2Property::hasActiveMember() const
{
    // memberWithMode reports a miss by a default member, whose name is empty, so the name serves
    // as the test.
    return !memberWithMode(ModeActive).name.isEmpty();
}

bool HAV2Property::hasPassiveMember() const
{
    return !memberWithMode(ModePassive).name.isEmpty();
}

HAClusterMember HAV2Property::memberWithMode(int mode) const
{
    // The reachable test matters for ModeUnknown: members that did not reply also carry that mode,
    // and without the test they would be returned for it.
    const auto found = std::find_if(members.cbegin(), members.cend(),
                                    [mode](const HAClusterMember& m) { return m.reachable && m.mode == mode; });
    return found == members.cend() ? HAClusterMember() : *found;
}

QStringList HAV2Property::memberNames() const
{
    // Members that did not reply are named too, in the order of the list.
    QStringList names;
    for (const HAClusterMember& m : members)
        names << m.name;
    return names;
}

void HAV2::decode(int id)
{
    IniFile answer;
    answer.loadFromString(text(), false);
    if (id == ConfigShow) {
        const QString g = QStringLiteral("Global");
        const auto flag = [&](const char* key) { return answer.getBool(g, QLatin1String(key), false); };
        const auto number = [&](const char* key) { return answer.getInt(g, QLatin1String(key), 0); };
        settings.state = flag("state");
        settings.initialized = flag("initialized");
        settings.timeout = number("timeout");
        settings.forward = haForwardFromText(answer.getString(g, QStringLiteral("Forward"), QString()));
        settings.waitingPeerTimeout = number("waitingPeerTimeout");
        settings.purgeArp = flag("purgeArp");
        settings.sendArp = flag("sendArp");
        settings.sendArpPeriod = number("sendArpPeriod");
        settings.interface = answer.getString(QStringLiteral("Communication"), QStringLiteral("interface"), QString());
        settings.interface2 = answer.getString(QStringLiteral("Communication"), QStringLiteral("interface2"), QString());
        // The Weights section uses the interface's own name as key, so both names must be read
        // before this runs. With interface=dmz1 and dmz1=50 under Weights the weight is 50; an
        // empty interface name gives 0 without a lookup.
        const auto weight = [&](const QString& itf) {
            return itf.isEmpty() ? 0 : answer.getInt(QStringLiteral("Weights"), itf, 0);
        };
        settings.interfaceWeight = weight(settings.interface);
        settings.interface2Weight = weight(settings.interface2);
    } else if (id == Info) {
        const QString cluster = QStringLiteral("Cluster");
        property.fileSyncPossible = answer.getBool(cluster, QStringLiteral("FileSyncPossible"), false);
        property.connectionSyncPossible = answer.getBool(cluster, QStringLiteral("ConnectionSyncPossible"), false);
        property.normalClusterBalancing = answer.getBool(cluster, QStringLiteral("NormalClusterBalancing"), false);
        // Members are appended below, so without this a second answer would list each of them
        // twice.
        property.members.clear();
        for (const QString& section : answer.sectionNames()) {
            // Each section other than Cluster is taken as a member: the sections Cluster, A and B
            // give two members, A and B.
            if (section.compare(cluster, Qt::CaseInsensitive) != 0)
                property.members.append(memberFrom(answer, section));
        }
    } else if (id == CheckSync) {
        // These two values sit in settings but come from this answer alone. The ConfigShow branch
        // assigns its fields one by one and does not reset settings, so it leaves them intact.
        settings.sync = answer.getBool(QStringLiteral("Result"), QStringLiteral("sync"), false);
        settings.lastConfigSync = answer.getDateTime(QStringLiteral("Result"), QStringLiteral("lastConfigSync"), QDateTime());
    }
}
