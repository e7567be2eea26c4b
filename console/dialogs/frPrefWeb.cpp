/*
 * Builds three settings pages and moves their values between widgets and the stored settings. The
 * update server, proxy and help page and the connection page read and write the configuration
 * object they are handed, while the update check page ignores that object and works on the shared
 * global settings. A page's constructor only creates and wires widgets, so LoadSettings has to run
 * before the values mean anything. Edits and the default buttons touch the widgets alone until
 * SaveSettings copies them back. Passwords and the account take a separate path that remembers
 * whether the stored value could be read.
 */
#include "console/dialogs/frPrefWeb.h"

#include "console/project/OConfig.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZelControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Both defaults lie inside the 10 to 960 range of the spin boxes they are put into, so restoring
// them is never clamped.
constexpr int kDefaultConnectionTimeout = 180;
constexpr int kDefaultCommandTimeout = 900;
// Dynamic property set on a line edit itself, so each secret field carries its own mark from
// LoadSecret to SaveSecret.
constexpr char kUnreadableProperty[] = "unreadableSecret";

// The range is set before any value arrives, and QSpinBox clamps whatever is set later. The parent
// owns the returned box.
QSpinBox* NewSpin(QWidget* parent, const char* name, int minimum, int maximum, int step)
{
    auto* spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(minimum, maximum);
    spin->setSingleStep(step);
    spin->setMaximumWidth(90);
    return spin;
}

} // namespace

// Every widget gets a parent here or through its layout, so Qt deletes them with the page and the
// public pointers stay valid as long as the page lives.
TfrmPrefWebAccess::TfrmPrefWebAccess(QWidget* parent)
    : TfrmPrefBasic(parent)
{
    setObjectName("frmPrefWebAccess");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    cbOffline = new QCheckBox("work offline", this);
    cbOffline->setObjectName("cbOffline");
    layout->addWidget(cbOffline);
    pcWeb = new QTabWidget(this);
    pcWeb->setObjectName("pcWeb");
    layout->addWidget(pcWeb);

    tsUpdateAccess = new QWidget(pcWeb);
    tsUpdateAccess->setObjectName("tsUpdateAccess");
    auto* update = new QVBoxLayout(tsUpdateAccess);
    QGroupBox* account = PrefGroup("gbAccount", "Customer account", tsUpdateAccess);
    auto* accountForm = new QFormLayout(account);
    edAccount = NewNamedEdit(account, "edAccount");
    edPassword = NewNamedEdit(account, "edPassword", true);
    accountForm->addRow("Account :", edAccount);
    accountForm->addRow("Password :", edPassword);
    update->addWidget(account);
    auto* siteForm = new QFormLayout();
    auto* site = new QHBoxLayout();
    cbProto = new QComboBox(tsUpdateAccess);
    cbProto->setObjectName("cbProto");
    // The order of the entries matters: the index of the chosen entry, not its text, is what
    // LoadSettings sets and SaveSettings stores.
    for (std::string_view prefix : UrlSchemePrefixes)
        cbProto->addItem(AnsiToQString(prefix));
    edServerAddress = NewNamedEdit(tsUpdateAccess, "edServerAddress");
    btDefaultServer = new QPushButton("Set default URL", tsUpdateAccess);
    btDefaultServer->setObjectName("btDefaultServer");
    site->addWidget(cbProto);
    site->addWidget(edServerAddress, 1);
    site->addWidget(btDefaultServer);
    auto* siteCaption = new QLabel("Tavrik update website :", tsUpdateAccess);
    siteCaption->setObjectName("labServerAddress");
    siteCaption->setBuddy(edServerAddress);   // the address is known by this caption
    siteForm->addRow(siteCaption);
    siteForm->addRow(site);
    edWebTimeOut = NewSpin(tsUpdateAccess, "edWebTimeOut", 1, 240, 10);
    siteForm->addRow("Connection timeout (in second) :", edWebTimeOut);
    update->addLayout(siteForm);
    update->addStretch(1);
    pcWeb->addTab(tsUpdateAccess, "Update access");

    tsProxy = new QWidget(pcWeb);
    tsProxy->setObjectName("tsProxy");
    auto* proxy = new QVBoxLayout(tsProxy);
    auto* serverForm = new QFormLayout();
    edProxyHost = NewNamedEdit(tsProxy, "edProxyHost");
    edProxyPort = NewSpin(tsProxy, "edProxyPort", 0, 65535, 1);
    serverForm->addRow("Server :", edProxyHost);
    serverForm->addRow("Port :", edProxyPort);
    proxy->addLayout(serverForm);
    QGroupBox* authentication = PrefGroup("gbProxyAuthentication", "Proxy authentication", tsProxy);
    auto* authForm = new QFormLayout(authentication);
    edProxyUser = NewNamedEdit(authentication, "edProxyUser");
    edProxyPassword = NewNamedEdit(authentication, "edProxyPassword", true);
    cbBasicAuth = new QCheckBox("Use basic proxy authentication", authentication);
    cbBasicAuth->setObjectName("cbBasicAuth");
    authForm->addRow("User name :", edProxyUser);
    authForm->addRow("Password :", edProxyPassword);
    authForm->addRow(cbBasicAuth);
    proxy->addWidget(authentication);
    proxy->addStretch(1);
    pcWeb->addTab(tsProxy, "Proxy settings");

    tsHelp = new QWidget(pcWeb);
    tsHelp->setObjectName("tsHelp");
    auto* help = new QVBoxLayout(tsHelp);
    QGroupBox* helpGroup = PrefGroup("gbOnlineHelp", "Url for online help", tsHelp);
    auto* helpRow = new QHBoxLayout(helpGroup);
    edOnlineHelp = NewNamedEdit(helpGroup, "edOnlineHelp");
    btDefaultHelp = new QPushButton("Set default URL", helpGroup);
    btDefaultHelp->setObjectName("btDefaultHelp");
    helpRow->addWidget(edOnlineHelp, 1);
    helpRow->addWidget(btDefaultHelp);
    help->addWidget(helpGroup);
    help->addStretch(1);
    pcWeb->addTab(tsHelp, "Help access");
    pcWeb->setCurrentWidget(tsUpdateAccess);

    // clicked fires for the user's own clicks but not for setChecked, which is why LoadSettings
    // has to call ApplyOfflineRule itself.
    connect(cbOffline, &QCheckBox::clicked, this, [this] { ApplyOfflineRule(); });
    connect(btDefaultServer, &QPushButton::clicked, this, [this] {
        // The default address goes with the second scheme, so both fields are set together; a
        // leftover first scheme would otherwise be combined with it.
        cbProto->setCurrentIndex(1);
        edServerAddress->setText(AnsiToQString(TTavrikConfiguration::DefaultWebServerAddress()));
    });
    connect(btDefaultHelp, &QPushButton::clicked, this,
            [this] { edOnlineHelp->setText(AnsiToQString(TTavrikConfiguration::DefaultOnlineHelp())); });
}

// Derives the enabled state from the box each time, so it can be called repeatedly and after any
// change. The help tab is left out and stays editable offline. Disabled fields keep their text,
// and SaveSettings still stores it.
void TfrmPrefWebAccess::ApplyOfflineRule()
{
    const bool online = !cbOffline->isChecked();
    EnableChildControls(tsUpdateAccess, online, -1);
    EnableChildControls(tsProxy, online, -1);
    UpdateEnabledColors(pcWeb, -1);
}

// Offline, the account is not needed and the page passes as it is. Online, both account and
// password must hold text, so a secret that was left blank because it could not be read also stops
// the page here.
bool TfrmPrefWebAccess::CheckSettings()
{
    TfrmPrefBasic::CheckSettings();
    if (cbOffline->isChecked())
        return true;
    // The error is tied to the first empty field: with both empty it is the account, with only the
    // password missing it is the password.
    if (!edAccount->text().isEmpty() && !edPassword->text().isEmpty())
        return true;
    // Said by the window once it shows the field.
    SetError(GlobalTranslationContainer().GetMessage(1418), edAccount->text().isEmpty() ? edAccount : edPassword);
    return false;
}

// The value comes through a function rather than as a string so that the read happens inside the
// try block. Only a registry exception is handled; any other one passes on to the caller.
void TfrmPrefWebAccess::LoadSecret(QLineEdit* edit, const std::function<std::string()>& read)
{
    // Mark and hint from an earlier load are cleared first; otherwise a value that reads well now
    // would still count as unreadable when saved.
    edit->setProperty(kUnreadableProperty, false);
    edit->setPlaceholderText({});
    try {
        edit->setText(AnsiToQString(read()));
    } catch (const ERegistryException&) {
        // Kept as stored: a damaged value is not replaced by an empty one behind the user's back.
        edit->clear();
        edit->setProperty(kUnreadableProperty, true);
        edit->setPlaceholderText("The stored value cannot be read; type it again");
    }
}

// Three cases: a marked field left empty writes nothing, a marked field with new text writes that
// text, and an unmarked field is written even when empty, which is how a user clears a stored
// secret.
void TfrmPrefWebAccess::SaveSecret(QLineEdit* edit, const std::function<void(const std::string&)>& write)
{
    if (edit->property(kUnreadableProperty).toBool() && edit->text().isEmpty())
        return;
    write(QStringToAnsi(edit->text()));
}

// Only the account and the two passwords go through LoadSecret; one unreadable value therefore
// leaves the other fields loading normally. The offline rule comes last, once its box holds the
// stored state.
void TfrmPrefWebAccess::LoadSettings(TTavrikConfiguration& config)
{
    cbOffline->setChecked(config.GetWebSiteOfflineMode());
    // Any stored value other than 0 selects the second entry, so a stored 5 shows index 1 and is
    // saved back as 1.
    cbProto->setCurrentIndex(config.GetWebServerProto() == 0 ? 0 : 1);
    edServerAddress->setText(AnsiToQString(config.GetWebServerAddress()));
    LoadSecret(edAccount, [&] { return config.GetWebServerAccount(); });
    LoadSecret(edPassword, [&] { return config.GetWebServerPassword(); });
    edWebTimeOut->setValue(config.GetWebServerTimeOut());
    edProxyHost->setText(AnsiToQString(config.GetWebProxyHost()));
    edProxyPort->setValue(config.GetWebProxyPort());
    edProxyUser->setText(AnsiToQString(config.GetWebProxyUsername()));
    LoadSecret(edProxyPassword, [&] { return config.GetWebProxyPassword(); });
    cbBasicAuth->setChecked(config.GetWebProxyBasicAuth());
    edOnlineHelp->setText(AnsiToQString(config.GetOnlineHelp()));
    ApplyOfflineRule();
}

void TfrmPrefWebAccess::SaveSettings(TTavrikConfiguration& config)
{
    config.SetWebSiteOfflineMode(cbOffline->isChecked());
    config.SetWebServerProto(cbProto->currentIndex());
    // The two addresses lose surrounding blanks, as pasted text often has them. The secrets are
    // stored exactly as typed, because a blank may belong to a password.
    config.SetWebServerAddress(Trim(QStringToAnsi(edServerAddress->text())));
    SaveSecret(edAccount, [&](const std::string& value) { config.SetWebServerAccount(value); });
    SaveSecret(edPassword, [&](const std::string& value) { config.SetWebServerPassword(value); });
    config.SetWebServerTimeOut(edWebTimeOut->value());
    config.SetWebProxyHost(QStringToAnsi(edProxyHost->text()));
    config.SetWebProxyPort(edProxyPort->value());
    config.SetWebProxyUsername(QStringToAnsi(edProxyUser->text()));
    SaveSecret(edProxyPassword, [&](const std::string& value) { config.SetWebProxyPassword(value); });
    config.SetWebProxyBasicAuth(cbBasicAuth->isChecked());
    config.SetOnlineHelp(Trim(QStringToAnsi(edOnlineHelp->text())));
}

TfrmPrefSoftUpdate::TfrmPrefSoftUpdate(TGlobalConfig& global, QWidget* parent)
    : TfrmPrefBasic(parent)
    , global_(global)
{
    setObjectName("frmPrefSoftUpdate");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    gbCheckUpdate = PrefGroup("gbCheckUpdate", "Check for application update", this);
    gbCheckUpdate->setCheckable(true);
    auto* radios = new QVBoxLayout(gbCheckUpdate);
    schedule_ = new QButtonGroup(this);
    // The button's id in the group is the stored schedule value itself, so loading and saving need
    // no table. 0 has no button, since it stands for the unticked group box.
    const auto add = [&](const char* name, const char* caption, int value) {
        auto* radio = new QRadioButton(caption, gbCheckUpdate);
        radio->setObjectName(name);
        schedule_->addButton(radio, value);
        radios->addWidget(radio);
        return radio;
    };
    rbAtStart = add("rbAtStart", "When application starts", 1);
    rbDaily = add("rbDaily", "Daily", 2);
    rbWeekly = add("rbWeekly", "Weekly", 3);
    rbMonthly = add("rbMonthly", "Monthly", 4);
    layout->addWidget(gbCheckUpdate);
}

// The configuration parameter is unused, as the schedule lives in the global settings.
void TfrmPrefSoftUpdate::LoadSettings(TTavrikConfiguration&)
{
    const int value = global_.UpdateCheckType;
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while all are cleared. Without this a second load could keep the earlier choice.
    schedule_->setExclusive(false);
    for (QAbstractButton* radio : schedule_->buttons())
        radio->setChecked(false);
    schedule_->setExclusive(true);
    // With the check off, weekly is preselected, so ticking the box gives a usable schedule: 0
    // loads as unticked with weekly, and ticking it then saves 3.
    if (value == 0)
        rbWeekly->setChecked(true);
    else if (QAbstractButton* radio = schedule_->button(value))
        radio->setChecked(true);
    gbCheckUpdate->setChecked(value != 0);
}

void TfrmPrefSoftUpdate::SaveSettings(TTavrikConfiguration&)
{
    const int selected = schedule_->checkedId();
    // An unticked box wins over any radio button and stores 0. checkedId is -1 when no button is
    // chosen, and the value then becomes 4; with daily chosen it is 2.
    global_.UpdateCheckType = static_cast<uint8_t>(!gbCheckUpdate->isChecked() ? 0 : selected > 0 ? selected : 4);
}

TfrmPrefConnection::TfrmPrefConnection(QWidget* parent)
    : TfrmPrefBasic(parent)
{
    setObjectName("frmPrefConnection");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QGroupBox* timeout = PrefGroup("gbTimeout", "Timeout", this);
    auto* timeoutLayout = new QVBoxLayout(timeout);
    auto* timeoutForm = new QFormLayout();
    edConnectionTimeout = NewSpin(timeout, "edConnectionTimeout", 10, 960, 10);
    edCommandTimeout = NewSpin(timeout, "edCommandTimeout", 10, 960, 10);
    timeoutForm->addRow("Connection timeout (in second) :", edConnectionTimeout);
    timeoutForm->addRow("Command timeout (in second) :", edCommandTimeout);
    timeoutLayout->addLayout(timeoutForm);
    frmRestoreDefaults = new TfrmPrefBtCentered("Restore default values", timeout);
    timeoutLayout->addWidget(frmRestoreDefaults);
    layout->addWidget(timeout);

    QGroupBox* simultaneous = PrefGroup("gbSimultaneous", "Simultaneous connections", this);
    auto* simultaneousForm = new QFormLayout(simultaneous);
    auto* track = new QHBoxLayout();
    tbSimultaneous = new QSlider(Qt::Horizontal, simultaneous);
    tbSimultaneous->setObjectName("tbSimultaneous");
    tbSimultaneous->setRange(1, 100);
    tbSimultaneous->setMinimumWidth(160);
    labSimultaneous = new QLabel(simultaneous);
    labSimultaneous->setObjectName("labSimultaneous");
    labSimultaneous->setMinimumWidth(30);
    track->addWidget(tbSimultaneous, 1);
    track->addWidget(labSimultaneous);
    simultaneousForm->addRow("Number of simultaneous connections per task :", track);
    layout->addWidget(simultaneous);

    // Keeps the number beside the slider in step with it, whether the user drags it or code sets
    // it.
    connect(tbSimultaneous, &QSlider::valueChanged, labSimultaneous,
            [this](int value) { labSimultaneous->setText(QString::number(value)); });
    // Resets the two time-outs only; the number of simultaneous connections keeps its value.
    connect(frmRestoreDefaults->btCentered, &QPushButton::clicked, this, [this] {
        edConnectionTimeout->setValue(kDefaultConnectionTimeout);
        edCommandTimeout->setValue(kDefaultCommandTimeout);
    });
}

// Stored values outside a widget's range are clamped when shown: a connection time-out of 5
// appears as 10, and saving the page then stores 10.
void TfrmPrefConnection::LoadSettings(TTavrikConfiguration& config)
{
    edConnectionTimeout->setValue(config.GetTimeoutForConnection());
    edCommandTimeout->setValue(config.GetTimeoutForRead());
    tbSimultaneous->setValue(config.GetSimultaneousUpdate());
    // valueChanged is not sent when the value stays the same. The slider already stands at 1 after
    // its range is set, so a stored 1 would leave the label empty without this line.
    labSimultaneous->setText(QString::number(tbSimultaneous->value()));
}

void TfrmPrefConnection::SaveSettings(TTavrikConfiguration& config)
{
    config.SetTimeoutForConnection(edConnectionTimeout->value());
    config.SetTimeoutForRead(edCommandTimeout->value());
    config.SetSimultaneousUpdate(tbSimultaneous->value());
}

// The restore button sits in a nested frame with its own Retranslate, which is called here after
// the page's own texts.
void TfrmPrefConnection::Retranslate()
{
    TfrmPrefBasic::Retranslate();
    frmRestoreDefaults->Retranslate();
}
