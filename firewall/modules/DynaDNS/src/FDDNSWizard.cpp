/*
 * Collects the settings of one dynamic DNS client over four pages and checks them before they
 * reach the client object. The constructor builds the controls, adds the pages in the order of the
 * Page enum and calls Initialise(), which sets defaults and then, when editing, the client's
 * values. Moving forward goes through PageChanging() to CheckPage(), finishing goes through
 * NextClicked(), and Commit() copies the controls out through WriteInto(). Until Commit() the
 * client is left untouched; even a requested reset is just held in reset_. The combo boxes omit
 * table entry 0, so a box position is one less than its table index.
 */
#include "firewall/modules/DynaDNS/src/FDDNSWizard.h"

#include "compo/ZELObjectBtn.h"
#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"
#include "firewall/modules/src/network/ODDNS.h"

#include "commonlib/AddressLiterals.h"
#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The client keeps its renewal interval in seconds and the spin box shows days. Initialise()
// divides by this and WriteInto() multiplies by it: 28 days are stored as 2419200.
constexpr uint32_t kSecondsPerDay = 86400;

std::string DDNSMessage(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

QLineEdit* NamedEdit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMinimumWidth(220);
    return edit;
}

// A double quote typed or pasted into the edit is dropped.
void DropQuotes(QLineEdit* edit)
{
    // textEdited fires for user edits but not for setText(), so the correction below does not call
    // this handler again, and values loaded by Initialise() do not pass through it.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (!text.contains('"'))
            return;
        // setText() moves the cursor to the end, so its place is worked out first, less the quotes
        // to its left. With the cursor at 5 after ab"c" two quotes go and it lands at 3.
        const int cursor = edit->cursorPosition() - int(text.left(edit->cursorPosition()).count('"'));
        edit->setText(QString(text).remove('"'));
        edit->setCursorPosition(cursor);
    });
}

// A text of the wizard, named so that its translator reaches it.
QLabel* WrappedLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    return label;
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// The non-empty texts of a table, entry i standing for index i + 1.
void FillChoices(QComboBox* box, std::string (*text)(int), int count)
{
    // Index 0 means none and is left out. Callers convert with a fixed offset of one, which holds
    // as long as no empty text lies between two shown ones, since a skipped entry would shift
    // those after it.
    for (int i = 1; i < count; ++i)
        if (const std::string shown = text(i); !shown.empty())
            box->addItem(AnsiToQString(shown));
}

} // namespace

std::string DDNSProviderText(int index)
{
    // Index 1 is the one provider with a text; any other index gives an empty string, which
    // FillChoices() skips.
    if (index != 1)
        return {};
    const std::string site = DDNSProviderWebSite();
    return site.empty() ? "DynDNS" : "DynDNS - " + site;
}

std::string DDNSServiceText(int index)
{
    // Captions for the user, separate from the command words in DDNSServiceWords(). The two tables
    // must keep the same order, because the box takes its count from the words and its texts from
    // here.
    static const char* const texts[] = {"", "dynamic DNS", "custom", "static DNS"};
    return index >= 0 && index < 4 ? texts[index] : "";
}

std::string DDNSProtocolText(int index)
{
    // Here the command words themselves serve as captions. Index 0 and anything past the table
    // give an empty string.
    return index > 0 && size_t(index) < DDNSProtocolWords().size() ? DDNSProtocolWords()[size_t(index)] : "";
}

std::string DDNSDefaultServer()
{
    return TTavrikConfiguration().ReadString("DynDNSDefaultServer", "");
}

std::string DDNSProviderWebSite()
{
    return TTavrikConfiguration().ReadString("DynDNSWebSite", "");
}

std::string DDNSBrokenText(int code)
{
    // Codes 1 to 8 map to the consecutive messages 1720 to 1727, so code 3 shows message 1722.
    return code >= 1 && code <= 8 ? DDNSMessage(1719 + code) : std::string();
}

// A null client means a new one is being added. The client and the list are held by pointer and
// reference, not copied, so both must outlive the wizard.
TforDDNSWizard::TforDDNSWizard(TFirewallSession* session, TDDNSClient* client, const TDDNSConfigList& list,
                               QWidget* owner)
    : TforCustomWizard(owner)
    , session_(session)
    , client_(client)
    , list_(list)
    , editing_(client != nullptr)
    , broken_(client && client->IsBroken())
{
    setObjectName("forDDNSWizard");
    setWindowTitle("Dynamic DNS Wizard");
    // A replaceable hook: ChooseServer() calls whatever is stored here, so a caller can supply
    // another way of picking hosts after construction.
    SelectObjects = [this](TFWObjectV2Select& request) { return IObjectsDB::NObjectsSelect(session_, &request); };

    auto* general = new QWidget(pcWizard);
    general->setObjectName("tsGeneral");
    auto* generalLayout = new QVBoxLayout(general);
    lblInfo = WrappedLabel("lblInfo", "Enter the domain name of your dynamic DNS account, the name under which the "
                           "firewall is published (for example <i>myfirewall.example.org</i>).",
                           general);
    lblInfo->setStyleSheet("QLabel { background: #fffbe6; border: 1px solid #d8cf9c; padding: 6px; }");
    generalLayout->addWidget(lblInfo);
    panBroken = new QGroupBox("Configuration is broken :", general);
    panBroken->setObjectName("panBroken");
    lblBrokenReason = WrappedLabel("lblBrokenReason", {}, panBroken);
    lblBrokenReason->setStyleSheet("QLabel { color: #b00000; }");
    (new QVBoxLayout(panBroken))->addWidget(lblBrokenReason);
    generalLayout->addWidget(panBroken);
    auto* generalForm = new QFormLayout;
    edName = NamedEdit("edName", general);
    // Restricts typing to letters, digits, underscore, dot and hyphen. The pattern also accepts an
    // empty text, which is why CheckPage() tests for that separately.
    edName->setValidator(new QRegularExpressionValidator(QRegularExpression("[A-Za-z0-9_.-]*"), edName));
    edDomain = NamedEdit("edDomain", general);
    AddNamedRow(generalForm, "labName", "Con&figuration Name :", edName);
    AddNamedRow(generalForm, "labDomain", "&Domain Name :", edDomain);
    generalLayout->addLayout(generalForm);
    cbWildcard = new QCheckBox("use domain name &Wildcard", general);
    cbWildcard->setObjectName("cbWildcard");
    generalLayout->addWidget(cbWildcard);
    generalLayout->addStretch();

    auto* account = new QWidget(pcWizard);
    account->setObjectName("tsAccount");
    auto* accountLayout = new QVBoxLayout(account);
    accountLayout->addWidget(
        WrappedLabel("labAccount", "Enter the access information relating to your Dynamic DNS service provider.", account));
    auto* providerForm = new QFormLayout;
    cbProvider = new QComboBox(account);
    cbProvider->setObjectName("cbProvider");
    FillChoices(cbProvider, DDNSProviderText, int(DDNSProviderWords().size()));
    AddNamedRow(providerForm, "labProvider", "D&ynamic DNS Provider :", cbProvider);
    accountLayout->addLayout(providerForm);
    auto* settings = new QGroupBox(" Account Settings ", account);
    settings->setObjectName("gbAccountSettings");
    auto* settingsForm = new QFormLayout(settings);
    edLogin = NamedEdit("edLogin", settings);
    edPassword = NamedEdit("edPassword", settings);
    edPassword->setEchoMode(QLineEdit::Password);
    DropQuotes(edLogin);
    DropQuotes(edPassword);
    AddNamedRow(settingsForm, "labLogin", "L&ogin :", edLogin);
    AddNamedRow(settingsForm, "labPassword", "Pass&word :", edPassword);
    accountLayout->addWidget(settings);
    accountLayout->addStretch();

    auto* provider = new QWidget(pcWizard);
    provider->setObjectName("tsProvider");
    auto* providerLayout = new QVBoxLayout(provider);
    pcProvider = new QStackedWidget(provider);
    pcProvider->setObjectName("pcProvider");
    providerLayout->addWidget(pcProvider);
    tsDynDNSSimple = new QGroupBox(" DynDNS Settings ", pcProvider);
    tsDynDNSSimple->setObjectName("tsDynDNSSimple");
    auto* simple = new QVBoxLayout(tsDynDNSSimple);
    auto* simpleForm = new QFormLayout;
    cbService = new QComboBox(tsDynDNSSimple);
    cbService->setObjectName("cbService");
    FillChoices(cbService, DDNSServiceText, int(DDNSServiceWords().size()));
    AddNamedRow(simpleForm, "labService", "S&ervice :", cbService);
    bServer = new TZELObjectBtn(tsDynDNSSimple);
    bServer->setObjectName("bServer");
    bServer->setMinimumWidth(220);
    bServer->OnClick = [this](QObject*) { ChooseServer(); };
    AddNamedRow(simpleForm, "labServer", "Se&rver :", bServer);
    simple->addLayout(simpleForm);
    panServerWarning = WrappedLabel("panServerWarning",
        AnsiToQString(Format("DynDNS's server (%s) was not found among firewall's host list.", {DDNSDefaultServer()})),
        tsDynDNSSimple);
    panServerWarning->setStyleSheet("QLabel { color: #b00000; }");
    simple->addWidget(panServerWarning);
    simple->addStretch();
    bAdvanced = Button("bAdvanced", "A&dvanced settings  >>", tsDynDNSSimple);
    simple->addWidget(bAdvanced, 0, Qt::AlignRight);
    pcProvider->addWidget(tsDynDNSSimple);
    tsDynDNSAdvanced = new QGroupBox(" DynDNS Advanced Settings ", pcProvider);
    tsDynDNSAdvanced->setObjectName("tsDynDNSAdvanced");
    auto* advanced = new QVBoxLayout(tsDynDNSAdvanced);
    advanced->addWidget(WrappedLabel("labRenewal", "Renewal automatically occurs upon address change. If address stays unchanged, "
                                     "renewal can be forced according to the delay set below.<br>HTTPS protocol is "
                                     "advised to avoid password disclosure.",
                                     tsDynDNSAdvanced));
    auto* advancedForm = new QFormLayout;
    seDelay = new QSpinBox(tsDynDNSAdvanced);
    seDelay->setObjectName("seDelay");
    // The upper limit of 100 is repeated in Initialise(), which caps a stored interval to it;
    // change both together.
    seDelay->setRange(0, 100);
    AddNamedRow(advancedForm, "labDelay", "&Force renewal every (in days) :", seDelay);
    cbProtocol = new QComboBox(tsDynDNSAdvanced);
    cbProtocol->setObjectName("cbProtocol");
    FillChoices(cbProtocol, DDNSProtocolText, int(DDNSProtocolWords().size()));
    AddNamedRow(advancedForm, "labProtocol", "Pro&tocol :", cbProtocol);
    advanced->addLayout(advancedForm);
    cbOffline = new QCheckBox("Notify provider when interface goes &Offline", tsDynDNSAdvanced);
    cbOffline->setObjectName("cbOffline");
    advanced->addWidget(cbOffline);
    advanced->addStretch();
    bSimple = Button("bSimple", "<< S&imple settings", tsDynDNSAdvanced);
    advanced->addWidget(bSimple, 0, Qt::AlignRight);
    pcProvider->addWidget(tsDynDNSAdvanced);

    auto* summary = new QWidget(pcWizard);
    summary->setObjectName("tsSummary");
    auto* summaryLayout = new QVBoxLayout(summary);
    summaryLayout->addWidget(WrappedLabel("labSummary", "Configuration is now ready to be activated. Don't forget to attach it to "
                                          "an appropriate network interface.",
                                          summary));
    panReset = new QGroupBox("Reset broken configuration :", summary);
    panReset->setObjectName("panReset");
    auto* reset = new QHBoxLayout(panReset);
    reset->addWidget(WrappedLabel("labReset", "Reset configuration state once it has been fixed.", panReset), 1);
    bReset = Button("bReset", "&Reset state", panReset);
    reset->addWidget(bReset);
    summaryLayout->addWidget(panReset);
    summaryLayout->addStretch();

    // CheckPage() receives page positions and compares them with the Page enum, so pages must be
    // added in the enum's order.
    AddPage(general, "tsGeneral");
    AddPage(account, "tsAccount");
    AddPage(provider, "tsProvider");
    AddPage(summary, "tsSummary");

    connect(bAdvanced, &QPushButton::clicked, this, [this] { pcProvider->setCurrentWidget(tsDynDNSAdvanced); });
    connect(bSimple, &QPushButton::clicked, this, [this] { pcProvider->setCurrentWidget(tsDynDNSSimple); });
    // activated is emitted for a choice made by the user, not for setCurrentIndex(), so filling
    // the box in Initialise() does not trigger this.
    connect(cbProvider, &QComboBox::activated, this, [this] { pcProvider->setCurrentWidget(tsDynDNSSimple); });
    // Records the wish and disables the button. The client's ResetPending is set later by
    // WriteInto(), so cancelling the wizard drops the request.
    connect(bReset, &QPushButton::clicked, this, [this] {
        reset_ = true;
        bReset->setEnabled(false);
    });
    // Must come after the pages are built, since it writes to controls on all of them.
    Initialise();
    resize(560, 400);
}

TFWObjectV2* TforDDNSWizard::FindHost(const std::string& name) const
{
    // An empty name gives null without a search, and the search is limited to host objects, so an
    // object of another kind with the same name is not returned.
    return name.empty() ? nullptr : session_->GetObjectList().FindObjectOfKinds(name, KindSet({fwoHOST}));
}

void TforDDNSWizard::ShowServerWarning()
{
    // Without a default update server set up there is nothing to look for.
    const std::string server = DDNSDefaultServer();
    // The warning concerns the configured default server, not the host currently chosen on the
    // button. It can therefore stay visible after another host has been picked.
    panServerWarning->setVisible(!server.empty() && !FindHost(server));
}

// Defaults are set first for both modes, then overwritten from the client when editing. A client
// that is not of the DynDNS kind thus keeps the default delay, protocol and server in the
// controls.
void TforDDNSWizard::Initialise()
{
    panBroken->setVisible(false);
    panReset->setVisible(false);
    seDelay->setValue(28);
    cbProvider->setCurrentIndex(0);
    cbService->setCurrentIndex(0);
    // Position 1 is table index 2, the second protocol offered.
    cbProtocol->setCurrentIndex(1);
    bServer->SetObject(FindHost(DDNSDefaultServer()));
    ShowServerWarning();
    if (!client_)
        return;
    edName->setText(AnsiToQString(client_->Name));
    // Provider 0 becomes position -1, which Qt shows as no selection. CheckPage() then does not
    // ask for an update server, as it does so at position 0.
    cbProvider->setCurrentIndex(int(client_->Provider) - 1);
    edDomain->setText(AnsiToQString(client_->HostName));
    cbWildcard->setChecked(client_->Options & TDDNSClient::kWildcardOption);
    edLogin->setText(AnsiToQString(client_->UserName));
    edPassword->setText(AnsiToQString(client_->Password));
    // The provider and the name are fixed once a client exists. WriteInto() writes neither of them
    // back.
    cbProvider->setEnabled(false);
    edName->setEnabled(false);
    // Both the object's type and its provider number must match before the DynDNS fields are read;
    // WriteInto() applies the same test before writing them.
    if (const auto* dyn = dynamic_cast<const TDynDNSClient*>(client_); dyn && client_->Provider == 1) {
        // A service index of 0 selects nothing, and WriteInto() turns position -1 back into 0, so
        // an unset service survives an edit.
        cbService->setCurrentIndex(int(dyn->Service) - 1);
        // If no host object bears the stored name the button is left empty, and CheckPage() then
        // holds the user on the provider page until a host is chosen.
        bServer->SetObject(FindHost(dyn->Server));
        cbProtocol->setCurrentIndex(int(dyn->Protocol) - 1);
        // Whole days, capped before the conversion to int: 2419200 seconds show as 28, and
        // 10000000 seconds would be 115 days and show as 100.
        seDelay->setValue(int(std::min<uint32_t>(dyn->RenewInterval / kSecondsPerDay, 100)));
        cbOffline->setChecked(dyn->Options & TDDNSClient::kOfflineOption);
    }
    if (broken_) {
        lblInfo->setVisible(false);
        panBroken->setVisible(true);
        lblBrokenReason->setText(AnsiToQString(DDNSBrokenText(client_->BrokenCode)));
        panReset->setVisible(true);
    }
}

bool TforDDNSWizard::CheckPage(int page)
{
    std::string errors;
    QWidget* focus = nullptr;
    // Each new message is put in front of the earlier ones and takes the focus. The checks
    // therefore run from the lowest control to the highest, so that the messages read from top to
    // bottom and the focus lands on the uppermost faulty field.
    const auto fault = [&](int message, QWidget* control) {
        errors = " - " + DDNSMessage(message) + (errors.empty() ? "" : "\n" + errors);
        focus = control;
    };
    switch (page) {
    case pGeneral: {
        // The domain is trimmed before the checks, and WriteInto() trims it in the same way, so
        // the value checked is the value stored.
        const std::string domain = Trim(QStringToAnsi(edDomain->text()));
        if (domain.empty())
            fault(1710, edDomain);
        else if (!IsValidMailDomain(domain))
            fault(1715, edDomain);
        // The duplicate test is for new clients alone: when editing, the name is locked and may be
        // found in the list as the client's own.
        const std::string name = QStringToAnsi(edName->text());
        if (name.empty())
            fault(1711, edName);
        else if (!editing_ && list_.IndexOfName(name) >= 0)
            fault(1716, edName);
        break;
    }
    case pAccount:
        if (edPassword->text().isEmpty())
            fault(1712, edPassword);
        if (edLogin->text().isEmpty())
            fault(1713, edLogin);
        break;
    case pProvider:
        // Position 0 is provider index 1, the one that needs an update server.
        if (cbProvider->currentIndex() == 0 && !bServer->Object()) {
            fault(1714, bServer);
            // The server button lies on the simple settings, so that panel is brought up before
            // the button is given the focus.
            pcProvider->setCurrentWidget(tsDynDNSSimple);
        }
        break;
    default:
        break;
    }
    if (errors.empty())
        return true;
    // focus is set here, because fault() assigns it together with the message.
    focus->setFocus();
    ZelShowMessage(DDNSMessage(1693) + "\n" + errors, kMessageError);
    return false;
}

bool TforDDNSWizard::PageChanging(int from, int)
{
    // Going back is allowed from an incomplete page; the page is checked when it is left forwards.
    return GoingBack() || CheckPage(from);
}

void TforDDNSWizard::NextClicked(bool finish)
{
    if (!finish || !CheckPage(pSummary))
        return;
    // A broken client that has no reset requested now or still pending needs a confirmation before
    // the wizard closes. client_ can be read here because broken_ is true only when there is a
    // client.
    if (!broken_ || reset_ || client_->ResetPending || ZelConfirm(DDNSMessage(1719), kMessageWarning))
        accept();
}

void TforDDNSWizard::ChooseServer()
{
    TFWObjectV2Select request(skHosts, 0, 0, ssLocal | ssGlobal);
    // The current host is passed along in the request. If the choice is cancelled or comes back
    // empty, the button keeps that host.
    if (TFWObjectV2* current = bServer->Object())
        request.AddObject(current);
    if (SelectObjects(request) && !request.Objects.empty())
        bServer->SetObject(request.Objects.front());
    ShowServerWarning();
}

void TforDDNSWizard::WriteInto(TDDNSClient& client) const
{
    client.HostName = Trim(QStringToAnsi(edDomain->text()));
    // Sets or clears one bit and leaves the others alone, so option bits without a control on
    // these pages are preserved.
    const auto option = [&](uint8_t bit, bool on) { client.Options = on ? client.Options | bit : client.Options & ~bit; };
    option(TDDNSClient::kWildcardOption, cbWildcard->isChecked());
    client.UserName = QStringToAnsi(edLogin->text());
    client.Password = QStringToAnsi(edPassword->text());
    if (auto* dyn = dynamic_cast<TDynDNSClient*>(&client); dyn && client.Provider == 1) {
        // Back from box position to table index: the first entry, position 0, is stored as 1.
        dyn->Service = uint8_t(cbService->currentIndex() + 1);
        dyn->Server = bServer->Object() ? bServer->Object()->GetDisplayName() : std::string();
        dyn->Protocol = uint8_t(cbProtocol->currentIndex() + 1);
        dyn->RenewInterval = uint32_t(seDelay->value()) * kSecondsPerDay;
        option(TDDNSClient::kOfflineOption, cbOffline->isChecked());
    }
    // ResetPending is only ever raised here; a reset already pending from an earlier edit is not
    // cancelled by leaving the button alone.
    if (broken_ && reset_)
        client.ResetPending = true;
}

std::unique_ptr<TDDNSClient> TforDDNSWizard::Commit()
{
    // Editing changes the caller's client in place, so the null result means there is nothing to
    // add, not that something failed.
    if (client_) {
        WriteInto(*client_);
        return nullptr;
    }
    // The name is given at construction, as WriteInto() does not set it. Ownership of the new
    // client passes to the caller.
    auto client = std::make_unique<TDynDNSClient>(QStringToAnsi(edName->text()));
    WriteInto(*client);
    return client;
}
