/*
 * Edits the FTP proxy settings of all profiles in memory and sends them on request. configuration_
 * holds one property per profile, matched by position with Profiles; UpdateControls copies one
 * property to the controls and GetControlsData copies the controls back. The screen must therefore
 * be stored before another profile is shown and before the configuration is compared or sent. The
 * proxy switch belongs to the whole configuration, the other settings to the profile in current_.
 * Initialize has to succeed before the window runs, since it creates configuration_.
 */
#include "firewall/modules/Proxy/src/fProxyFtp.h"

#include "firewall/modules/Proxy/src/OProxyCmd.h"
#include "firewall/modules/frames/src/frProfiles.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IAntivirus.h"
#include "firewall/modules/src/rules/OProfils.h"

#include "compo/IRes.h"
#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelGridFont.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr uint32_t kFtpModifyRight = 0x2;
constexpr const char* kCommandWarning = "Warning this command can bypass some security features (like the antivirus), "
                                        "you may use block or filter. Set it to Pass at your own risks. ";

std::vector<TCommandGridRow> GridRows(const TProxyFtpCommandsConfig& commands)
{
    std::vector<TCommandGridRow> rows;
    for (const TProxyFtpCommandItem& item : commands.Items)
        rows.push_back({ item.Command, item.Action, FtpCommandDescription(item.Command) });
    return rows;
}

// The list is rebuilt from the grid, so its order follows the rows; the description added by
// GridRows is for display and is not stored.
void StoreRows(const TProxyCommandGrid& grid, TProxyFtpCommandsConfig& commands)
{
    commands.Items.clear();
    for (const auto& [command, code] : grid.Rows())
        commands.Items.push_back({ command, static_cast<uint8_t>(code) });
}

} // namespace

// Accepts bytes 0x21 to 0x7E: "SITE" passes, "SITE X" fails on the blank. The empty test is needed
// because all_of is true for an empty range. A byte such as 0xE9 is refused whether char is signed
// (negative, so below the blank) or unsigned (above 0x7F).
bool IsFtpExtraCommand(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

// The order in which pages are added is a contract: the glyph table and the SelectRubric calls
// count on Global being 0, Extra commands 4, Authorized server 5 and Advanced 7. A page inserted
// in between shifts all those after it.
TforProxyFtp::TforProxyFtp(TFirewallSession* session, TProfileList* profiles, QWidget* owner)
    : TforProxyProfiles(
          session, profiles, [session](TProfileList& list) { return TZELProxyCmd(session).LoadFtpProfiles(list); },
          owner)
    , objects_(session)
{
    setObjectName("forProxyFtp");
    setWindowTitle("FTP proxy");
    resize(760, 560);

    tsGlobal = AddProxyPage(*this, "tsGlobal", "Global");
    CbProxyState = NamedCheckBox("CbProxyState", "Enable FTP proxy", tsGlobal);
    cbProxyBannerState = NamedCheckBox("cbProxyBannerState", "Welcome message filtered", tsGlobal);
    tsGlobal->layout()->addWidget(CbProxyState);
    tsGlobal->layout()->addWidget(cbProxyBannerState);

    tsAntivirus = AddProxyPage(*this, "tsAntivirus", "Antivirus");
    AntivirusPage = new TProxyAntivirusPage(2167, tsAntivirus);
    tsAntivirus->layout()->addWidget(AntivirusPage);

    tsGenericCmd = AddProxyPage(*this, "tsGenericCmd", "Generic commands");
    tsGenericCmd->layout()->addWidget(ProxyLabel("labGenericCmdWarning", kCommandWarning, tsGenericCmd, true));
    GenericCommands = new TProxyCommandGrid(kFtpAuthorizations, true, true, tsGenericCmd);
    tsGenericCmd->layout()->addWidget(GenericCommands);
    // The cast relies on AddProxyPage giving the page a QVBoxLayout. Item 0 is the warning and
    // item 1 the grid, which takes the spare height.
    static_cast<QVBoxLayout*>(tsGenericCmd->layout())->setStretch(1, 1);

    tsModificationCommands = AddProxyPage(*this, "tsModificationCommands", "Modification commands");
    tsModificationCommands->layout()->addWidget(
        ProxyLabel("labModificationCommandsWarning", kCommandWarning, tsModificationCommands, true));
    gbeBlockModifiesCommands
        = CheckGroup("gbeBlockModifiesCommands", "Enable modification commands", tsModificationCommands);
    auto* modifications = new QVBoxLayout(gbeBlockModifiesCommands);
    ModificationCommands = new TProxyCommandGrid(kFtpAuthorizations, true, false, gbeBlockModifiesCommands);
    // Both grids come from the same class, so this inner list gets its own object name to be told
    // apart from the generic one.
    ModificationCommands->dxtlGenericCommand->setObjectName("dxtlModificationCommands");
    modifications->addWidget(ModificationCommands);
    tsModificationCommands->layout()->addWidget(gbeBlockModifiesCommands);
    static_cast<QVBoxLayout*>(tsModificationCommands->layout())->setStretch(1, 1);

    tsExtraCmd = AddProxyPage(*this, "tsExtraCmd", "Extra commands");
    // An extra command is one word of printable characters; anything else is refused.
    ExtraCommands = new TProxyExtraCommands(
        [](std::string& text, bool) {
            if (IsFtpExtraCommand(text))
                return true;
            ZelShowMessage(MessageText(99), kMessageError);
            return false;
        },
        tsExtraCmd);
    tsExtraCmd->layout()->addWidget(ExtraCommands);
    static_cast<QVBoxLayout*>(tsExtraCmd->layout())->setStretch(0, 1);

    // Commands that can bypass the analysis carry a warning mark.
    for (TProxyCommandGrid* grid : { GenericCommands, ModificationCommands })
        grid->SetWarnedCommands({ "MODE", "TYPE", "EPSV", "APPE", "REST", "STRU" });

    TServerListRules rules;
    rules.MaxCount = 0;
    rules.AddSeveral = false;
    rules.AskBeforeEmpty = false;
    tsAuthorizedServer = AddProxyPage(*this, "tsAuthorizedServer", "Authorized server");
    WhiteList = new TProxyServerList(
        objects_, rules, "gbAcceptServerList", "Accept only server on this hostname list", tsAuthorizedServer);
    tsAuthorizedServer->layout()->addWidget(WhiteList->gbAcceptServerList);
    static_cast<QVBoxLayout*>(tsAuthorizedServer->layout())->setStretch(0, 1);
    tsBypassList = AddProxyPage(*this, "tsBypassList", "Bypass");
    BypassList = new TProxyServerList(objects_, rules, "gbeBypass",
        "Active bypass list (Theses hosts will pass the ftp proxy without control)", tsBypassList);
    tsBypassList->layout()->addWidget(BypassList->gbAcceptServerList);
    static_cast<QVBoxLayout*>(tsBypassList->layout())->setStretch(0, 1);

    tsAdvanced = AddProxyPage(*this, "tsAdvanced", "Advanced");
    auto* modes = new QGroupBox("Transfert mode", tsAdvanced);
    modes->setObjectName("gbTransfertMode");
    auto* modesLayout = new QGridLayout(modes);
    cbTransfertModeClient = new QComboBox(modes);
    cbTransfertModeClient->setObjectName("cbTransfertModeClient");
    cbTransfertModeServer = new QComboBox(modes);
    cbTransfertModeServer->setObjectName("cbTransfertModeServer");
    // The item index is the stored mode (0 Active, 1 Passive, 2 Any), so reordering these texts
    // would change the meaning of ClientMode and ServerMode.
    for (QComboBox* combo : { cbTransfertModeClient, cbTransfertModeServer })
        combo->addItems({ "Active", "Passive", "Any" });
    modesLayout->addWidget(ProxyLabel("labTransfertModeClient", "Client", modes), 0, 0);
    modesLayout->addWidget(cbTransfertModeClient, 0, 1);
    modesLayout->addWidget(ProxyLabel("labTransfertModeServer", "Server", modes), 1, 0);
    modesLayout->addWidget(cbTransfertModeServer, 1, 1);
    modesLayout->setColumnStretch(2, 1);
    tsAdvanced->layout()->addWidget(modes);
    Splitter1->setSizes({ 170, 590 });

    // Qt emits toggled for changes made by code too. While UpdateControls fills the window,
    // showing_ keeps this quiet, and one refresh follows at the end.
    const auto refresh = [this] {
        if (!showing_)
            RefreshEnabledState();
    };
    connect(CbProxyState, &QCheckBox::toggled, this, refresh);
    connect(AntivirusPage->cbCheckForVirus, &QCheckBox::toggled, this, refresh);
    for (TGroupBoxEx* group : { WhiteList->gbAcceptServerList, BypassList->gbAcceptServerList })
        group->OnCheckBoxChange = [refresh](QObject*) { refresh(); };
    // This box has its own handler because a change by the user also rewrites the code of every
    // row, which showing a profile must not do.
    gbeBlockModifiesCommands->OnCheckBoxChange = [this](QObject*) {
        if (!showing_)
            ModificationsClicked();
    };

    // The engine state is asked once, here, and holds for as long as the window is open.
    AntivirusPage->SetEngineOn(IAntivirus::AVGetCurrentAvState(session));
    // Global, antivirus, the three command pages, authorized servers, bypass, advanced.
    const uint16_t glyphs[] = { nrGlobal_16x16, nrAntivirus_32x32, nrSheet_16x16, nrModify_16x16, nrSheet_16x16,
        nrAuthorized_Servers_16x16, nrSwoosh_16x16, nrAdvanced_16x16 };
    SetUpProfiles(glyphs);
}

// The lists are cleared here because objects_, which they were built on, is a member and is
// destroyed before the base class deletes the child widgets.
TforProxyFtp::~TforProxyFtp()
{
    WhiteList->Clear();
    BypassList->Clear();
}

// Needs a loaded configuration and a current_ that is in Profiles. UpdateControls and
// GetControlsData check the range before they set current_ and call this.
TProxyFtpProperty& TforProxyFtp::Current() const
{
    return *configuration_->Items(Profiles->IndexOf(current_));
}

bool TforProxyFtp::Initialize()
{
    ApplyGridFontSettings(this);
    return Waiting(705, [this] {
        // A new configuration is made for each read because the download appends one property per
        // profile; reusing a filled one would double them and break the match by position.
        configuration_ = std::make_unique<TProxyFtpConfiguration>(*Profiles);
        if (!TZELProxyCmd(Session).DownloadFTPConfig(*configuration_))
            return false;
        SelectRubric(0);
        UpdateControls(CurrentProfile());
        return true;
    });
}

void TforProxyFtp::UpdateControls(TProfile* profile)
{
    // An unknown profile, or one past the downloaded count, leaves both the screen and current_ as
    // they were.
    const int index = Profiles->IndexOf(profile);
    if (!configuration_ || index < 0 || index >= configuration_->Count())
        return;
    showing_ = true;
    current_ = profile;
    const TProxyFtpProperty& p = Current();
    CbProxyState->setChecked(configuration_->State);
    cbProxyBannerState->setChecked(p.Banner);
    // The box is the inverse of the flag: CmdModify true shows it unchecked. GetControlsData
    // inverts it again, so both places must change together.
    gbeBlockModifiesCommands->CheckBox().SetChecked(!p.CmdModify);
    ModificationCommands->ShowRows(GridRows(p.WriteCommands));
    const TProxyFtpAntivirusConfig& a = p.Antivirus;
    // The values are matched by position with the fields of the page's settings, so their order
    // matters. MaxSize is only shown: GetControlsData does not write it back.
    AntivirusPage->Show({ a.CheckVirus, a.OnInfectedPolicy, a.OnFailedPolicy, a.Policy, a.GetSizePercent(), a.MaxSize },
        true);
    GenericCommands->ShowRows(GridRows(p.Commands));
    ExtraCommands->Show(p.ExtraCommands.Items);
    WhiteList->Show(p.WhiteList.Items, p.WhiteList.State);
    BypassList->Show(p.BypassList.Items, p.BypassList.State);
    cbTransfertModeClient->setCurrentIndex(p.ClientMode);
    cbTransfertModeServer->setCurrentIndex(p.ServerMode);
    showing_ = false;
    RefreshEnabledState();
    ShownProfile();
}

// Works from the controls, not from the configuration, so it is right after a click that has not
// been stored yet. Only the proxy switch itself is left untouched, so that the proxy can be turned
// on again.
void TforProxyFtp::RefreshEnabledState()
{
    const bool on = CbProxyState->isChecked();
    cbProxyBannerState->setEnabled(on);
    EnableGroupContent(gbeBlockModifiesCommands, on, gbeBlockModifiesCommands->CheckBox().Checked());
    AntivirusPage->Enable(on, true);
    GenericCommands->setEnabled(on);
    ExtraCommands->UpdateExtraButtons(on);
    for (TProxyServerList* list : { WhiteList, BypassList }) {
        EnableGroupContent(list->gbAcceptServerList, on, list->Checked());
        list->ProxyOn = on;
        list->UpdateServerButtons();
    }
    cbTransfertModeClient->setEnabled(on);
    cbTransfertModeServer->setEnabled(on);
}

// Gives every modification command the same code, filter when the box is checked and block when it
// is not. Individual choices do not survive: a command set to pass comes back as filter after the
// box is unchecked and checked again.
void TforProxyFtp::ModificationsClicked()
{
    RefreshEnabledState();
    const int code = gbeBlockModifiesCommands->CheckBox().Checked() ? kFtpActionFilter : kFtpActionBlock;
    for (int row = 0; row < ModificationCommands->dxtlGenericCommand->topLevelItemCount(); ++row)
        ModificationCommands->SetAuthorization(row, code);
}

void TforProxyFtp::GetControlsData(TProfile* profile)
{
    const int index = Profiles->IndexOf(profile);
    if (!configuration_ || index < 0 || index >= configuration_->Count())
        return;
    // Set before the writes because Current() picks the property from it. The profile passed must
    // be the one on screen, or its values would land in another profile.
    current_ = profile;
    // Written whichever profile is stored, as the switch is shared by all of them.
    configuration_->State = CbProxyState->isChecked();
    TProxyFtpProperty& p = Current();
    p.Banner = cbProxyBannerState->isChecked();
    p.CmdModify = !gbeBlockModifiesCommands->CheckBox().Checked();
    StoreRows(*ModificationCommands, p.WriteCommands);
    const TProxyAvSettings av = AntivirusPage->Stored();
    p.Antivirus.CheckVirus = av.CheckVirus;
    p.Antivirus.OnInfectedPolicy = av.OnInfectedPolicy;
    p.Antivirus.OnFailedPolicy = av.OnFailedPolicy;
    p.Antivirus.Policy = av.PostprocessingPolicy;
    p.Antivirus.SetSizePercent(av.Percent);
    StoreRows(*GenericCommands, p.Commands);
    p.ExtraCommands.Items = ExtraCommands->Stored();
    WhiteList->Store(p.WhiteList.Items, p.WhiteList.State);
    BypassList->Store(p.BypassList.Items, p.BypassList.State);
    // currentIndex is -1 when nothing is selected, as after showing a stored mode outside 0 to 2.
    // Without the floor at 0 the cast would store 255; with it the mode becomes Active.
    p.ClientMode = static_cast<uint8_t>(std::max(0, cbTransfertModeClient->currentIndex()));
    p.ServerMode = static_cast<uint8_t>(std::max(0, cbTransfertModeServer->currentIndex()));
}

// The old profile is stored first, while the controls still hold its values; UpdateControls then
// overwrites them. The accept flag is left alone, so a move is not refused here.
void TforProxyFtp::ProfileChanging(TProfile* old, TProfile* profile, bool&)
{
    GetControlsData(old);
    UpdateControls(profile);
}

void TforProxyFtp::IsModified(bool& modified)
{
    // Storing the screen first makes edits to the profile on display count in the comparison.
    GetControlsData(current_);
    // A session without the modify bit reports no change even if controls were altered: level 0x5
    // gives false, while 0x3 goes on to the comparison with the reference.
    modified = (Session->GetSessionLevel() & kFtpModifyRight) && configuration_ && configuration_->Reference
        && configuration_->Differs(*configuration_->Reference);
}

bool TforProxyFtp::VerifyControlsData()
{
    return CheckWhiteLists();
}

// Looks at the stored properties, so edits on screen count only once GetControlsData has run. With
// the proxy off, or nothing loaded, there is nothing to check.
bool TforProxyFtp::CheckWhiteLists()
{
    if (!configuration_ || !configuration_->State)
        return true;
    for (int i = 0; i < configuration_->Count(); ++i) {
        const TProxyFtpWhiteListConfig& list = configuration_->Items(i)->WhiteList;
        if (!list.State || !list.Items.Empty())
            continue;
        ZelShowMessage(MessageText(2466), kMessageError);
        // The position in the configuration is also the position in the profile box. With the
        // second and third lists empty, i is 1: the second profile is brought up on its Authorized
        // server page, and the third is reported only at the next check.
        fraProfiles->cbProfiles->setCurrentIndex(i);
        SelectRubric(5);
        return false;
    }
    return true;
}

bool TforProxyFtp::SendData()
{
    // The order matters: the check and the upload both read the configuration, so the screen is
    // stored first. A failed check returns before anything is sent.
    GetControlsData(current_);
    if (!CheckWhiteLists())
        return false;
    return Waiting(709, [this] { return TZELProxyCmd(Session).UploadFTPConfig(*configuration_); });
}

// The profile must be in Profiles and the configuration loaded, as the index is used directly. The
// property is passed by reference, so the values read again after the reset land in
// configuration_.
bool TforProxyFtp::ResetOnAppliance(TProfile* profile)
{
    return TZELProxyCmd(Session).ResetFtpProfile(*configuration_->Items(Profiles->IndexOf(profile)));
}

bool TforProxyFtp::Execute(TFirewallSession* session, TProfileList* profiles)
{
    TforProxyFtp form(session, profiles, QApplication::activeWindow());
    if (!form.Initialize())
        return false;
    // The wait window is hidden before exec, which blocks until the form closes. A session may
    // have none.
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    return form.exec() == mrOk;
}
