/*
 * Leads the user through creating an IPsec tunnel and hands the answers back as a
 * TVpnWizardResult. The constructor builds five pages from the input, the object buttons open
 * selections limited by command version and earlier answers, and Finish runs CheckFinish before
 * the dialog is accepted. CheckFinish returns to the page at fault, and may first create the
 * proposed peer on the appliance. The last template entry, offered above command version 6, means
 * a tunnel without encryption and makes the wizard skip the type and peer pages. At command
 * version 1 objects are known by name only, so that path reads button captions instead of object
 * pointers.
 */
#include "firewall/modules/Vpn/src/FVPNWiz.h"

#include "firewall/modules/Vpn/src/VpnLocalNames.h"
#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWHostV2.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OFWObjectNames.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZelInfoZone.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Serves as a marker as well as a caption: the object buttons and the interface list are compared
// with this exact text, and the result turns it into "any".
constexpr const char* kAnyCaption = "<Any>";

// The caption of one of the first four pages, which stays in English.
QLabel* Heading(const char* name, const char* text, QWidget* page)
{
    auto* label = new QLabel(text, page);
    label->setObjectName(name);
    KeepFromTranslation(label);
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    label->setFont(bold);
    label->setWordWrap(true);
    return label;
}

TZelInfoZone* Info(const char* name, const char* text, QWidget* page)
{
    auto* zone = new TZelInfoZone(page);
    zone->setObjectName(name);
    zone->SetCaption(text);
    zone->setMinimumHeight(48);
    zone->setMaximumHeight(72);
    return zone;
}

QLabel* Help(const char* text, QWidget* page)
{
    auto* label = new QLabel(text, page);
    label->setWordWrap(true);
    label->setStyleSheet("QLabel { color: #505050; }");
    return label;
}

TZELObjectBtn* ObjectButton(const char* name, TFWObjectType icon, QWidget* page)
{
    auto* button = new TZELObjectBtn(page);
    button->setObjectName(name);
    button->SetDefaultIcon(icon);
    button->setMinimumHeight(28);
    return button;
}

} // namespace

TforVPNWizard::TforVPNWizard(TFirewallSession* session, const TVpnWizardInput& input, QWidget* owner)
    : TforCustomWizard(owner)
    , session_(session)
    , input_(input)
{
    setObjectName("forVPNWizard");
    setWindowTitle("Ipsec VPN tunnel creation wizard");
    // Both object button handlers pass this function to ChooseObjectFor, which does not call it at
    // command version 1.
    SelectObjects = [this](TFWObjectV2Select& request) { return IObjectsDB::NObjectsSelect(session_, &request); };

    tsTunnelName = new QWidget;
    tsTunnelName->setObjectName("tsTunnelName");
    auto* name = new QVBoxLayout(tsTunnelName);
    name->addWidget(Heading("labTitleName", "Welcome to the Tunnel creation wizard!", tsTunnelName));
    name->addSpacing(8);
    name->addWidget(new QLabel("Please enter the name of the new tunnel:", tsTunnelName));
    edTunnelName = new QLineEdit(tsTunnelName);
    edTunnelName->setObjectName("edTunnelName");
    name->addWidget(edTunnelName);
    name->addSpacing(8);
    lblSelectTemplate = new QLabel("Select a Template ", tsTunnelName);
    lblSelectTemplate->setObjectName("lblSelectTemplate");
    cbTemplates = new QComboBox(tsTunnelName);
    cbTemplates->setObjectName("cbTemplates");
    // The slot's template names.
    KeepFromTranslation(cbTemplates);
    name->addWidget(lblSelectTemplate);
    name->addWidget(cbTemplates);
    name->addStretch();
    aizAnonymousTunnelallowed = Info("aizAnonymousTunnelallowed",
                                     "You can not add a new anonymous tunnels in your configuration", tsTunnelName);
    name->addWidget(aizAnonymousTunnelallowed);
    // The order of the AddPage calls is the page order. PageChanging relies on the type page
    // coming directly after this one.
    AddPage(tsTunnelName, "Name");

    tsTunnelType = new QWidget;
    tsTunnelType->setObjectName("tsTunnelType");
    auto* type = new QVBoxLayout(tsTunnelType);
    type->addWidget(Heading("labTitleType", "Choose the tunnel's type", tsTunnelType));
    type->addSpacing(8);
    rbDynPSK = new QRadioButton("Dynamic (Pre-Shared Key)", tsTunnelType);
    rbDynPSK->setObjectName("rbDynPSK");
    rbDynPSK->setChecked(true);
    rbDynPKI = new QRadioButton("Dynamic (Public Key Infrastructure)", tsTunnelType);
    rbDynPKI->setObjectName("rbDynPKI");
    rbStatic = new QRadioButton("Static (obsolete)", tsTunnelType);
    rbStatic->setObjectName("rbStatic");
    type->addWidget(rbDynPSK);
    type->addWidget(rbDynPKI);
    type->addWidget(rbStatic);
    type->addSpacing(12);
    CbAdvancedMode = new QCheckBox("Advanced mode.", tsTunnelType);
    CbAdvancedMode->setObjectName("CbAdvancedMode");
    type->addWidget(CbAdvancedMode);
    type->addStretch();
    StInformationAdvancedMode = Info("StInformationAdvancedMode",
                                     "Avanced mode should only be used for specific configuration like having &lt;any&gt; "
                                     "for local peer.",
                                     tsTunnelType);
    type->addWidget(StInformationAdvancedMode);
    AddPage(tsTunnelType, "Type");

    tsTunnelSA = new QWidget;
    tsTunnelSA->setObjectName("tsTunnelSA");
    auto* sa = new QVBoxLayout(tsTunnelSA);
    sa->addWidget(Heading("labTitleInterfaces", "Choice of tunnel endpoints", tsTunnelSA));
    sa->addSpacing(8);
    sa->addWidget(new QLabel("Choose the local firewall's interface:", tsTunnelSA));
    cbInterfaces = new QComboBox(tsTunnelSA);
    cbInterfaces->setObjectName("cbInterfaces");
    // The appliance's interfaces, read back by their names.
    KeepFromTranslation(cbInterfaces);
    sa->addWidget(cbInterfaces);
    sa->addWidget(Help("This is the interface name of your Firewall that you will use for the VPN tunnel.", tsTunnelSA));
    sa->addSpacing(12);
    sa->addWidget(new QLabel("Choose the peer:", tsTunnelSA));
    bPeer = ObjectButton("bPeer", fwoHOST, tsTunnelSA);
    sa->addWidget(bPeer);
    sa->addWidget(Help("This is the object that matches the IP address of your peer. You can choose <any> if the "
                       "peer does not have a static IP.",
                       tsTunnelSA));
    sa->addStretch();
    AddPage(tsTunnelSA, "Interfaces and Peers");

    tsTunnelPeers = new QWidget;
    tsTunnelPeers->setObjectName("tsTunnelPeers");
    auto* peers = new QVBoxLayout(tsTunnelPeers);
    peers->addWidget(Heading("labTitlePeers", "Choice of traffic endpoints", tsTunnelPeers));
    peers->addSpacing(8);
    peers->addWidget(new QLabel("Local host at traffic end point:", tsTunnelPeers));
    bPeerSrc = ObjectButton("bPeerSrc", fwoANY, tsTunnelPeers);
    peers->addWidget(bPeerSrc);
    peers->addWidget(Help("This is the local host or network that will be at the extremity of the VPN tunnel.",
                          tsTunnelPeers));
    peers->addSpacing(12);
    peers->addWidget(new QLabel("Remote host at traffic end point:", tsTunnelPeers));
    bPeerDst = ObjectButton("bPeerDst", fwoANY, tsTunnelPeers);
    peers->addWidget(bPeerDst);
    peers->addWidget(Help("This is the remote host or network that will be at the extremity of the VPN tunnel.",
                          tsTunnelPeers));
    peers->addStretch();
    AddPage(tsTunnelPeers, "Peers");

    tsInformation = new QWidget;
    tsInformation->setObjectName("tsInformation");
    auto* information = new QVBoxLayout(tsInformation);
    aizInformation = Info("aizInformation",
                          "If you configure a tunnel with a Tavrik Firewall in version lower than 5 as peer, please "
                          "synchronize the peer's phase 1 and 2 lifetime.",
                          tsInformation);
    information->addWidget(aizInformation);
    information->addStretch();
    AddPage(tsInformation, "Information");

    aizAnonymousTunnelallowed->setVisible(!input_.AnonymousAllowed);
    edTunnelName->setText(AnsiToQString(input_.ProposedName));
    for (const std::string& t : input_.TemplateNames)
        cbTemplates->addItem(AnsiToQString(t));
    // This entry must stay last, because BypassChosen recognises it by position. With three
    // templates it has index 3.
    if (session_->GetCommandVersion() > 6)
        cbTemplates->addItem(AnsiToQString(Message(2473)));
    // Qt selects the first item added to an empty box. Without the explicit -1, a slot with no
    // templates would start with the unencrypted entry chosen, in a box that is hidden because it
    // holds one item.
    cbTemplates->setCurrentIndex(input_.TemplateNames.empty() ? -1 : 0);
    lblSelectTemplate->setVisible(cbTemplates->count() > 1);
    cbTemplates->setVisible(cbTemplates->count() > 1);
    // The address serves as the caption until CheckFinish finds or creates a host for it; that
    // caption also becomes the name of a created host.
    if (input_.HasProposedPeer)
        bPeer->SetDefaultCaption(input_.ProposedPeerAddress);

    // The clicked signal does not fire on setChecked, so checking rbDynPSK in code does not run
    // TypeClick.
    for (QRadioButton* button : {rbDynPSK, rbDynPKI, rbStatic})
        connect(button, &QRadioButton::clicked, this, [this, button] { TypeClick(button); });
    // Unlike clicked, toggled also fires when TypeClick changes the box, so the interface list
    // follows the mode either way.
    connect(CbAdvancedMode, &QCheckBox::toggled, this, [this] { BuildInterfaceList(); });
    bPeer->OnClick = [this](QObject*) { bPeerClick(); };
    bPeerSrc->OnClick = [this](QObject*) { bEndClick(bPeerSrc); };
    bPeerDst->OnClick = [this](QObject*) { bEndClick(bPeerDst); };
    resize(620, 420);
}

// The defaults are applied on the first showing only; hiding and showing the window again keeps
// the user's answers and does not prefix the title twice.
void TforVPNWizard::showEvent(QShowEvent* event)
{
    TforCustomWizard::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    rbDynPSK->setChecked(true);
    edTunnelName->setFocus();
    BuildInterfaceList();
    if (!input_.CaptionLines.empty())
        setWindowTitle(AnsiToQString(input_.CaptionLines.front()) + ": " + windowTitle());
}

// The version test is needed because at version 6 or below the last entry is an ordinary template.
bool TforVPNWizard::BypassChosen() const
{
    return cbTemplates->currentIndex() >= 0 && session_->GetCommandVersion() > 6 &&
           cbTemplates->currentIndex() == cbTemplates->count() - 1;
}

// Refilling drops the earlier choice and selects the first name. An empty list leaves index -1,
// which CheckFinish refuses unless the tunnel is unencrypted.
void TforVPNWizard::BuildInterfaceList()
{
    cbInterfaces->clear();
    for (const std::string& name : ListLocalNames(*session_, CbAdvancedMode->isChecked()))
        cbInterfaces->addItem(AnsiToQString(name));
    cbInterfaces->setCurrentIndex(cbInterfaces->count() > 0 ? 0 : -1);
}

// Choosing static asks for confirmation. Agreement hides the advanced mode, while refusal returns
// to the pre-shared key type. Each outcome clears the advanced mode, so a setting made for one
// type does not carry over to another.
void TforVPNWizard::TypeClick(QRadioButton* button)
{
    const QSignalBlocker blocker(rbDynPSK);
    if (button != rbStatic) {
        CbAdvancedMode->setChecked(false);
        CbAdvancedMode->show();
        StInformationAdvancedMode->show();
    } else if (ShowQuestionDlg(Message(489), QStringToAnsi(windowTitle()), false)) {
        CbAdvancedMode->setChecked(false);
        CbAdvancedMode->hide();
        StInformationAdvancedMode->hide();
    } else {
        rbDynPSK->setChecked(true);
        CbAdvancedMode->setChecked(false);
        CbAdvancedMode->show();
        StInformationAdvancedMode->show();
    }
    // Needed even though the check box has its own handler: toggled does not fire when the box was
    // already clear.
    BuildInterfaceList();
}

bool TforVPNWizard::ShowsAny(const TZELObjectBtn* button) const
{
    // Tests the caption and not the object, so it works at command version 1 too, where a chosen
    // address is held as text.
    return button->text() == kAnyCaption;
}

bool TforVPNWizard::IsGroup(const TZELObjectBtn* button) const
{
    return button->Object() && button->Object()->Kind == fwoGROUP;
}

// The caption is set after the object so that it reads as the marker whatever text SetObject gave
// the button.
void ShowAnyObject(TZELObjectBtn* button)
{
    button->SetObject(&ObjectAny());
    button->setText(kAnyCaption);
}

// Puts the outcome of a selection on the button. False means that nothing usable was chosen, and
// the button keeps what it had. Any is accepted only if it was offered.
bool ShowObjectChoice(TZELObjectBtn* button, const TFWObjectV2Select& request, bool anyOffered)
{
    TFWObjectV2* chosen = request.Objects.empty() ? nullptr : request.Objects.front();
    if (anyOffered && (request.AnyChosen || (chosen && chosen->IsAny)))
        ShowAnyObject(button);
    else if (chosen && !chosen->GetName().empty())
        button->SetObject(chosen);
    else
        return false;
    return true;
}

// The version 1 selection works on names: the caption goes in as the current choice, with the
// marker translated to "any", and the chosen name comes back as the caption. A cancelled or empty
// selection leaves the button unchanged.
bool ChooseHostV5For(TFirewallSession* session, TZELObjectBtn* button, TSelectKinds kinds, bool anyOffered)
{
    TFWObjectSelectConfig select;
    if (kinds & skHosts)
        select.Kinds |= selHostV5;
    if (kinds & skNetworks)
        select.Kinds |= selNetworkV5;
    if (kinds & skGroups)
        select.Kinds |= selHostGroupV5 | selNetworkGroupV5;
    select.OfferAny = anyOffered;
    const std::string caption = QStringToAnsi(button->text());
    const bool any = caption == kAnyCaption;
    select.AddressName = any ? "any" : caption;
    select.SelectedObject = any ? nullptr : session->GetObjectConfigV5().FindAddressObject(caption);
    if (!IObjectsDB::HostObjectSelectV5(session, &select, 1) || select.AddressName.empty())
        return false;
    if (anyOffered && SameText(select.AddressName, "any")) {
        ShowAnyObject(button);
    } else {
        // No object is held at this version; EndValid and EndResult then go by the caption.
        button->SetObject(nullptr);
        button->SetDefaultCaption(select.AddressName);
    }
    return true;
}

bool ChooseObjectFor(TFirewallSession* session, TZELObjectBtn* button, TSelectKinds kinds, bool anyOffered,
                     const TObjectChoice& choose)
{
    if (session->GetCommandVersion() == 1)
        return ChooseHostV5For(session, button, kinds, anyOffered);
    TFWObjectV2Select request(kinds, anyOffered ? sboOfferAny : 0, 0, ssLocal | ssGlobal);
    // The current object is passed in as the starting choice. Any is left out, since it is
    // requested through the offer flag.
    if (button->Object() && button->text() != kAnyCaption)
        request.AddObject(button->Object());
    return choose(request) && ShowObjectChoice(button, request, anyOffered);
}

// Groups are withheld from encrypted tunnels at version 2, at version 3 with an anonymous peer,
// and for a remote end when the local interface is Any. For example, version 3 with a named peer
// and interface gets all three kinds, while an anonymous peer there leaves hosts and networks. An
// unencrypted tunnel gets all three in every case.
TSelectKinds TrafficEndKinds(int commandVersion, bool anonymous, bool remoteFromAnyLocal, bool unencrypted)
{
    if (!unencrypted && (commandVersion == 2 || (commandVersion == 3 && anonymous) || remoteFromAnyLocal))
        return skHosts | skNetworks;
    return skHosts | skNetworks | skGroups;
}

// At version 1 the caption must name an existing host, or a network where networks is true. At
// other versions the button must hold an object other than Any, so callers that accept Any test
// ShowsAny first.
bool TforVPNWizard::EndValid(TZELObjectBtn* button, bool networks) const
{
    if (session_->GetCommandVersion() == 1) {
        const std::string name = QStringToAnsi(button->text());
        return IObjectsDB::HostExists(name, session_) || (networks && IObjectsDB::NetworkExists(name, session_));
    }
    return button->Object() != nullptr && !ShowsAny(button);
}

// The marker is tested first because a button showing Any also holds an object. The caption is the
// last resort and is what version 1 uses.
std::string TforVPNWizard::EndResult(TZELObjectBtn* button) const
{
    if (ShowsAny(button))
        return "any";
    if (button->Object())
        return button->Object()->GetDisplayName();
    return QStringToAnsi(button->text());
}

void TforVPNWizard::bPeerClick()
{
    ChooseObjectFor(session_, bPeer, skHosts, !rbStatic->isChecked() && input_.AnonymousAllowed, SelectObjects);
}

void TforVPNWizard::bEndClick(TZELObjectBtn* button)
{
    const bool remote = button == bPeerDst;
    const bool dynamic = !rbStatic->isChecked();
    const bool bypass = BypassChosen();
    // Either end may be Any in a dynamic tunnel in advanced mode. The remote end may also be Any
    // when the peer is Any, or for one product with a dynamic type. An unencrypted tunnel is not
    // offered Any at either end.
    bool anyOffered = !bypass && dynamic && CbAdvancedMode->isChecked();
    if (remote && !bypass)
        anyOffered = anyOffered || ShowsAny(bPeer) || (session_->ProductTag == "Keelgate" && dynamic);
    ChooseObjectFor(session_, button,
                    TrafficEndKinds(session_->GetCommandVersion(), ShowsAny(bPeer),
                                    remote && cbInterfaces->currentText() == kAnyCaption, bypass),
                    anyOffered, SelectObjects);
    PeersRule();
}

// Does nothing on other pages. Above version 1 any object will do, including the one that stands
// for Any; the finer checks wait for CheckFinish.
void TforVPNWizard::PeersRule()
{
    if (PageIndex() == pcWizard->indexOf(tsTunnelPeers))
        bNext->setEnabled(session_->GetCommandVersion() == 1 ? EndValid(bPeerSrc, true) && EndValid(bPeerDst, true)
                                                             : bPeerSrc->Object() && bPeerDst->Object());
}

bool TforVPNWizard::PageChanging(int from, int to)
{
    const int name = pcWizard->indexOf(tsTunnelName);
    // Without a keyed tunnel the type and the peer are not asked: the
    // wizard passes to the traffic ends, and back to the name.
    if (!GoingBack() && from == name && to == name + 1 && BypassChosen()) {
        // The move is made in two steps: from page 0 to the endpoints page here, then one more
        // Next from NextClicked to reach the traffic ends. Returning false stops the ordinary move
        // to the type page.
        pcWizard->setCurrentWidget(tsTunnelSA);
        skipping_ = true;
        return false;
    }
    return true;
}

void TforVPNWizard::PageChanged(int index)
{
    // Going back from the traffic ends lands on the endpoints page, which an unencrypted tunnel
    // does not use, so the wizard goes on to the name.
    if (GoingBack() && index == pcWizard->indexOf(tsTunnelSA) && BypassChosen()) {
        pcWizard->setCurrentWidget(tsTunnelName);
        return;
    }
    // Next has to be enabled again on the other pages, because PeersRule may have disabled it on
    // the traffic ends page.
    if (index == pcWizard->indexOf(tsTunnelPeers))
        PeersRule();
    else
        bNext->setEnabled(true);
}

void TforVPNWizard::NextClicked(bool finish)
{
    if (skipping_) {
        // Cleared before the click, since that click comes back into this method and would
        // otherwise repeat itself.
        skipping_ = false;
        bNext->click();
        return;
    }
    if (!finish)
        return;
    const bool passed = CheckFinish();
    // A failed check may have moved the wizard to the traffic ends page, so Next is set for that
    // page again.
    PeersRule();
    if (passed)
        accept();
}

// Shows the message, opens the page concerned and returns false, so a check can end with it
// directly. Message 0 moves without a word, for cases where the user has already been told. A null
// focus leaves the focus alone.
bool TforVPNWizard::Fail(int message, QWidget* page, QWidget* focus, bool information)
{
    if (message > 0)
        ZelShowMessage(Message(message), information ? kMessageInformation : kMessageError);
    ShowPage(pcWizard->indexOf(page));
    if (focus)
        focus->setFocus();
    return false;
}

// True only when a host with the proposed address already exists. Creating one also ends this
// Finish, with the wizard on the endpoints page.
bool TforVPNWizard::ResolveProposedPeer()
{
    switch (session_->GetCommandVersion() == 1 ? ProposedPeerHostV5() : ProposedPeerHost()) {
    case TPeerHost::Found: return true;
    case TPeerHost::Created:
        // This Finish stops silently; the next one finds the host by this address.
        bPeer->SetObject(nullptr);
        bPeer->SetDefaultCaption(input_.ProposedPeerAddress);
        break;
    case TPeerHost::Refused: break;
    }
    return Fail(0, tsTunnelSA, bPeer);
}

// The slot will name the host: the appliance must hold it before the tunnel is written.
TforVPNWizard::TPeerHost TforVPNWizard::ProposedPeerHost()
{
    TFWHostsV2& hosts = session_->GetObjectList().GetHosts();
    for (int i = 0; i < hosts.Count(); ++i) {
        auto* host = static_cast<TFWHostV2*>(hosts.Item(i));
        // The match is by address, whatever the host is called, and the host found replaces what
        // the button held.
        if (host->GetAddress() == input_.ProposedPeerAddress) {
            bPeer->SetObject(host);
            return TPeerHost::Found;
        }
    }
    const std::string name = QStringToAnsi(bPeer->text());
    // No host has the proposed address at this point, so one that already bears this name stands
    // for a different address and must not be reused.
    if (hosts.FindByName(name, false)) {
        ZelShowMessage(Message(514), kMessageInformation);
        return TPeerHost::Refused;
    }
    TFWHostV2* host = hosts.AddHost(name, false);
    host->SetAddress(input_.ProposedPeerAddress);
    if (!host->Commit()) {
        // Object commands leave their refusal to the caller.
        TCommandDomain(session_).ShowErrorWarningMsg(true);
        // The host was added to the session's list before the commit. Leaving it there after a
        // refusal would make the next Finish find by address a host the appliance does not have.
        hosts.RemoveObject(*host);
        return TPeerHost::Refused;
    }
    return TPeerHost::Created;
}

// Firmware 5 keeps its hosts in the object file, sent whole and activated.
TforVPNWizard::TPeerHost TforVPNWizard::ProposedPeerHostV5()
{
    OFWObjectsV5_0::TFWObjectConfig& base = session_->GetObjectConfigV5();
    // An empty base is loaded first; searching it as it is would miss hosts the appliance already
    // holds.
    if (base.Count() == 0 && !IObjectsDB::ObjectsDBLoadV5(session_, &base, true))
        return TPeerHost::Refused;
    for (const OFWObjectsV5_0::TFWHost* host : base.Hosts())
        if (host->Address == input_.ProposedPeerAddress) {
            bPeer->SetObject(nullptr);
            // The caption changes from the address to the host's name, because the later checks
            // and the result look the host up by caption.
            bPeer->SetDefaultCaption(host->Name);
            return TPeerHost::Found;
        }
    const std::string name = QStringToAnsi(bPeer->text());
    if (base.FindHost(name)) {
        ZelShowMessage(Message(514), kMessageInformation);
        return TPeerHost::Refused;
    }
    // The file would not read back with such a name, or the appliance keeps it.
    if (!IsValidObjectName(name) || base.IsReservedAddressName(name)) {
        ZelShowMessage(Message(1805), kMessageError);
        return TPeerHost::Refused;
    }
    // Sent from a copy: a refused file leaves the session's base as it was.
    const std::unique_ptr<OFWObjectsV5_0::TFWObjectConfig> edited = base.Clone();
    OFWObjectsV5_0::TFWHost* host = edited->AddHost();
    host->ID = edited->NextIdentifier();
    host->Name = name;
    host->Address = input_.ProposedPeerAddress;
    TStringList file;
    try {
        file.AddStrings(edited->EncodeObjectFile());
    } catch (const std::invalid_argument& e) {
        ZelShowMessage(e.what(), kMessageError);
        return TPeerHost::Refused;
    }
    if (!TCommandDomain(session_).ConfigUpload("object", file, true))
        return TPeerHost::Refused;
    // Taken over after the upload has succeeded, so the next Finish finds the host in the
    // session's base.
    base.Assign(*edited);
    return TPeerHost::Created;
}

// The checks run in a fixed order and stop at the first failure. Name and interface come before
// ResolveProposedPeer, so a blank name cannot lead to a host being created. Checks of the peer
// come after it, because it may change the peer button. An unencrypted tunnel skips those on
// interface and peer.
bool TforVPNWizard::CheckFinish()
{
    const std::string name = QStringToAnsi(edTunnelName->text());
    const bool bypass = BypassChosen();
    const bool advanced = CbAdvancedMode->isChecked();
    const bool manual = rbStatic->isChecked();
    const TCommandVersion version = session_->GetCommandVersion();
    const bool localAnyInterface = cbInterfaces->currentText() == kAnyCaption;
    bool unique = true;
    // Names are compared exactly, including case and spaces, and Result returns the name as typed.
    for (const std::string& existing : input_.TunnelNames)
        if (existing == name)
            unique = Fail(514, tsTunnelName, edTunnelName, true);
    if (!unique)
        return false;
    if (Trim(name).empty())
        return Fail(1627, tsTunnelName, edTunnelName, true);
    if (cbInterfaces->currentIndex() < 0 && !bypass)
        return Fail(539, tsTunnelSA, cbInterfaces);
    if (input_.HasProposedPeer && !bypass && !ResolveProposedPeer())
        return false;
    // The tunnel cannot have the same endpoint on both sides, ignoring case. An Any interface is
    // exempt, as it would otherwise match an Any peer.
    if (!bypass && SameText(QStringToAnsi(bPeer->text()), QStringToAnsi(cbInterfaces->currentText())) && !localAnyInterface)
        return Fail(524, tsTunnelSA, nullptr);
    const bool peerAny = ShowsAny(bPeer);
    if (!bypass && !peerAny && !EndValid(bPeer, false))
        return Fail(526, tsTunnelSA, nullptr);
    if (!ShowsAny(bPeerSrc) && !EndValid(bPeerSrc, true))
        return Fail(527, tsTunnelPeers, bPeerSrc);
    if (!ShowsAny(bPeerDst) && !EndValid(bPeerDst, true))
        return Fail(528, tsTunnelPeers, bPeerDst);
    // Identical ends are refused unless both are Any; that pair is left to the rules below.
    if (bPeerSrc->text() == bPeerDst->text() && !ShowsAny(bPeerDst))
        return Fail(525, tsTunnelPeers, bPeerSrc);
    // Repeats the offer rule of bEndClick, since the type or the mode may have changed after the
    // end was chosen. Local Any needs a dynamic, encrypted tunnel in advanced mode.
    if (ShowsAny(bPeerSrc) && (manual || bypass || !advanced))
        return Fail(521, tsTunnelPeers, bPeerSrc);
    // With a named peer and advanced mode off, a remote Any is refused on an encrypted tunnel,
    // except for the product tag tested here.
    if (session_->ProductTag != "Keelgate" && !peerAny && ShowsAny(bPeerDst) && !advanced && !bypass)
        return Fail(523, tsTunnelPeers, bPeerDst);
    if (peerAny && !input_.AnonymousAllowed && !bypass)
        return Fail(1589, tsTunnelSA, bPeer);
    // TrafficEndKinds leaves groups out according to the peer and interface set when an end is
    // clicked. Going back to change either can leave a group in place, so it is caught here.
    if (peerAny && version == 3) {
        if (IsGroup(bPeerSrc) || IsGroup(bPeerDst))
            return Fail(2112, tsTunnelPeers, nullptr);
    } else if (localAnyInterface && !bypass && IsGroup(bPeerDst)) {
        return Fail(2122, tsTunnelPeers, nullptr);
    }
    return true;
}

TVpnWizardResult TforVPNWizard::Result() const
{
    TVpnWizardResult r;
    r.Name = QStringToAnsi(edTunnelName->text());
    // The unencrypted entry is tested first because one type button stays checked even when the
    // type page was skipped.
    r.Method = BypassChosen()            ? "Noenc"
             : rbDynPSK->isChecked() ? "PSK"
             : rbDynPKI->isChecked() ? "PKI"
                                     : "MANUAL";
    // Counted from 1: the first entry gives 1, and no selection gives 1 as well. The unencrypted
    // entry after three templates gives 4.
    r.Template = cbTemplates->currentIndex() >= 0 ? cbTemplates->currentIndex() + 1 : 1;
    r.AdvancedMode = CbAdvancedMode->isChecked();
    // For an unencrypted tunnel, Local and Peer still carry whatever the skipped page holds, so
    // Method decides whether they count.
    r.Local = cbInterfaces->currentText() == kAnyCaption ? "any" : QStringToAnsi(cbInterfaces->currentText());
    const auto end = [this](TZELObjectBtn* button) { return EndResult(button); };
    r.Peer = end(bPeer);
    r.LocalEnd = end(bPeerSrc);
    r.RemoteEnd = end(bPeerDst);
    return r;
}

// When the wizard is cancelled, result is left as the caller passed it.
bool RunVpnWizard(TFirewallSession* session, const TVpnWizardInput& input, TVpnWizardResult& result)
{
    TforVPNWizard wizard(session, input, QApplication::activeWindow());
    if (wizard.exec() != QDialog::Accepted)
        return false;
    result = wizard.Result();
    return true;
}
