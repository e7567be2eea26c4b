/*
 * Shows the SNMP agent settings of an appliance in a tabbed window and sends the edits back.
 * Launch fills the window through TSnmpCmd::Load before showing it; confirming runs CloseQuery,
 * which checks the input and hands Edited to TSnmpCmd::Apply. The traps of the three versions live
 * together in rows_, and the tree is rebuilt from it so that row and item indexes match. EnableAll
 * and UpdateSendButton recompute the state of the controls after changes, and shown_ keeps the
 * settings as first displayed to detect edits.
 */
#include "firewall/modules/Snmp/src/fSNMPConfiguration.h"

#include "compo/Translator.h"
#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/Snmp/src/FTrapConfigurationWizard.h"
#include "firewall/modules/Snmp/src/SnmpControls.h"

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace snmpui;

namespace {

// Qt disables the children of a checkable group box while it is unticked, so the tick both records
// the choice and locks the fields inside. It starts unticked until Fill sets it.
QGroupBox* CheckGroup(const char* name, const char* caption, QWidget* parent)
{
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(name);
    group->setCheckable(true);
    group->setChecked(false);
    return group;
}

} // namespace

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
    // The leading colons matter: inside the class, plain EditTrap names the member that takes no
    // arguments and itself calls EnterTrap. Both functions return whether the user confirmed the
    // row.
    EnterTrap = [this](TTrapRow& row) { return ::EditTrap(session_, row, this); };
    NewTrap = [this](TTrapRow& row) { return RunTrapWizard(session_, row, this); };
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
    info->setObjectName("labInfo");
    info->setWordWrap(true);
    global->addWidget(info);
    gbeV1andV2 = CheckGroup("gbeV1andV2", "Enable SNMP V1 and V2c", tsGlobal);
    auto* v1 = new QFormLayout(gbeV1andV2);
    NeCommunity = Edit("NeCommunity", "[0-9A-Za-z,]*", gbeV1andV2);
    NeCommunity->setEchoMode(QLineEdit::Password);
    AddFieldRow(v1, "Community :", NeCommunity);
    global->addWidget(gbeV1andV2);
    gbeV3 = CheckGroup("gbeV3", "Enable SNMP V3", tsGlobal);
    auto* v3 = new QVBoxLayout(gbeV3);
    auto* user = new QFormLayout;
    NeUserName = Edit("NeUserName", "[0-9A-Za-z]*", gbeV3);
    AddFieldRow(user, "User name :", NeUserName);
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
    system->setObjectName("gbSystem");
    auto* systemForm = new QFormLayout(system);
    NeLocation = Edit("NeLocation", nullptr, system);
    NeContact = Edit("NeContact", nullptr, system);
    AddFieldRow(systemForm, "Location :", NeLocation);
    AddFieldRow(systemForm, "Contact :", NeContact);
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
    btAdd = NamedButton("btAdd", "&Add", tsTraps);
    btRemove = NamedButton("btRemove", "&Remove", tsTraps);
    bEditTrap = NamedButton("bEditTrap", "&Edit", tsTraps);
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
    alarmsInfo->setObjectName("labAlarmsInfo");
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

    // Below command set 6 the encryption algorithm cannot be chosen, so DES is preselected. Load
    // may still report "AES" by default there, but SendChanges ignores that difference at these
    // command sets.
    if (session_->GetCommandVersion() < 6) {
        rbAES->setEnabled(false);
        rbDES->setChecked(true);
    }
    // Uses clicked, which reacts to the user alone, and not toggled. Otherwise the setChecked in
    // Fill would tick V3 by itself when loading an enabled agent that has neither version
    // configured.
    connect(cbEnableSNMP, &QCheckBox::clicked, this, [this] {
        if (cbEnableSNMP->isChecked() && !gbeV1andV2->isChecked() && !gbeV3->isChecked())
            gbeV3->setChecked(true);
        EnableAll();
    });
    // These signals also fire for changes made by code, so EnableAll runs several times during
    // Fill with part of the controls set. The calls at the end of FillRows and Fill settle the
    // final state.
    for (QGroupBox* group : {gbeV1andV2, gbeV3, GbeZel, gbeEvents})
        connect(group, &QGroupBox::toggled, this, [this] { EnableAll(); });
    for (QLineEdit* edit : {NeCommunity, NeUserName, leAuthenticationPassphrase, leConfirmAuthenticationPassphrase,
                            lePrivPassphrase, leConfirmPrivPassphrase})
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateSendButton(); });
    connect(btAdd, &QPushButton::clicked, this, [this] { AddTrap(); });
    connect(btRemove, &QPushButton::clicked, this, [this] { RemoveTrap(); });
    connect(bEditTrap, &QPushButton::clicked, this, [this] { EditTrap(); });
    // A double click does not go through the button, so it has to respect the button's state
    // itself; otherwise traps could be edited while SNMP is switched off.
    connect(grTrap, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (bEditTrap->isEnabled())
            EditTrap();
    });
    EnableAll();
    resize(620, 600);
    TranslateColumnTitles(*AttachTranslator(this, "Translator"), *grTrap);
}

// Repeats the limit of TSnmpCmd::ForwardsAlarms, which is private. The two must stay equal, or the
// window would offer alarms that are never sent, or hide ones that are.
bool TforSNMPConfiguration::ForwardsAlarms() const
{
    return session_->GetCommandVersion() > 6;
}

// Loads the settings and spreads them over the controls. A failed load leaves the controls as they
// were and only refreshes the send button, which stays disabled while loaded_ is false.
bool TforSNMPConfiguration::Fill()
{
    TSnmpProperty p;
    loaded_ = command_.Load(p);
    if (!loaded_) {
        UpdateSendButton();
        return false;
    }
    cbEnableSNMP->setChecked(p.Enabled);
    NeCommunity->setText(AnsiToQString(p.Community));
    // The settings have no separate switch for v1/v2c: a non-empty community is the switch, and
    // Edited turns an unticked group back into an empty one.
    gbeV1andV2->setChecked(!p.Community.empty());
    NeUserName->setText(AnsiToQString(p.UserName));
    leAuthenticationPassphrase->setText(AnsiToQString(p.AuthPass));
    leConfirmAuthenticationPassphrase->setText(AnsiToQString(p.AuthPass));
    (p.AuthType == "MD5" ? RbMd5 : RbSha)->setChecked(true);
    lePrivPassphrase->setText(AnsiToQString(p.PrivPass));
    leConfirmPrivPassphrase->setText(AnsiToQString(p.PrivPass));
    (p.PrivType != "DES" && session_->GetCommandVersion() > 5 ? rbAES : rbDES)->setChecked(true);
    // One remaining value is enough to tick the group, so that a user name without passphrases, or
    // the reverse, is shown rather than hidden.
    gbeV3->setChecked(!p.UserName.empty() || !p.AuthPass.empty() || !p.PrivPass.empty());
    NeLocation->setText(AnsiToQString(p.Location));
    NeContact->setText(AnsiToQString(p.Contact));
    cbEnableAuthenticationTrap->setChecked(p.AuthTrapEnabled);
    RowsFromProperty(p);
    if (ForwardsAlarms()) {
        GbeZel->setChecked(p.ZelAlarms);
        cbZelSendMinorAlarm->setChecked(p.ZelSendMinor);
        gbeEvents->setChecked(p.SysEventAlarms);
        CbEventSendMinorAlarm->setChecked(p.SysEventSendMinor);
    }
    EnableAll();
    // Taken from the controls and not from p, because the display alters some values: traps are
    // sorted by host, and "AES" turns into "DES" on an old command set. Compared with p, an
    // untouched window could count as modified.
    shown_ = Edited();
    return true;
}

// Merges the three lists into rows_, each row marked with its version. A host name is looked up
// among the host objects; when none is found, Host is null and HostName still holds the name as
// read, so the trap is displayed but CheckConfiguration demands a host before sending.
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
    // Emptied first because the helpers append; a second fill would otherwise double the rows.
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

// Sorts rows_ itself and then adds one item per row in that order. EditTrap, RemoveTrap and
// CheckConfiguration use an item's index directly as an index into rows_, so the tree must not be
// sorted or filtered on its own.
void TforSNMPConfiguration::FillRows()
{
    // The stable sort keeps rows of the same host in their previous order: after a load, V1 comes
    // before V2c and V2c before V3.
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const TTrapRow& a, const TTrapRow& b) { return TrapHostText(a) < TrapHostText(b); });
    grTrap->clear();
    for (const TTrapRow& row : rows_) {
        auto* item = new QTreeWidgetItem(grTrap);
        item->setText(colHost, AnsiToQString(TrapHostText(row)));
        item->setText(colPort, QString::number(row.Port));
        item->setText(colVersion, AnsiToQString(row.Version));
    }
    EnableAll();
}

// Derives the enabled state of the controls from the ticks, the command set and the number of
// rows. It ends with the send button, so callers need not refresh that separately.
void TforSNMPConfiguration::EnableAll()
{
    const bool on = cbEnableSNMP->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{gbeV1andV2, gbeV3, NeLocation, NeContact,
                                                      cbEnableAuthenticationTrap, btAdd, btRemove})
        w->setEnabled(on);
    NeCommunity->setEnabled(on && gbeV1andV2->isChecked());
    // Has to repeat the group's conditions because the command set adds one of its own: more than
    // 5, the same limit as the 6 from which PrivType is sent.
    rbAES->setEnabled(on && gbeV3->isChecked() && session_->GetCommandVersion() > 5);
    GbeZel->setEnabled(on && ForwardsAlarms());
    gbeEvents->setEnabled(on && ForwardsAlarms());
    // The two group boxes must have been set just above, since their enabled state is read back
    // here.
    cbZelSendMinorAlarm->setEnabled(GbeZel->isEnabled() && GbeZel->isChecked());
    CbEventSendMinorAlarm->setEnabled(gbeEvents->isEnabled() && gbeEvents->isChecked());
    // An empty list leaves nothing to edit; FillRows calls EnableAll after each change of the rows
    // for this reason.
    bEditTrap->setEnabled(on && !rows_.empty());
    UpdateSendButton();
}

// Switching SNMP off needs no further input. Switched on, at least one version must be ticked and
// its fields filled. With V3 alone, a user name, two equal eight-character authentication
// passphrases and an empty privacy pair are enough; a five-character privacy passphrase blocks
// sending.
void TforSNMPConfiguration::UpdateSendButton()
{
    const bool v1 = gbeV1andV2->isChecked(), v3 = gbeV3->isChecked();
    const bool settings =
        !cbEnableSNMP->isChecked() ||
        ((v1 || v3) && (!v1 || !NeCommunity->text().isEmpty()) &&
         (!v3 || (!NeUserName->text().isEmpty() &&
                  PassphraseValid(leAuthenticationPassphrase, leConfirmAuthenticationPassphrase, false) &&
                  PassphraseValid(lePrivPassphrase, leConfirmPrivPassphrase, true))));
    // Without a successful load there is no reference to compare with, and the session must have
    // the modify bit set in its level, whatever the input.
    bOK->setEnabled(loaded_ && (session_->GetSessionLevel() & kModifyLevel) != 0 && settings);
}

// Brings up the page of the faulty control before giving it the focus. The constant false lets a
// check report and fail in one return statement.
bool TforSNMPConfiguration::Fault(const QString& text, QWidget* page, QWidget* focus)
{
    ShowError(QStringToAnsi(text));
    pcMain->setCurrentWidget(page);
    if (focus)
        focus->setFocus();
    return false;
}

// Catches what the send button does not consider: location and contact, both required for V3, and
// the traps. Passphrase length and confirmation are not repeated here.
bool TforSNMPConfiguration::CheckConfiguration()
{
    if (cbEnableSNMP->isChecked()) {
        const bool v1 = gbeV1andV2->isChecked(), v3 = gbeV3->isChecked();
        // A null edit means the field is not required for the ticked versions. The order of the
        // entries decides which empty field is reported first.
        const std::pair<QLineEdit*, const char*> required[] = {{v1 ? NeCommunity : nullptr, "Community :"},
                                                               {v3 ? NeUserName : nullptr, "User name :"},
                                                               {v3 ? leAuthenticationPassphrase : nullptr, "Enter :"},
                                                               {v3 ? NeLocation : nullptr, "Location :"},
                                                               {v3 ? NeContact : nullptr, "Contact :"}};
        for (const auto& [edit, label] : required)
            if (edit && edit->text().isEmpty())
                return Fault(AnsiToQString(EmptyField(label)), tsGlobal, edit);
    }
    // Runs even when SNMP is switched off, because Edited passes the traps on in that case too.
    for (size_t i = 0; i < rows_.size(); ++i) {
        if (!rows_[i].Host || rows_[i].Port == 0) {
            grTrap->setCurrentItem(grTrap->topLevelItem(int(i)));
            return Fault(AnsiToQString(GlobalTranslationContainer().GetMessage(731)), tsTraps, grTrap);
        }
        // Comparing with earlier rows alone covers each pair once. Host and version together must
        // be unique, since the commands identify a trap by its host within one version; the same
        // host may appear under V1 and again under V3.
        for (size_t j = 0; j < i; ++j)
            if (TrapHostText(rows_[j]) == TrapHostText(rows_[i]) && rows_[j].Version == rows_[i].Version)
                return Fault(AnsiToQString(GlobalTranslationContainer().GetMessage(733)), tsTraps, grTrap);
    }
    return true;
}

// Translates the controls into settings without changing them. An unticked group yields empty
// values, though its fields keep their text: Apply answers an emptied community with SetCommunity
// and an emptied user with ClearUserV3.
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
        // The fallback keeps a trap whose host object was not found in the result. Such a row does
        // not pass CheckConfiguration, but Fill and IsModified compare settings that contain it.
        const std::string host = row.Host ? row.Host->GetDisplayName() : row.HostName;
        if (row.Version == "V1")
            p.TrapsV1.Add({host, row.Community, row.Port});
        else if (row.Version == "V2c")
            p.TrapsV2.Add({host, row.Community, row.Port});
        else
            p.TrapsV3.Add({host, row.Port, row.AuthType, row.AuthPass, row.SecurityName, row.EngineID,
                           row.SecurityLevel, row.PrivType, row.PrivPass});
    }
    // On older command sets the four flags stay false, just as Load leaves them, so they never
    // count as an edit.
    if (ForwardsAlarms()) {
        p.ZelAlarms = GbeZel->isChecked();
        p.ZelSendMinor = cbZelSendMinorAlarm->isChecked();
        p.SysEventAlarms = gbeEvents->isChecked();
        p.SysEventSendMinor = CbEventSendMinorAlarm->isChecked();
    }
    return p;
}

// Compares whole settings, so a value typed back to what it was does not count as a change.
void TforSNMPConfiguration::IsModified(bool& modified)
{
    // Without the modify right nothing could be sent: no question on closing.
    modified = loaded_ && (session_->GetSessionLevel() & kModifyLevel) != 0 && !(Edited() == shown_);
}

// The row is appended only once the wizard is confirmed; a cancelled one leaves the list alone.
void TforSNMPConfiguration::AddTrap()
{
    TTrapRow row;
    if (!NewTrap(row))
        return;
    rows_.push_back(row);
    FillRows();
}

void TforSNMPConfiguration::EditTrap()
{
    // Gives -1 when no item is selected.
    const int index = grTrap->indexOfTopLevelItem(grTrap->currentItem());
    if (index < 0)
        return;
    // The window is disabled while the editor is open, so the user cannot add or remove rows
    // behind it and the index still points to the same trap afterwards.
    setEnabled(false);
    // Editing happens on a copy, which is dropped on cancel. When confirmed, it replaces the old
    // row, and FillRows may then move it if its host changed.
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

// Only mrOk sends anything; other results are left to the base class. A failed check or command
// returns false and so refuses the close. The user can then correct the input and confirm again,
// and traps already added or removed are not sent twice.
bool TforSNMPConfiguration::CloseQuery(int result)
{
    if (result != mrOk)
        return TforBasic::CloseQuery(result);
    if (!CheckConfiguration())
        return false;
    // Keeps the user from changing the controls or confirming again while the commands run.
    setEnabled(false);
    const bool applied = command_.Apply(Edited());
    setEnabled(true);
    return applied;
}

// The window is not shown if the settings cannot be loaded. True means that the user confirmed and
// Apply succeeded; closing the window in another way gives false.
bool TforSNMPConfiguration::Launch(TFirewallSession* session)
{
    TforSNMPConfiguration form(session);
    if (!form.Fill())
        return false;
    // The wait display has to go before exec, which blocks until the window is closed.
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    form.pcMain->setCurrentIndex(0);
    return form.exec() == mrOk;
}
