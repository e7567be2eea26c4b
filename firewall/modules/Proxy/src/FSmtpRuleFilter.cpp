/*
 * Edits the SMTP rules of all profiles in one modal window. The constructor fills a private copy
 * of the settings, the profile bar calls back into ShowProfileRules when another profile is
 * picked, and LoadRules points the grid at that profile's list inside the copy. Execute writes the
 * copy back only when the window closes with mrOk.
 */
#include "firewall/modules/Proxy/src/FSmtpRuleFilter.h"

#include "firewall/modules/Proxy/src/FProxyShared.h"
#include "firewall/modules/Proxy/src/FraSMTPFilter.h"
#include "firewall/modules/frames/src/FrRulesControlPanel.h"
#include "firewall/modules/frames/src/frProfiles.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/rules/OProfils.h"

#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TforSMTPFilterRules::TforSMTPFilterRules(TFirewallSession* session, TProfileList& profiles,
    const TProxySMTPPropertyList& settings, TProfile* profile, QWidget* owner)
    : TforBasic(owner)
    , fraProfiles(new TfraProfiles(ClientArea()))
    , frmRules(new TfrmSMTPRulesEdition(ClientArea()))
    , frmControlPanel(new TfrmRulesControlPanel(ClientArea()))
    , session_(session)
    , working_(std::make_unique<TProxySMTPPropertyList>(profiles))
{
    setObjectName("forSMTPFilterRules");
    setWindowTitle("SMTP filter rules");
    resize(760, 440);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(8, 8, 8, 4);
    layout->addWidget(fraProfiles);
    auto* rules = new QHBoxLayout;
    frmRules->setObjectName("frmRules");
    rules->addWidget(frmRules, 1);
    rules->addWidget(frmControlPanel);
    layout->addLayout(rules, 1);

    // The copy must be filled before LoadRules below, which hands the grid a pointer into it.
    working_->AssignFrom(settings);
    working_->State = settings.State;
    fraProfiles->Init(&profiles, profile,
        [this](TProfile* old, TProfile* shown, bool& accept) { ShowProfileRules(old, shown, accept); }, nullptr);
    fraProfiles->SetResetVisible(false);
    fraProfiles->Beep = [] { QApplication::beep(); };
    LoadRules(fraProfiles->CurrentProfile(), true);
    frmControlPanel->Setup(frmRules, false, false);
    // A session without kProxyModifyRight can still open the window and look at the rules; only
    // the OK button is withheld.
    bOK->setEnabled((session->GetSessionLevel() & kProxyModifyRight) != 0);
    AttachTranslator(this, "Translator");
}

TforSMTPFilterRules::~TforSMTPFilterRules() = default;

void TforSMTPFilterRules::LoadRules(TProfile* profile, bool translate)
{
    // The grid gets the address of the list in working_, not a copy, so working_ must live as long
    // as the grid uses it. The profile needs an item there, as the result is dereferenced
    // unchecked.
    frmRules->Setup(session_, &working_->ItemOfProfile(profile)->Rules, true, translate);
}

void TforSMTPFilterRules::ShowProfileRules(TProfile*, TProfile* profile, bool&)
{
    // The first load in the constructor asked for translation, so a switch does not. accept is
    // left as it came: no switch is refused here.
    LoadRules(profile, false);
}

bool TforSMTPFilterRules::Execute(
    TFirewallSession* session, TProfileList& profiles, TProxySMTPPropertyList& settings, TProfile* profile)
{
    TforSMTPFilterRules form(session, profiles, settings, profile, QApplication::activeWindow());
    if (form.exec() != mrOk)
        return false;
    settings.AssignFrom(form.Working());
    return true;
}
