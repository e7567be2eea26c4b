/*
 * Edits the POP3 settings of the profiles through the shared mail form. Initialize downloads them
 * into settings_, UpdateControls copies one profile into the controls, GetControlsData copies the
 * controls back, and SendData uploads the result. The proxy switch belongs to the whole list,
 * while the mail values belong to the profile that current_ names.
 */
#include "firewall/modules/Proxy/src/fProxyPop3.h"

#include "firewall/modules/Proxy/src/OProxyCmd.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/rules/OProfils.h"

#include "compo/IRes.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/ZelGridFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QSplitter>

TforProxyPOP3::TforProxyPOP3(TFirewallSession* session, TProfileList* profiles, QWidget* owner)
    : TforProxyMail(
          session, profiles, [session](TProfileList& list) { return TZELProxyCmd(session).LoadPop3Profiles(list); },
          owner)
{
    setObjectName("forProxyPOP3");
    setWindowTitle("Pop3 Proxy");
    resize(760, 540);

    tsGlobal = AddGlobalPage("cbEnablePop3Proxy", "Enable POP3 proxy", "Hide server banner");
    cbEnablePop3Proxy = ProxySwitch();
    tsAv = AddAntivirusPage("tsAv");
    tsExternalProxy = AddExternalProxyPage("tsExternalProxy");
    tsGenericCommands = AddCommandsPage("GenericCommands", "Generic Pop3 commands", true);
    tsAuthorizedServer = AddServersPage("Authorized servers", kHostOrGroupChoice);
    tsAdvanced = AddAdvancedPage();
    Splitter1->setSizes({ 150, 610 });

    // UpdateControls holds showing_ true while it fills the controls, so change reports do nothing
    // then and the enabled state is worked out once, after the last value.
    ConnectPages([this] {
        if (!showing_)
            RefreshEnabledState();
    });
    // Global, antivirus, external proxy, commands, authorized servers, advanced.
    const uint16_t glyphs[] = { nrGlobal_16x16, nrAntivirus_32x32, nrProxy_16x16, nrSheet_16x16,
        nrAuthorized_Servers_16x16, nrAdvanced_16x16 };
    SetUpProfiles(glyphs);
}

bool TforProxyPOP3::Initialize()
{
    ApplyGridFontSettings(this);
    return Waiting(705, [this] {
        settings_ = std::make_unique<TProxyPOP3PropertyList>(*Profiles);
        // A failed download does not stop the display: the first rubric and the current profile
        // are still shown, and the failure comes out as the return value.
        const bool read = TZELProxyCmd(Session).DownloadPOP3Config(*settings_);
        SelectRubric(0);
        UpdateControls(CurrentProfile());
        return read;
    });
}

void TforProxyPOP3::UpdateControls(TProfile* profile)
{
    if (!settings_ || !profile)
        return;
    showing_ = true;
    current_ = profile;
    ShowMail(*settings_->ItemOfProfile(current_), settings_->State, kPop3Commands, 16);
    showing_ = false;
    RefreshEnabledState();
    ShownProfile();
}

void TforProxyPOP3::RefreshEnabledState()
{
    EnableMail();
}

void TforProxyPOP3::GetControlsData(TProfile* profile)
{
    current_ = profile;
    settings_->State = cbEnablePop3Proxy->isChecked();
    StoreMail(*settings_->ItemOfProfile(current_));
}

bool TforProxyPOP3::VerifyControlsData()
{
    return VerifyMail(5);
}

bool TforProxyPOP3::SendData()
{
    // The shown profile's edits enter settings_ only when SendConfirmed runs this callback. The &&
    // order means the profile names are sent only after the settings upload succeeded.
    return SendConfirmed(MessageText(650), [this] {
        GetControlsData(current_);
        TZELProxyCmd command(Session);
        return command.UploadPOP3Config(*settings_) && command.RenamePop3Profiles(*Profiles);
    });
}

bool TforProxyPOP3::ResetOnAppliance(TProfile* profile)
{
    return TZELProxyCmd(Session).ResetPop3Profile(*settings_->ItemOfProfile(profile));
}

bool TforProxyPOP3::Execute(TFirewallSession* session, TProfileList* profiles)
{
    TforProxyPOP3 form(session, profiles, QApplication::activeWindow());
    form.Initialize();
    // exec blocks until the form closes, so the wait window has to go first.
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    return form.exec() == mrOk;
}
