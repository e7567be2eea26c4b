/*
 * Builds and drives the form that edits one SNMP trap destination. TTrapFields fills its widgets
 * from a TTrapRow and keeps a copy of that row, which also holds the chosen host; Row() merges the
 * widget values into a fresh copy. Version and level changes go through ShowVersion and ShowLevel,
 * which show the matching fields and emit Changed, so the owning dialog can re-evaluate its
 * closing button. TforTrap shows both parts at once and validates on OK, and EditTrap writes the
 * caller's row only on confirmation.
 */
#include "firewall/modules/Snmp/src/FTrapConfiguration.h"

#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/Snmp/src/SnmpControls.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TransConsts.h"
#include "commonlib/MessageTable.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using namespace snmpui;

std::string TrapHostText(const TTrapRow& row)
{
    return row.Host ? row.Host->GetName() : GlobalTranslationContainer().GetMessageFmt(1753, {row.HostName});
}

// ---- The fields of one trap

TTrapFields::TTrapFields(TFirewallSession* session, const TTrapRow& row, const TTrapCaptions& captions,
                         QWidget* parent)
    : QObject(parent)
    , session_(session)
    , row_(row)
{
    SelectObjects = [this](TFWObjectV2Select& request) { return IObjectsDB::NObjectsSelect(session_, &request); };
    Main = new QWidget(parent);
    auto* form = new QFormLayout(Main);
    form->setContentsMargins(0, 0, 0, 0);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    cbVersion = new QComboBox(Main);
    cbVersion->setObjectName("cbVersion");
    for (const char* version : kVersions)
        cbVersion->addItem(version);
    AddNamedRow(form, "labVersion", "Select the SNMP version for this trap", cbVersion);
    bhost = NamedButton("bhost", "", Main);
    AddNamedRow(form, "labHost", "Select Host", bhost);
    neport = new QSpinBox(Main);
    neport->setObjectName("neport");
    // Zero can be entered here, and CheckHostAndPort treats it as an unset port. A row port
    // outside the range is clamped by setValue, so 70000 would show as 65535.
    neport->setRange(0, 65535);
    AddNamedRow(form, "labPort", "Port", neport);
    for (QWidget* field : std::initializer_list<QWidget*>{cbVersion, bhost, neport})
        field->setMinimumWidth(180);

    Details = new QWidget(parent);
    auto* details = new QVBoxLayout(Details);
    details->setContentsMargins(0, 0, 0, 0);
    communityField = new QWidget(Details);
    auto* community = new QFormLayout(communityField);
    community->setContentsMargins(0, 0, 0, 0);
    neCommunity = Edit("neCommunity", "[0-9A-Za-z,]*", communityField);
    AddNamedRow(community, "labCommunity", "Community", neCommunity);
    details->addWidget(communityField);

    v3Fields = new QWidget(Details);
    auto* v3 = new QVBoxLayout(v3Fields);
    v3->setContentsMargins(0, 0, 0, 0);
    auto* names = new QFormLayout;
    neSecurityName = Edit("neSecurityName", "[0-9A-Za-z]*", v3Fields);
    AddNamedRow(names, "labSecurityName", "Security name", neSecurityName);
    neEngineID = Edit("neEngineID", "[0-9a-fA-FxX]*", v3Fields);
    AddNamedRow(names, "labEngineID", "Engine ID", neEngineID);
    v3->addLayout(names);
    auto* levels = new QGroupBox("Security level", v3Fields);
    levels->setObjectName("rgSecurityLevel");
    auto* levelLines = new QVBoxLayout(levels);
    rgSecurityLevel = new QButtonGroup(levels);
    const char* levelCaptions[] = {"no authentication and no privacy", "Authentication and no privacy",
                                   "Authentication and privacy"};
    const char* levelNames[] = {"rbNoAuthNoPriv", "rbAuthNoPriv", "rbAuthPriv"};
    // The button id is also the index into kLevels: Row() writes kLevels[checkedId()], and
    // ShowLevel and PassphrasesValid compare the same ids. Reordering the levels means changing
    // all of these together.
    for (int i = 0; i < 3; ++i) {
        auto* radio = new QRadioButton(levelCaptions[i], levels);
        radio->setObjectName(levelNames[i]);
        rgSecurityLevel->addButton(radio, i);
        levelLines->addWidget(radio);
    }
    v3->addWidget(levels);
    const TPassphraseGroup auth =
        PassphraseGroup({"gbAuth", captions.authGroup, nullptr, "leEnterAuthPass", captions.authPass,
                         "leConfirmAuthPass", captions.authConfirm, "Authentication type", "rbAuthMd5", "MD5",
                         "rbAuthSha", "SHA1"},
                        v3Fields);
    gbAuth = auth.box;
    leEnterAuthPass = auth.enter;
    leConfirmAuthPass = auth.confirm;
    rbAuthMd5 = auth.first;
    rbAuthSha = auth.second;
    v3->addWidget(gbAuth);
    const TPassphraseGroup priv =
        PassphraseGroup({"gbPriv", captions.privGroup, nullptr, "leEnterPrivPass", captions.privPass,
                         "leConfirmPrivPass", captions.privConfirm, "Encryption type", "rbPrivDes", "DES",
                         "rbPrivAes", "AES"},
                        v3Fields);
    gbPriv = priv.box;
    leEnterPrivPass = priv.enter;
    leConfirmPrivPass = priv.confirm;
    rbPrivDes = priv.first;
    rbPrivAes = priv.second;
    v3->addWidget(gbPriv);
    details->addWidget(v3Fields);

    // findText returns -1 for a version that is not in the list; max turns that into 0, so the
    // first version is selected rather than none.
    cbVersion->setCurrentIndex(std::max(0, cbVersion->findText(AnsiToQString(row.Version))));
    bhost->setText(row.Host ? AnsiToQString(row.Host->GetName()) : AnsiToQString(CommonText("<Choose object>")));
    neport->setValue(row.Port);
    neCommunity->setText(AnsiToQString(row.Community));
    (row.AuthType == "SHA" ? rbAuthSha : rbAuthMd5)->setChecked(true);
    neSecurityName->setText(AnsiToQString(row.SecurityName));
    neEngineID->setText(AnsiToQString(row.EngineID));
    const int level = row.SecurityLevel == kLevels[0] ? 0 : row.SecurityLevel == kLevels[1] ? 1 : 2;
    rgSecurityLevel->button(level)->setChecked(true);
    // Both boxes get the stored passphrase, so an unchanged trap already matches its confirmation.
    leEnterAuthPass->setText(AnsiToQString(row.AuthPass));
    leConfirmAuthPass->setText(AnsiToQString(row.AuthPass));
    leEnterPrivPass->setText(AnsiToQString(row.PrivPass));
    leConfirmPrivPass->setText(AnsiToQString(row.PrivPass));
    // AES is offered only above command version 5. At version 5 a row with PrivType "AES" opens
    // with DES checked, and Row() then returns "DES" for a v3 trap.
    const bool aes = session_->GetCommandVersion() > 5;
    (row.PrivType == "AES" && aes ? rbPrivAes : rbPrivDes)->setChecked(true);
    rbPrivAes->setEnabled(aes);

    // Connected after the values are filled in, so loading the passphrases does not emit Changed.
    // idClicked reports user clicks only; code that checks a level button has to call ShowLevel
    // itself, as ShowVersion does.
    connect(bhost, &QPushButton::clicked, this, [this] { ChooseHost(); });
    connect(rgSecurityLevel, &QButtonGroup::idClicked, this, [this] { ShowLevel(); });
    for (QLineEdit* edit : {leEnterAuthPass, leConfirmAuthPass, leEnterPrivPass, leConfirmPrivPass})
        connect(edit, &QLineEdit::textChanged, this, &TTrapFields::Changed);
}

bool TTrapFields::IsV3() const
{
    return cbVersion->currentText() == "V3";
}

// Replaces the host in row_ only when the selection succeeds with at least one object; otherwise
// the old host and the button text stay.
void TTrapFields::ChooseHost()
{
    QWidget* form = Main->window();
    form->setEnabled(false);
    TFWObjectV2Select request(skHosts, 0, 0, ssLocal | ssGlobal);
    if (row_.Host)
        request.AddObject(row_.Host);
    const bool chosen = SelectObjects(request) && !request.Objects.empty();
    form->setEnabled(true);
    if (!chosen)
        return;
    // Only the first selected object counts. HostName takes the display name while the button
    // shows GetName(). Just the pointer is kept, so the object must outlive the rows that refer to
    // it.
    row_.Host = request.Objects.front();
    row_.HostName = row_.Host->GetDisplayName();
    bhost->setText(AnsiToQString(row_.Host->GetName()));
}

void TTrapFields::ShowVersion(bool selectAuthPriv)
{
    // Must come before ShowLevel, which reads the checked id. The editor passes false on opening
    // so that the stored level survives, and true once the user picks a version.
    if (IsV3() && selectAuthPriv)
        rgSecurityLevel->button(2)->setChecked(true);
    communityField->setVisible(!IsV3());
    v3Fields->setVisible(IsV3());
    ShowLevel();
}

void TTrapFields::ShowLevel()
{
    const int level = rgSecurityLevel->checkedId();
    gbAuth->setVisible(level > 0);
    gbPriv->setVisible(level == 2);
    rbPrivAes->setEnabled(session_->GetCommandVersion() > 5);
    emit Changed();
}

bool TTrapFields::PassphrasesValid() const
{
    // Fields hidden by the version or level do not count: a V1 trap is valid at once, and a V3
    // trap at level 1 needs only the authentication pair.
    const int level = rgSecurityLevel->checkedId();
    return !IsV3() || ((level == 0 || PassphraseValid(leEnterAuthPass, leConfirmAuthPass, false)) &&
                       (level < 2 || PassphraseValid(leEnterPrivPass, leConfirmPrivPass, false)));
}

bool TTrapFields::CheckHostAndPort()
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
    return true;
}

bool TTrapFields::CheckDetails()
{
    // For V3 the list is the security name, then the engine ID; for the other versions it is the
    // community and a null edit, which the loop skips. The first empty field gets the focus and
    // ends the check.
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

TTrapRow TTrapFields::Row() const
{
    // Starting from row_ carries over the host and the settings of the version not selected: a V1
    // result keeps the v3 values the form was opened with, not those typed since.
    TTrapRow row = row_;
    row.Version = QStringToAnsi(cbVersion->currentText());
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
    // Passphrases the level does not use are dropped: at level 1 AuthPass is read from its box and
    // PrivPass becomes empty, whatever the hidden box holds.
    row.AuthPass = level > 0 ? Std(leEnterAuthPass) : std::string();
    row.PrivPass = level == 2 ? Std(leEnterPrivPass) : std::string();
    return row;
}

// ---- The trap editor

TforTrap::TforTrap(TFirewallSession* session, const TTrapRow& row, QWidget* owner)
    : TforBasic(owner)
{
    setObjectName("forTrap");
    setWindowTitle("Trap configuration");
    Fields = new TTrapFields(session, row,
                             {"Authentication", "Auth pass", "Confirm Auth pass", "Privacy", "Priv pass",
                              "Confirm Priv pass"},
                             ClientArea());
    auto* layout = new QVBoxLayout(ClientArea());
    layout->addWidget(Fields->Main);
    layout->addWidget(Fields->Details);
    layout->addStretch();
    connect(Fields->cbVersion, &QComboBox::activated, this, [this] { Fields->ShowVersion(true); });
    connect(Fields, &TTrapFields::Changed, this, [this] {
        UpdateOkButton();
        adjustSize();
    });
    // Needed because activated fires on a user's choice only. It runs after both connects, so the
    // Changed it emits also sets the initial state of the OK button.
    Fields->ShowVersion(false);
    resize(420, 300);
}

void TforTrap::UpdateOkButton()
{
    bOK->setEnabled(Fields->PassphrasesValid());
}

bool TforTrap::CheckTrap()
{
    if (!Fields->CheckHostAndPort())
        return false;
    // Tested before CheckDetails, so a missing authentication passphrase is reported ahead of an
    // empty security name or engine ID.
    if (Fields->IsV3() && Fields->rgSecurityLevel->checkedId() > 0 && Fields->leEnterAuthPass->text().isEmpty()) {
        Fields->leEnterAuthPass->setFocus();
        ShowError(GlobalTranslationContainer().GetMessage(732));
        return false;
    }
    return Fields->CheckDetails();
}

bool TforTrap::CloseQuery(int result)
{
    // Only OK runs the field checks; other results go to the base class, so incomplete fields do
    // not matter when cancelling.
    return result != mrOk ? TforBasic::CloseQuery(result) : CheckTrap();
}

bool EditTrap(TFirewallSession* session, TTrapRow& row, QWidget* owner)
{
    TforTrap editor(session, row, owner);
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    if (editor.exec() != mrOk)
        return false;
    row = editor.Row();
    return true;
}
