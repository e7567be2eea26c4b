#pragma once

// "Ipsec VPN tunnel creation wizard": the name, keying method, local
// interface, peer and traffic end points of one new tunnel, checked against
// the session's objects and the tunnels that exist. The tunnel editor writes
// the tunnel from what it returns; the wizard itself only creates, on the
// appliance, the host of a proposed peer address that no host holds yet.

#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "compo/FCustomWizard.h"

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TFirewallSession;
class TZELObjectBtn;
class TZelInfoZone;

// How a window lets the administrator choose objects.
using TObjectChoice = std::function<bool(TFWObjectV2Select&)>;

struct TVpnWizardResult {
    std::string Name;
    // "PSK", "PKI", "MANUAL", or "Noenc" for the template "Bypass".
    std::string Method;
    // The template's position from 1; 1 when none is chosen.
    int Template = 1;
    bool AdvancedMode = false;
    // The interface name or "any"; each end the object's name, "any", or
    // the button's caption when it holds no object.
    std::string Local, Peer, LocalEnd, RemoteEnd;
};

struct TVpnWizardInput {
    std::vector<std::string> TunnelNames;
    std::vector<std::string> TemplateNames;
    bool AnonymousAllowed = true;
    // The window caption becomes the first line, ": " and the caption.
    std::vector<std::string> CaptionLines;
    std::string ProposedName;
    // A peer address to look up among the hosts, or to create a host for.
    std::string ProposedPeerAddress;
    bool HasProposedPeer = false;
};

class TforVPNWizard : public TforCustomWizard {
    Q_OBJECT
public:
    TforVPNWizard(TFirewallSession* session, const TVpnWizardInput& input, QWidget* owner = nullptr);

    // How objects are chosen (the objects window by default).
    TObjectChoice SelectObjects;

    // The finish checks; false with the failing check's page shown.
    bool CheckFinish();
    TVpnWizardResult Result() const;
    bool BypassChosen() const;

    void bPeerClick();
    void bEndClick(TZELObjectBtn* button);
    void TypeClick(QRadioButton* button);
    void BuildInterfaceList();

    QWidget *tsTunnelName, *tsTunnelType, *tsTunnelSA, *tsTunnelPeers, *tsInformation;
    QLineEdit* edTunnelName;
    QLabel* lblSelectTemplate;
    QComboBox* cbTemplates;
    TZelInfoZone* aizAnonymousTunnelallowed;
    QRadioButton *rbDynPSK, *rbDynPKI, *rbStatic;
    QCheckBox* CbAdvancedMode;
    TZelInfoZone* StInformationAdvancedMode;
    QComboBox* cbInterfaces;
    TZELObjectBtn *bPeer, *bPeerSrc, *bPeerDst;
    TZelInfoZone* aizInformation;

protected:
    bool PageChanging(int from, int to) override;
    void PageChanged(int index) override;
    void NextClicked(bool finish) override;
    void showEvent(QShowEvent* event) override;

private:
    // Next on the Peers page only with both end points valid.
    void PeersRule();
    bool EndValid(TZELObjectBtn* button, bool networks) const;
    bool ShowsAny(const TZELObjectBtn* button) const;
    bool IsGroup(const TZELObjectBtn* button) const;
    std::string EndResult(TZELObjectBtn* button) const;
    // Check 4: the proposed peer's host, created on the appliance when no
    // host holds its address; false keeps the wizard open.
    bool ResolveProposedPeer();
    enum class TPeerHost { Found, Created, Refused };
    // The host of the proposed address set on the peer button, or one made
    // on the appliance under the button's caption (a refusal shown): in the
    // session's objects, or in its firmware-5 object base (command version 1).
    TPeerHost ProposedPeerHost();
    TPeerHost ProposedPeerHostV5();
    bool Fail(int message, QWidget* page, QWidget* focus, bool information = false);

    TFirewallSession* session_;
    TVpnWizardInput input_;
    bool skipping_ = false;
    bool shownOnce_ = false;
};

// The Any object on an object button, shown as "<Any>".
void ShowAnyObject(TZELObjectBtn* button);
// Puts the choice of the objects window on the button: Any when it was
// offered and chosen, else the first object chosen; false when none was.
bool ShowObjectChoice(TZELObjectBtn* button, const TFWObjectV2Select& request, bool anyOffered);
// The objects window over the kinds, the button's object pre-selected, and
// the choice shown on the button; false when nothing was chosen. On command
// version 1 the firmware-5 host choice instead (ChooseHostV5For).
bool ChooseObjectFor(TFirewallSession* session, TZELObjectBtn* button, TSelectKinds kinds, bool anyOffered,
                     const TObjectChoice& choose);
// The firmware-5 host choice over the kinds, preset with the button's
// caption and the object of that name: a chosen name becomes the caption
// (no object), "any" the Any object; false when nothing was chosen.
bool ChooseHostV5For(TFirewallSession* session, TZELObjectBtn* button, TSelectKinds kinds, bool anyOffered);
// The kinds a tunnel's traffic end may be: hosts, networks and groups, but
// no groups on command version 2, for an anonymous tunnel on version 3 and
// for the remote end from any local interface; all three always for an
// unencrypted tunnel.
TSelectKinds TrafficEndKinds(int commandVersion, bool anonymous, bool remoteFromAnyLocal, bool unencrypted);

// Runs the wizard modally; true with result filled on OK.
bool RunVpnWizard(TFirewallSession* session, const TVpnWizardInput& input, TVpnWizardResult& result);
