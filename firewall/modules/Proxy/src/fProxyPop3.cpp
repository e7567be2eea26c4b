#include "firewall/modules/Proxy/src/fProxyPop3.h"

#include "firewall/modules/Proxy/src/OProxyCmd.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IAntivirus.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/rules/OProfils.h"

#include "compo/TavrikEdit.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"

#include "commonlib/ZelGridFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr TFWObjectTypes kServiceKinds = KindSet({ fwoSERVICE });

} // namespace

TforProxyPOP3::TforProxyPOP3(TFirewallSession* session, TProfileList* profiles, QWidget* owner)
    : TforProxyProfiles(
          session, profiles, [session](TProfileList& list) { return TZELProxyCmd(session).LoadPop3Profiles(list); },
          owner)
    , objects_(session)
{
    setObjectName("forProxyPOP3");
    setWindowTitle("Pop3 Proxy");
    SetSendMode(true);
    resize(760, 540);

    tsGlobal = AddProxyPage(*this, "tsGlobal", "Global");
    cbEnablePop3Proxy = ProxyCheck("cbEnablePop3Proxy", "Enable POP3 proxy", tsGlobal);
    tsGlobal->layout()->addWidget(cbEnablePop3Proxy);
    gbMiscOptions = new QGroupBox("Options", tsGlobal);
    gbMiscOptions->setObjectName("gbMiscOptions");
    auto* misc = new QVBoxLayout(gbMiscOptions);
    cbWelcomeMsgFiltered = ProxyCheck("cbWelcomeMsgFiltered", "Hide server banner", gbMiscOptions);
    cbCheckSpam = ProxyCheck("cbCheckSpam", "Check for spam", gbMiscOptions);
    misc->addWidget(cbWelcomeMsgFiltered);
    misc->addWidget(cbCheckSpam);
    tsGlobal->layout()->addWidget(gbMiscOptions);

    tsAv = AddProxyPage(*this, "tsAv", "Antivirus");
    AntivirusPage = new TProxyAntivirusPage(2169, tsAv);
    tsAv->layout()->addWidget(AntivirusPage);

    tsExternalProxy = AddProxyPage(*this, "tsExternalProxy", "External proxy");
    ExternalProxy = std::make_unique<TProxyExternalProxy>("Service name:", tsExternalProxy);
    ExternalProxy->gbExternalProxy->setTitle("External proxy ");
    tsExternalProxy->layout()->addWidget(ExternalProxy->gbExternalProxy);

    tsGenericCommands = AddProxyPage(*this, "tsGenericCommands", "GenericCommands");
    auto* generic = new QGroupBox("Generic Pop3 commands", tsGenericCommands);
    auto* genericLayout = new QVBoxLayout(generic);
    Commands = new TProxyCommandGrid(kMailAuthorizations, true, true, generic);
    genericLayout->addWidget(Commands);
    tsGenericCommands->layout()->addWidget(generic);
    static_cast<QVBoxLayout*>(tsGenericCommands->layout())->setStretch(0, 1);

    tsAuthorizedServer = AddProxyPage(*this, "tsAuthorizedServer", "Authorized servers");
    TServerListRules rules;
    rules.ModifyKinds = kHostOrGroupChoice;
    Servers = new TProxyServerList(
        objects_, rules, "gbAcceptServerList", "Accept only server on this hostname list", tsAuthorizedServer);
    tsAuthorizedServer->layout()->addWidget(Servers->gbAcceptServerList);
    static_cast<QVBoxLayout*>(tsAuthorizedServer->layout())->setStretch(0, 1);

    tsAdvanced = AddProxyPage(*this, "tsAdvanced", "Advanced");
    Qos = std::make_unique<TProxyQosEditor>(tsAdvanced);
    tsAdvanced->layout()->addWidget(Qos->gbQos);
    Splitter1->setSizes({ 150, 610 });

    const auto refresh = [this] {
        if (!showing_)
            RefreshEnabledState();
    };
    connect(cbEnablePop3Proxy, &QCheckBox::toggled, this, refresh);
    connect(AntivirusPage->cbCheckForVirus, &QCheckBox::toggled, this, refresh);
    for (TGroupBoxEx* group : { ExternalProxy->gbExternalProxy, Qos->gbQos, Servers->gbAcceptServerList })
        group->OnCheckBoxChange = [refresh](QObject*) { refresh(); };
    ExternalProxy->btExternalProxyObjectHost->OnClick
        = [this](QObject*) { objects_.Choose(ExternalProxy->btExternalProxyObjectHost, kHostOrGroupChoice); };
    ExternalProxy->btExternalProxyObjectService->OnClick
        = [this](QObject*) { objects_.Choose(ExternalProxy->btExternalProxyObjectService, kServiceChoice); };

    AntivirusPage->SetEngineOn(IAntivirus::AVGetCurrentAvState(session));
    SetUpProfiles();
}

TforProxyPOP3::~TforProxyPOP3()
{
    ReleaseShownObjects();
    Servers->Clear();
}

TProxyPop3Property& TforProxyPOP3::Current() const
{
    return *settings_->ItemOfProfile(current_);
}

bool TforProxyPOP3::Version7() const
{
    return Session->GetCommandVersion() >= 7;
}

void TforProxyPOP3::ReleaseShownObjects()
{
    objects_.Show(ExternalProxy->btExternalProxyObjectHost, nullptr);
    objects_.Show(ExternalProxy->btExternalProxyObjectService, nullptr);
}

bool TforProxyPOP3::Initialize()
{
    ApplyGridFontSettings(this);
    return Waiting(705, [this] {
        settings_ = std::make_unique<TProxyPOP3PropertyList>(*Profiles);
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
    ReleaseShownObjects();
    current_ = profile;
    const TProxyPop3Property& p = Current();
    cbEnablePop3Proxy->setChecked(settings_->State);
    cbWelcomeMsgFiltered->setChecked(p.WelcomeMsgFiltering);
    cbCheckSpam->setChecked(p.CheckSpam);
    AntivirusPage->Show(AvSettingsOf(p), Version7());
    ExternalProxy->gbExternalProxy->CheckBox().SetChecked(!p.ProxyName.empty());
    objects_.Show(ExternalProxy->btExternalProxyObjectHost,
        p.ProxyName.empty() ? nullptr : Session->GetObjectList().FindObjectAnyKind(p.ProxyName));
    objects_.Show(ExternalProxy->btExternalProxyObjectService, objects_.Find(p.ProxyPort, kServiceKinds, fwoSERVICE));
    Qos->Show(p.QoS, p.QoSEnabled);
    Commands->Show(kPop3Commands, 16, p.CmdList);
    Servers->Show(p.AuthorizedServerList, p.AuthorizedServerListState);
    showing_ = false;
    RefreshEnabledState();
    ShownProfile();
}

void TforProxyPOP3::RefreshEnabledState()
{
    const bool on = cbEnablePop3Proxy->isChecked();
    gbMiscOptions->setEnabled(on);
    EnableGroupContent(ExternalProxy->gbExternalProxy, on, ExternalProxy->Checked());
    EnableGroupContent(Qos->gbQos, on, Qos->Checked());
    AntivirusPage->Enable(on, Version7());
    EnableGroupContent(Servers->gbAcceptServerList, on, Servers->Checked());
    Servers->ProxyOn = on;
    Servers->UpdateServerButtons();
    Commands->setEnabled(on);
}

void TforProxyPOP3::GetControlsData(TProfile* profile)
{
    current_ = profile;
    settings_->State = cbEnablePop3Proxy->isChecked();
    TProxyPop3Property& p = Current();
    p.WelcomeMsgFiltering = cbWelcomeMsgFiltered->isChecked();
    p.CheckSpam = cbCheckSpam->isChecked();
    StoreAvSettings(AntivirusPage->Stored(), Version7(), p);
    ExternalProxy->Store(p.ProxyName, p.ProxyPort);
    p.SetQoS(Qos->Stored());
    p.CmdList = Commands->Stored();
    Servers->Store(p.AuthorizedServerList, p.AuthorizedServerListState);
}

bool TforProxyPOP3::VerifyControlsData()
{
    if (!cbEnablePop3Proxy->isChecked())
        return true;
    if (ExternalProxy->Checked()) {
        if (!ExternalProxy->btExternalProxyObjectHost->Object())
            return Fault(2, ExternalProxy->btExternalProxyObjectHost, MessageText(1646), kMessageError);
        if (!ExternalProxy->btExternalProxyObjectService->Object())
            return Fault(2, ExternalProxy->btExternalProxyObjectService, MessageText(1647), kMessageError);
    }
    if (!Qos->Valid())
        return Fault(5, Qos->ediQOS, QStringToAnsi(Qos->labQos->text()), kMessageError);
    return true;
}

bool TforProxyPOP3::SendProfiles()
{
    return SendConfirmed(MessageText(650), [this] {
        GetControlsData(current_);
        TZELProxyCmd command(Session);
        return command.UploadPOP3Config(*settings_) && command.RenamePop3Profiles(*Profiles);
    });
}

bool TforProxyPOP3::CloseQuery(int result)
{
    if (result != mrOk)
        return TforProxyProfiles::CloseQuery(result);
    return SendProfiles();
}

bool TforProxyPOP3::ResetOnAppliance(TProfile* profile)
{
    return TZELProxyCmd(Session).ResetPop3Profile(*settings_->ItemOfProfile(profile));
}

bool TforProxyPOP3::Execute(TFirewallSession* session, TProfileList* profiles)
{
    TforProxyPOP3 form(session, profiles, QApplication::activeWindow());
    form.Initialize();
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    return form.exec() == mrOk;
}
