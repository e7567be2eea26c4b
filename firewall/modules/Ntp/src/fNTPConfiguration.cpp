/*
 * Shows and edits an appliance's NTP settings in a modal window. Launch loads the settings before
 * the window opens; from then on the controls write into edited_, while reference_ holds what was
 * last read from the appliance. Grid rows match the entries of edited_ by index, so a change that
 * shifts or renumbers entries rebuilds the rows. On OK, CloseQuery checks edited_, sends its
 * differences from reference_, and keeps the window open if either step fails.
 */
#include "firewall/modules/Ntp/src/fNTPConfiguration.h"

#include "compo/Translator.h"
#include "compo/ZelControls.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OFWObjectV2Select.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr uint32_t kModifyLevel = 1;
// The same three kinds in two forms, one for ObjectOf and one for the selection request. If they
// differed, an object could be chosen that ObjectOf would not find again.
constexpr TFWObjectTypes kServerKinds = KindSet({fwoHOST, fwoRANGE, fwoGROUP});
constexpr TSelectKinds kServerSelectKinds = skHosts | skRanges | skGroups;
constexpr int kMaxKeyData = 8;

QString MessageText(int number)
{
    return AnsiToQString(GlobalTranslationContainer().GetMessage(number));
}

void ShowError(int number)
{
    ZelShowMessage(GlobalTranslationContainer().GetMessage(number), kMessageError);
}

// The kind of a chosen object as a server's type.
std::string TypeOf(const TFWObjectV2& object, const char* groupName)
{
    switch (object.Kind) {
    case fwoHOST: return "host";
    case fwoRANGE: return "range";
    case fwoGROUP: return groupName;
    default: return "";
    }
}

QTreeWidget* Grid(const char* name, const QStringList& columns, QWidget* parent)
{
    auto* grid = new QTreeWidget(parent);
    grid->setObjectName(name);
    grid->setHeaderLabels(columns);
    grid->setRootIsDecorated(false);
    grid->setAlternatingRowColors(true);
    grid->setUniformRowHeights(true);
    grid->header()->setStretchLastSection(true);
    return grid;
}

// A key's data as typed: at most eight characters, never a double quote.
QValidator* KeyDataValidator(QObject* parent)
{
    return new QRegularExpressionValidator(QRegularExpression(QString("[^\"]{0,%1}").arg(kMaxKeyData)), parent);
}

} // namespace

QString NTPKeyDataText(const std::string& data, bool revealed)
{
    // Hidden data is shown as eight bullets whatever its length, so a two-character key looks like
    // any other.
    return revealed ? AnsiToQString(data) : QString(8, QChar(0x2022));
}

// ---- The key dialog

TdlgNTPKeyModify::TdlgNTPKeyModify(const TNTPProperty& property, const TNTPKey* key, QWidget* owner)
    : TforBasic(owner)
{
    setObjectName("dlgNTPKeyModify");
    setWindowTitle("Key datas");
    auto* layout = new QVBoxLayout(ClientArea());
    auto* info = new QLabel("The datas length must be inferior or equal to 8", ClientArea());
    info->setObjectName("izInfo");
    info->setWordWrap(true);
    layout->addWidget(info);
    layout->addWidget(new QLabel("Key num", ClientArea()));
    cbKeyNum = new QComboBox(ClientArea());
    cbKeyNum->setObjectName("cbKeyNum");
    // Added first, so the combo box starts on the edited key's number. For a new key it starts on
    // the lowest free one: with 1 and 2 in use, on 3.
    if (key)
        cbKeyNum->addItem(QString::number(key->KeyNum), key->KeyNum);
    for (int32_t n : property.FreeKeyNums())
        cbKeyNum->addItem(QString::number(n), n);
    layout->addWidget(cbKeyNum);
    layout->addWidget(new QLabel("Datas", ClientArea()));
    edDatas = new QLineEdit(ClientArea());
    edDatas->setObjectName("edDatas");
    edDatas->setValidator(KeyDataValidator(edDatas));
    edDatas->setEchoMode(QLineEdit::Password);
    if (key)
        edDatas->setText(AnsiToQString(key->Data));
    layout->addWidget(edDatas);
    cbReveal = new QCheckBox("Show the key", ClientArea());
    cbReveal->setObjectName("cbReveal");
    layout->addWidget(cbReveal);
    layout->addStretch();
    connect(cbReveal, &QCheckBox::toggled, this,
            [this](bool on) { edDatas->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password); });
    connect(edDatas, &QLineEdit::textChanged, this, [this] { UpdateOK(); });
    resize(300, 250);
    // Needed even when the field was filled above, because textChanged was not connected at that
    // point; for a new key it turns OK off.
    UpdateOK();
    edDatas->setFocus();
    AttachTranslator(this, "Translator");
}

TNTPKey TdlgNTPKeyModify::Key() const
{
    return {cbKeyNum->currentData().toInt(), QStringToAnsi(edDatas->text())};
}

void TdlgNTPKeyModify::UpdateOK()
{
    const qsizetype length = edDatas->text().size();
    bOK->setEnabled(length >= 1 && length <= kMaxKeyData && cbKeyNum->count() > 0);
}

bool TdlgNTPKeyModify::CloseQuery(int result)
{
    // Tested here as well as in UpdateOK, so that OK with empty data keeps the dialog open even if
    // it does not come through the button.
    if (result == mrOk && edDatas->text().isEmpty()) {
        edDatas->setFocus();
        return false;
    }
    return TforBasic::CloseQuery(result);
}

std::optional<TNTPKey> EditNTPKey(const TNTPProperty& property, const TNTPKey* key)
{
    TdlgNTPKeyModify dialog(property, key);
    if (dialog.exec() != mrOk)
        return std::nullopt;
    return dialog.Key();
}

// ---- The window

TforNTPConfig::TforNTPConfig(TFirewallSession* session, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , command_(session)
{
    setObjectName("forNTPConfig");
    setWindowTitle("NTP Configuration");
    SetSendMode(true);
    SetConfirmOnCancel(true);
    SelectObjects = [this](TFWObjectV2Select& request) { return IObjectsDB::NObjectsSelect(session_, &request); };
    EnterKey = [](const TNTPProperty& property, const TNTPKey* key) { return EditNTPKey(property, key); };

    auto* layout = new QVBoxLayout(ClientArea());
    cbNTP = new QCheckBox("Enabled", ClientArea());
    cbNTP->setObjectName("cbNTP");
    layout->addWidget(cbNTP);
    pcMain = new QTabWidget(ClientArea());
    pcMain->setObjectName("pcMain");
    layout->addWidget(pcMain, 1);

    tsServers = new QWidget(pcMain);
    tsServers->setObjectName("tsServers");
    auto* servers = new QVBoxLayout(tsServers);
    grServers = Grid("grServers", {"Name", "Type", "Key"}, tsServers);
    grServers->setColumnWidth(colName, 220);
    grServers->setColumnWidth(colType, 90);
    servers->addWidget(grServers, 1);
    auto* serverButtons = new QHBoxLayout;
    bServersAdd = NamedButton("bServersAdd", "&Add", tsServers);
    bServersRemove = NamedButton("bServersRemove", "&Remove", tsServers);
    serverButtons->addWidget(bServersAdd);
    serverButtons->addWidget(bServersRemove);
    serverButtons->addStretch();
    servers->addLayout(serverButtons);
    cbAllowUnauthentifiedServers = new QCheckBox("Allow unauthenticated servers", tsServers);
    cbAllowUnauthentifiedServers->setObjectName("cbAllowUnauthentifiedServers");
    servers->addWidget(cbAllowUnauthentifiedServers);
    pcMain->addTab(tsServers, "Servers");

    tsKeys = new QWidget(pcMain);
    tsKeys->setObjectName("tsKeys");
    auto* keys = new QVBoxLayout(tsKeys);
    grKeys = Grid("grKeys", {"Key num", "Data"}, tsKeys);
    grKeys->setColumnWidth(colKeyNum, 90);
    keys->addWidget(grKeys, 1);
    auto* keyButtons = new QHBoxLayout;
    bKeysAdd = NamedButton("bKeysAdd", "&Add", tsKeys);
    bKeysRemove = NamedButton("bKeysRemove", "&Remove", tsKeys);
    keyButtons->addWidget(bKeysAdd);
    keyButtons->addWidget(bKeysRemove);
    keyButtons->addStretch();
    keys->addLayout(keyButtons);
    cbShowKeys = new QCheckBox("Show the key data", tsKeys);
    cbShowKeys->setObjectName("cbShowKeys");
    keys->addWidget(cbShowKeys);
    pcMain->addTab(tsKeys, "Keys");

    // clicked is not emitted by setChecked, so loading the settings does not run this handler;
    // LoadConfiguration calls EnableControls itself.
    connect(cbNTP, &QCheckBox::clicked, this, [this](bool on) {
        EnableControls(on);
        edited_.Enabled = on;
    });
    connect(cbAllowUnauthentifiedServers, &QCheckBox::clicked, this, [this](bool on) { edited_.AllowUnauth = on; });
    connect(cbShowKeys, &QCheckBox::toggled, this, [this] { FillKeys(); });
    connect(bServersAdd, &QPushButton::clicked, this, [this] { AddServers(); });
    connect(bServersRemove, &QPushButton::clicked, this, [this] { RemoveServer(); });
    connect(bKeysAdd, &QPushButton::clicked, this, [this] { AddKey(); });
    connect(bKeysRemove, &QPushButton::clicked, this, [this] { RemoveKey(); });
    connect(grServers, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int column) {
        if (column == colName)
            ChangeServer(grServers->indexOfTopLevelItem(item));
    });
    connect(grKeys, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int column) {
        if (column == colData)
            EditKey(grKeys->indexOfTopLevelItem(item));
    });
    resize(560, 420);
    TTranslator* translator = AttachTranslator(this, "Translator");
    TranslateColumnTitles(*translator, *grServers);
    TranslateColumnTitles(*translator, *grKeys);
}

bool TforNTPConfig::LoadConfiguration()
{
    TNTPProperty loaded;
    if (!command_.Load(loaded))
        return false;
    edited_ = loaded;
    reference_ = loaded;
    caption_ = windowTitle();
    cbNTP->setChecked(edited_.Enabled);
    EnableControls(edited_.Enabled);
    cbAllowUnauthentifiedServers->setChecked(edited_.AllowUnauth);
    FillServers();
    FillKeys();
    pcMain->setCurrentIndex(0);
    // Without the modify bit the window still opens and shows the settings, but OK is turned off.
    bOK->setEnabled((session_->GetSessionLevel() & kModifyLevel) != 0);
    return true;
}

// False covers both a failed load, after which the window is not shown, and a window closed
// without OK.
bool TforNTPConfig::Launch(TFirewallSession* session)
{
    TforNTPConfig form(session);
    if (!form.LoadConfiguration())
        return false;
    if (IWaitForm* wait = session->WaitForm())
        wait->HideWait(true);
    return form.exec() == mrOk;
}

void TforNTPConfig::IsModified(bool& modified)
{
    // Compares values, so a change that was undone by hand no longer counts, although the title
    // keeps its mark.
    modified = edited_.Differs(reference_);
}

// Null when the object base has no host, range or group of that name. Callers must allow for it,
// since server names come from the appliance's own list.
TFWObjectV2* TforNTPConfig::ObjectOf(const std::string& name) const
{
    return session_->GetObjectList().FindObjectOfKinds(name, kServerKinds);
}

// The item must already be in grServers, because its row number is looked up there for the combo
// box's handler. Without an object of the server's name, the name is shown as listed and there is
// no hint.
void TforNTPConfig::ShowServer(QTreeWidgetItem* item, const TNTPServer& server)
{
    TFWObjectV2* object = ObjectOf(server.Name);
    item->setText(colName, AnsiToQString(object ? object->GetName() : server.Name));
    item->setToolTip(colName, object ? AnsiToQString(object->GetHint()) : QString());
    item->setText(colType, AnsiToQString(server.Type));
    auto* key = new QComboBox(grServers);
    key->addItem(MessageText(632), TNTPServer::kNoKey);
    for (const TNTPKey& k : edited_.Keys)
        key->addItem(QString::number(k.KeyNum), k.KeyNum);
    // A number without a matching key gets an entry of its own, so that the row shows what the
    // server really holds: number 4 with only keys 1 and 2 defined appears as "4 (invalid)".
    // CheckConfiguration refuses it until another entry is chosen or a key 4 exists.
    int index = key->findData(server.KeyNum);
    if (index < 0) {
        key->addItem(QString::number(server.KeyNum) + " (invalid)", server.KeyNum);
        index = key->count() - 1;
    }
    key->setCurrentIndex(index);
    // The handler keeps this index, which holds only as long as no earlier row is removed. It
    // listens to activated, which fires on a user's choice, so the setCurrentIndex above does not
    // mark the settings as changed.
    const int row = grServers->indexOfTopLevelItem(item);
    connect(key, &QComboBox::activated, this, [this, key, row] { SetServerKey(row, key->currentData().toInt()); });
    grServers->setItemWidget(item, colKey, key);
}

// Also called after each key change, since the combo box in every row lists the key numbers.
void TforNTPConfig::FillServers()
{
    grServers->clear();
    for (const TNTPServer& server : edited_.Servers)
        ShowServer(new QTreeWidgetItem(grServers), server);
}

void TforNTPConfig::FillKeys()
{
    grKeys->clear();
    for (const TNTPKey& key : edited_.Keys) {
        auto* item = new QTreeWidgetItem(grKeys);
        item->setText(colData, NTPKeyDataText(key.Data, cbShowKeys->isChecked()));
        auto* number = new QComboBox(grKeys);
        number->addItem(QString::number(key.KeyNum), key.KeyNum);
        // A key is offered its own number and the free ones, so a choice here does not take
        // another key's number. With keys 1, 3 and 5, the row of key 3 offers 3, 2, 4 and 6 to 15.
        for (int32_t n : edited_.FreeKeyNums())
            number->addItem(QString::number(n), n);
        // The item was just appended, so it is the last row. The combo box is also the context of
        // the connection, so a call still queued when it is deleted is dropped.
        const int row = grKeys->topLevelItemCount() - 1;
        // Queued: the change rebuilds the rows, this combo box with them.
        connect(number, &QComboBox::activated, number,
                [this, number, row] { SetKeyNum(row, number->currentData().toInt()); }, Qt::QueuedConnection);
        grKeys->setItemWidget(item, colKeyNum, number);
    }
}

void TforNTPConfig::EnableControls(bool enabled)
{
    for (QWidget* control : std::initializer_list<QWidget*>{bServersAdd, bServersRemove, bKeysAdd, bKeysRemove,
                                                           cbAllowUnauthentifiedServers})
        control->setEnabled(enabled);
}

void TforNTPConfig::SetModified()
{
    // Built from caption_, not from the current title, so repeated changes do not pile up marks.
    setWindowTitle(caption_ + MessageText(12));
}

std::vector<TFWObjectV2*> TforNTPConfig::ServerObjects(int except) const
{
    // Servers without an object in the object base are skipped. No row equals -1, so passing -1
    // leaves none out.
    std::vector<TFWObjectV2*> objects;
    for (int i = 0; i < int(edited_.Servers.size()); ++i)
        if (i != except)
            if (TFWObjectV2* object = ObjectOf(edited_.Servers[size_t(i)].Name))
                objects.push_back(object);
    return objects;
}

void TforNTPConfig::AddServers()
{
    bServersAdd->setEnabled(false);
    TFWObjectV2Select request(kServerSelectKinds, sboMultiSelect, 0, ssLocal | ssGlobal);
    request.HiddenObjects = ServerObjects(-1);
    const bool chosen = SelectObjects(request);
    // Follows the Enabled box, as EnableControls does, instead of simply turning the button on
    // again.
    bServersAdd->setEnabled(cbNTP->isChecked());
    if (!chosen)
        return;
    for (TFWObjectV2* object : request.Objects) {
        const std::string name = object->GetDisplayName();
        // Tested for each object against the growing list, so a name repeated within one selection
        // is caught too. A match is reported and passed over while the rest go on: with B already
        // listed, choosing A, B and C adds A and C.
        if (std::any_of(edited_.Servers.begin(), edited_.Servers.end(),
                        [&](const TNTPServer& s) { return SameText(s.Name, name); })) {
            ShowError(2082);
            continue;
        }
        // A new server starts without a key, so CheckConfiguration refuses it until a key is
        // chosen or unauthenticated servers are allowed.
        edited_.Servers.push_back({name, TNTPServer::kNoKey, TypeOf(*object, "group")});
        ShowServer(new QTreeWidgetItem(grServers), edited_.Servers.back());
        SetModified();
    }
}

void TforNTPConfig::ChangeServer(int row)
{
    if (row < 0 || row >= int(edited_.Servers.size()))
        return;
    TNTPServer& server = edited_.Servers[size_t(row)];
    TFWObjectV2Select request(kServerSelectKinds, 0, 0, ssLocal | ssGlobal);
    if (TFWObjectV2* current = ObjectOf(server.Name))
        request.AddObject(current);
    request.HiddenObjects = ServerObjects(row);
    if (!SelectObjects(request) || request.Objects.empty() || request.Objects.front()->IsNone)
        return;
    // The server's key number is kept. For Apply a new name is a different server, so it sends a
    // removal and an addition.
    server.Name = request.Objects.front()->GetDisplayName();
    server.Type = TypeOf(*request.Objects.front(), "hostgroup");
    FillServers();
    SetModified();
}

void TforNTPConfig::RemoveServer()
{
    const int row = grServers->indexOfTopLevelItem(grServers->currentItem());
    if (row < 0)
        return;
    edited_.Servers.erase(edited_.Servers.begin() + row);
    // The rows must be rebuilt: combo boxes below the removed row would otherwise go on writing to
    // their old index, one too high.
    FillServers();
    SetModified();
}

void TforNTPConfig::SetServerKey(int row, int32_t keyNum)
{
    edited_.Servers.at(size_t(row)).KeyNum = keyNum;
    SetModified();
}

void TforNTPConfig::AddKey()
{
    if (edited_.Keys.size() >= size_t(TNTPProperty::kMaxKeys)) {
        ShowError(208);
        return;
    }
    if (std::optional<TNTPKey> key = EnterKey(edited_, nullptr)) {
        edited_.Keys.push_back(*key);
        FillKeys();
        FillServers();
        SetModified();
    }
}

void TforNTPConfig::EditKey(int row)
{
    if (row < 0 || row >= int(edited_.Keys.size()))
        return;
    TNTPProperty others = edited_;
    others.Keys.erase(others.Keys.begin() + row);
    const TNTPKey current = edited_.Keys[size_t(row)];
    if (std::optional<TNTPKey> key = EnterKey(others, &current); key && !(*key == current)) {
        edited_.Keys[size_t(row)] = *key;
        FillKeys();
        FillServers();
        SetModified();
    }
}

void TforNTPConfig::RemoveKey()
{
    const int row = grKeys->indexOfTopLevelItem(grKeys->currentItem());
    if (row < 0)
        return;
    // Servers that used the key keep its number; the refill marks them as invalid, and
    // CheckConfiguration holds OK back until that is settled.
    edited_.Keys.erase(edited_.Keys.begin() + row);
    FillKeys();
    FillServers();
    SetModified();
}

void TforNTPConfig::SetKeyNum(int row, int32_t keyNum)
{
    // Servers are not renumbered along with the key. If key 3 becomes 5, a server that used 3
    // still holds 3 and is refilled as "3 (invalid)".
    edited_.Keys.at(size_t(row)).KeyNum = keyNum;
    FillKeys();
    FillServers();
    SetModified();
}

void TforNTPConfig::Fault(int message, QWidget* tab, QTreeWidget* grid, int row, int column)
{
    ShowError(message);
    // The tab comes forward first, so that the grid taking the focus is the visible one. Row -1
    // stands for a fault of the whole list and selects nothing.
    pcMain->setCurrentWidget(tab);
    grid->setFocus();
    if (row >= 0)
        grid->setCurrentItem(grid->topLevelItem(row), column);
}

// Stops at the first fault, servers before keys. It runs with the client disabled too; only the
// empty server list is accepted then.
bool TforNTPConfig::CheckConfiguration()
{
    for (int i = 0; i < int(edited_.Servers.size()); ++i) {
        const int32_t keyNum = edited_.Servers[size_t(i)].KeyNum;
        if (keyNum > 0 && !edited_.HasKeyNum(keyNum)) {
            Fault(204, tsServers, grServers, i, colKey);
            return false;
        }
        if (keyNum < 0 && !edited_.AllowUnauth) {
            Fault(205, tsServers, grServers, i, colKey);
            return false;
        }
    }
    if (edited_.Servers.empty() && edited_.Enabled) {
        Fault(207, tsServers, grServers, -1, 0);
        return false;
    }
    for (int i = 0; i < int(edited_.Keys.size()); ++i) {
        // Needed besides the dialog's own limits, because keys read from the appliance never went
        // through it. One listed without data has length 0 and is refused.
        const size_t length = edited_.Keys[size_t(i)].Data.size();
        if (length < 1 || length > size_t(kMaxKeyData)) {
            Fault(206, tsKeys, grKeys, i, colData);
            return false;
        }
    }
    return true;
}

bool TforNTPConfig::CloseQuery(int result)
{
    if (result != mrOk)
        return TforBasic::CloseQuery(result);
    if (!CheckConfiguration())
        return false;
    if (command_.Apply(reference_, edited_))
        return true;
    // What was sent before the refusal stays sent: compare with the
    // appliance's settings from now on, so that sending again sends the rest.
    TNTPProperty current;
    // If this read fails too, reference_ stays as it was; the window stays open either way. When
    // two keys are to be added and the second is refused, the first is now in reference_ and is
    // not sent again.
    if (command_.Load(current))
        reference_ = current;
    return false;
}
