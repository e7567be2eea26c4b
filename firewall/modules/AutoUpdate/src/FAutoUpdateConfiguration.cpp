/*
 * Edits the update settings of the appliance's components, one at a time, through a single set of
 * controls. LoadSettings reads every component into config_; SelectComponent then writes the
 * controls back to the component on display (StoreShown) before filling them from the next (Show),
 * with shown_ telling which one they belong to. Anything that judges or sends config_ has to call
 * StoreShown first, as ValidateSettings and IsModified do. On OK, CloseQuery validates and then
 * sends either the shown component or the whole configuration. The command version decides which
 * fields exist: version 2 has one URL and no proxy, and signature, start time and proxy login need
 * version 5 or later.
 */
#include "firewall/modules/AutoUpdate/src/FAutoUpdateConfiguration.h"

#include "compo/Translator.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// A caption named so that the window's translator reaches it.
QLabel* NamedLabel(const char* name, const char* text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// The bit of the session level that allows changes; LoadSettings enables OK only when it is set.
constexpr uint32_t kModifyLevel = 1;
constexpr TFWObjectTypes kHostKinds = KindSet({ fwoHOST });
constexpr TFWObjectTypes kServiceKinds = KindSet({ fwoSERVICE });
// Addresses of the documentation domain until the settings name real ones.
constexpr const char* kBuiltInUrls = "http://update1.tavrik.example/1,http://update2.tavrik.example/1,"
                                     "http://update3.tavrik.example/1,http://update4.tavrik.example/1";

std::string MessageText(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setMinimumWidth(96);
    return button;
}

// A button with no object gives an empty name, which the settings use for "no proxy" or "no port".
std::string ObjectName(const TZELObjectBtn* button)
{
    return button->Object() ? button->Object()->GetDisplayName() : std::string();
}

} // namespace

// The index is the position in rbFrequency: 0 gives "1d", 1 gives "12h" and 2 gives "1h". Any
// other index falls back to daily, so the table is never read out of bounds.
std::string PeriodText(int index)
{
    static const char* const periods[] = { "1d", "12h", "1h" };
    return periods[index >= 0 && index < 3 ? index : 0];
}

// The reverse of PeriodText. It searches inside the text, so a period with other characters around
// it still matches; empty or unknown text counts as daily. "12h" does not contain "1h", so the two
// cannot be confused.
int PeriodIndex(const std::string& period)
{
    if (period.find("1d") != std::string::npos)
        return 0;
    if (period.find("12h") != std::string::npos)
        return 1;
    if (period.find("1h") != std::string::npos)
        return 2;
    return 0;
}

// Takes the comma-separated setting, or the built-in list when the setting is absent, and drops
// blank entries. The result is cut to what the command version accepts: of four addresses, version
// 2 keeps the first and other versions keep all four. A shorter list is not padded.
std::vector<std::string> DefaultUpdateUrls(int commandVersion)
{
    std::vector<std::string> urls;
    for (const std::string& url : SplitString(",", TTavrikConfiguration().ReadString(kDefaultUpdateUrls, kBuiltInUrls), false))
        if (!Trim(url).empty())
            urls.push_back(Trim(url));
    urls.resize(std::min<size_t>(urls.size(), commandVersion == 2 ? 1 : 4));
    return urls;
}

// Builds both pages and connects them, but reads nothing from the appliance; LoadSettings must run
// before the window is shown. The signals are connected last, when every control their handlers
// touch exists.
TForAutoUpdateConfiguration::TForAutoUpdateConfiguration(TFirewallSession* session, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , command_(session)
{
    setObjectName("ForAutoUpdateConfiguration");
    setWindowTitle("Livefeed configuration");
    // Held as a replaceable function so that the object selection can be answered without opening
    // its window.
    SelectObjects = [this](TFWObjectV2Select& request) { return IObjectsDB::NObjectsSelect(session_, &request); };
    auto* layout = new QVBoxLayout(ClientArea());
    izInfo = new QLabel("Livefeed keeps the appliance's databases up to date: each update type downloads its "
                        "updates from the listed addresses, at the chosen frequency, directly or through a proxy.",
        ClientArea());
    izInfo->setObjectName("izInfo");
    izInfo->setWordWrap(true);
    izInfo->setStyleSheet("QLabel { background: #ffffe1; border: 1px solid #c8c8a0; padding: 6px; }");
    layout->addWidget(izInfo);
    cbApplyAll = new QCheckBox("Apply the selected configuration for all updates type", ClientArea());
    cbApplyAll->setObjectName("cbApplyAll");
    layout->addWidget(cbApplyAll);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(NamedLabel("labUpdateType", "Update type:", ClientArea()));
    cbUpdateType = new QComboBox(ClientArea());
    cbUpdateType->setObjectName("cbUpdateType");
    cbUpdateType->setMinimumWidth(220);
    // The appliance's component names, each shown in the program's language as it is put in.
    KeepFromTranslation(cbUpdateType);
    typeRow->addWidget(cbUpdateType);
    typeRow->addStretch();
    layout->addLayout(typeRow);

    gbEnable = new QGroupBox("Enable", ClientArea());
    gbEnable->setObjectName("gbEnable");
    gbEnable->setCheckable(true);
    auto* enableLayout = new QVBoxLayout(gbEnable);
    // Both pages sit inside the checkable group, so Qt disables them together when "Enable" is
    // unchecked.
    pcPages = new QStackedWidget(gbEnable);
    enableLayout->addWidget(pcPages);
    layout->addWidget(gbEnable, 1);

    // The "Configuration" page.
    tsConfiguration = new QWidget(pcPages);
    tsConfiguration->setObjectName("tsConfiguration");
    auto* configuration = new QGridLayout(tsConfiguration);
    gbUrls = new QGroupBox("URL for update", tsConfiguration);
    gbUrls->setObjectName("gbUrls");
    auto* urls = new QGridLayout(gbUrls);
    lbUrls = new QListWidget(gbUrls);
    lbUrls->setObjectName("lbUrls");
    KeepFromTranslation(lbUrls);
    edUrl = new QLineEdit(gbUrls);
    edUrl->setObjectName("edUrl");
    // Commas are refused because StoreShown joins the addresses with them: an address "a,b" would
    // come back from Show as two entries.
    edUrl->setValidator(new QRegularExpressionValidator(QRegularExpression("[^\\s,\"]*"), edUrl));
    bAdd = Button("bAdd", "&Add", gbUrls);
    bRemove = Button("bRemove", "&Remove", gbUrls);
    bEmpty = Button("bEmpty", "&Empty list", gbUrls);
    bDefaultUrls = Button("bDefaultUrls", "Default Urls", gbUrls);
    urls->addWidget(lbUrls, 0, 0, 4, 1);
    urls->addWidget(bRemove, 0, 1);
    urls->addWidget(bEmpty, 1, 1);
    urls->addWidget(bDefaultUrls, 2, 1);
    urls->addWidget(edUrl, 4, 0);
    urls->addWidget(bAdd, 4, 1);
    configuration->addWidget(gbUrls, 0, 0, 1, 2);
    rgFrequency = new QGroupBox("Update frequency", tsConfiguration);
    rgFrequency->setObjectName("rgFrequency");
    auto* frequency = new QGridLayout(rgFrequency);
    const char* const periods[] = { "Daily", "12 hours", "1 hour" };
    const char* const periodNames[] = { "rbDaily", "rb12Hours", "rb1Hour" };
    // The order must match PeriodText and PeriodIndex, which translate these positions to and from
    // the stored period.
    for (int i = 0; i < 3; ++i) {
        rbFrequency[i] = new QRadioButton(periods[i], rgFrequency);
        rbFrequency[i]->setObjectName(periodNames[i]);
        frequency->addWidget(rbFrequency[i], i, 0);
    }
    tpStart = new QTimeEdit(QTime(9, 30), rgFrequency);
    tpStart->setObjectName("tpStart");
    tpStart->setDisplayFormat("HH:mm");
    frequency->addWidget(tpStart, 0, 1);
    configuration->addWidget(rgFrequency, 1, 0);
    rgRetries = new QGroupBox("Update retries", tsConfiguration);
    rgRetries->setObjectName("rgRetries");
    auto* retries = new QGridLayout(rgRetries);
    rbUntilSuccess = new QRadioButton("Retry until success", rgRetries);
    rbUntilSuccess->setObjectName("rbUntilSuccess");
    rbRetries = new QRadioButton("Retries", rgRetries);
    rbRetries->setObjectName("rbRetries");
    seRetries = new QSpinBox(rgRetries);
    seRetries->setObjectName("seRetries");
    // Starts at 1 because a stored count of 0 means "retry until success".
    seRetries->setRange(1, 99);
    seRetries->setValue(5);
    retries->addWidget(rbUntilSuccess, 0, 0, 1, 2);
    retries->addWidget(rbRetries, 1, 0);
    retries->addWidget(seRetries, 1, 1);
    configuration->addWidget(rgRetries, 1, 1);
    bAdvanced = Button("bAdvanced", "&Advanced >>", tsConfiguration);
    configuration->addWidget(bAdvanced, 2, 1, Qt::AlignRight);
    pcPages->addWidget(tsConfiguration);

    // The "Advanced" page.
    tsAdvanced = new QWidget(pcPages);
    tsAdvanced->setObjectName("tsAdvanced");
    auto* advanced = new QVBoxLayout(tsAdvanced);
    gbProxy = new QGroupBox("Proxy", tsAdvanced);
    gbProxy->setObjectName("gbProxy");
    gbProxy->setCheckable(true);
    auto* proxy = new QGridLayout(gbProxy);
    obServer = NewFormObjectButton("obServer", fwoHOST, gbProxy);
    obPort = NewFormObjectButton("obPort", fwoSERVICE, gbProxy);
    edLogin = new QLineEdit(gbProxy);
    edLogin->setObjectName("edLogin");
    edPassword = new QLineEdit(gbProxy);
    edPassword->setObjectName("edPassword");
    edPassword->setEchoMode(QLineEdit::Password);
    proxy->addWidget(NamedLabel("labProxyServer", "Server:", gbProxy), 0, 0);
    proxy->addWidget(obServer, 0, 1);
    proxy->addWidget(NamedLabel("labProxyPort", "Port:", gbProxy), 1, 0);
    proxy->addWidget(obPort, 1, 1);
    proxy->addWidget(NamedLabel("labProxyLogin", "Login:", gbProxy), 2, 0);
    proxy->addWidget(edLogin, 2, 1);
    proxy->addWidget(NamedLabel("labProxyPassword", "Password", gbProxy), 3, 0);
    proxy->addWidget(edPassword, 3, 1);
    advanced->addWidget(gbProxy);
    cbCheckSignature = new QCheckBox("Check signature", tsAdvanced);
    cbCheckSignature->setObjectName("cbCheckSignature");
    advanced->addWidget(cbCheckSignature);
    advanced->addStretch();
    bBack = Button("bBack", "<< &Back to configuration", tsAdvanced);
    advanced->addWidget(bBack, 0, Qt::AlignRight);
    pcPages->addWidget(tsAdvanced);

    connect(cbUpdateType, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int i) { SelectComponent(i); });
    // This and the other clicked connections below react to the user only. setChecked does not
    // emit clicked, so filling the controls from code neither adds default addresses nor asks
    // about the signature.
    connect(cbApplyAll, &QCheckBox::clicked, this, [this] { ApplyAllClicked(); });
    connect(gbEnable, &QGroupBox::clicked, this, [this](bool on) { EnableClicked(on); });
    connect(gbProxy, &QGroupBox::clicked, this, [this] { UpdateEnabled(); });
    for (QRadioButton* b : rbFrequency)
        connect(b, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
    // The two retry buttons exclude each other, so this one signal covers a change in either
    // direction.
    connect(rbRetries, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
    connect(bAdvanced, &QPushButton::clicked, this, [this] { pcPages->setCurrentWidget(tsAdvanced); });
    connect(bBack, &QPushButton::clicked, this, [this] { pcPages->setCurrentWidget(tsConfiguration); });
    connect(bAdd, &QPushButton::clicked, this, [this] {
        const QString url = edUrl->text().trimmed();
        // An address already in the list is not added again, though the edit line is cleared in
        // both cases.
        if (!url.isEmpty() && lbUrls->findItems(url, Qt::MatchExactly).isEmpty())
            lbUrls->addItem(url);
        edUrl->clear();
        UpdateAddButton();
    });
    connect(bRemove, &QPushButton::clicked, this, [this] {
        // Deleting an item also takes it out of the list, and with no current item this deletes
        // null, which does nothing.
        delete lbUrls->currentItem();
        UpdateAddButton();
    });
    connect(bEmpty, &QPushButton::clicked, this, [this] {
        lbUrls->clear();
        UpdateAddButton();
    });
    connect(bDefaultUrls, &QPushButton::clicked, this, [this] {
        // The defaults replace the list rather than extend it, which also keeps the count within
        // the limit for this command version.
        lbUrls->clear();
        for (const std::string& url : DefaultUpdateUrls(Version()))
            lbUrls->addItem(AnsiToQString(url));
        UpdateAddButton();
    });
    connect(edUrl, &QLineEdit::textChanged, this, [this] { UpdateAddButton(); });
    obServer->OnClick = [this](QObject*) { ChooseObject(obServer, skHosts, kHostKinds); };
    obPort->OnClick = [this](QObject*) { ChooseObject(obPort, skTcpServices | skUdpServices, kServiceKinds); };
    connect(cbCheckSignature, &QCheckBox::clicked, this, [this](bool on) { SignatureClicked(on); });
    resize(600, 560);
}

int TForAutoUpdateConfiguration::Version() const
{
    return session_->GetCommandVersion();
}

// Reads the configuration, adapts the controls to the command version and shows the first
// component. False means the window must not be opened: the read was refused, there are no
// components, or the monitoring state could not be read.
bool TForAutoUpdateConfiguration::LoadSettings()
{
    TWaitScope wait(session_->WaitForm(), MessageText(705));
    config_ = TAutoUpdateConfig();
    // A refused read has been shown with the appliance's text.
    if (!command_.LoadConfig(config_))
        return false;
    pcPages->setCurrentWidget(tsConfiguration);
    const bool global = Version() == 2;
    // The "Advanced" page is reached only through this button, so hiding it keeps the proxy and
    // signature settings out of version 2.
    bAdvanced->setVisible(!global);
    const bool extended = Version() >= 5;
    for (QWidget* w : std::initializer_list<QWidget*> { tpStart, edLogin, edPassword, cbCheckSignature })
        w->setVisible(extended);
    // The captions are not kept as members, so the two that belong to the login fields are found
    // by name and follow their visibility.
    for (QLabel* label : gbProxy->findChildren<QLabel*>())
        if (label->objectName() == "labProxyLogin" || label->objectName() == "labProxyPassword")
            label->setVisible(extended);
    if (config_.Properties.Count() == 0) {
        ZelShowMessage(MessageText(23), kMessageError);
        return false;
    }
    // Tells the next SelectComponent that the controls do not yet hold a component; storing them
    // would overwrite the settings just read.
    loading_ = true;
    // The first item added to an empty combo box becomes current and would emit a change, running
    // SelectComponent before the list is complete and using up loading_.
    cbUpdateType->blockSignals(true);
    cbUpdateType->clear();
    maxUrls_ = global ? 1 : 4;
    for (int i = 0; i < config_.Properties.Count(); ++i)
        cbUpdateType->addItem(AnsiToQString(TranslateResourceString(config_.Properties.GetItem(i)->Name)));
    cbUpdateType->setCurrentIndex(0);
    cbUpdateType->blockSignals(false);
    // Called directly because the signals were blocked while the index was set.
    SelectComponent(0);
    // Version 2 is handled as a single configuration, so choosing a type or applying to all is
    // switched off. storedApplyAll_ is set to match, or IsModified would report a change.
    if (global) {
        cbUpdateType->setEnabled(false);
        cbApplyAll->setEnabled(false);
        cbApplyAll->setChecked(false);
        storedApplyAll_ = false;
    } else {
        // Set before the read so that an unreadable setting leaves the box checked, the same value
        // as the default passed to ReadBool.
        cbApplyAll->setChecked(true);
        try {
            cbApplyAll->setChecked(TTavrikConfiguration().ReadBool(kApplySameConfigurationForAll, true));
        } catch (const ERegistryException& error) {
            DebugWriteLog("autoupdatemod", error.what(), 0);
        }
        // The starting point for IsModified, taken after the setting has been applied.
        storedApplyAll_ = cbApplyAll->isChecked();
        // setChecked does not emit clicked, so the type list has to be enabled or disabled here.
        ApplyAllClicked();
    }
    TAutoUpdateMonitoring states;
    // Only the outcome counts here: a failed read shows message 775 and keeps the window from
    // opening.
    if (!command_.ReadMonitoring(states)) {
        ZelShowMessage(MessageText(775), kMessageError);
        return false;
    }
    bOK->setEnabled((session_->GetSessionLevel() & kModifyLevel) != 0);
    UpdateAddButton();
    return true;
}

// Copies the controls into the component at shown_. It does nothing while no valid component is
// shown, and fields the command version lacks keep the values they were read with.
void TForAutoUpdateConfiguration::StoreShown()
{
    if (shown_ < 0 || shown_ >= config_.Properties.Count())
        return;
    TUpdateProperty& p = *config_.Properties.GetItem(shown_);
    p.State = gbEnable->isChecked();
    int frequency = 0;
    for (int i = 0; i < 3; ++i)
        if (rbFrequency[i]->isChecked())
            frequency = i;
    p.Period = PeriodText(frequency);
    // "Retry until success" is stored as 0, whatever number the disabled spin box still holds.
    p.Retries = rbRetries->isChecked() ? seRetries->value() : 0;
    std::string url;
    // Joined without spaces, for example "a,b"; an empty list gives an empty string, which
    // CheckProperty refuses for an enabled component.
    for (int i = 0; i < lbUrls->count(); ++i)
        url += (i ? "," : "") + QStringToAnsi(lbUrls->item(i)->text());
    p.Url = url;
    if (Version() != 2) {
        // There is no separate flag for the proxy: unchecking the group empties both names, and
        // Show checks it again when either name is filled.
        p.Proxy = gbProxy->isChecked() ? ObjectName(obServer) : std::string();
        p.ProxyPort = gbProxy->isChecked() ? ObjectName(obPort) : std::string();
    }
    if (Version() >= 5) {
        p.Secure = cbCheckSignature->isChecked();
        p.Start = QStringToAnsi(tpStart->time().toString("HH:mm"));
        p.ProxyUser = QStringToAnsi(edLogin->text());
        p.ProxyAuth = QStringToAnsi(edPassword->text());
    }
}

// Fills the controls from one component. The caller must pass a valid index and must already have
// stored the previous component, since its unsaved edits are overwritten here.
void TForAutoUpdateConfiguration::Show(int index)
{
    const TUpdateProperty& p = *config_.Properties.GetItem(index);
    gbEnable->setChecked(p.State);
    lbUrls->clear();
    for (const std::string& url : SplitString(",", p.Url, false))
        if (!url.empty())
            lbUrls->addItem(AnsiToQString(url));
    // The radio buttons of a group exclude each other, so checking one clears the choice left by
    // the previous component.
    rbFrequency[PeriodIndex(p.Period)]->setChecked(true);
    (p.Retries != 0 ? rbRetries : rbUntilSuccess)->setChecked(true);
    // For 0 the spin box keeps its earlier number, because 0 is outside its range.
    if (p.Retries != 0)
        seRetries->setValue(p.Retries);
    if (Version() != 2) {
        gbProxy->setChecked(!p.Proxy.empty() || !p.ProxyPort.empty());
        TFWObjectV2List& objects = session_->GetObjectList();
        obServer->SetObject(p.Proxy.empty() ? nullptr : objects.FindObjectOfKinds(p.Proxy, kHostKinds));
        obPort->SetObject(p.ProxyPort.empty() ? nullptr : objects.FindObjectOfKinds(p.ProxyPort, kServiceKinds));
    }
    if (Version() >= 5) {
        cbCheckSignature->setChecked(p.Secure);
        const QTime start = QTime::fromString(AnsiToQString(p.Start), "HH:mm");
        // A time edit ignores an invalid time and would go on showing the previous component's
        // start, so an empty or unreadable one is replaced by the current time.
        tpStart->setTime(start.isValid() ? start : QTime::currentTime());
        edLogin->setText(AnsiToQString(p.ProxyUser));
        edPassword->setText(AnsiToQString(p.ProxyAuth));
    }
    // From here on the controls belong to this component, and StoreShown writes to it.
    shown_ = index;
    UpdateEnabled();
    UpdateAddButton();
}

// The one way to change component, used by the combo box, by LoadSettings and by Fault. It stores
// the old component before showing the new one; an index outside the list, such as the -1 of an
// empty combo box, is ignored.
void TForAutoUpdateConfiguration::SelectComponent(int index)
{
    if (index < 0 || index >= config_.Properties.Count())
        return;
    if (loading_)
        loading_ = false;
    else
        StoreShown();
    // Equal when the user picked the type, different when Fault jumps to another component.
    // Signals are blocked so that moving the combo box does not call this method again.
    if (cbUpdateType->currentIndex() != index) {
        cbUpdateType->blockSignals(true);
        cbUpdateType->setCurrentIndex(index);
        cbUpdateType->blockSignals(false);
    }
    Show(index);
}

// Derives every enabled state afresh from the check boxes and radio buttons, so it can be called
// after any change and in any order.
void TForAutoUpdateConfiguration::UpdateEnabled()
{
    const bool on = gbEnable->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*> { gbUrls, rgFrequency, rgRetries })
        w->setEnabled(on);
    seRetries->setEnabled(on && rbRetries->isChecked());
    // The start time goes with the daily frequency only, which is position 0.
    tpStart->setEnabled(on && rbFrequency[0]->isChecked());
    if (Version() != 2) {
        gbProxy->setEnabled(on);
        // The proxy fields need both checks: the component enabled and the proxy group checked.
        const bool proxy = on && gbProxy->isChecked();
        for (QWidget* w : std::initializer_list<QWidget*> { obServer, obPort, edLogin, edPassword })
            w->setEnabled(proxy);
        cbCheckSignature->setEnabled(on);
    }
    UpdateAddButton();
}

void TForAutoUpdateConfiguration::UpdateAddButton()
{
    // Stops at maxUrls_, which is 1 for version 2 and 4 otherwise: with three addresses another
    // can be added, with four it cannot.
    bAdd->setEnabled(gbEnable->isChecked() && lbUrls->count() < maxUrls_);
    bRemove->setEnabled(gbEnable->isChecked() && lbUrls->currentItem());
}

// Switching on a component that has no address gives it the defaults, since an enabled one without
// addresses would fail CheckProperty. Addresses already listed are kept.
void TForAutoUpdateConfiguration::EnableClicked(bool checked)
{
    if (checked && lbUrls->count() == 0)
        for (const std::string& url : DefaultUpdateUrls(Version()))
            lbUrls->addItem(AnsiToQString(url));
    UpdateEnabled();
}

// When one configuration goes to all types, the type list is locked on the component shown, the
// one SaveSettings will send.
void TForAutoUpdateConfiguration::ApplyAllClicked()
{
    cbUpdateType->setEnabled(Version() != 2 && !cbApplyAll->isChecked());
}

void TForAutoUpdateConfiguration::SignatureClicked(bool checked)
{
    // Unsigned downloads are a choice made knowingly.
    if (!checked
        && !ZelConfirm("Without the signature check, the appliance installs downloaded updates without checking "
                       "where they come from.\rTurn the signature check off?",
            kMessageWarning, taCenter, std::string(), false))
        cbCheckSignature->setChecked(true);
}

// Offers the objects of one kind for a proxy button, starting from its present object. The button
// changes only when an object was really chosen: cancelling, an empty choice or the "none" entry
// leaves it as it was.
void TForAutoUpdateConfiguration::ChooseObject(TZELObjectBtn* button, uint16_t selectKinds, uint16_t objectKinds)
{
    // selectKinds tells the selection what to list, while objectKinds is the set that the chosen
    // object is tested against below.
    TFWObjectV2Select request(selectKinds, 0, 0, ssLocal | ssGlobal);
    if (button->Object())
        request.AddObject(button->Object());
    if (!SelectObjects(request) || request.Objects.empty() || request.Objects.front()->IsNone)
        return;
    // The selection may return an object of another kind; it is dropped without a message.
    if (KindSet({ request.Objects.front()->Kind }) & objectKinds)
        button->SetObject(request.Objects.front());
}

// Brings the faulty component and page into view before the message, so the user sees what it
// refers to. The focus is set last because the message window takes it while open.
void TForAutoUpdateConfiguration::Fault(int index, int message, QWidget* page, QWidget* focus)
{
    SelectComponent(index);
    pcPages->setCurrentWidget(page);
    ZelShowMessage(MessageText(message), kMessageError);
    focus->setFocus();
}

// Checks one component in config_, not the controls, so StoreShown must have run before. The first
// fault found is shown and ends the check.
bool TForAutoUpdateConfiguration::CheckProperty(int index)
{
    const TUpdateProperty& p = *config_.Properties.GetItem(index);
    // A disabled component may be incomplete; its addresses and proxy are not looked at.
    if (!p.State)
        return true;
    if (p.Url.empty()) {
        Fault(index, 1941, tsConfiguration, bAdd);
        return false;
    }
    // No proxy at all is valid. As soon as one of the two names is filled, both are looked up,
    // each among objects of its own kind.
    if (Version() == 2 || (p.Proxy.empty() && p.ProxyPort.empty()))
        return true;
    TFWObjectV2List& objects = session_->GetObjectList();
    if (!objects.FindObjectOfKinds(p.Proxy, kHostKinds)) {
        Fault(index, 100, tsAdvanced, obServer);
        return false;
    }
    if (!objects.FindObjectOfKinds(p.ProxyPort, kServiceKinds)) {
        Fault(index, 102, tsAdvanced, obPort);
        return false;
    }
    return true;
}

bool TForAutoUpdateConfiguration::ValidateSettings()
{
    StoreShown();
    // Only the shown component will be sent, so faults in the others must not block OK.
    if (cbApplyAll->isChecked())
        return CheckProperty(shown_);
    for (int i = 0; i < config_.Properties.Count(); ++i)
        if (!CheckProperty(i))
            return false;
    return true;
}

// Sends the settings once they have been validated. False, after a declined confirmation or a
// failed write, keeps the window from closing with OK.
bool TForAutoUpdateConfiguration::SaveSettings()
{
    const bool applyAll = cbApplyAll->isChecked();
    // Sending one configuration to all types replaces the settings of those not shown, so it is
    // confirmed first.
    if (applyAll && !ZelConfirm(MessageText(1942), 3))
        return false;
    bool sent = false;
    {
        TWaitScope wait(session_->WaitForm(), MessageText(728));
        sent = applyAll ? command_.WriteOne(*config_.Properties.GetItem(shown_)) : command_.WriteAll(config_);
    }
    if (!sent)
        return false;
    if (Version() != 2) {
        try {
            TTavrikConfiguration().WriteBool(kApplySameConfigurationForAll, applyAll);
        } catch (const ERegistryException& error) {
            DebugWriteLog("autoupdatemod", error.what(), 0);
        }
    }
    return true;
}

bool TForAutoUpdateConfiguration::CloseQuery(int result)
{
    if (result != mrOk)
        return TforBasic::CloseQuery(result);
    // The order matters: SaveSettings sends shown_ or config_ as they stand, after
    // ValidateSettings has stored the controls and found no fault.
    return ValidateSettings() && SaveSettings();
}

// Stores the controls first, so an edit still on screen counts as a change. The "apply to all" box
// is compared apart because it is not part of config_.
void TForAutoUpdateConfiguration::IsModified(bool& modified)
{
    StoreShown();
    modified = config_.IsDifferent(command_.Loaded) || cbApplyAll->isChecked() != storedApplyAll_;
}

// Loads before showing, so a window without settings never appears. True means that OK was
// accepted, hence that the settings were sent; closing in another way gives false, as a failed
// load does.
bool TForAutoUpdateConfiguration::Launch(TFirewallSession* session)
{
    TForAutoUpdateConfiguration form(session);
    if (!form.LoadSettings())
        return false;
    // The session may have no wait window. If it has one, it is hidden before the dialog opens.
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    return form.exec() == mrOk;
}
