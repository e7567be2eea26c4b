/*
 * Edits the SMTP settings of the profiles on top of the shared mail form, adding limits, extra
 * commands and a separate window for filter rules. Initialize builds and downloads settings_;
 * UpdateControls then shows one profile and GetControlsData writes the controls back to it.
 * Verification may offer to set commands to filtering when a limit or a rule relies on them.
 * SendData stores the shown profile, uploads the settings and then sends the profile names. The
 * filter rules are edited directly in settings_, so they bypass the controls.
 */
#include "firewall/modules/Proxy/src/fProxySmtp.h"

#include "firewall/modules/Proxy/src/FSmtpRuleFilter.h"
#include "firewall/modules/Proxy/src/OProxyCmd.h"
#include "firewall/modules/frames/src/frProfiles.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/rules/OProfils.h"

#include "compo/IRes.h"
#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelGridFont.h"
#include "commonlib/ZelString.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cctype>

namespace {

// These two values are only proposed: they appear when the stored limit is 0, which means no
// limit, and are stored only if the user ticks the box.
constexpr int kDefaultMaxData = 5120;
constexpr int kDefaultMaxRecipient = 10;

// The lowest value is 1 because a stored 0 means no limit; a ticked limit can therefore never be
// saved as an unset one.
QSpinBox* LimitEdit(const char* name, QWidget* parent)
{
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(name);
    edit->setRange(1, 32767);
    edit->setMinimumWidth(90);
    return edit;
}

} // namespace

// Characters outside the set are dropped and the rest is joined, not cut at the first blank: "
// x-client 2" with upperCase gives "X-CLIENT2".
std::string SmtpExtraCommand(const std::string& typed, bool upperCase)
{
    std::string command;
    for (const char c : Trim(typed)) {
        // The character functions need a non-negative value, and the test against 0x80 keeps bytes
        // of accented letters out whatever the locale says about them.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80 && (std::isalnum(u) || c == '-' || c == '_'))
            command += upperCase ? static_cast<char>(std::toupper(u)) : c;
    }
    return command;
}

TforProxySMTP::TforProxySMTP(TFirewallSession* session, TProfileList* profiles, QWidget* owner)
    : TforProxyMail(
          session, profiles, [session](TProfileList& list) { return TZELProxyCmd(session).LoadSmtpProfiles(list); },
          owner)
{
    setObjectName("forProxySMTP");
    setProperty("HelpContext", 44);
    setWindowTitle("SMTP Proxy");
    resize(780, 560);

    tsGlobal = AddGlobalPage("cbEnableSmtpProxy", "Enable SMTP proxy", "Welcome message filtered");
    cbEnableSmtpProxy = ProxySwitch();
    gbMailLimits = new QGroupBox("Mail limits", tsGlobal);
    gbMailLimits->setObjectName("gbMailLimits");
    auto* limits = new QGridLayout(gbMailLimits);
    CbDataSizeLimite = NamedCheckBox("CbDataSizeLimite", "Data size (KB)", gbMailLimits);
    edMaxData = LimitEdit("edMaxData", gbMailLimits);
    CbRecipientsNumberLimit = NamedCheckBox("CbRecipientsNumberLimit", "Number of recipients", gbMailLimits);
    edMaxRecipent = LimitEdit("edMaxRecipent", gbMailLimits);
    limits->addWidget(CbDataSizeLimite, 0, 0);
    limits->addWidget(edMaxData, 0, 1);
    limits->addWidget(CbRecipientsNumberLimit, 1, 0);
    limits->addWidget(edMaxRecipent, 1, 1);
    limits->setColumnStretch(2, 1);
    tsGlobal->layout()->addWidget(gbMailLimits);
    tsAntivirus = AddAntivirusPage("tsAntivirus");
    twExternalProxy = AddExternalProxyPage("twExternalProxy");
    tsGenericCommands = AddCommandsPage("Generic Commands", "Generic Smtp commands", false);

    tsExtraCommand = AddProxyPage(*this, "tsExtraCommand", "Extra Commands");
    auto* extra = new QGroupBox("Extra commands to authorize", tsExtraCommand);
    extra->setObjectName("gbExtraCommand");
    auto* extraLayout = new QVBoxLayout(extra);
    // A new command is one upper-case word; a modified one keeps its case. A
    // blank or another character never reaches the command line.
    ExtraCommands = new TProxyExtraCommands(
        [](std::string& text, bool adding) {
            text = SmtpExtraCommand(text, adding);
            return !text.empty();
        },
        extra);
    ExtraCommands->FocusListed = true;
    extraLayout->addWidget(ExtraCommands);
    tsExtraCommand->layout()->addWidget(extra);
    static_cast<QVBoxLayout*>(tsExtraCommand->layout())->setStretch(0, 1);

    tsAuthorizedServer = AddServersPage("Authorized Servers", kHostChoice);
    tsAdvanced = AddAdvancedPage();
    // This rubric must stay last. The seven pages have indexes 0 to 6, and ShowRubric recognises
    // this one because its index, 7, equals the page count.
    new QTreeWidgetItem(tvRubrik, QStringList { "Smtp filters" });
    Splitter1->setSizes({ 160, 620 });

    const auto refresh = [this] {
        if (!showing_)
            RefreshEnabledState();
    };
    ConnectPages(refresh);
    // The shared pages do not know these two boxes, so they are connected here; without that,
    // ticking a limit would not enable its number field.
    for (QCheckBox* box : { CbDataSizeLimite, CbRecipientsNumberLimit })
        connect(box, &QCheckBox::toggled, this, refresh);
    // Global, antivirus, external proxy, the two command pages, authorized servers, advanced, filters.
    const uint16_t glyphs[] = { nrGlobal_16x16, nrAntivirus_32x32, nrProxy_16x16, nrSheet_16x16, nrSheet_16x16,
        nrAuthorized_Servers_16x16, nrAdvanced_16x16, nrFilter_16x16 };
    SetUpProfiles(glyphs);
}

// Needs both settings_ and current_ to be set. The method is const, yet the property it returns is
// writable, and GetControlsData stores the edits through it.
TProxySMTPProperty& TforProxySMTP::Current() const
{
    return *settings_->ItemOfProfile(current_);
}

bool TforProxySMTP::Initialize()
{
    ApplyGridFontSettings(this);
    return Waiting(705, [this] {
        settings_ = std::make_unique<TProxySMTPPropertyList>(*Profiles);
        const bool read = TZELProxyCmd(Session).DownloadSMTPConfig(*settings_);
        SelectRubric(0);
        UpdateControls(CurrentProfile());
        return read;
    });
}

void TforProxySMTP::UpdateControls(TProfile* profile)
{
    if (!settings_ || !profile)
        return;
    showing_ = true;
    current_ = profile;
    const TProxySMTPProperty& p = Current();
    ShowMail(p, settings_->State, kSmtpCommands, 20);
    // A stored 10240 ticks the box and shows 10240; a stored 0 clears the box and shows 5120,
    // which RefreshEnabledState then greys out. The recipient limit works the same way with 10.
    CbDataSizeLimite->setChecked(p.MaxDataSize != 0);
    edMaxData->setValue(p.MaxDataSize != 0 ? p.MaxDataSize : kDefaultMaxData);
    CbRecipientsNumberLimit->setChecked(p.MaxRecipient != 0);
    edMaxRecipent->setValue(p.MaxRecipient != 0 ? p.MaxRecipient : kDefaultMaxRecipient);
    ExtraCommands->Show(p.ExtraCmdList);
    showing_ = false;
    RefreshEnabledState();
    ShownProfile();
}

void TforProxySMTP::RefreshEnabledState()
{
    EnableMail();
    const bool on = cbEnableSmtpProxy->isChecked();
    gbMailLimits->setEnabled(on);
    edMaxData->setEnabled(on && CbDataSizeLimite->isChecked());
    edMaxRecipent->setEnabled(on && CbRecipientsNumberLimit->isChecked());
    ExtraCommands->UpdateExtraButtons(on);
}

void TforProxySMTP::GetControlsData(TProfile* profile)
{
    // current_ has to be set before Current() is called, since that looks the property up by it.
    current_ = profile;
    settings_->State = cbEnableSmtpProxy->isChecked();
    TProxySMTPProperty& p = Current();
    StoreMail(p);
    // A cleared box stores 0 whatever number the field shows, so a proposed default never becomes
    // a real limit.
    p.MaxDataSize = CbDataSizeLimite->isChecked() ? edMaxData->value() : 0;
    p.MaxRecipient = CbRecipientsNumberLimit->isChecked() ? edMaxRecipent->value() : 0;
    p.ExtraCmdList = ExtraCommands->Stored();
}

// A proxy that is switched off passes without any check. After the shared check, the questions
// about commands can change the grid but cannot make the verification fail.
bool TforProxySMTP::VerifyControlsData()
{
    if (!cbEnableSmtpProxy->isChecked())
        return true;
    if (!VerifyMail(6))
        return false;
    if (CbRecipientsNumberLimit->isChecked() && edMaxRecipent->value() > 0)
        RequireFilterCommand(kRcptRow);
    // The rules are read from settings_, where the rules window leaves them. Only the first one is
    // looked at: an empty list, or one that begins with the default rule, raises no question.
    const TSmtpRuleList& rules = Current().Rules;
    if (rules.Count() > 0 && !rules.Rule(0)->IsDefault()) {
        RequireFilterCommand(kRcptRow);
        RequireFilterCommand(kMailRow);
    }
    return true;
}

void TforProxySMTP::RequireFilterCommand(int row)
{
    // Authorization 1 is the "Filter" setting, so a command that already has it raises no
    // question.
    if (Commands->Authorization(row) == 1)
        return;
    // The same row number picks the name in kSmtpCommands and the line in the grid, so both must
    // keep the same order.
    const std::string question
        = GlobalTranslationContainer().GetMessageFmt(2091, { kSmtpCommands[row].Command }) + "\r\n" + MessageText(914);
    if (!ZelConfirm(question, 3))
        return;
    // Rubric 3 is the generic commands page, shown so that the user sees the change. The events
    // are processed at the end so that it is drawn before a second question or the send follows.
    SelectRubric(3);
    Commands->SetAuthorization(row, 1);
    QApplication::processEvents();
}

bool TforProxySMTP::SendData()
{
    // GetControlsData runs inside the callback, just before the upload, so settings_ holds the
    // latest edits of the shown profile. A failed upload skips the renaming.
    return SendConfirmed(MessageText(650), [this] {
        GetControlsData(current_);
        TZELProxyCmd command(Session);
        return command.UploadSMTPConfig(*settings_) && command.RenameSmtpProfiles(*Profiles);
    });
}

bool TforProxySMTP::ResetOnAppliance(TProfile* profile)
{
    return TZELProxyCmd(Session).ResetSmtpProfile(*settings_->ItemOfProfile(profile));
}

bool TforProxySMTP::OpenFilterRules()
{
    if (!settings_ || !current_)
        return false;
    // The rules window works on the same settings_ that SendData uploads. If it does not end with
    // OK, the profile list is not refreshed.
    if (!TforSMTPFilterRules::Execute(Session, *Profiles, *settings_, current_))
        return false;
    MarkProfilesSwitched();
    fraProfiles->RefreshTexts();
    return true;
}

void TforProxySMTP::ShowRubric(QTreeWidgetItem* node)
{
    if (AbsoluteIndexOf(node) != pcDetails->count()) {
        TforProxyProfiles::ShowRubric(node);
        return;
    }
    // The filters rubric has no page: the general page comes back and the
    // rules open (once however often the tree reports it) when the tree has
    // finished changing its selection.
    if (rulesPending_)
        return;
    // The flag is cleared only after OpenFilterRules has returned, so repeated selection reports
    // are ignored for as long as the rules window is open. Because the form is the timer's
    // context, the call is dropped if the form is destroyed first.
    rulesPending_ = true;
    QTimer::singleShot(0, this, [this] {
        SelectRubric(0);
        OpenFilterRules();
        rulesPending_ = false;
    });
}

bool TforProxySMTP::Execute(TFirewallSession* session, TProfileList* profiles)
{
    TforProxySMTP form(session, profiles, QApplication::activeWindow());
    form.Initialize();
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    return form.exec() == mrOk;
}
