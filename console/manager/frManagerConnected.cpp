/*
 * Builds the page shown for a connected appliance: a module list on the left and boxes with
 * general, state and network facts beside it. UpdateControls carries a pool entry into the page
 * and its boxes, and each box then reads the session through that entry, or blanks its values
 * without a connection. Two box timers refresh the times and the passive firewall in between. A
 * module run is framed by BeginModuleCall and EndModuleCall, which suspend timers and controls and
 * afterwards refresh just the parts named in the RefreshFlags of Modules.
 */
#include "console/manager/frManagerConnected.h"

#include "console/manager/DManagerModules.h"
#include "console/manager/FWait4Reco.h"
#include "console/manager/OManagerLogin.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelUtils.h"
#include "compo/ReliefLabel.h"
#include "compo/Translator.h"
#include "compo/ZelControls.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/OSessionPool.h"
#include "firewall/modules/src/bind/IHA.h"
#include "firewall/modules/src/bind/ISlots.h"
#include "firewall/modules/src/bind/ISystem.h"
#include "firewall/modules/src/bind/OAutoUpdateCmd.h"
#include "firewall/modules/src/model/ODNS.h"
#include "firewall/modules/src/rules/DefSlots.h"
#include "firewall/modules/src/rules/OSlot.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

std::string Msg(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

int64_t NowSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}

uint32_t Right(const char* keyword)
{
    return TextToRights(keyword);
}

// A module the boxes read the appliance with may be missing: the box then
// leaves its value as the Part's failure rule says.
bool Present(TModuleBinding& binding)
{
    return binding.LoadOptional(ApplicationRepository());
}

} // namespace

// ---- Box base

TfrmManagerBasicBox::TfrmManagerBasicBox(QWidget* parent, uint8_t ownerKind)
    : TfrmManagerBasic(parent, ownerKind)
{
    // Labels go into panContent, whose layout is a QVBoxLayout; AddWrappedValue and the network
    // box cast to that type and depend on it.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* labels = NewManagerPanel<QVBoxLayout>(panContent, this, "panContent", 8);
    labels->setSpacing(4);
    column->addWidget(panContent);
}

TReliefLabel* TfrmManagerBasicBox::AddLabel(const char* name, const char* caption, QWidget* panel)
{
    // Without a panel the label goes into panContent. A panel passed in must already have its
    // layout, since the label is added through it.
    if (panel == nullptr)
        panel = panContent;
    auto* label = new TReliefLabel(panel);
    label->setObjectName(name);
    label->setText(QString::fromUtf8(caption));
    label->SetFlatStyle(TFlatStyle::fsBottom);
    QFont bold = label->font();
    bold.setBold(true);
    label->SetCaption2Font(bold);
    label->setMinimumHeight(label->fontMetrics().height() + 6);
    panel->layout()->addWidget(label);
    return label;
}

QLabel* TfrmManagerBasicBox::AddWrappedValue(const char* name)
{
    auto* label = new QLabel(panContent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    // The stretch after the value takes the spare height and pushes the labels up, so a box adds
    // its wrapped value last.
    auto* labels = static_cast<QVBoxLayout*>(panContent->layout());
    labels->addWidget(label);
    labels->addStretch(1);
    return label;
}

void TfrmManagerBasicBox::SetValue(TReliefLabel* label, const std::string& value, bool hideEmpty)
{
    label->SetCaption2(AnsiToQString(value));
    // Room for both captions side by side.
    const int caption = label->fontMetrics().horizontalAdvance(label->text());
    const int shown = QFontMetrics(label->Caption2Font()).horizontalAdvance(label->Caption2());
    // A caption 60 pixels wide and a value of 100 give a minimum of 176. The width is set anew for
    // each value, so a shorter one lets the label shrink again.
    label->setMinimumWidth(caption + shown + 16);
    if (hideEmpty)
        label->setVisible(!value.empty());
}

// ---- General box

TfrmManagerBoxGeneral::TfrmManagerBoxGeneral(QWidget* parent)
    : TfrmManagerBasicBox(parent, okNone)
{
    setObjectName("frmBoxGeneral");
    lbFwName = AddLabel("lbFwName", "Name");
    lbFwModel = AddLabel("lbFwModel", "Model, Serial");
    lbFwVersion = AddLabel("lbFwVersion", "Korvex version");
    lbFwBackupTitle = AddLabel("lbFwBackupTitle", "Version of backup partition");
    lbFwBackup = AddWrappedValue("lbFwBackup");

    pmCopySerial = new QMenu(this);
    miCopySerial = pmCopySerial->addAction("Copy serial number to clipboard");
    miCopySerial->setObjectName("miCopySerial");
    lbFwModel->setToolTip("Click to copy the serial number to the clipboard");
    lbFwModel->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lbFwModel, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pmCopySerial->popup(lbFwModel->mapToGlobal(at)); });
    // The session is looked up when the menu entry is chosen, not when the menu is built, so after
    // a disconnect the action leaves the clipboard as it was.
    connect(miCopySerial, &QAction::triggered, this, [this] {
        if (const TFirewallSession* session = IsConnected() ? GetSession() : nullptr)
            QApplication::clipboard()->setText(AnsiToQString(session->Properties.SerialNumber));
    });
}

void TfrmManagerBoxGeneral::UpdateControls(TSessionItem* item, bool wait)
{
    // The base call must come first: it stores the entry in SessionItem, which IsConnected and
    // GetSession read below.
    TfrmManagerBasicBox::UpdateControls(item, wait);
    TFirewallSession* session = IsConnected() ? GetSession() : nullptr;
    if (session != nullptr) {
        const TApplianceProperties& facts = session->Properties;
        SetValue(lbFwName, facts.Name, false);
        SetValue(lbFwModel, Format("%s, %s", {facts.Model, facts.SerialNumber}), false);
        SetValue(lbFwVersion, ApplianceVersionText(*session), false);
    } else {
        for (TReliefLabel* label : {lbFwName, lbFwModel, lbFwVersion})
            SetValue(label, std::string(), false);
    }
    std::string backup;
    // An appliance whose Clone property is false gets message 448 without a query. Without a
    // session, or when the ISystem module is not present, the text stays empty.
    if (session != nullptr && !session->Properties.Clone) {
        backup = Msg(448);
    } else if (session != nullptr && Present(ISystem::Binding())) {
        uint8_t partition = 0;
        std::string version;
        TDateTime copied = 0;
        ISystem::FillSystemClone(&partition, &version, &copied, session);
        // Three results for a known partition: no version gives message 449, a version without a
        // copy date stands alone, and one with a date reads like "7.0.0 (01/02/2020 10:00:00)".
        // The date counts in days and starts at 0, so a value below 1 means none was filled in.
        if (partition != 0)   // 0: the partitions were not read, nothing is known
            backup = version.empty() ? Msg(449)
                     : copied < 1    ? version
                                     : Format("%s (%s)", {version, FormatDateTime("dd/mm/yyyy hh:nn:ss", copied)});
    }
    lbFwBackup->setText(AnsiToQString(backup));
}

// ---- State box

TfrmManagerBoxState::TfrmManagerBoxState(QWidget* parent)
    : TfrmManagerBasicBox(parent, okConnected)
{
    setObjectName("frmBoxState");
    lbUserName = AddLabel("lbUserName", "Logged as");
    lbSince = AddLabel("lbSince", "Connected since");
    lbUptime = AddLabel("lbUptime", "Firewall uptime");
    lbPrivilegesTitle = AddLabel("lbPrivilegesTitle", "Your privileges");
    lbPrivileges = AddWrappedValue("lbPrivileges");
    // The handler runs 55 seconds after the previous one ended, and only while this box's timers
    // are allowed, so nothing is read before the first update releases them.
    tmFWDate = AddTimer(55000, "tmFWDate", [this] { RefreshTimes(); });
    tmFWDate->start();
}

std::string TfrmManagerBoxState::MomentText(int64_t moment, int64_t seconds)
{
    const std::string when
        = QStringToAnsi(QDateTime::fromSecsSinceEpoch(moment).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
    // A duration is added from 60 seconds on; at 59 the moment stands alone.
    if (seconds <= 59)
        return when;
    return Format("%s (%s)", {when, FormatDuration(false, true, true, seconds, true)});
}

void TfrmManagerBoxState::UpdateControls(TSessionItem* item, bool wait)
{
    TfrmManagerBasicBox::UpdateControls(item, wait);
    // Both moments belong to one session. They are reset before RefreshTimes so that it computes
    // them again rather than showing those of the former entry.
    ConnectionMoment = -1;
    BootMoment = -1;
    RefreshTimes();
    TFirewallSession* session = IsConnected() ? GetSession() : nullptr;
    if (session != nullptr) {
        SetValue(lbUserName, session->Login, false);
        lbPrivileges->setText(
            AnsiToQString(RightsToText(session->GetSessionLevel(), TTextTranslator(), false, true, ", ")));
    } else {
        SetValue(lbUserName, std::string(), false);
        lbPrivileges->clear();
    }
}

void TfrmManagerBoxState::RefreshTimes(TSessionItem* item)
{
    // A null entry keeps the current one, which is how the timer calls this method.
    if (item != nullptr)
        SessionItem = item;
    TFirewallSession* session = IsConnected() ? GetSession() : nullptr;
    if (session == nullptr) {
        SetValue(lbSince, std::string(), false);
        SetValue(lbUptime, std::string(), false);
        return;
    }
    const int64_t now = NowSeconds();
    if (auto* owner = qobject_cast<TfrmManagerConnected*>(GetOwnerView())) {
        const int64_t seconds = owner->ConnectedSeconds();
        // The start is fixed at the first refresh, as now less the elapsed seconds: 1000 less 40
        // gives 960. Computing it at each tick could shift the shown time by a second, because the
        // two clocks round separately.
        if (ConnectionMoment < 0)
            ConnectionMoment = now - seconds;
        SetValue(lbSince, MomentText(ConnectionMoment, seconds), false);
    }
    if (BootMoment < 0) {
        int days = 0, hours = 0, minutes = 0, seconds = 0;
        // An uptime of 1 day, 2 hours, 3 minutes and 4 seconds is 93784 seconds; the 24LL makes
        // the sum 64 bits wide. When the read fails, BootMoment stays -1, the label is empty and
        // the next tick asks again.
        if (session->GetUptime(days, hours, minutes, seconds))
            BootMoment = now - (((days * 24LL + hours) * 60 + minutes) * 60 + seconds);
    }
    // Once the boot moment is known, the growing uptime comes from the local clock and the
    // appliance is not asked again.
    SetValue(lbUptime, BootMoment < 0 ? std::string() : MomentText(BootMoment, now - BootMoment), false);
}

// ---- Network box

TfrmManagerBoxNetwork::TfrmManagerBoxNetwork(QWidget* parent)
    : TfrmManagerBasicBox(parent, okNone)
{
    setObjectName("frmBoxNetwork");
    auto* labels = static_cast<QVBoxLayout*>(panContent->layout());
    const auto title = [this, labels](const char* name, const char* caption) {
        auto* label = new QLabel(QString::fromUtf8(caption), panContent);
        label->setObjectName(name);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        labels->addWidget(label);
        return label;
    };
    const auto panel = [this, labels](const char* name) {
        auto* widget = new QWidget(panContent);
        widget->setObjectName(name);
        auto* column = new QVBoxLayout(widget);
        column->setContentsMargins(8, 0, 0, 6);
        column->setSpacing(4);
        labels->addWidget(widget);
        return widget;
    };
    const auto value = [this](QWidget* panel, const char* name, const char* caption) {
        return AddLabel(name, caption, panel);
    };
    lbActiveSlots = title("lbActiveSlots", "Active slots");
    panActiveSlots = panel("panActiveSlots");
    lbSlotFilterG = value(panActiveSlots, "lbSlotFilterG", "Global filter");
    lbSlotFilter = value(panActiveSlots, "lbSlotFilter", "Filter");
    lbSlotNat = value(panActiveSlots, "lbSlotNat", "NAT");
    lbSlotVpn = value(panActiveSlots, "lbSlotVpn", "VPN");
    lbSlotUrl = value(panActiveSlots, "lbSlotUrl", "URL");
    lbPeerInfos = title("lbPeerInfos", "Passive firewall ");
    panPeerInfos = panel("panPeerInfos");
    lbPeerVersionMain = value(panPeerInfos, "lbPeerVersionMain", "Main partition version");
    lbPeerModel = value(panPeerInfos, "lbPeerModel", "Model, Serial");
    lbPeerLicence = value(panPeerInfos, "lbPeerLicence", "Role");
    lbPeerVersionBackup = value(panPeerInfos, "lbPeerVersionBackup", "Backup partition version");
    panLivefeed = new QFrame(panContent);
    panLivefeed->setObjectName("panLivefeed");
    panLivefeed->setStyleSheet("#panLivefeed { background: #fff3cd; border: 1px solid #e0b84c; }");
    auto* feed = new QVBoxLayout(panLivefeed);
    lbLivefeed = new QLabel("Livefeed", panLivefeed);
    lbLivefeed->setObjectName("lbLivefeed");
    QFont bold = lbLivefeed->font();
    bold.setBold(true);
    lbLivefeed->setFont(bold);
    lbAUNoDnsServer = new QLabel("No DNS server configured in Services > DNS.", panLivefeed);
    lbAUNoDnsServer->setObjectName("lbAUNoDnsServer");
    lbAUNoDnsServer->setToolTip("Automatic updates cannot be retrieved without a DNS server.");
    lbAUNoDnsServer->setWordWrap(true);
    feed->addWidget(lbLivefeed);
    feed->addWidget(lbAUNoDnsServer);
    labels->addWidget(panLivefeed);
    labels->addStretch(1);
    // These stay hidden until ShowPeer finds a pair or RefreshAutoUpdate finds a reason to warn.
    for (QWidget* hidden : std::initializer_list<QWidget*>{lbPeerInfos, panPeerInfos, panLivefeed, lbAUNoDnsServer})
        hidden->hide();
    tmHAPeer = AddTimer(15000, "tmHAPeer", [this] { RefreshPeer(); });
    tmHAPeer->start();
}

void TfrmManagerBoxNetwork::UpdateControls(TSessionItem* item, bool wait)
{
    TfrmManagerBasicBox::UpdateControls(item, wait);
    // The slots and the update warning are read from the appliance here, but ShowPeer only draws
    // what Peer already holds; reading it is the task of RefreshPeer.
    RefreshSlots();
    ShowPeer();
    RefreshAutoUpdate();
}

void TfrmManagerBoxNetwork::RefreshSlots(TSessionItem* item)
{
    if (item != nullptr)
        SessionItem = item;
    // Labels and names are matched by index, so a new slot kind needs its place in both. A name
    // that stays empty hides its label.
    TReliefLabel* const labels[] = {lbSlotFilterG, lbSlotFilter, lbSlotNat, lbSlotVpn, lbSlotUrl};
    std::string names[std::size(labels)];
    TFirewallSession* session = IsConnected() ? GetSession() : nullptr;
    if (session != nullptr && Present(ISlots::Binding())) {
        const uint32_t rights = session->GetSessionLevel();
        // A list that cannot be read, an ActiveSlot of 0 or less and a number not found in the
        // list all give an empty name. The name is returned by value, because the list it comes
        // from ends with the call.
        const auto active = [session](uint8_t kind, uint8_t scope) {
            TSlotConfig list;
            if (!ISlots::SlotList(session, &list, kind, scope))
                return std::string();
            const TSlot* slot = list.ActiveSlot > 0 ? list.FindSlot(list.ActiveSlot) : nullptr;
            return slot != nullptr ? slot->Name : std::string();
        };
        // A list is requested only with the matching right. Filter and NAT share the "filter"
        // right, so a session without it loses the first three labels together.
        if ((rights & Right("filter")) != 0) {
            names[0] = active(kSlotKindFilter, kScopeGlobal);
            names[1] = active(kSlotKindFilter, kScopeLocal);
            names[2] = active(kSlotKindNat, kScopeLocal);
        }
        if ((rights & Right("vpn")) != 0)
            names[3] = active(kSlotKindIpsec, kScopeLocal);
        if ((rights & Right("url")) != 0)
            names[4] = active(kSlotKindUrl, kScopeLocal);
    }
    // The layout stacks the visible labels in their order.
    for (size_t i = 0; i < std::size(labels); ++i)
        SetValue(labels[i], names[i], true);
}

bool TfrmManagerBoxNetwork::PeerStateChanged(TFirewallSession& session)
{
    if (!IsHAPair(session) || !Present(IHA::Binding()))
        return false;
    session.DisableErrorMessages();
    // The destructor pairs the disabling above with an enabling on every return below, and also
    // when a call throws.
    struct TEnable {
        TFirewallSession& session;
        ~TEnable() { session.EnableErrorMessages(false); }
    } enable{session};
    const int32_t former = PeerState;
    int32_t state = -1;
    if (!IHA::HAInfo(&session, 1, &Peer))
        return former != PeerState;
    IHA::FillState(&state, &session);
    PeerState = state;
    if (state == former || !AllowTimer)
        return false;
    // Reached only when the state differs from the last one, so the pair's properties are not
    // asked for at every tick of the 15 second timer.
    IHA::Properties(&session, &session.GetHAProperties());
    return true;
}

void TfrmManagerBoxNetwork::RefreshPeer(TSessionItem* item)
{
    if (item != nullptr)
        SessionItem = item;
    TFirewallSession* session = IsConnected() ? GetSession() : nullptr;
    if (session == nullptr) {
        ShowPeer();
        return;
    }
    // The panel is redrawn only after a reported change, which leaves the labels alone on most
    // quiet ticks. Without a session ShowPeer is called directly to blank and hide them.
    if (PeerStateChanged(*session))
        ShowPeer();
}

void TfrmManagerBoxNetwork::ShowPeer()
{
    TFirewallSession* session = IsConnected() ? GetSession() : nullptr;
    const bool shown = session != nullptr && IsHAPair(*session);
    TReliefLabel* const labels[] = {lbPeerVersionMain, lbPeerModel, lbPeerLicence, lbPeerVersionBackup};
    if (!shown) {
        // Not a pair, or no connection: the values are emptied so that nothing of a former
        // appliance is left when the panel is shown again.
        for (TReliefLabel* label : labels)
            SetValue(label, std::string(), false);
    } else if (Peer.Role != 0) {
        const std::string unknown = Msg(1133);
        // The model is not known here, so its place takes message 1133 and the serial number
        // follows when there is one.
        const std::string model = Peer.Serial.empty() ? unknown : Format("%s, %s", {unknown, Peer.Serial});
        SetValue(lbPeerLicence, Msg(Peer.Role == 1 ? 454 : 453), false);
        SetValue(lbPeerModel, model, false);
        SetValue(lbPeerVersionMain, Peer.Firmware.empty() ? unknown : Peer.Firmware, false);
        SetValue(lbPeerVersionBackup, Peer.OtherPartitionFirmware.empty() ? Msg(1135) : Peer.OtherPartitionFirmware,
                 false);
        // Clears the red that the branch below sets; without it the labels would stay red after
        // the peer came back.
        for (TReliefLabel* label : labels)
            label->setStyleSheet(QString());
    } else {
        // Role 0 means that there is no peer data to show: all four values read message 455, in
        // red.
        for (TReliefLabel* label : labels) {
            SetValue(label, Msg(455), false);
            label->setStyleSheet("color: #c00000;");
        }
    }
    panPeerInfos->setVisible(shown);
    lbPeerInfos->setVisible(shown);
}

void TfrmManagerBoxNetwork::RefreshAutoUpdate(TSessionItem* item)
{
    if (item != nullptr)
        SessionItem = item;
    TFirewallSession* session = IsConnected() ? GetSession() : nullptr;
    if (session == nullptr) {
        panLivefeed->hide();
        lbAUNoDnsServer->hide();
        return;
    }
    TAutoUpdateConfig updates;
    TZELDNSProperties dns;
    session->DisableErrorMessages();
    // The DNS settings are read only when the update settings were. Both are needed for the
    // decision, so a failure of either counts as not read.
    const bool read = TAutoUpdateCmd(session).LoadConfig(updates) && TZELCmdDns(session).LoadConfig(dns);
    session->EnableErrorMessages(false);
    if (!read)
        return;   // the warning keeps its state
    // The warning needs both conditions: an appliance without a DNS server but with every
    // automatic update off is not warned about.
    const bool warn = dns.Servers.empty() && updates.AnyEnabled();
    panLivefeed->setVisible(warn);
    lbAUNoDnsServer->setVisible(warn);
}

// ---- Connected page

TfrmManagerConnected::TfrmManagerConnected(QWidget* parent, bool globalMode)
    : TfrmManagerBasic(parent, okNone)
{
    setObjectName("frmMngConnected");
    Modules = new TdmManagerModules(this, globalMode);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    spSizer = new QSplitter(Qt::Horizontal, this);
    spSizer->setObjectName("spSizer");
    row->addWidget(spSizer);

    auto* left = NewManagerPanel<QVBoxLayout>(panModules, spSizer, "panModules", 4);
    auto* disconnectRow = NewManagerPanel<QHBoxLayout>(panDisconnect, panModules, "panDisconnect");
    btDisconnect = new QPushButton("&Disconnect", panDisconnect);
    btDisconnect->setObjectName("btDisconnect");
    disconnectRow->addWidget(btDisconnect);
    left->addWidget(panDisconnect);
    frmMngModules = new TfrmManagerModules(panModules);
    left->addWidget(frmMngModules, 1);

    auto* center = NewManagerPanel<QVBoxLayout>(panCenter, spSizer, "panCenter", 4);
    frmMngHeader = new TfrmManagerHeader(panCenter);
    center->addWidget(frmMngHeader);
    auto* columns = NewManagerPanel<QHBoxLayout>(panContent, panCenter, "panContent");
    auto* leftColumn = NewManagerPanel<QVBoxLayout>(panMainLeft, panContent, "panMainLeft");
    bvCenter = new QFrame(panContent);
    bvCenter->setObjectName("bvCenter");
    bvCenter->setFixedWidth(8);
    auto* rightColumn = NewManagerPanel<QVBoxLayout>(panMainRight, panContent, "panMainRight");
    // The two columns share the width equally.
    columns->addWidget(panMainLeft, 1);
    columns->addWidget(bvCenter);
    columns->addWidget(panMainRight, 1);
    center->addWidget(panContent, 1);

    const auto box = [](QWidget* column, const char* name, const char* caption) {
        auto* group = new QGroupBox(QString::fromUtf8(caption), column);
        group->setObjectName(name);
        auto* inside = new QVBoxLayout(group);
        inside->setContentsMargins(0, 0, 0, 0);
        return group;
    };
    gbGeneral = box(panMainLeft, "gbGeneral", "General informations");
    frmBoxGeneral = new TfrmManagerBoxGeneral(gbGeneral);
    gbGeneral->layout()->addWidget(frmBoxGeneral);
    gbNetwork = box(panMainLeft, "gbNetwork", "Network information");
    frmBoxNetwork = new TfrmManagerBoxNetwork(gbNetwork);
    gbNetwork->layout()->addWidget(frmBoxNetwork);
    leftColumn->addWidget(gbGeneral);
    leftColumn->addWidget(gbNetwork, 1);
    gbState = box(panMainRight, "gbState", "Current state");
    frmBoxState = new TfrmManagerBoxState(gbState);
    gbState->layout()->addWidget(frmBoxState);
    rightColumn->addWidget(gbState, 1);

    spSizer->addWidget(panModules);
    spSizer->addWidget(panCenter);
    spSizer->setStretchFactor(1, 1);
    spSizer->setSizes({230, 700});
    // Only the three boxes receive the entry, the locks and the timer counts through the
    // recursion. The module list is not among them, so UpdateControls and RefreshBoxes handle it
    // by themselves.
    SetSubFrames({frmBoxGeneral, frmBoxState, frmBoxNetwork});

    // The three callbacks form one bracket: begin before the run and end after it. An item run
    // without the end would leave the page locked.
    frmMngModules->OnBeforeItem = [this](QAction*) { BeginModuleCall(); };
    frmMngModules->OnAfterItem = [this](QAction*) { EndModuleCall(); };
    frmMngModules->OnRunItem = [this](QAction* item) { Modules->RunItem(item); };
}

TfrmManagerConnected::~TfrmManagerConnected()
{
    // Set before the base destructors delete the child widgets, so that a module call ending
    // during that time makes RefreshBoxes return at once.
    destroying_ = true;
}

void TfrmManagerConnected::UpdateControls(TSessionItem* item, bool wait)
{
    // Compared before the base call, which overwrites SessionItem; afterwards the two would always
    // be equal.
    const bool sameItem = item == SessionItem;
    TfrmManagerBasic::UpdateControls(item, wait);
    // The module list is built from ppmModules, so the menu must be adapted to the session before
    // Build reads it.
    Modules->AdaptToSession(item != nullptr ? item->GetSession() : nullptr);
    frmMngModules->Build(Modules->ppmModules, sameItem);
}

void TfrmManagerConnected::Translate()
{
    TfrmManagerBasic::Translate();
}

void TfrmManagerConnected::BeginModuleCall()
{
    // The network box gets one timer lock of its own besides the two that Lock passes down, so its
    // count goes from 0 to 3. EndModuleCall takes off two and then one.
    frmBoxNetwork->SetAllowTimer(false, true);
    // Cleared before the run, so that EndModuleCall sees only what this call asked to refresh.
    Modules->RefreshFlags = 0;
    Lock();
}

void TfrmManagerConnected::EndModuleCall()
{
    // All locks are released before the refresh: PeerStateChanged reports a change only while
    // AllowTimer is true, and the peer panel is redrawn only on such a report.
    Unlock();
    frmBoxNetwork->SetAllowTimer(true, false);
    RefreshBoxes(Modules->RefreshFlags);
}

void TfrmManagerConnected::RefreshBoxes(int flags)
{
    if (flags == 0 || destroying_)
        return;
    // Refreshing talks to the appliance, so disconnecting and starting another module are blocked
    // meanwhile. EnableConnectedCommands is optional and is called only when set.
    const auto enable = [this](bool enabled) {
        if (EnableConnectedCommands)
            EnableConnectedCommands(enabled);
        btDisconnect->setEnabled(enabled);
        frmMngModules->setEnabled(enabled);
    };
    enable(false);
    // The struct holds its own copy of the lambda and enables the commands again when the method
    // ends, also when one of the refreshes throws.
    struct TEnable {
        std::function<void(bool)> enable;
        ~TEnable() { enable(true); }
    } again{enable};
    // The general and state boxes are updated as a whole, while the network box has a flag for
    // each of its parts, so a slot change does not read the peer or the update settings.
    if ((flags & rfGeneral) != 0)
        frmBoxGeneral->UpdateControls(SessionItem, true);
    if ((flags & rfState) != 0)
        frmBoxState->UpdateControls(SessionItem, true);
    if ((flags & rfPeer) != 0)
        frmBoxNetwork->RefreshPeer(SessionItem);
    if ((flags & rfSlots) != 0)
        frmBoxNetwork->RefreshSlots(SessionItem);
    if ((flags & rfAutoUpdate) != 0)
        frmBoxNetwork->RefreshAutoUpdate(SessionItem);
    // The entry has not changed here, hence the true, which UpdateControls likewise passes for the
    // same item.
    if ((flags & rfTree) != 0) {
        Modules->AdaptToSession(SessionItem != nullptr ? SessionItem->GetSession() : nullptr);
        frmMngModules->Build(Modules->ppmModules, true);
    }
}

void TfrmManagerConnected::RecordConnectionTime()
{
    // Call this before the page is updated for a new connection: the state box fixes its start
    // time from ConnectedSeconds at its first refresh and keeps it until the next update.
    connected_.start();
}

int64_t TfrmManagerConnected::ConnectedSeconds() const
{
    // Whole seconds, rounded down: 1999 milliseconds give 1. Before the first RecordConnectionTime
    // the result is 0.
    return connected_.isValid() ? connected_.elapsed() / 1000 : 0;
}

void TfrmManagerConnected::SetRedrawLocked(bool locked)
{
    // The parts are locked one by one, not the page itself. Each call with true needs one with
    // false, which goes over the same list.
    for (QWidget* part : std::initializer_list<QWidget*>{panDisconnect, frmMngModules, frmBoxGeneral, frmBoxState,
                                                         frmBoxNetwork, frmMngHeader}) {
        if (locked)
            LockRedraw(part);
        else
            UnlockRedraw(part);
    }
}
