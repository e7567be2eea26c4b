#include "firewall/modules/Vpn/src/FPSK.h"

#include "firewall/modules/Vpn/src/VPNObj.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/OResultList.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/rules/OSlotCmd.h"

#include "commonlib/AddressLiterals.h"
#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"
#include "commonlib/ZelGridFont.h"
#include "compo/Translator.h"
#include "compo/ZELHexa.h"
#include "compo/ZELKeyButton.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kTypeMessages[] = {555, 556, 554}; // fqdn, user_fqdn, address
constexpr int kHexRole = Qt::UserRole;
// A letter of the page: the masked cells pass the check of typed text at OK.
const QString kMask = QString(8, QChar(0x2022));

// Four dot-separated decimal parts from 0 to 255.
bool IsDottedAddress(const std::string& text)
{
    const TStringList parts = SplitString(".", text, true);
    if (parts.Count() != 4)
        return false;
    return std::all_of(parts.begin(), parts.end(), [](const std::string& part) {
        const std::optional<int> value = WholeNumber(part);
        return value && *value >= 0 && *value <= 255;
    });
}

bool Printable(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return code >= 32 && code <= 125;
    });
}

// Where the grid's column layout is kept.
constexpr const char* kGridLayoutKey = "VPN/pre-shared key";

} // namespace

TforPSK::TforPSK(TFirewallSession* session, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , command_(std::make_unique<TPSKCmd>(session))
{
    setObjectName("forPSK");
    setWindowTitle("VPN Pre-shared key configuration");
    setMinimumSize(600, 400);
    SetSendMode(true);
    SetConfirmOnCancel(true);
    auto* layout = new QVBoxLayout(ClientArea());
    grKey = new QTreeWidget(ClientArea());
    grKey->setObjectName("grKey");
    grKey->setRootIsDecorated(false);
    grKey->setColumnCount(5);
    grKey->setHeaderLabels({"Key name", "Type", "Peer identity", "Shared key (HEXA)", "Shared key (ASCII)"});
    grKey->setColumnWidth(kName, 130);
    grKey->setColumnWidth(kType, 190);
    grKey->setColumnWidth(kIdentity, 190);
    grKey->header()->setStretchLastSection(true);
    SetCellsMasked(grKey, kKeyHex);
    SetCellsMasked(grKey, kKeyText);
    LoadTreeListLayout(grKey->header(), kGridLayoutKey);
    layout->addWidget(grKey, 1);
    auto* buttons = new QHBoxLayout;
    bAdd = new QPushButton("&Add", ClientArea());
    bAdd->setObjectName("bAdd");
    bDelete = new QPushButton("&Remove", ClientArea());
    bDelete->setObjectName("bDelete");
    cbShowPassword = new QCheckBox("Show in text string", ClientArea());
    cbShowPassword->setObjectName("cbShowPassword");
    btVPNKey = new TZELKeyButton(ClientArea());
    btVPNKey->setObjectName("btVPNKey");
    btVPNKey->hide();
    buttons->addWidget(bAdd);
    buttons->addWidget(bDelete);
    buttons->addStretch();
    buttons->addWidget(cbShowPassword);
    layout->addLayout(buttons);
    resize(760, 420);
    connect(bAdd, &QPushButton::clicked, this, [this] { AddRow(); });
    connect(bDelete, &QPushButton::clicked, this, [this] { DeleteRow(); });
    connect(cbShowPassword, &QCheckBox::toggled, this, [this] { ShowKeys(); });
    connect(grKey, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* row, int column) {
        if (column == kKeyHex || column == kKeyText)
            EditKey(row);
        else if (column == kName || column == kIdentity)
            grKey->editItem(row, column);
    });
    connect(grKey, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* row, int column) {
        if (filling_)
            return;
        if (column == kName)
            NameEdited(row);
        else if (column == kIdentity)
            IdentityEdited(row);
    });
    disconnect(bOK, nullptr, this, nullptr);
    connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
    TranslateColumnTitles(*AttachTranslator(this, "Translator"), *grKey);
}

TforPSK::~TforPSK()
{
    SaveTreeListLayout(grKey->header(), kGridLayoutKey);
}

bool TforPSK::Load()
{
    IWaitForm* wait = session_->WaitForm();
    if (wait)
        wait->ShowWait(std::nullopt);
    const bool loaded = command_->Load(working_);
    if (wait)
        wait->HideWait(true);
    if (!loaded)
        return false;
    reference_.Assign(working_);
    bOK->setEnabled((session_->GetSessionLevel() & 1) != 0);
    Fill();
    return true;
}

QTreeWidgetItem* TforPSK::NewRow(const TPSK* key)
{
    const QSignalBlocker blocker(grKey);
    auto* row = new QTreeWidgetItem(grKey);
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    auto* type = new QComboBox(grKey);
    for (int message : kTypeMessages)
        type->addItem(AnsiToQString(Message(message)));
    type->setCurrentIndex(key && key->IdType <= address ? static_cast<int>(key->IdType) : -1);
    grKey->setItemWidget(row, kType, type);
    row->setText(kName, key ? AnsiToQString(key->Name) : QString());
    row->setText(kIdentity, key ? AnsiToQString(key->Identity) : QString());
    SetKey(row, key ? key->Key : std::string());
    return row;
}

void TforPSK::Fill()
{
    filling_ = true;
    grKey->clear();
    for (int i = 0; i < working_.Count(); ++i)
        NewRow(&working_.Items(i));
    if (working_.Count() == 0)
        NewRow(nullptr);
    filling_ = false;
    ShowKeys();
}

void TforPSK::SetKey(QTreeWidgetItem* row, const std::string& hex)
{
    row->setData(kKeyHex, kHexRole, AnsiToQString(hex));
    const bool shown = cbShowPassword->isChecked();
    row->setText(kKeyHex, hex.empty() ? QString() : shown ? AnsiToQString(hex) : kMask);
    row->setText(kKeyText, hex.empty() ? QString() : shown ? AnsiToQString(HexToText(hex)) : kMask);
}

std::string TforPSK::KeyHex(const QTreeWidgetItem* row) const
{
    return QStringToAnsi(row->data(kKeyHex, kHexRole).toString());
}

int TforPSK::TypeOf(const QTreeWidgetItem* row) const
{
    const auto* type = qobject_cast<QComboBox*>(grKey->itemWidget(const_cast<QTreeWidgetItem*>(row), kType));
    return type ? type->currentIndex() : -1;
}

// Keys stay masked unless shown on request; the text column then joins.
void TforPSK::ShowKeys()
{
    const bool shown = cbShowPassword->isChecked();
    grKey->setColumnHidden(kKeyText, !shown);
    const QSignalBlocker blocker(grKey);
    for (int i = 0; i < grKey->topLevelItemCount(); ++i)
        SetKey(grKey->topLevelItem(i), KeyHex(grKey->topLevelItem(i)));
}

void TforPSK::NameEdited(QTreeWidgetItem* row)
{
    // Kept as typed: the check at OK refuses letters the page lacks by name.
    if (!AnsiLackedLetters(row->text(kName)).isEmpty())
        return;
    std::string name = Trim(QStringToAnsi(row->text(kName)));
    for (char& c : name)
        c = SanitizeNameChar(c, false);
    name = ReplaceCharsInSet(name, {" ", "<", ">", "=", "#"}, '_', false);
    for (int i = 0; i < grKey->topLevelItemCount(); ++i) {
        QTreeWidgetItem* other = grKey->topLevelItem(i);
        if (other != row && SameText(QStringToAnsi(other->text(kName)), name)) {
            QApplication::beep();
            name.clear();
            break;
        }
    }
    const QSignalBlocker blocker(grKey);
    row->setText(kName, AnsiToQString(name));
}

void TforPSK::IdentityEdited(QTreeWidgetItem* row)
{
    const std::string identity = Trim(QStringToAnsi(row->text(kIdentity)));
    for (int i = 0; i < grKey->topLevelItemCount(); ++i) {
        QTreeWidgetItem* other = grKey->topLevelItem(i);
        if (other != row && SameText(Trim(QStringToAnsi(other->text(kIdentity))), identity)) {
            QApplication::beep();
            const QSignalBlocker blocker(grKey);
            row->setText(kIdentity, QString());
            return;
        }
    }
}

void TforPSK::AddRow()
{
    const int count = grKey->topLevelItemCount();
    if (count > 0 && grKey->topLevelItem(count - 1)->text(kName).isEmpty())
        return;
    QTreeWidgetItem* row = NewRow(nullptr);
    grKey->scrollToItem(row);
    grKey->setCurrentItem(row);
}

void TforPSK::DeleteRow()
{
    if (QTreeWidgetItem* row = grKey->currentItem())
        delete row;
    if (grKey->topLevelItemCount() == 0)
        NewRow(nullptr);
    grKey->setCurrentItem(grKey->topLevelItem(0));
}

void TforPSK::EditKey(QTreeWidgetItem* row)
{
    const std::string hex = KeyHex(row);
    btVPNKey->Format = Printable(HexToText(hex)) ? kfASCII : kfHEX;
    btVPNKey->Key.SetPasswordHex(hex);
    btVPNKey->Key.Mode = kmPSK;
    btVPNKey->Key.BitStrength = 0;
    btVPNKey->Key.ForcedLength = 0;
    bool confirmed = false;
    btVPNKey->OnChange = [&](QObject*) { confirmed = true; };
    btVPNKey->Click();
    btVPNKey->OnChange = nullptr;
    if (confirmed) {
        const QSignalBlocker blocker(grKey);
        SetKey(row, btVPNKey->Key.PasswordHex());
    }
}

void TforPSK::CollectKeys()
{
    working_.Clear();
    for (int i = 0; i < grKey->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = grKey->topLevelItem(i);
        if (Trim(QStringToAnsi(row->text(kName))).empty())
            continue;
        auto key = std::make_unique<TPSK>();
        key->Name = QStringToAnsi(row->text(kName));
        key->IdType = static_cast<TPSKIdentityType>(std::max(0, TypeOf(row)));
        key->Identity = QStringToAnsi(row->text(kIdentity));
        key->Key = KeyHex(row);
        working_.AddItem(std::move(key));
    }
}

bool TforPSK::ValidateKeys()
{
    const int count = grKey->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* row = grKey->topLevelItem(i);
        const std::string name = Trim(QStringToAnsi(row->text(kName)));
        bool repeated = false;
        for (int j = 0; j < count; ++j)
            repeated = repeated || (j != i && SameText(Trim(QStringToAnsi(grKey->topLevelItem(j)->text(kName))), name));
        if (name.empty() || repeated) {
            if (count == 1 && row->text(kIdentity).isEmpty() && KeyHex(row).empty())
                continue;
            grKey->setCurrentItem(row);
            ZelShowMessage(Message(99), kMessageError);
            return false;
        }
        const std::string identity = QStringToAnsi(row->text(kIdentity));
        const int type = TypeOf(row);
        const bool valid = type == 0   ? IsValidMailDomain(identity)
                         : type == 1   ? IsValidMailAddress(identity)
                         : type == 2 ? IsDottedAddress(identity)
                                       : false;
        if (!valid) {
            grKey->setCurrentItem(row);
            ZelShowMessage(Message(581), kMessageError);
            return false;
        }
        if (KeyHex(row).empty()) {
            ZelShowMessage(Message(587), kMessageError);
            return false;
        }
    }
    return true;
}

void TforPSK::IsModified(bool& modified)
{
    SetConfirmOnCancel((session_->GetSessionLevel() & 1) != 0);
    CollectKeys();
    modified = working_.Differs(reference_);
}

void TforPSK::bOKClick()
{
    if (!ValidateKeys()) {
        QApplication::beep();
        return;
    }
    CollectKeys();
    if (!working_.Differs(reference_)) {
        done(mrOk);
        return;
    }
    IWaitForm* wait = session_->WaitForm();
    if (wait) {
        wait->ShowWait(Message(728));
        wait->SetText(Message(728));
    }
    setEnabled(false);
    const bool sent = command_->SendChanges(working_, reference_);
    setEnabled(true);
    if (wait)
        wait->HideWait(true);
    if (!sent) {
        const TResultList* results = session_->GetResultList();
        ZelShowMessage(results && results->HasCode({0x03000700}) ? Message(99) : session_->GetErrorText());
        return;
    }
    TSlotCmd slotCmd(session_, kScopeLocal);
    TSlotConfig config;
    if (!slotCmd.ListSlots(config, TSlotKind::Vpn, kScopeDefault))
        return;
    if (config.ActiveSlot <= 0) {
        done(mrOk);
        return;
    }
    if (!ZelConfirm(Message(586), kMessageInformation, taCenter))
        return;
    setEnabled(false);
    if (wait) {
        wait->ShowWait(Message(710));
        wait->SetText(Message(710));
    }
    const bool activated = slotCmd.ActivateSlotByKind(TSlotKind::Vpn, config.ActiveSlot, kScopeDefault);
    if (wait)
        wait->HideWait(true);
    setEnabled(true);
    if (activated)
        done(mrOk);
}

bool ShowPreSharedKeys(TFirewallSession* session)
{
    TforPSK form(session, QApplication::activeWindow());
    // A refused read has been shown with the appliance's text: no window.
    if (!form.Load())
        return false;
    return form.exec() == mrOk;
}
