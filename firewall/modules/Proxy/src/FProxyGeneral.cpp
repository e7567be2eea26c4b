#include "firewall/modules/Proxy/src/FProxyGeneral.h"

#include "firewall/modules/Proxy/src/FProxyHTTP.h"
#include "firewall/modules/Proxy/src/OProxyCmd.h"
#include "firewall/modules/Proxy/src/fProxyFtp.h"
#include "firewall/modules/Proxy/src/fProxyPop3.h"
#include "firewall/modules/Proxy/src/fProxySmtp.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/model/ODNS.h"
#include "firewall/modules/src/network/OAddress.h"
#include "firewall/modules/src/network/ONetwork.h"

#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelGridFont.h"
#include "commonlib/ZelString.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

constexpr int kProtocolRole = Qt::UserRole + 1;
constexpr int kProfileRole = Qt::UserRole + 2;
constexpr uint32_t kHttpRight = 0x200;
constexpr uint32_t kMailRight = 0x400;
constexpr const char* kExplicitPort = "8080";
constexpr const char* kInfo = "Transparent user authentication is provided only on interfaces attached to the http "
                              "proxy which intercepts client requests and requires all users to authenticate with "
                              "their browsers.";

QString Text(const std::string& text)
{
    return AnsiToQString(text);
}

std::string CellText(const QTreeWidgetItem* item, int column)
{
    return Trim(QStringToAnsi(item->text(column)));
}

QStringList Texts(const std::vector<std::string>& texts)
{
    QStringList list;
    for (const std::string& text : texts)
        list.append(Text(text));
    return list;
}

} // namespace

// ---- The grid's editors

TRedirectedPortDelegate::TRedirectedPortDelegate(TforGeneralProxy& form)
    : TStripedCellDelegate(form.tlPort)
    , form_(form)
{
}

bool TRedirectedPortDelegate::CanEdit(int row, int column) const
{
    const int proto = form_.RowProtocol(row);
    if (proto < 0)
        return column == TforGeneralProxy::colProtocol;
    return !(proto == kRedirectHttpExplicit && column == TforGeneralProxy::colPort);
}

QWidget* TRedirectedPortDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int row = index.row();
    if (!CanEdit(row, index.column()))
        return nullptr;
    const auto combo = [parent](const std::vector<std::string>& items) {
        auto* editor = new QComboBox(parent);
        editor->setObjectName("ComboEditor");
        editor->addItems(Texts(items));
        return editor;
    };
    switch (index.column()) {
    case TforGeneralProxy::colProtocol: {
        std::vector<std::string> captions;
        for (uint8_t proto : form_.OfferedProtocols())
            captions.push_back(RedirectProtoCaption(proto));
        return combo(captions);
    }
    case TforGeneralProxy::colInterface: return combo(form_.InterfaceNames());
    case TforGeneralProxy::colProfile: {
        // The pick list of the row's protocol, made each time the cell is edited.
        return combo(form_.ProfileTexts(static_cast<uint8_t>(form_.RowProtocol(row))));
    }
    default: {
        auto* editor = new QLineEdit(parent);
        editor->setObjectName(index.column() == TforGeneralProxy::colPort ? "PortEditor" : "CommentEditor");
        return editor;
    }
    }
}

void TRedirectedPortDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        combo->setCurrentIndex(std::max(0, combo->findText(text)));
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        edit->setText(text);
}

void TRedirectedPortDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        text = combo->currentText();
    else if (auto* edit = qobject_cast<QLineEdit*>(editor))
        text = edit->text();
    ApplyText(index.row(), index.column(), text);
}

bool TRedirectedPortDelegate::ApplyText(int row, int column, const QString& text) const
{
    QTreeWidgetItem* item = form_.tlPort->topLevelItem(row);
    if (!item || !CanEdit(row, column))
        return false;
    const std::string typed = Trim(QStringToAnsi(text));
    switch (column) {
    case TforGeneralProxy::colProtocol:
        for (uint8_t proto : form_.OfferedProtocols())
            if (SameText(typed, RedirectProtoCaption(proto))) {
                form_.SetRowProtocol(row, proto);
                return true;
            }
        return false;
    case TforGeneralProxy::colPort:
        // A pasted text is checked whole as well as the typed keys.
        if (!IsValidPort(typed))
            return false;
        item->setText(column, Text(typed));
        return true;
    case TforGeneralProxy::colInterface:
        item->setText(column, Text(typed));
        return true;
    case TforGeneralProxy::colProfile: {
        TProfileList& profiles = form_.ProfilesOf(static_cast<uint8_t>(form_.RowProtocol(row)));
        const int found = profiles.IndexOfKey(typed);
        if (found < 0)
            return false;
        form_.SetRowProfile(row, profiles.GetItem(found));
        return true;
    }
    default: {
        const std::string comment = QStringToAnsi(text);
        if (!IsNameText(comment))
            return false;
        item->setText(column, text);
        return true;
    }
    }
}

bool TRedirectedPortDelegate::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        const bool printable = typed.size() == 1 && typed[0].isPrint();
        if (printable && watched->objectName() == "PortEditor" && !typed[0].isDigit())
            return true;
        if (watched->objectName() == "CommentEditor" && typed.size() == 1 && typed[0].unicode() < 0x80) {
            char key = static_cast<char>(typed[0].unicode());
            FilterKeyByCharClass(key, ccName, [] { QApplication::beep(); });
            if (key == 0)
                return true;
        }
    }
    return TStripedCellDelegate::eventFilter(watched, event);
}

// ---- The window

TforGeneralProxy::TforGeneralProxy(QWidget* owner)
    : TforBasic(owner)
    , Launch { &TforConfigProxyHttp::Execute, &TforConfigProxyHttp::Execute, &TforProxySMTP::Execute,
        &TforProxyPOP3::Execute, &TforProxyFtp::Execute }
{
    setObjectName("forGeneralProxy");
    setProperty("HelpContext", 42);
    setWindowTitle("Proxy general configuration");
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setMinimumSize(560, 400);
    resize(820, 460);
    SetConfirmOnCancel(true);

    auto* layout = new QHBoxLayout(ClientArea());
    layout->setContentsMargins(8, 8, 8, 4);
    panLeft = new QWidget(ClientArea());
    panLeft->setObjectName("panLeft");
    auto* left = new QVBoxLayout(panLeft);
    left->setContentsMargins(0, 0, 0, 0);
    labInfo = new QLabel(kInfo, panLeft);
    labInfo->setObjectName("labInfo");
    labInfo->setWordWrap(true);
    left->addWidget(labInfo);
    auto* caption = new QLabel("Redirected ports :", panLeft);
    caption->setObjectName("labRedirectedPorts");
    left->addWidget(caption);
    tlPort = new QTreeWidget(panLeft);
    tlPort->setObjectName("tlPort");
    tlPort->setRootIsDecorated(false);
    tlPort->setHeaderLabels({ "Protocol", "Port", "Interface", "Profile", "Comment" });
    tlPort->header()->setSectionsMovable(true);
    tlPort->setColumnWidth(colProtocol, 130);
    tlPort->setColumnWidth(colPort, 60);
    tlPort->setColumnWidth(colInterface, 90);
    tlPort->setColumnWidth(colProfile, 140);
    tlPort->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
        | QAbstractItemView::SelectedClicked);
    tlPort->setItemDelegate(new TRedirectedPortDelegate(*this));
    caption->setBuddy(tlPort);
    left->addWidget(tlPort, 1);
    auto* rowButtons = new QHBoxLayout;
    bAdd = new QPushButton("&Add", panLeft);
    bAdd->setObjectName("bAdd");
    bRemove = new QPushButton("&Remove", panLeft);
    bRemove->setObjectName("bRemove");
    rowButtons->addWidget(bAdd);
    rowButtons->addWidget(bRemove);
    rowButtons->addStretch(1);
    left->addLayout(rowButtons);
    layout->addWidget(panLeft, 1);

    panAdvancedProxies = new QGroupBox("Accelerated Transparent Proxies", ClientArea());
    panAdvancedProxies->setObjectName("panAdvancedProxies");
    auto* right = new QVBoxLayout(panAdvancedProxies);
    const auto proxyButton = [this, right](const char* name, const char* text, uint8_t proto) {
        auto* button = new QPushButton(text, panAdvancedProxies);
        button->setObjectName(name);
        button->setMinimumWidth(110);
        button->setEnabled(false);
        right->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, proto] { OpenProtocolWindow(proto); });
        return button;
    };
    butHTTPProxy = proxyButton("butHTTPProxy", "HTTP", kRedirectHttp);
    butSNMPProxy = proxyButton("butSNMPProxy", "SMTP", kRedirectSmtp);
    butPOP3Proxy = proxyButton("butPOP3Proxy", "POP3", kRedirectPop3);
    butFtpProxy = proxyButton("butFtpProxy", "FTP", kRedirectFtp);
    right->addStretch(1);
    layout->addWidget(panAdvancedProxies);

    connect(bAdd, &QPushButton::clicked, this, [this] { AddRow(); });
    connect(bRemove, &QPushButton::clicked, this, [this] { RemoveRow(); });
    TranslateColumnTitles(*AttachTranslator(this, "Translator"), *tlPort);
}

TforGeneralProxy::~TforGeneralProxy()
{
    // An editor still open is closed without handing its text to a window going away.
    delete tlPort->itemDelegate();
}

bool TforGeneralProxy::Version7() const
{
    return session_ && session_->GetCommandVersion() > 6;
}

bool TforGeneralProxy::Initialize(TFirewallSession* session)
{
    session_ = session;
    ApplyGridFontSettings(this);
    IWaitForm* wait = session->WaitForm();
    if (wait)
        wait->ShowWait(MessageText(705));
    TZELProxyCmd command(session);
    const bool read = command.DownloadGlobalConfig(http_, smtp_, pop3_, ftp_, global_);
    if (read) {
        dns_ = std::make_unique<TZELDNSProperties>();
        TZELCmdDns(session).LoadConfig(*dns_, false);
        UpdateControls();
        EnableProxyButtons();
    }
    if (wait)
        wait->HideWait(true);
    return read;
}

std::vector<uint8_t> TforGeneralProxy::OfferedProtocols() const
{
    if (Version7())
        return { kRedirectHttp, kRedirectHttpExplicit, kRedirectSmtp, kRedirectPop3, kRedirectFtp };
    return { kRedirectHttp, kRedirectSmtp, kRedirectPop3 };
}

std::vector<std::string> TforGeneralProxy::InterfaceNames() const
{
    std::vector<std::string> names;
    const TInterfaces& interfaces = session_->GetNetworkConfig().Interfaces();
    const auto add = [&names](const TInterface* item) {
        if (!item->Hidden)
            names.push_back(item->Name);
    };
    for (int i = 0; i < interfaces.Bridges.Count(); ++i)
        add(interfaces.Bridges.GetItem(i));
    for (int i = 0; i < interfaces.Ethernets.Count(); ++i)
        add(interfaces.Ethernets.GetItem(i));
    for (int i = 0; i < interfaces.VLans.Count(); ++i)
        if (interfaces.VLans.GetItem(i)->Physical)
            add(interfaces.VLans.GetItem(i));
    for (int i = 0; i < interfaces.Dialups.Count(); ++i)
        add(interfaces.Dialups.GetItem(i));
    names.push_back("IPSec");
    return names;
}

TProfileList& TforGeneralProxy::ProfilesOf(uint8_t proto)
{
    switch (proto) {
    case kRedirectSmtp: return smtp_;
    case kRedirectPop3: return pop3_;
    case kRedirectFtp: return ftp_;
    default: return http_;
    }
}

std::vector<std::string> TforGeneralProxy::ProfileTexts(uint8_t proto) const
{
    std::vector<std::string> texts;
    TProfileList& profiles = const_cast<TforGeneralProxy*>(this)->ProfilesOf(proto);
    for (int i = 0; i < profiles.Count(); ++i)
        texts.push_back(profiles.GetItem(i)->GetCaption());
    return texts;
}

int TforGeneralProxy::RowProtocol(int row) const
{
    const QTreeWidgetItem* item = tlPort->topLevelItem(row);
    if (!item)
        return -1;
    const QVariant proto = item->data(colProtocol, kProtocolRole);
    return proto.isValid() ? proto.toInt() : -1;
}

void TforGeneralProxy::SetRowProtocol(int row, uint8_t proto)
{
    QTreeWidgetItem* item = tlPort->topLevelItem(row);
    const int before = RowProtocol(row);
    item->setData(colProtocol, kProtocolRole, proto);
    item->setText(colProtocol, Text(RedirectProtoCaption(proto)));
    if (proto == kRedirectHttpExplicit)
        item->setText(colPort, kExplicitPort);
    // A profile of another protocol's list does not belong to the row.
    const bool sameList = before >= 0 && &ProfilesOf(static_cast<uint8_t>(before)) == &ProfilesOf(proto);
    if (!sameList)
        SetRowProfile(row, nullptr);
}

TProfile* TforGeneralProxy::RowProfile(int row) const
{
    const QTreeWidgetItem* item = tlPort->topLevelItem(row);
    return item ? static_cast<TProfile*>(item->data(colProfile, kProfileRole).value<void*>()) : nullptr;
}

void TforGeneralProxy::SetRowProfile(int row, TProfile* profile)
{
    QTreeWidgetItem* item = tlPort->topLevelItem(row);
    item->setData(colProfile, kProfileRole, QVariant::fromValue(static_cast<void*>(profile)));
    item->setText(colProfile, profile ? Text(profile->GetCaption()) : QString());
}

void TforGeneralProxy::UpdateControls()
{
    tlPort->clear();
    const std::vector<std::string> interfaces = InterfaceNames();
    for (const TRedirectedPort& port : global_->RedirectedPortListOld) {
        auto* item = new QTreeWidgetItem(tlPort);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        const int row = tlPort->indexOfTopLevelItem(item);
        item->setData(colProtocol, kProtocolRole, port.Proto);
        item->setText(colProtocol, Text(RedirectProtoCaption(port.Proto)));
        item->setText(colPort, port.Port < 0 ? QString() : QString::number(port.Port));
        const bool known = std::find(interfaces.begin(), interfaces.end(), port.IfName) != interfaces.end();
        item->setText(colInterface, known ? Text(port.IfName) : QString());
        SetRowProfile(row, port.Profile);
        item->setText(colComment, Text(port.Comment));
    }
    if (tlPort->topLevelItemCount() > 0)
        tlPort->setCurrentItem(tlPort->topLevelItem(0));
    // Changes are counted from the table as shown (an interface the
    // appliance lacks shows empty without counting as a change).
    GetControlsData();
    shown_ = global_->RedirectedPortList;
    bOK->setEnabled((session_->GetSessionLevel() & kProxyModifyRight) != 0);
}

void TforGeneralProxy::EnableProxyButtons()
{
    const uint32_t rights = session_->GetSessionLevel();
    butHTTPProxy->setEnabled((rights & kHttpRight) != 0);
    butSNMPProxy->setEnabled((rights & kMailRight) != 0);
    butPOP3Proxy->setEnabled((rights & kMailRight) != 0);
    butFtpProxy->setEnabled((rights & kMailRight) != 0 && Version7());
}

void TforGeneralProxy::AddRow()
{
    auto* item = new QTreeWidgetItem(tlPort);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    tlPort->setCurrentItem(item, colProtocol);
    tlPort->setFocus();
    EditCell(tlPort->indexOfTopLevelItem(item), colProtocol);
}

void TforGeneralProxy::RemoveRow()
{
    delete tlPort->currentItem();
}

void TforGeneralProxy::EditCell(int row, int column)
{
    QTreeWidgetItem* item = tlPort->topLevelItem(row);
    tlPort->setCurrentItem(item, column);
    tlPort->setFocus();
    tlPort->editItem(item, column);
}

void TforGeneralProxy::GetControlsData()
{
    global_->RedirectedPortList.clear();
    for (int row = 0; row < tlPort->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = tlPort->topLevelItem(row);
        TRedirectedPort port;
        port.Proto = static_cast<uint8_t>(std::max(0, RowProtocol(row)));
        const std::string number = CellText(item, colPort);
        port.Port = IsValidPort(number) ? std::stoi(number) : -1;
        port.IfName = CellText(item, colInterface);
        port.Profile = RowProfile(row);
        port.Comment = QStringToAnsi(item->text(colComment));
        global_->RedirectedPortList.push_back(port);
    }
}

bool TforGeneralProxy::CheckRows()
{
    const std::function<bool(int)> checks[] = {
        [this](int row) { return RowProtocol(row) >= 0; },
        [this](int row) { return IsValidPort(CellText(tlPort->topLevelItem(row), colPort)); },
        [this](int row) { return !CellText(tlPort->topLevelItem(row), colInterface).empty(); },
        [this](int row) { return RowProfile(row) != nullptr; },
    };
    const int columns[] = { colProtocol, colPort, colInterface, colProfile };
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < tlPort->topLevelItemCount(); ++row)
            if (!checks[c](row)) {
                EditCell(row, columns[c]);
                return false;
            }
    return true;
}

void TforGeneralProxy::IsModified(bool& modified)
{
    modified = false;
    if (!global_)
        return;
    GetControlsData();
    modified = RedirectListsDiffer(global_->RedirectedPortList, shown_);
}

bool TforGeneralProxy::SendData()
{
    if (!CheckRows())
        return false;
    bool explicitHttp = false;
    for (int row = 0; row < tlPort->topLevelItemCount(); ++row)
        explicitHttp = explicitHttp || RowProtocol(row) == kRedirectHttpExplicit;
    if (Version7() && dns_ && dns_->Servers.empty() && explicitHttp)
        ZelShowMessage(MessageText(2474), kMessageWarning);
    bool modified = false;
    IsModified(modified);
    if (!modified) {
        done(mrCancel);
        return false;
    }
    if (!ZelConfirm(MessageText(910), 3))
        return false;
    panAdvancedProxies->setEnabled(false);
    IWaitForm* wait = session_->WaitForm();
    if (wait)
        wait->ShowWait(MessageText(723));
    const bool sent = TZELProxyCmd(session_).UploadGlobalConfig(*global_, http_, smtp_, pop3_, ftp_);
    if (wait)
        wait->HideWait(true);
    // A refused send leaves the table and the protocol windows usable.
    panAdvancedProxies->setEnabled(true);
    return sent;
}

bool TforGeneralProxy::CloseQuery(int result)
{
    if (result == mrOk)
        return SendData();
    return TforBasic::CloseQuery(result);
}

void TforGeneralProxy::OpenProtocolWindow(uint8_t proto)
{
    panAdvancedProxies->setEnabled(false);
    if (Launch[proto] && Launch[proto](session_, &ProfilesOf(proto)))
        RefreshProfileTexts();
    if (IWaitForm* wait = session_->WaitForm())
        wait->HideWait(true);
    panAdvancedProxies->setEnabled(true);
}

void TforGeneralProxy::RefreshProfileTexts()
{
    for (int row = 0; row < tlPort->topLevelItemCount(); ++row)
        SetRowProfile(row, RowProfile(row));
}

bool TforGeneralProxy::Execute(TFirewallSession* session)
{
    TforGeneralProxy form(QApplication::activeWindow());
    if (!form.Initialize(session)) {
        ZelShowMessage(MessageText(1765), kMessageError);
        return false;
    }
    return form.exec() == mrOk;
}
