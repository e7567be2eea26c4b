/*
 * Runs the network configuration window: it loads the settings into the session, lets the frame
 * edit them in place and activates them on OK. A copy taken on loading shows whether anything
 * changed and restores the session's configuration if the window closes without OK. OkClick puts
 * its checks and questions first, then sends the inspection settings, the activation and the
 * dialup gateways, in that order. It sets closingWithOk_ before closing, because CloseQuery turns
 * an OK without that flag back into a call of OkClick. Load must succeed before the window is
 * shown.
 */
#include "firewall/modules/Network/src/FNetworkConfiguration.h"

#include "firewall/modules/Network/src/FAdvanced.h"
#include "firewall/modules/Network/src/FCheckSummary.h"
#include "firewall/modules/Network/src/ONetworkCmd.h"
#include "firewall/modules/Network/src/frInterfaceConfiguration.h"
#include "firewall/modules/Network/src/frNetworkConfiguration.h"
#include "firewall/modules/src/network/ORouteCmd.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/bind/IZEL.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/network/ONetwork.h"
#include "firewall/modules/src/rules/OProfils.h"
#include "firewall/modules/src/rules/OZEL.h"

#include "compo/Translator.h"
#include "compo/PersistentFormData.h"

#include "compo/ZelMessageDlg.h"

#include "commonlib/MessageTable.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

// One bit of the session level, not a threshold: 0x1000 and 0x3000 pass the test in EnableOk,
// 0x0FFF and 0x2000 do not.
constexpr uint32_t kNetworkLevel = 0x1000;
constexpr int32_t kDialupMssLimit = 1300;

// The intrusion-prevention profile of that number ("00", "01").
TProfile ZelProfile(int number)
{
    TProfile profile;
    profile.Reset(number);
    return profile;
}

// A visible Ethernet, VLAN or Wi-Fi interface with Protected set.
bool IsProtectedLan(const TInterface& item)
{
    return !item.Hidden && (item.Kind == ikEthernet || item.Kind == ikVLan || item.Kind == ikWifi) &&
           TInterfaces::IsProtected(&item);
}

} // namespace

TforNetworkConfiguration::TforNetworkConfiguration(TFirewallSession* session, QWidget* owner)
    : TforSessionBasic(owner, session)
    , saved_(std::make_unique<TNetworkConfig>())
    , zel_(std::make_unique<OZEL::TZELConfig>())
{
    setObjectName("forNetworkConfiguration");
    setWindowTitle(tr("Network configuration"));
    setSizeGripEnabled(true);
    setMinimumSize(640, 480);
    resize(820, 560);
    new TPersistentFormData(this);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    frmNetworkConfiguration = new TfrmNetworkConfiguration(ClientArea());
    layout->addWidget(frmNetworkConfiguration);
    bAdvanced = new QPushButton(tr("&Advanced options"), panValidate);
    bAdvanced->setObjectName("bAdvanced");
    bAdvanced->setFixedHeight(bOK->height());
    bAdvanced->setMinimumWidth(bAdvanced->sizeHint().width());
    // The panel has a fixed width and must grow by hand for the extra button. A button 120 wide
    // with a spacing of 6 adds 120 + 6 + 8 = 134.
    if (auto* buttons = qobject_cast<QBoxLayout*>(panValidate->layout())) {
        buttons->insertWidget(0, bAdvanced);
        panValidate->setFixedWidth(panValidate->width() + bAdvanced->minimumWidth() + buttons->spacing() + 8);
    }
    connect(bAdvanced, &QPushButton::clicked, this,
            [this] { frmNetworkConfiguration->Guarded([this] { AdvancedClick(); }); });

    EnableOk();
    bAdvanced->setEnabled(session->GetCommandVersion() >= 7);
    TranslateColumnTitles(*AttachTranslator(this, "Translator"), *frmNetworkConfiguration->TreeInterfaces);
}

TforNetworkConfiguration::~TforNetworkConfiguration() = default;

bool TforNetworkConfiguration::Load()
{
    TFirewallSession* session = Session();
    TNetworkConfig& config = session->GetNetworkConfig();
    {
        TWaitScope wait(session->WaitForm(), Message(93));
        if (!TNetworkCmd(session).Load(config, nullptr))
            return false;
    }
    // Remembers which interface holds the address this session is connected to; ConnectionKept
    // compares against it after the edits.
    if (const TInterface* connected = config.Interfaces().FindByAddress(session->Host))
        connectedDevice_ = connected->Identifier;
    if (CanModifyNetwork(Session())) {
        TWaitScope wait(session->WaitForm(), std::nullopt);
        TNetworkCmd(session).ActivateCancel();
    }
    // Must come before the frame can edit the configuration, or IsModified and the restore on
    // cancel would start from altered values.
    saved_->Assign(config);
    frmNetworkConfiguration->Setup(session);
    frmNetworkConfiguration->OnClose = [this] {
        DisableCancelConfirmation();
        done(mrCancel);
    };
    // Profile 0 fills zel_, from which ProposeMssLimit and ProposeLoadBalancing decide whether to
    // ask at all.
    TProfile profile = ZelProfile(0);
    IZEL::ZELShow(session, zel_.get(), &profile);
    return true;
}

void TforNetworkConfiguration::EnableOk()
{
    // Can only turn the button off: a button that is already disabled stays so, whatever the
    // level.
    bOK->setEnabled(bOK->isEnabled() && (Session()->GetSessionLevel() & kNetworkLevel));
}

void TforNetworkConfiguration::showEvent(QShowEvent* event)
{
    TforSessionBasic::showEvent(event);
    // Repeated after the base class has handled the event, so that the level check has the last
    // word.
    EnableOk();
}

void TforNetworkConfiguration::IsModified(bool& modified)
{
    modified = Session()->GetNetworkConfig().Differs(*saved_);
}

// Looks up the session's address in the edited configuration. If no interface has it now, or a
// different one does, activating is expected to cut the connection.
bool TforNetworkConfiguration::ConnectionKept() const
{
    const TInterface* connected = Session()->GetNetworkConfig().Interfaces().FindByAddress(Session()->Host);
    return connected && connected->Identifier == connectedDevice_;
}

bool TforNetworkConfiguration::ProtectedStaticAddress() const
{
    const TInterfaces& interfaces = Session()->GetNetworkConfig().Interfaces();
    for (int i = 0; i < interfaces.GetCount(); ++i) {
        const TInterface* item = interfaces.GetInterface(i);
        if (!IsProtectedLan(*item) || !item->IsAddressingComplete())
            continue;
        // A bridge member is judged by its bridge's address, not by its own.
        const TInterface* addressed = TInterfaces::GetBridgeOf(item);
        if (!addressed)
            addressed = item;
        if (!addressed->IsDHCP() && !addressed->GetAddress().empty())
            return true;
    }
    return false;
}

// Returns true only when the window is closing. A failed check, a refused question or a failed
// activation returns false and leaves it open.
bool TforNetworkConfiguration::OkClick()
{
    TfrmNetworkConfiguration& frame = *frmNetworkConfiguration;
    if (!frame.HasActiveInterface(true) || !frame.BridgesComplete(true))
        return false;
    DisableCancelConfirmation();
    // Takes in the page still being edited, so it has to come before the summary, ConnectionKept
    // and Changed look at the configuration.
    if (!frame.CommitCurrent())
        return false;
    TFirewallSession* session = Session();
    TNetworkConfig& config = session->GetNetworkConfig();
    if (session->GetCommandVersion() >= 4 && !ShowCheckSummary(session, *saved_, config, frame.CheckSections(), this))
        return false;
    const bool cut = !ConnectionKept();
    if (cut && !ZelConfirm(Message(1863), kMessageWarning))
        return false;
    if (!ProtectedStaticAddress() && !ZelConfirm(Message(1864), kMessageWarning))
        return false;
    if (!frame.Changed()) {
        closingWithOk_ = true;
        done(mrOk);
        return true;
    }
    // Skipped when the user has already agreed to losing the connection, so the two questions are
    // not asked in a row.
    if (!cut && !ZelConfirm(Message(83), kMessageWarning))
        return false;
    bool activated = false;
    setEnabled(false);
    {
        TWaitScope wait(session->WaitForm(), Message(725));
        // Kept in a variable so that both proposals run. Written as one || expression, a sent MSS
        // limit would skip the load balancing question. One activation then serves both.
        const bool mssSent = ProposeMssLimit();
        if (ProposeLoadBalancing() || mssSent)
            IZEL::ZELActivate(session);
        TNetworkCmd command(session);
        command.RemoveUnusedLnsRoutes(*saved_, config);
        activated = command.Activate();
        // Gateways are installed only after a successful activation and from version 6 on;
        // ProposeLoadBalancing covers versions up to 5, so a session gets one or the other.
        if (activated && session->GetCommandVersion() >= 6)
            InstallDialupGateways();
    }
    setEnabled(true);
    // With the connection given up, the window closes without the object list reload below, which
    // needs the firewall to answer.
    if (activated && cut) {
        closingWithOk_ = true;
        done(mrOk);
        return true;
    }
    if (!activated)
        return false;
    session->GetObjectList().ResetAndLoad();
    closingWithOk_ = true;
    done(mrOk);
    return true;
}

bool TforNetworkConfiguration::ProposeMssLimit()
{
    TFirewallSession* session = Session();
    // Zero or less counts as no limit. So 1300 passes, while 0 and 1400 lead to the question if a
    // dialup is active.
    const bool limited = zel_->MSSLimit > 0 && zel_->MSSLimit <= kDialupMssLimit;
    if (limited || !session->GetNetworkConfig().Interfaces().Dialups.AnyActive(session->GetCommandVersion()) ||
        !ZelConfirm(Message(74), kMessageWarning))
        return false;
    zel_->MSSLimit = kDialupMssLimit;
    for (int number : {0, 1}) {
        TProfile profile = ZelProfile(number);
        IZEL::ZELConnection(session, zel_.get(), &profile);
    }
    return true;
}

bool TforNetworkConfiguration::ProposeLoadBalancing()
{
    TFirewallSession* session = Session();
    if (session->GetCommandVersion() > 5)
        return false;
    const bool several = session->GetNetworkConfig().Interfaces().Dialups.CountDialStatusOn() > 1;
    // With several dialups on, it asks unless both settings are on; with one or none, it asks if
    // either is on. Two dialups and only Hostlb set give message 1838 and turn both on; one dialup
    // and Connlb set give 1839 and turn both off.
    const bool asked = several ? !(zel_->Hostlb && zel_->Connlb) : (zel_->Hostlb || zel_->Connlb);
    if (!asked || !ZelConfirm(Message(several ? 1838 : 1839), kMessageWarning))
        return false;
    zel_->Hostlb = several;
    zel_->Connlb = several;
    IZEL::ZELHost(session, zel_.get());
    TProfile profile = ZelProfile(0);
    IZEL::ZELConnection(session, zel_.get(), &profile);
    return true;
}

// Stops at the first command that fails and keeps the gateways installed before it. added is only
// ever set to true, so one flag can run through both calls.
bool TforNetworkConfiguration::InstallGateways(const std::vector<TDialup*>& dialups, bool principal, bool& added)
{
    TGatewayConfig& gateways = Session()->GetNetworkConfig().Routing.Gateways;
    TGatewayList& own = principal ? gateways.Principal : gateways.Backup;
    TGatewayList& other = principal ? gateways.Backup : gateways.Principal;
    TRouteCmd command(Session());
    for (const TDialup* dialup : dialups) {
        // A dialup named "adsl" is looked up as "Firewall_adsl_peer". If the wanted list already
        // has that host, it is skipped, so running this again adds no duplicate.
        const std::string host = "Firewall_" + dialup->Name + "_peer";
        if (own.FindByHost(host))
            continue;
        TGateway* gateway = nullptr;
        if (TGateway* moved = other.FindByHost(host)) {
            // The firewall gives up the gateway first; if it refuses, the local lists are still
            // untouched.
            if (!command.GatewayRemove(*moved, !principal))
                return false;
            // taken owns the old entry until its settings have been copied to the new one.
            std::unique_ptr<TGateway> taken = gateways.Extract(moved);
            gateway = gateways.AddGateway(host, principal);
            gateway->Assign(*taken);
        } else {
            gateway = gateways.AddGateway(host, principal);
        }
        if (!command.GatewayAdd(*gateway, principal, -1)) {
            // Removes the entry the firewall did not accept; the returned owner is dropped at
            // once, which frees it.
            gateways.Extract(gateway);
            return false;
        }
        added = true;
    }
    return true;
}

void TforNetworkConfiguration::InstallDialupGateways()
{
    bool added = false;
    // Backups are tried only if all principal gateways went through. What was added before a
    // failure is still activated below.
    if (InstallGateways(frmNetworkConfiguration->PrincipalGateways(), true, added))
        InstallGateways(frmNetworkConfiguration->BackupGateways(), false, added);
    if (added)
        TRouteCmd(Session()).GatewayActivate();
}

void TforNetworkConfiguration::AdvancedClick()
{
    if (RunAdvancedParameters(Session(), frmNetworkConfiguration->Changed(), this) && Session()->RebootNeeded) {
        // When a reboot is needed the window closes as cancelled without asking, so
        // ShowNetworkConfiguration puts the loaded configuration back.
        DisableCancelConfirmation();
        done(mrCancel);
    }
}

bool TforNetworkConfiguration::CloseQuery(int result)
{
    // Holds back the first OK and runs OkClick instead, which sets closingWithOk_ and calls done
    // again once everything has gone through.
    if (result == mrOk && !closingWithOk_) {
        frmNetworkConfiguration->Guarded([this] { OkClick(); });
        return false;
    }
    if (result == mrOk)
        return TforSessionBasic::CloseQuery(result);
    // The base class may refuse the close, and nothing must be cancelled on the firewall in that
    // case.
    if (!TforSessionBasic::CloseQuery(result))
        return false;
    if (CanModifyNetwork(Session()) && frmNetworkConfiguration->Changed()) {
        TWaitScope wait(Session()->WaitForm(), std::nullopt);
        TNetworkCmd(Session()).ActivateCancel();
    }
    return true;
}

bool ShowNetworkConfiguration(TFirewallSession* session, QWidget* owner)
{
    if (!session)
        return false;
    auto window = std::make_unique<TforNetworkConfiguration>(session, owner);
    if (!window->Load())
        return false;
    int hidden = 0;
    session->HideWaitForm(false, hidden);
    const bool ok = window->exec() == mrOk;
    // The frame edits the session's configuration directly, so any result but OK has to be undone
    // from the copy, while the window that owns it still exists.
    if (!ok)
        session->GetNetworkConfig().Assign(window->SavedCopy());
    return ok;
}
