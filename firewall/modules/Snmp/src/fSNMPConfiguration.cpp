#include "firewall/modules/Snmp/src/fSNMPConfiguration.h"

#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr uint32_t kModifyLevel = 1;
constexpr size_t kMinPassphrase = 8;
const char* const kVersions[] = {"V1", "V2c", "V3"};
const char* const kLevels[] = {"noAuthNoPriv", "authNoPriv", "authPriv"};

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string Std(const QLineEdit* edit)
{
    return edit->text().toStdString();
}

void ShowError(const std::string& text)
{
    ZelShowMessage(text, kMessageError);
}

std::string EmptyField(const QString& label)
{
    return GlobalTranslationContainer().GetMessageFmt(730, {label.toStdString()});
}

QLineEdit* Edit(const char* name, const char* allowed, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (allowed)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(allowed), edit));
    return edit;
}

QLineEdit* Passphrase(const char* name, QWidget* parent)
{
    QLineEdit* edit = Edit(name, nullptr, parent);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QRadioButton* Radio(const char* name, const char* caption, QWidget* parent)
{
    auto* radio = new QRadioButton(caption, parent);
    radio->setObjectName(name);
    return radio;
}

// Two exclusive choices on one line.
QHBoxLayout* Choice(QRadioButton* a, QRadioButton* b)
{
    auto* group = new QButtonGroup(a->parent());
    group->addButton(a);
    group->addButton(b);
    auto* line = new QHBoxLayout;
    line->addWidget(a);
    line->addWidget(b);
    line->addStretch();
    return line;
}

// A group of a passphrase, its confirmation and the choice of its algorithm.
struct TPassphraseGroupLayout {
    const char* name;
    const char* caption;
    const char* note; // nullptr: none
    const char* enter;
    const char* enterLabel;
    const char* confirm;
    const char* confirmLabel;
    const char* typeLabel;
    const char* first;
    const char* firstCaption;
    const char* second;
    const char* secondCaption;
};

struct TPassphraseGroup {
    QGroupBox* box;
    QLineEdit* enter;
    QLineEdit* confirm;
    QRadioButton* first;
    QRadioButton* second;
};

TPassphraseGroup PassphraseGroup(const TPassphraseGroupLayout& layout, QWidget* parent)
{
    auto* box = new QGroupBox(layout.caption, parent);
    box->setObjectName(layout.name);
    auto* form = new QFormLayout(box);
    if (layout.note)
        form->addRow(new QLabel(layout.note, box));
    TPassphraseGroup group{box, Passphrase(layout.enter, box), Passphrase(layout.confirm, box),
                           Radio(layout.first, layout.firstCaption, box), Radio(layout.second, layout.secondCaption, box)};
    form->addRow(layout.enterLabel, group.enter);
    form->addRow(layout.confirmLabel, group.confirm);
    form->addRow(layout.typeLabel, Choice(group.first, group.second));
    return group;
}

QGroupBox* CheckGroup(const char* name, const char* caption, QWidget* parent)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    group->setCheckable(true);
    group->setChecked(false);
    return group;
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setMinimumWidth(89);
    return button;
}

// A passphrase and its confirmation: equal and, unless empty is allowed, at least eight characters.
bool PassphraseValid(const QLineEdit* enter, const QLineEdit* confirm, bool emptyAllowed)
{
    const QString text = enter->text();
    return text == confirm->text() && ((emptyAllowed && text.isEmpty()) || size_t(text.size()) >= kMinPassphrase);
}

// The first double quote or tab of a passphrase, shown and focused; true when there is none.
bool PassphraseCharsAllowed(QLineEdit* edit)
{
    if (!edit->isVisibleTo(edit->window()) || !edit->isEnabled())
        return true;
    for (const char* c : {"\"", "\t"})
        if (edit->text().contains(QString::fromLatin1(c))) {
            edit->setFocus();
            ShowError(GlobalTranslationContainer().GetMessageFmt(1459, {std::string(c)}));
            return false;
        }
    return true;
}

std::string HostText(const TTrapRow& row)
{
    return row.Host ? row.Host->GetName() : GlobalTranslationContainer().GetMessageFmt(1753, {row.HostName});
}

} // namespace

// ---- The trap editor

TforTrap::TforTrap(TFirewallSession* session, const TTrapRow& row, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , row_(row)
{
    setObjectName("forTrap");
    setWindowTitle("Trap configuration");
    SelectObjects = [this](TFWObjectV2Select& request) { return IObjectsDB::NObjectsSelect(session_, &request); };
    auto* layout = new QVBoxLayout(ClientArea());
    auto* form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    cbVersion = new QComboBox(ClientArea());
    cbVersion->setObjectName("cbVersion");
    for (const char* version : kVersions)
        cbVersion->addItem(version);
    form->addRow("Select the SNMP version for this trap", cbVersion);
    bhost = Button("bhost", "<Choose object>", ClientArea());
    form->addRow("Select Host", bhost);
    neport = new QSpinBox(ClientArea());
    neport->setObjectName("neport");
    neport->setRange(0, 65535);
    form->addRow("Port", neport);
    for (QWidget* field : std::initializer_list<QWidget*>{cbVersion, bhost, neport})
        field->setMinimumWidth(180);
    layout->addLayout(form);

    communityField_ = new QWidget(ClientArea());
    auto* community = new QFormLayout(communityField_);
    community->setContentsMargins(0, 0, 0, 0);
    neCommunity = Edit("neCommunity", "[0-9A-Za-z,]*", communityField_);
    community->addRow("Community", neCommunity);
    layout->addWidget(communityField_);

    v3Fields_ = new QWidget(ClientArea());
    auto* v3 = new QVBoxLayout(v3Fields_);
    v3->setContentsMargins(0, 0, 0, 0);
    auto* names = new QFormLayout;
    neSecurityName = Edit("neSecurityName", "[0-9A-Za-z]*", v3Fields_);
    names->addRow("Security name", neSecurityName);
    neEngineID = Edit("neEngineID", "[0-9a-fA-FxX]*", v3Fields_);
    names->addRow("Engine ID", neEngineID);
    v3->addLayout(names);
    auto* levels = new QGroupBox("Security level", v3Fields_);
    levels->setObjectName("rgSecurityLevel");
    auto* levelLines = new QVBoxLayout(levels);
    rgSecurityLevel = new QButtonGroup(levels);
    const char* captions[] = {"no authentication and no privacy", "Authentication and no privacy",
                              "Authentication and privacy"};
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(captions[i], levels);
        rgSecurityLevel->addButton(radio, i);
        levelLines->addWidget(radio);
    }
    v3->addWidget(levels);
    const TPassphraseGroup auth = PassphraseGroup({"gbAuth", "Authentication", nullptr, "leEnterAuthPass",
                                                   "Auth pass", "leConfirmAuthPass", "Confirm Auth pass",
                                                   "Authentication type", "rbAuthMd5", "MD5", "rbAuthSha", "SHA1"},
                                                  v3Fields_);
    gbAuth = auth.box;
    leEnterAuthPass = auth.enter;
    leConfirmAuthPass = auth.confirm;
    rbAuthMd5 = auth.first;
    rbAuthSha = auth.second;
    v3->addWidget(gbAuth);
    const TPassphraseGroup priv = PassphraseGroup({"gbPriv", "Privacy", nullptr, "leEnterPrivPass", "Priv pass",
                                                   "leConfirmPrivPass", "Confirm Priv pass", "Encryption type",
                                                   "rbPrivDes", "DES", "rbPrivAes", "AES"},
                                                  v3Fields_);
    gbPriv = priv.box;
    leEnterPrivPass = priv.enter;
    leConfirmPrivPass = priv.confirm;
    rbPrivDes = priv.first;
    rbPrivAes = priv.second;
    v3->addWidget(gbPriv);
    layout->addWidget(v3Fields_);
    layout->addStretch();

    cbVersion->setCurrentIndex(std::max(0, cbVersion->findText(Text(row.Version))));
    bhost->setText(row.Host ? Text(row.Host->GetName()) : QString("<Choose object>"));
    neport->setValue(row.Port);
    neCommunity->setText(Text(row.Community));
    (row.AuthType == "SHA" ? rbAuthSha : rbAuthMd5)->setChecked(true);
    neSecurityName->setText(Text(row.SecurityName));
    neEngineID->setText(Text(row.EngineID));
    const int level = row.SecurityLevel == kLevels[0] ? 0 : row.SecurityLevel == kLevels[1] ? 1 : 2;
    rgSecurityLevel->button(level)->setChecked(true);
    leEnterAuthPass->setText(Text(row.AuthPass));
    leConfirmAuthPass->setText(Text(row.AuthPass));
    leEnterPrivPass->setText(Text(row.PrivPass));
    leConfirmPrivPass->setText(Text(row.PrivPass));
    (row.PrivType == "AES" && session_->GetCommandVersion() > 5 ? rbPrivAes : rbPrivDes)->setChecked(true);
    rbPrivAes->setEnabled(session_->GetCommandVersion() > 5);

    connect(bhost, &QPushButton::clicked, this, [this] { ChooseHost(); });
    connect(cbVersion, &QComboBox::activated, this, [this] {
        if (IsV3())
            rgSecurityLevel->button(2)->setChecked(true);
        ShowVersion();
    });
    connect(rgSecurityLevel, &QButtonGroup::idClicked, this, [this] { ShowLevel(); });
    for (QLineEdit* edit : {leEnterAuthPass, leConfirmAuthPass, leEnterPrivPass, leConfirmPrivPass})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
    ShowVersion();
    resize(420, 300);
}

bool TforTrap::IsV3() const
{
    return cbVersion->currentText() == "V3";
}

void TforTrap::ChooseHost()
{
    setEnabled(false);
    TFWObjectV2Select request(skHosts, 0, 0, ssLocal | ssGlobal);
    if (row_.Host)
        request.AddObject(row_.Host);
    const bool chosen = SelectObjects(request) && !request.Objects.empty();
    setEnabled(true);
    if (!chosen)
        return;
    row_.Host = request.Objects.front();
    row_.HostName = row_.Host->GetDisplayName();
    bhost->setText(Text(row_.Host->GetName()));
}

void TforTrap::ShowVersion()
{
    communityField_->setVisible(!IsV3());
    v3Fields_->setVisible(IsV3());
    ShowLevel();
}

void TforTrap::ShowLevel()
{
    const int level = rgSecurityLevel->checkedId();
    gbAuth->setVisible(level > 0);
    gbPriv->setVisible(level == 2);
    UpdateOkButton();
    adjustSize();
}

void TforTrap::UpdateOkButton()
{
    const int level = rgSecurityLevel->checkedId();
    bOK->setEnabled(!IsV3() || ((level == 0 || PassphraseValid(leEnterAuthPass, leConfirmAuthPass, false)) &&
                                (level < 2 || PassphraseValid(leEnterPrivPass, leConfirmPrivPass, false))));
}

TTrapRow TforTrap::Row() const
{
    TTrapRow row = row_;
    row.Version = cbVersion->currentText().toStdString();
    row.Port = neport->value();
    if (!IsV3()) {
        row.Community = Std(neCommunity);
        return row;
    }
    const int level = rgSecurityLevel->checkedId();
    row.AuthType = rbAuthMd5->isChecked() ? "MD5" : "SHA";
    row.PrivType = rbPrivDes->isChecked() ? "DES" : "AES";
    row.SecurityName = Std(neSecurityName);
    row.EngineID = Std(neEngineID);
    row.SecurityLevel = kLevels[level];
    row.AuthPass = level > 0 ? Std(leEnterAuthPass) : std::string();
    row.PrivPass = level == 2 ? Std(leEnterPrivPass) : std::string();
    return row;
}

bool TforTrap::CheckTrap()
{
    if (!row_.Host) {
        ShowError(GlobalTranslationContainer().GetMessage(731));
        return false;
    }
    if (neport->value() == 0) {
        neport->setFocus();
        ShowError(EmptyField("Port"));
        return false;
    }
    if (IsV3() && rgSecurityLevel->checkedId() > 0 && leEnterAuthPass->text().isEmpty()) {
        ShowError(GlobalTranslationContainer().GetMessage(732));
        return false;
    }
    const std::pair<QLineEdit*, const char*> required[] = {
        {IsV3() ? neSecurityName : neCommunity, IsV3() ? "Security name" : "Community"},
        {IsV3() ? neEngineID : nullptr, "Engine ID"}};
    for (const auto& [edit, label] : required)
        if (edit && edit->text().isEmpty()) {
            edit->setFocus();
            ShowError(EmptyField(label));
            return false;
        }
    return PassphraseCharsAllowed(leEnterAuthPass) && PassphraseCharsAllowed(leEnterPrivPass);
}

bool TforTrap::CloseQuery(int result)
{
    return result != mrOk ? TforBasic::CloseQuery(result) : CheckTrap();
}

// ---- The window

TforSNMPConfiguration::TforSNMPConfiguration(TFirewallSession* session, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , command_(session)
{
    setObjectName("forSNMPConfiguration");
    setWindowTitle("SNMP Configuration");
    SetSendMode(true);
    SetConfirmOnCancel(true);
    EnterTrap = [this](TTrapRow& row) {
        TforTrap editor(session_, row, this);
        if (editor.exec() != mrOk)
            return false;
        row = editor.Row();
        return true;
    };
    auto* layout = new QVBoxLayout(ClientArea());
    cbEnableSNMP = new QCheckBox("Enable SNMP", ClientArea());
    cbEnableSNMP->setObjectName("cbEnableSNMP");
    layout->addWidget(cbEnableSNMP);
    pcMain = new QTabWidget(ClientArea());
    pcMain->setObjectName("pcMain");
    layout->addWidget(pcMain, 1);

    tsGlobal = new QWidget(pcMain);
    tsGlobal->setObjectName("tsGlobal");
    auto* global = new QVBoxLayout(tsGlobal);
    auto* info = new QLabel("<b>SNMPv1</b> and <b>SNMPv2c</b> are <u>not</u> secure. <b>SNMPv3</b> offers "
                            "authentication and privacy methods, and <u>solves</u> many security issues of previous "
                            "versions.",
                            tsGlobal);
    info->setWordWrap(true);
    global->addWidget(info);
    gbeV1andV2 = CheckGroup("gbeV1andV2", "Enable SNMP V1 and V2c", tsGlobal);
    auto* v1 = new QFormLayout(gbeV1andV2);
    NeCommunity = Edit("NeCommunity", "[0-9A-Za-z,]*", gbeV1andV2);
    NeCommunity->setEchoMode(QLineEdit::Password);
    v1->addRow("Community :", NeCommunity);
    global->addWidget(gbeV1andV2);
    gbeV3 = CheckGroup("gbeV3", "Enable SNMP V3", tsGlobal);
    auto* v3 = new QVBoxLayout(gbeV3);
    auto* user = new QFormLayout;
    NeUserName = Edit("NeUserName", "[0-9A-Za-z]*", gbeV3);
    user->addRow("User name :", NeUserName);
    v3->addLayout(user);
    auto* passes = new QHBoxLayout;
    const TPassphraseGroup auth = PassphraseGroup(
        {"gbAuthentication", "Authentication", "(minimum 8 caracters)", "leAuthenticationPassphrase", "Enter :",
         "leConfirmAuthenticationPassphrase", "Confirm :", "Authentication type", "RbMd5", "MD5", "RbSha", "SHA1"},
        gbeV3);
    leAuthenticationPassphrase = auth.enter;
    leConfirmAuthenticationPassphrase = auth.confirm;
    RbMd5 = auth.first;
    RbSha = auth.second;
    RbMd5->setChecked(true);
    passes->addWidget(auth.box);
    const TPassphraseGroup priv = PassphraseGroup(
        {"gbPrivate", "Private passphrase ( optional )", "(minimum 8 caracters)", "lePrivPassphrase", "Enter :",
         "leConfirmPrivPassphrase", "Confirm :", "Encryption type", "rbDES", "DES", "rbAES", "AES"},
        gbeV3);
    lePrivPassphrase = priv.enter;
    leConfirmPrivPassphrase = priv.confirm;
    rbDES = priv.first;
    rbAES = priv.second;
    rbAES->setChecked(true);
    passes->addWidget(priv.box);
    v3->addLayout(passes);
    global->addWidget(gbeV3);
    auto* system = new QGroupBox("System information", tsGlobal);
    auto* systemForm = new QFormLayout(system);
    NeLocation = Edit("NeLocation", nullptr, system);
    NeContact = Edit("NeContact", nullptr, system);
    systemForm->addRow("Location :", NeLocation);
    systemForm->addRow("Contact :", NeContact);
    global->addWidget(system);
    global->addStretch();
    pcMain->addTab(tsGlobal, "Global");

    tsTraps = new QWidget(pcMain);
    tsTraps->setObjectName("tsTraps");
    auto* traps = new QVBoxLayout(tsTraps);
    grTrap = new QTreeWidget(tsTraps);
    grTrap->setObjectName("grTrap");
    grTrap->setHeaderLabels({"Host", "Port", "Version"});
    grTrap->setRootIsDecorated(false);
    grTrap->setAlternatingRowColors(true);
    grTrap->setColumnWidth(colHost, 260);
    grTrap->setColumnWidth(colPort, 80);
    traps->addWidget(grTrap, 1);
    auto* buttons = new QHBoxLayout;
    btAdd = Button("btAdd", "&Add", tsTraps);
    btRemove = Button("btRemove", "&Remove", tsTraps);
    bEditTrap = Button("bEditTrap", "&Edit", tsTraps);
    buttons->addWidget(btAdd);
    buttons->addWidget(btRemove);
    buttons->addWidget(bEditTrap);
    buttons->addStretch();
    traps->addLayout(buttons);
    pcMain->addTab(tsTraps, "Traps");

    tsAlarms = new QWidget(pcMain);
    tsAlarms->setObjectName("tsAlarms");
    auto* alarms = new QVBoxLayout(tsAlarms);
    auto* alarmsInfo = new QLabel("Intrusion prevention alarms and system events can be sent as traps to the "
                                  "destinations of the \"Traps\" page.",
                                  tsAlarms);
    alarmsInfo->setWordWrap(true);
    alarms->addWidget(alarmsInfo);
    GbeZel = CheckGroup("GbeZel", "Intrusion prevention alarms", tsAlarms);
    cbZelSendMinorAlarm = new QCheckBox("Send minor alarms", GbeZel);
    cbZelSendMinorAlarm->setObjectName("cbZelSendMinorAlarm");
    (new QVBoxLayout(GbeZel))->addWidget(cbZelSendMinorAlarm);
    alarms->addWidget(GbeZel);
    gbeEvents = CheckGroup("gbeEvents", "System events", tsAlarms);
    CbEventSendMinorAlarm = new QCheckBox("Send minor alarms", gbeEvents);
    CbEventSendMinorAlarm->setObjectName("CbEventSendMinorAlarm");
    (new QVBoxLayout(gbeEvents))->addWidget(CbEventSendMinorAlarm);
    alarms->addWidget(gbeEvents);
    cbEnableAuthenticationTrap = new QCheckBox("Enable authentication error trap", tsAlarms);
    cbEnableAuthenticationTrap->setObjectName("cbEnableAuthenticationTrap");
    alarms->addWidget(cbEnableAuthenticationTrap);
    alarms->addStretch();
    pcMain->addTab(tsAlarms, "Alarms");

    if (session_->GetCommandVersion() < 6) {
        rbAES->setEnabled(false);
        rbDES->setChecked(true);
    }
    connect(cbEnableSNMP, &QCheckBox::clicked, this, [this] {
        if (cbEnableSNMP->isChecked() && !gbeV1andV2->isChecked() && !gbeV3->isChecked())
            gbeV3->setChecked(true);
        EnableAll();
    });
    for (QGroupBox* group : {gbeV1andV2, gbeV3, GbeZel, gbeEvents})
        connect(group, &QGroupBox::toggled, this, [this] { EnableAll(); });
    for (QLineEdit* edit : {NeCommunity, NeUserName, leAuthenticationPassphrase, leConfirmAuthenticationPassphrase,
                            lePrivPassphrase, leConfirmPrivPassphrase})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateSendButton(); });
    connect(btAdd, &QPushButton::clicked, this, [this] { AddTrap(); });
    connect(btRemove, &QPushButton::clicked, this, [this] { RemoveTrap(); });
    connect(bEditTrap, &QPushButton::clicked, this, [this] { EditTrap(); });
    connect(grTrap, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (bEditTrap->isEnabled())
            EditTrap();
    });
    EnableAll();
    resize(620, 600);
}

bool TforSNMPConfiguration::ForwardsAlarms() const
{
    return session_->GetCommandVersion() > 6;
}

bool TforSNMPConfiguration::Fill()
{
    TSnmpProperty p;
    loaded_ = command_.Load(p);
    if (!loaded_) {
        UpdateSendButton();
        return false;
    }
    cbEnableSNMP->setChecked(p.Enabled);
    NeCommunity->setText(Text(p.Community));
    gbeV1andV2->setChecked(!p.Community.empty());
    NeUserName->setText(Text(p.UserName));
    leAuthenticationPassphrase->setText(Text(p.AuthPass));
    leConfirmAuthenticationPassphrase->setText(Text(p.AuthPass));
    (p.AuthType == "MD5" ? RbMd5 : RbSha)->setChecked(true);
    lePrivPassphrase->setText(Text(p.PrivPass));
    leConfirmPrivPassphrase->setText(Text(p.PrivPass));
    (p.PrivType != "DES" && session_->GetCommandVersion() > 5 ? rbAES : rbDES)->setChecked(true);
    gbeV3->setChecked(!p.UserName.empty() || !p.AuthPass.empty() || !p.PrivPass.empty());
    NeLocation->setText(Text(p.Location));
    NeContact->setText(Text(p.Contact));
    cbEnableAuthenticationTrap->setChecked(p.AuthTrapEnabled);
    RowsFromProperty(p);
    if (ForwardsAlarms()) {
        GbeZel->setChecked(p.ZelAlarms);
        cbZelSendMinorAlarm->setChecked(p.ZelSendMinor);
        gbeEvents->setChecked(p.SysEventAlarms);
        CbEventSendMinorAlarm->setChecked(p.SysEventSendMinor);
    }
    EnableAll();
    shown_ = Edited();
    return true;
}

void TforSNMPConfiguration::RowsFromProperty(const TSnmpProperty& p)
{
    TFWObjectV2List& objects = session_->GetObjectList();
    auto row = [&](const std::string& version, const std::string& host, int32_t port) {
        TTrapRow r;
        r.Version = version;
        r.HostName = host;
        r.Host = objects.FindObjectOfKinds(host, KindSet({fwoHOST}));
        r.Port = port;
        return r;
    };
    auto communityRows = [&](const char* version, const TTrapV1List& traps) {
        for (size_t i = 0; i < traps.Count(); ++i) {
            rows_.push_back(row(version, traps.Items(i)->Host, traps.Items(i)->Port));
            rows_.back().Community = traps.Items(i)->Community;
        }
    };
    rows_.clear();
    communityRows("V1", p.TrapsV1);
    communityRows("V2c", p.TrapsV2);
    for (size_t i = 0; i < p.TrapsV3.Count(); ++i) {
        const TtrapV3Property& t = *p.TrapsV3.Items(i);
        TTrapRow r = row("V3", t.Host, t.Port);
        r.AuthType = t.AuthType;
        r.AuthPass = t.AuthPass;
        r.SecurityName = t.SecurityName;
        r.EngineID = t.EngineID;
        r.SecurityLevel = t.SecurityLevel;
        r.PrivType = t.PrivType;
        r.PrivPass = t.PrivPass;
        rows_.push_back(r);
    }
    FillRows();
}

void TforSNMPConfiguration::FillRows()
{
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const TTrapRow& a, const TTrapRow& b) { return HostText(a) < HostText(b); });
    grTrap->clear();
    for (const TTrapRow& row : rows_) {
        auto* item = new QTreeWidgetItem(grTrap);
        item->setText(colHost, Text(HostText(row)));
        item->setText(colPort, QString::number(row.Port));
        item->setText(colVersion, Text(row.Version));
    }
    EnableAll();
}

void TforSNMPConfiguration::EnableAll()
{
    const bool on = cbEnableSNMP->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{gbeV1andV2, gbeV3, NeLocation, NeContact,
                                                      cbEnableAuthenticationTrap, btAdd, btRemove})
        w->setEnabled(on);
    NeCommunity->setEnabled(on && gbeV1andV2->isChecked());
    rbAES->setEnabled(on && gbeV3->isChecked() && session_->GetCommandVersion() > 5);
    GbeZel->setEnabled(on && ForwardsAlarms());
    gbeEvents->setEnabled(on && ForwardsAlarms());
    cbZelSendMinorAlarm->setEnabled(GbeZel->isEnabled() && GbeZel->isChecked());
    CbEventSendMinorAlarm->setEnabled(gbeEvents->isEnabled() && gbeEvents->isChecked());
    bEditTrap->setEnabled(on && !rows_.empty());
    UpdateSendButton();
}

void TforSNMPConfiguration::UpdateSendButton()
{
    const bool v1 = gbeV1andV2->isChecked(), v3 = gbeV3->isChecked();
    const bool settings =
        !cbEnableSNMP->isChecked() ||
        ((v1 || v3) && (!v1 || !NeCommunity->text().isEmpty()) &&
         (!v3 || (!NeUserName->text().isEmpty() &&
                  PassphraseValid(leAuthenticationPassphrase, leConfirmAuthenticationPassphrase, false) &&
                  PassphraseValid(lePrivPassphrase, leConfirmPrivPassphrase, true))));
    bOK->setEnabled(loaded_ && (session_->GetSessionLevel() & kModifyLevel) != 0 && settings);
}

bool TforSNMPConfiguration::Fault(const QString& text, QWidget* page, QWidget* focus)
{
    ShowError(text.toStdString());
    pcMain->setCurrentWidget(page);
    if (focus)
        focus->setFocus();
    return false;
}

bool TforSNMPConfiguration::CheckConfiguration()
{
    if (cbEnableSNMP->isChecked()) {
        const bool v1 = gbeV1andV2->isChecked(), v3 = gbeV3->isChecked();
        const std::pair<QLineEdit*, const char*> required[] = {{v1 ? NeCommunity : nullptr, "Community :"},
                                                               {v3 ? NeUserName : nullptr, "User name :"},
                                                               {v3 ? leAuthenticationPassphrase : nullptr, "Enter :"},
                                                               {v3 ? NeLocation : nullptr, "Location :"},
                                                               {v3 ? NeContact : nullptr, "Contact :"}};
        for (const auto& [edit, label] : required)
            if (edit && edit->text().isEmpty())
                return Fault(Text(EmptyField(label)), tsGlobal, edit);
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (!rows_[i].Host || rows_[i].Port == 0) {
            grTrap->setCurrentItem(grTrap->topLevelItem(int(i)));
            return Fault(Text(GlobalTranslationContainer().GetMessage(731)), tsTraps, grTrap);
        }
        for (size_t j = 0; j < i; ++j)
            if (HostText(rows_[j]) == HostText(rows_[i]) && rows_[j].Version == rows_[i].Version)
                return Fault(Text(GlobalTranslationContainer().GetMessage(733)), tsTraps, grTrap);
    }
    return true;
}

TSnmpProperty TforSNMPConfiguration::Edited() const
{
    TSnmpProperty p;
    p.Enabled = cbEnableSNMP->isChecked();
    p.Community = gbeV1andV2->isChecked() ? Std(NeCommunity) : std::string();
    if (gbeV3->isChecked()) {
        p.UserName = Std(NeUserName);
        p.AuthPass = Std(leAuthenticationPassphrase);
        p.PrivPass = Std(lePrivPassphrase);
    }
    p.AuthType = RbMd5->isChecked() ? "MD5" : "SHA";
    p.PrivType = rbAES->isChecked() ? "AES" : "DES";
    p.Location = Std(NeLocation);
    p.Contact = Std(NeContact);
    p.AuthTrapEnabled = cbEnableAuthenticationTrap->isChecked();
    for (const TTrapRow& row : rows_) {
        const std::string host = row.Host ? row.Host->GetDisplayName() : row.HostName;
        if (row.Version == "V1")
            p.TrapsV1.Add({host, row.Community, row.Port});
        else if (row.Version == "V2c")
            p.TrapsV2.Add({host, row.Community, row.Port});
        else
            p.TrapsV3.Add({host, row.Port, row.AuthType, row.AuthPass, row.SecurityName, row.EngineID,
                           row.SecurityLevel, row.PrivType, row.PrivPass});
    }
    if (ForwardsAlarms()) {
        p.ZelAlarms = GbeZel->isChecked();
        p.ZelSendMinor = cbZelSendMinorAlarm->isChecked();
        p.SysEventAlarms = gbeEvents->isChecked();
        p.SysEventSendMinor = CbEventSendMinorAlarm->isChecked();
    }
    return p;
}

void TforSNMPConfiguration::IsModified(bool& modified)
{
    // Without the modify right nothing could be sent: no question on closing.
    modified = loaded_ && (session_->GetSessionLevel() & kModifyLevel) != 0 && !(Edited() == shown_);
}

void TforSNMPConfiguration::AddTrap()
{
    TTrapRow row;
    if (!EnterTrap(row))
        return;
    rows_.push_back(row);
    FillRows();
}

void TforSNMPConfiguration::EditTrap()
{
    const int index = grTrap->indexOfTopLevelItem(grTrap->currentItem());
    if (index < 0)
        return;
    setEnabled(false);
    TTrapRow row = rows_[size_t(index)];
    const bool confirmed = EnterTrap(row);
    setEnabled(true);
    if (!confirmed)
        return;
    rows_[size_t(index)] = row;
    FillRows();
}

void TforSNMPConfiguration::RemoveTrap()
{
    const int index = grTrap->indexOfTopLevelItem(grTrap->currentItem());
    if (index < 0)
        return;
    rows_.erase(rows_.begin() + index);
    FillRows();
}

bool TforSNMPConfiguration::CloseQuery(int result)
{
    if (result != mrOk)
        return TforBasic::CloseQuery(result);
    if (!CheckConfiguration())
        return false;
    setEnabled(false);
    const bool applied = command_.Apply(Edited());
    setEnabled(true);
    return applied;
}

bool TforSNMPConfiguration::Launch(TFirewallSession* session)
{
    TforSNMPConfiguration form(session);
    form.Fill();
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    form.pcMain->setCurrentIndex(0);
    return form.exec() == mrOk;
}
