// The high-availability pane of the hardware view: the message line and the
// member boxes of the pair (command set 7 and older) or of the cluster.

#include "crosspgui/common/Formatters.h"
#include "crosspgui/data/ClientDataManager.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/kinds/system/ClientHAContainer.h"
#include "crosspgui/systemviews/HardwareKinds.h"
#include "crosspgui/systemviews/HardwareWidget.h"
#include "crosspgui/common/FormParts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QSpacerItem>

using FormParts::gridOf;
using FormParts::named;
using HardwareKinds::formText;
using HardwareKinds::propertiesKind;
using HardwareKinds::propertiesOf;

namespace {

// Up to this command-set version the pair's presentation.
constexpr int PairUpToVersion = 7;

const char WarningPicture[] = ":/Resources/16x16/warning.png";

QString red(const QString& text)
{
    return formatColored(text, QColor(Qt::red));
}

// An invalid date gives an empty text, so the label stays blank.
QString dateText(const QDateTime& date)
{
    return date.isValid() ? date.toString(Qt::TextDate) : QString();
}

QString durationText(int seconds)
{
    return formatDurationInt(seconds, QStringLiteral("0"));
}

// Only "%1" is a placeholder; the last percent sign has no digit after it and stays, so 87 gives
// "87%".
QString qualityText(int quality)
{
    return QStringLiteral("%1%").arg(quality);
}

// Both texts go into a single arg() call, so a percent sign within the address is not taken for
// the second placeholder.
QString linkText(const HALink& link)
{
    return QStringLiteral("%1: %2").arg(link.address, link.statusText());
}

// An unavailable link is no cause for a warning, just as a good one is not; every other status is.
bool linkWarns(const HALink& link)
{
    return link.status != LinkNotAvailable && link.status != LinkOk;
}

} // namespace

// Makes the picture that setupHighAvailability() and the member boxes put before a text. Whether
// it shows is decided later by the update methods. The Maximum width policy keeps its column from
// growing beyond the picture.
QLabel* HardwareWidget::warningPicture(QWidget* parent, const QString& name)
{
    auto* picture = new QLabel(parent);
    picture->setObjectName(name);
    picture->setPixmap(QIcon(QLatin1String(WarningPicture)).pixmap(16, 16));
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    // A hidden picture keeps its place: the captions stay in one column.
    policy.setRetainSizeWhenHidden(true);
    picture->setSizePolicy(policy);
    return picture;
}

// Builds the pane once: the message line in row 0, the two pair boxes in row 1 and the two cluster
// boxes in row 2. All four boxes exist from the start, and setHaBoxesHidden() later chooses which
// row is seen, so a change of client needs no rebuilding.
QGroupBox* HardwareWidget::setupHighAvailability()
{
    gbHighAvailability = named(new QGroupBox(formText("High availability"), this), "groupBox");
    auto* grid = gridOf(gbHighAvailability, "gridLayout6");
    auto* message = named(new QGridLayout, "gridLayout11");
    imgWarning = warningPicture(gbHighAvailability, QStringLiteral("imgWarning"));
    // Without a message the line takes no room.
    QSizePolicy policy = imgWarning->sizePolicy();
    policy.setRetainSizeWhenHidden(false);
    imgWarning->setSizePolicy(policy);
    labHA = named(new QLabel(formText("The High Availability feature is not available on this firewall."),
                             gbHighAvailability),
                  "labHA");
    // Fixes the format instead of letting the label guess it, so every message is read as markup,
    // those coloured by red() included.
    labHA->setTextFormat(Qt::RichText);
    labHA->setWordWrap(true);
    message->addWidget(imgWarning, 0, 0);
    message->addWidget(labHA, 0, 1);
    message->setColumnStretch(1, 1);
    grid->addLayout(message, 0, 0, 1, 2);
    // The boxes must be made before they are placed: the setup methods fill in the box pointers
    // that the grid calls below use.
    setupPairMember(activeFw, true);
    setupPairMember(passiveFw, false);
    setupClusterMember(activeMember, true);
    setupClusterMember(passiveMember, false);
    grid->addWidget(activeFw.box, 1, 0);
    grid->addWidget(passiveFw.box, 1, 1);
    grid->addWidget(activeMember.box, 2, 0);
    grid->addWidget(passiveMember.box, 2, 1);
    return gbHighAvailability;
}

// Builds one box of the pair from tables of rows and stores each value label in the member given,
// for updateHa() to fill. The flag changes only the title and the object names, so both boxes have
// the same rows in the same order.
void HardwareWidget::setupPairMember(PairMemberBox& member, bool active)
{
    const QString lab = QLatin1String(active ? "labA" : "labP");
    const QString img = QLatin1String(active ? "imgA" : "imgP");
    member.box = named(new QGroupBox(formText(active ? "Active firewall" : "Passive firewall"), this),
                       active ? "gbActiveFw" : "gbPassiveFw");
    member.box->setAlignment(Qt::AlignHCenter);
    auto* grid = gridOf(member.box, active ? "gridLayout12" : "gridLayout7");

    // The pointers to members say which label of the box a row fills, so one table serves the
    // active and the passive box. A null warning means that the row has no picture and its first
    // column stays empty.
    struct Row {
        const char* caption;
        const char* key;
        QLabel* PairMemberBox::*value;
        QLabel* PairMemberBox::*warning;
    };
    // QT_TRANSLATE_NOOP only marks the caption for the translation tools; the text is translated
    // when formText() receives it.
    const Row properties[] = {{QT_TRANSLATE_NOOP("HardwareForm", "Serial:"), "Serial", &PairMemberBox::serial, nullptr},
                              {QT_TRANSLATE_NOOP("HardwareForm", "Version:"), "Version", &PairMemberBox::version, nullptr},
                              {QT_TRANSLATE_NOOP("HardwareForm", "Active partition:"), "ActivePart",
                               &PairMemberBox::activePart, nullptr},
                              {QT_TRANSLATE_NOOP("HardwareForm", "Other partition:"), "BackupPart",
                               &PairMemberBox::backupPart, nullptr}};
    const Row status[] = {{QT_TRANSLATE_NOOP("HardwareForm", "Status:"), "Status", &PairMemberBox::status,
                           &PairMemberBox::statusWarning}};
    const Row link[] = {
        {QT_TRANSLATE_NOOP("HardwareForm", "Quality:"), "Quality", &PairMemberBox::quality,
         &PairMemberBox::qualityWarning},
        {QT_TRANSLATE_NOOP("HardwareForm", "Sessions sent:"), "SessionsSent", &PairMemberBox::sessionsSent, nullptr},
        {QT_TRANSLATE_NOOP("HardwareForm", "Sessions received being passive:"), "SessionsReceiv",
         &PairMemberBox::sessionsReceived, nullptr},
        {QT_TRANSLATE_NOOP("HardwareForm", "Current link duration:"), "LinkDuration", &PairMemberBox::linkDuration,
         nullptr},
        {QT_TRANSLATE_NOOP("HardwareForm", "Last link duration:"), "LastLinkDur", &PairMemberBox::lastLinkDuration,
         nullptr},
        {QT_TRANSLATE_NOOP("HardwareForm", "Last heartbeat failed:"), "HBFailed", &PairMemberBox::heartbeatFailed,
         nullptr},
        {QT_TRANSLATE_NOOP("HardwareForm", "Heartbeat status:"), "HBStatus", &PairMemberBox::heartbeatStatus,
         nullptr}};
    // One grid for every row (picture, caption, value) keeps the columns
    // of the box aligned; a space parts the partitions from the link.
    int at = 0;
    // Takes the tables as they are, with their lengths of 4, 1 and 7, and counts on in the shared
    // row number: the properties fill rows 0 to 3, the status row 4, the spacer row 5 and the link
    // figures rows 6 to 12.
    const auto addRows = [&](const auto& rows, bool rightAligned) {
        for (const Row& row : rows) {
            // The object names are joined from prefix and key: for the active box, "Status" gives
            // labAStatus, labAStatusValue and imgAStatusWarning. Changing a key therefore renames
            // the widgets.
            const QString key = QLatin1String(row.key);
            if (row.warning) {
                member.*row.warning = warningPicture(member.box, img + key + QLatin1String("Warning"));
                grid->addWidget(member.*row.warning, at, 0);
            }
            auto* caption = new QLabel(formText(row.caption), member.box);
            caption->setObjectName(lab + key);
            grid->addWidget(caption, at, 1);
            QLabel* value = valueLabel(member.box, lab + key + QLatin1String("Value"));
            if (rightAligned)
                value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            member.*row.value = value;
            grid->addWidget(value, at, 2);
            ++at;
        }
    };
    addRows(properties, false);
    addRows(status, false);
    // The spacer takes a grid row of its own, hence the increment; without it the first link row
    // would land in the same cells.
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), at++, 1);
    addRows(link, true);
    grid->setColumnStretch(2, 1);
}

// Builds one box of the cluster in the way of setupPairMember(), but from a single table without a
// spacer. Each value label is stored in the member its row names, for fillClusterMember() to
// write.
void HardwareWidget::setupClusterMember(ClusterMemberBox& member, bool active)
{
    const QString lab = QLatin1String(active ? "labHAV2" : "labHAV2P");
    member.box = named(new QGroupBox(formText(active ? "Active firewall" : "Passive firewall"), this),
                       active ? "gbV2ActiveFw" : "gbV2PassiveFw");
    member.box->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    auto* grid = gridOf(member.box, active ? "gbV2ActiveFwGridLayout" : "gridLayout_2");

    // The names of the pictures are written out for each box, because they follow no common
    // pattern: the active quality picture has an "A" after "imgHAV2", the active state picture has
    // not.
    struct Row {
        const char* caption;
        const char* key;
        QLabel* ClusterMemberBox::*value;
        bool rightAligned;
        QLabel* ClusterMemberBox::*warning;
        const char* activeWarning;
        const char* passiveWarning;
    };
    using Box = ClusterMemberBox;
    const Row rows[] = {
        {QT_TRANSLATE_NOOP("HardwareForm", "Model"), "Model", &Box::model, false, nullptr, nullptr, nullptr},
        {QT_TRANSLATE_NOOP("HardwareForm", "Version"), "Version", &Box::version, false, nullptr, nullptr, nullptr},
        {QT_TRANSLATE_NOOP("HardwareForm", "Quality"), "Quality", &Box::quality, true, &Box::qualityWarning,
         "imgHAV2AQualityWarning", "imgHAV2PQualityWarning"},
        {QT_TRANSLATE_NOOP("HardwareForm", "Mode"), "Mode", &Box::mode, false, nullptr, nullptr, nullptr},
        {QT_TRANSLATE_NOOP("HardwareForm", "Active partition"), "ActivePartition", &Box::activePartition, false,
         nullptr, nullptr, nullptr},
        {QT_TRANSLATE_NOOP("HardwareForm", "Backup partition ver."), "BackupPartitionVersion", &Box::backupVersion,
         false, nullptr, nullptr, nullptr},
        {QT_TRANSLATE_NOOP("HardwareForm", "Partition backup date"), "BackupPartitionDate", &Box::backupDate, false,
         nullptr, nullptr, nullptr},
        {QT_TRANSLATE_NOOP("HardwareForm", "Priority"), "Priority", &Box::priority, true, nullptr, nullptr, nullptr},
        {QT_TRANSLATE_NOOP("HardwareForm", "Uptime"), "Uptime", &Box::uptime, true, nullptr, nullptr, nullptr},
        {QT_TRANSLATE_NOOP("HardwareForm", "State"), "State", &Box::state, false, &Box::stateWarning,
         "imgHAV2StateWarning", "imgHAV2PStateWarning"},
        {QT_TRANSLATE_NOOP("HardwareForm", "Main link"), "MainLink", &Box::mainLink, false, &Box::mainLinkWarning,
         "imgHAV2AMainLinkWarning", "imgHAV2PMainLinkWarning"},
        {QT_TRANSLATE_NOOP("HardwareForm", "Backup link"), "BackupLink", &Box::backupLink, false,
         &Box::backupLinkWarning, "imgHAV2ABackupLinkWarning", "imgHAV2PBackupLinkWarning"},
        {QT_TRANSLATE_NOOP("HardwareForm", "Supervisor"), "Supervisor", &Box::supervisor, false, nullptr, nullptr,
         nullptr},
        {QT_TRANSLATE_NOOP("HardwareForm", "Zel dump ver."), "ZELDumpVersion", &Box::zelDumpVersion, true, nullptr,
         nullptr, nullptr},
        {QT_TRANSLATE_NOOP("HardwareForm", "Connection sync ver."), "ConnectionSyncVersion", &Box::connSyncVersion,
         true, nullptr, nullptr, nullptr},
        {QT_TRANSLATE_NOOP("HardwareForm", "Balancing ver."), "BalancingVersion", &Box::balancingVersion, true,
         nullptr, nullptr, nullptr}};
    int at = 0;
    for (const Row& row : rows) {
        const QString key = QLatin1String(row.key);
        if (row.warning) {
            member.*row.warning
                = warningPicture(member.box, QLatin1String(active ? row.activeWarning : row.passiveWarning));
            grid->addWidget(member.*row.warning, at, 0);
        }
        // With the key "Model" the active box gets labHAV2Model and labHAV2ModelValue, the passive
        // box labHAV2PModel and labHAV2PModelValue.
        auto* caption = new QLabel(formText(row.caption), member.box);
        caption->setObjectName(lab + key);
        grid->addWidget(caption, at, 1);
        QLabel* value = valueLabel(member.box, lab + key + QLatin1String("Value"));
        if (row.rightAligned)
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        member.*row.value = value;
        grid->addWidget(value, at, 2);
        ++at;
    }
    grid->setColumnStretch(2, 1);
}

// Asks for the command version on each call and stores nothing, so the choice follows the present
// client: version 7 gives the pair, version 8 the cluster.
bool HardwareWidget::isClusterShown() const
{
    return ClientIdManager::instance()->commandVersion(client) > PairUpToVersion;
}

// Entry point for new data. Without a change the pane is left as it stands; otherwise the command
// version decides which data is read and which boxes are filled.
void HardwareWidget::updateHighAvailability(bool changed)
{
    if (!changed)
        return;
    if (isClusterShown())
        updateHaV2();
    else
        updateHa();
}

// Hides the boxes of the other presentation in any case; the flag only decides about those of the
// present one. With version 8 and false, the pair is hidden and the cluster shown; with true, all
// four boxes are hidden.
void HardwareWidget::setHaBoxesHidden(bool hide)
{
    const bool cluster = isClusterShown();
    activeFw.box->setHidden(cluster || hide);
    passiveFw.box->setHidden(cluster || hide);
    activeMember.box->setHidden(!cluster || hide);
    passiveMember.box->setHidden(!cluster || hide);
}

// An empty text hides the label, so that together with a hidden picture the message line takes no
// room.
void HardwareWidget::setHaMessage(const QString& text)
{
    labHA->setHidden(text.isEmpty());
    labHA->setText(text);
}

// Handles the cases in which there are no members to show, for both presentations. It returns true
// after it has set the message and hidden the boxes, and the caller must then stop; false means
// that nothing was decided and the caller goes on to fill the boxes.
bool HardwareWidget::showHaEarlyCase(const ClientHAContainer* kind, const SystemProperties& properties,
                                     bool initialized, const QString& inactive)
{
    QString message;
    // The order matters: until data has arrived, the caller's values are mere defaults, which
    // would otherwise read as "not initialized" or "not activated". The null test also guards the
    // call of isFed().
    if (!kind || !kind->isFed()) {
        imgWarning->hide();
        message = QStringLiteral("Updating...");
    } else if (!properties.highAvail) {
        message = tr("Your hardware and/or software does not support High Availability.");
    } else if (!initialized) {
        imgWarning->hide();
        message = tr("High Availability is available but is not initialized.");
    } else {
        // The caller's own text comes last, and may be empty; then no early case applies.
        message = inactive;
    }
    if (message.isEmpty())
        return false;
    setHaMessage(message);
    setHaBoxesHidden(true);
    return true;
}

// Fills the pair presentation: early cases first, then the message line, then the two boxes.
// Missing data is replaced by default objects, so the values can be read before showHaEarlyCase()
// has checked whether there are any.
void HardwareWidget::updateHa()
{
    const ClientPropertiesContainer* system = propertiesKind(client);
    const SystemProperties properties = system ? system->properties() : SystemProperties();
    const SystemClone clone = system ? system->clone() : SystemClone();
    const auto* kind = templateOf<const ClientHAContainer>(client, SystemViews::HaRow, true);
    const HA ha = kind ? kind->ha() : HA();

    // A needed reboot goes before the other text. A pair that is activated but not running gives
    // an empty text here, passes the early cases and is reported below as a problem.
    const QString inactive = ha.global.rebootNeeded ? red(tr("High Availability is initialized but reboot is needed."))
        : !ha.running && !ha.activated             ? tr("High Availability available but not activated.")
                                                   : QString();
    if (showHaEarlyCase(kind, properties, ha.global.initialized, inactive))
        return;
    const bool peer = ha.peerInfo.present;
    // Only the first problem that applies is shown. With an unreachable peer and no
    // synchronization, the message names the peer alone.
    const QString problem = !peer ? tr("Peer firewall is not reachable.")
        : !ha.running             ? tr("High Availability is activated but not running.")
        : !ha.global.sync         ? tr("Firewalls are not synchronized.")
                                  : QString();
    // The picture is tied to the problem text: it shows exactly when there is one.
    imgWarning->setHidden(problem.isEmpty());
    setHaMessage(red(problem));
    setHaBoxesHidden(false);

    // One box's link figures from a member's information.
    const auto fillLink = [](const PairMemberBox& box, const HAInfo& info) {
        box.status->setText(haStateText(info));
        box.quality->setText(qualityText(info.quality));
        // Anything but full quality warns: 100 hides the picture, 99 shows it.
        box.qualityWarning->setHidden(info.quality == 100);
        box.sessionsSent->setText(QString::number(info.zelSessionsSend));
        box.sessionsReceived->setText(QString::number(info.zelSessionsRecv));
        box.linkDuration->setText(durationText(info.currentLinkDuration));
        box.lastLinkDuration->setText(durationText(info.lastLinkDuration));
        box.heartbeatFailed->setText(dateText(info.lastPingFailed));
        box.heartbeatStatus->setText(heartbeatText(info.heartbeat));
    };
    // The first box takes the data of the appliance this view is connected to, from its own
    // properties and localInfo; the second takes what that appliance reports of its peer. The
    // status line tells the state of each.
    activeFw.serial->setText(properties.serialNumber);
    activeFw.version->setText(properties.version);
    activeFw.activePart->setText(clone.activePartitionText());
    activeFw.backupPart->setText(clone.passiveVersionText());
    fillLink(activeFw, ha.localInfo);

    // Without a peer the box stays visible but greyed out.
    passiveFw.box->setEnabled(peer);
    if (peer) {
        passiveFw.serial->setText(ha.peerProperty.systemId);
        passiveFw.version->setText(ha.peerProperty.version);
        passiveFw.activePart->setText(partitionText(ha.peerProperty));
        passiveFw.backupPart->setText(backupVersionText(ha.peerProperty));
        fillLink(passiveFw, ha.peerInfo);
    } else {
        // The labels keep their text between updates, so they are emptied here; otherwise the
        // figures of a peer seen earlier would remain.
        for (QLabel* value : {passiveFw.serial, passiveFw.version, passiveFw.activePart, passiveFw.backupPart,
                              passiveFw.status, passiveFw.quality, passiveFw.sessionsSent, passiveFw.sessionsReceived,
                              passiveFw.linkDuration, passiveFw.lastLinkDuration, passiveFw.heartbeatFailed,
                              passiveFw.heartbeatStatus})
            value->clear();
        // The quality label is blank now, so its picture must not stay from the last update.
        passiveFw.qualityWarning->hide();
    }
    // Two members in the same state, such as both active, are a conflict, and both boxes then
    // warn. The states are compared only when a peer is present, so a lone appliance never warns
    // here.
    const bool sameRole = peer && haStateText(ha.localInfo) == haStateText(ha.peerInfo);
    activeFw.statusWarning->setVisible(sameRole);
    passiveFw.statusWarning->setVisible(sameRole);
}

// Fills the cluster presentation in the same order as updateHa(): early cases, message line,
// boxes. The message depends on the synchronization and on whether both an active and a passive
// member are known; the boxes depend on which members are reachable.
void HardwareWidget::updateHaV2()
{
    const SystemProperties properties = propertiesOf(client);
    const auto* kind = templateOf<const ClientHAContainer>(client, SystemViews::HaRow, true);
    const HAV2 ha = kind ? kind->haV2() : HAV2();

    const QString inactive = ha.settings.state ? QString() : tr("High Availability available but not activated.");
    if (showHaEarlyCase(kind, properties, ha.settings.initialized, inactive))
        return;
    // Stays empty when no valid date of a synchronization is known.
    const QString lastSync = dateText(ha.settings.lastConfigSync);
    // Tells whether both roles are filled. Synchronized with both gives the plain date and no
    // picture; in the other three combinations the picture shows and the text is red.
    const bool pair = ha.property.hasActiveMember() && ha.property.hasPassiveMember();
    if (!ha.settings.sync) {
        imgWarning->show();
        setHaMessage(red(pair ? tr("Firewalls are not synchronized (last sync: %1).").arg(lastSync)
                              : tr("High Availability peers are not able to communicate (last sync: %1).").arg(lastSync)));
    } else if (pair) {
        imgWarning->hide();
        setHaMessage(tr("Last sync: %1").arg(lastSync));
    } else {
        imgWarning->show();
        setHaMessage(red(tr("High Availability peers are not able to communicate (last sync: %1).").arg(lastSync)));
    }
    setHaBoxesHidden(false);

    const HAClusterMember active = ha.property.memberWithMode(ModeActive);
    const HAClusterMember passive = ha.property.memberWithMode(ModePassive);
    // With both reachable, each member goes into the box of its mode. With one, that member takes
    // the first box whatever its mode, and the second box gets the member of unknown mode. If only
    // the passive one answers, the first box therefore shows it, and its mode line still says what
    // it is.
    if (active.reachable && passive.reachable) {
        fillActiveMember(active);
        fillPassiveMember(passive);
    } else if (active.reachable || passive.reachable) {
        fillActiveMember(active.reachable ? active : passive);
        fillPassiveMember(ha.property.memberWithMode(ModeUnknown));
    }
}

void HardwareWidget::fillActiveMember(const HAClusterMember& member)
{
    fillClusterMember(activeMember, member);
}

void HardwareWidget::fillPassiveMember(const HAClusterMember& member)
{
    fillClusterMember(passiveMember, member);
}

// Writes one member into one box, for both roles. Every label and picture is set on each call, so
// nothing of the member shown before remains. The box is passed as const, which protects its
// pointers but not the labels they point to.
void HardwareWidget::fillClusterMember(const ClusterMemberBox& box, const HAClusterMember& member)
{
    // The title set at the building of the box is replaced by the member's name, with
    // "(unreachable)" after it when the member does not answer; the box is then greyed out as
    // well.
    box.box->setTitle(member.reachable ? member.name : QStringLiteral("%1 (unreachable)").arg(member.name));
    box.box->setEnabled(member.reachable);
    box.model->setText(member.model);
    box.version->setText(member.version);
    box.mode->setText(member.modeText());
    box.activePartition->setText(member.partitionText());
    box.backupVersion->setText(member.backupVersion);
    box.backupDate->setText(dateText(member.backupDate));
    box.quality->setText(qualityText(member.quality));
    box.qualityWarning->setHidden(member.quality == 100);
    box.priority->setText(QString::number(member.priority));
    box.uptime->setText(durationText(member.uptime));
    box.state->setText(member.stateText());
    // Running and ready both count as good states; any other shows the picture.
    box.stateWarning->setHidden(member.state == MemberRunning || member.state == MemberReady);
    box.mainLink->setText(linkText(member.link));
    box.mainLinkWarning->setHidden(!linkWarns(member.link));
    // A missing backup link gets a sentence of its own instead of address and status. linkWarns()
    // is false for that same status, so no picture appears beside it.
    box.backupLink->setText(member.backupLink.status == LinkNotAvailable ? tr("No backup link configured")
                                                                         : linkText(member.backupLink));
    box.backupLinkWarning->setHidden(!linkWarns(member.backupLink));
    // The second argument of tr() is a note that sets these words apart from other uses of "Yes"
    // and "No" in the translations; it is not displayed.
    box.supervisor->setText(member.supervisor ? tr("Yes", "HA supervisor") : tr("No", "HA supervisor"));
    box.zelDumpVersion->setText(QString::number(member.zelDumpVersion));
    box.connSyncVersion->setText(QString::number(member.connSyncVersion));
    box.balancingVersion->setText(QString::number(member.clusterBalancingVersion));
}
