#include "firewall/modules/Network/src/FNetworkConfigV5.h"

#include "firewall/modules/Network/src/FBridgeWizardV5.h"
#include "firewall/modules/Network/src/FDialupWizardV5.h"
#include "firewall/modules/Network/src/FVlanWizardV5.h"
#include "firewall/modules/Network/src/ONetworkCheckV5.h"
#include "firewall/modules/Network/src/ONetworkCmdV5.h"
#include "firewall/modules/Network/src/ONetworkSendV5.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IZEL.h"
#include "firewall/modules/src/rules/OZEL.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/network/OInterfaces.h"

#include "compo/ZelMessageDlg.h"

#include "commonlib/MessageTable.h"
#include "commonlib/AnsiText.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelUtils.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QFile>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <functional>

namespace FNetworkConfigV5 {

// Declared one by one: the names of the current firmware's model are global.
using OInterfacesV5_0::ikBridge;
using OInterfacesV5_0::ikDialup;
using OInterfacesV5_0::ikRealInterface;
using OInterfacesV5_0::ikVLan;
using OInterfacesV5_0::TAddressAlias;
using OInterfacesV5_0::TBridge;
using OInterfacesV5_0::TDialup;
using OInterfacesV5_0::TInterfaceList;
using OInterfacesV5_0::TRealInterface;
using OInterfacesV5_0::TRealInterfaceList;
using OInterfacesV5_0::TVLan;
using OInterfacesV5_0::TVlanList;
using ONetworkCheckV5::TCheckField;

namespace {

constexpr uint32_t kOkLevel = 0x1 | 0x400;
enum TPageIndex { piEthernet, piVLan, piBridge, piDialup };

QString Msg(int number)
{
    return AnsiToQString(GlobalTranslationContainer().GetMessage(number));
}

QString NoneCaption()
{
    return "<" + Msg(632) + ">";
}

int PageIndexOf(const TInterface& item)
{
    switch (item.Kind) {
    case ikVLan:
        return piVLan;
    case ikBridge:
        return piBridge;
    case ikDialup:
        return piDialup;
    default:
        return piEthernet;
    }
}

// A tab of tabs holding a form; its fields are added by the caller.
QFormLayout* AddTab(QTabWidget* tabs, const char* objectName, const QString& caption)
{
    auto* tab = new QWidget(tabs);
    tab->setObjectName(objectName);
    auto* form = new QFormLayout(tab);
    tabs->addTab(tab, caption);
    return form;
}

template <class T>
T* Field(QFormLayout* form, const char* objectName, const QString& caption)
{
    auto* field = new T(form->parentWidget());
    field->setObjectName(objectName);
    if (caption.isEmpty())
        form->addRow(field);
    else
        form->addRow(caption, field);
    return field;
}

QCheckBox* Check(QFormLayout* form, const char* objectName, const QString& caption)
{
    auto* box = new QCheckBox(caption, form->parentWidget());
    box->setObjectName(objectName);
    form->addRow(box);
    return box;
}

// Digits only; a tag also stays at most 4094.
void DigitsOnly(QLineEdit* edit, int digits)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QString("\\d{0,%1}").arg(digits)), edit));
}

std::string Text(const QLineEdit* edit)
{
    return QStringToAnsi(edit->text());
}

} // namespace

TforNetworkConfigV5::TforNetworkConfigV5(TFirewallSession* session, QWidget* owner)
    : TforSessionBasic(owner, session)
    , config_(session->GetNetworkConfigV5())
    , snapshot_(config_.Clone())
    , zel_(std::make_unique<OZEL::TZELConfig>())
{
    setObjectName("forNetworkConfigV5");
    setWindowTitle(tr("Network configuration"));
    setSizeGripEnabled(true);
    resize(820, 560);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 0);
    pcNetwork = new QTabWidget(ClientArea());
    pcNetwork->setObjectName("pcNetwork");
    layout->addWidget(pcNetwork);

    tsTree = new QWidget(pcNetwork);
    tsTree->setObjectName("tsTree");
    pcNetwork->addTab(tsTree, tr("Interfaces"));
    auto* treeLayout = new QHBoxLayout(tsTree);
    tvNetwork = new QTreeWidget(tsTree);
    tvNetwork->setObjectName("tvNetwork");
    tvNetwork->setHeaderHidden(true);
    tvNetwork->setMaximumWidth(260);
    auto* left = new QVBoxLayout;
    left->addWidget(tvNetwork, 1);
    auto* actions = new QHBoxLayout;
    bAdd = new QPushButton(tr("Add"), tsTree);
    bAdd->setObjectName("bAdd");
    auto* addMenu = new QMenu(bAdd);
    miAddBridge = addMenu->addAction(tr("Bridge"));
    miAddBridge->setObjectName("miAddBridge");
    miAddVlan = addMenu->addAction(tr("VLan"));
    miAddVlan->setObjectName("miAddVlan");
    miAddDialup = addMenu->addAction(tr("Dialup"));
    miAddDialup->setObjectName("miAddDialup");
    bAdd->setMenu(addMenu);
    bRemove = new QPushButton(tr("Remove"), tsTree);
    bRemove->setObjectName("bRemove");
    actions->addWidget(bAdd);
    actions->addWidget(bRemove);
    left->addLayout(actions);
    treeLayout->addLayout(left);
    connect(miAddBridge, &QAction::triggered, this, [this] { AddBridgeClick(); });
    connect(miAddVlan, &QAction::triggered, this, [this] { AddVlanClick(); });
    connect(miAddDialup, &QAction::triggered, this, [this] { AddDialupClick(); });
    connect(bRemove, &QPushButton::clicked, this, [this] { RemoveClick(); });
    auto* right = new QVBoxLayout;
    lbTitle = new QLabel(tsTree);
    lbTitle->setObjectName("lbTitle");
    QFont titleFont = lbTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 2);
    lbTitle->setFont(titleFont);
    right->addWidget(lbTitle);
    pcInterfaces = new QStackedWidget(tsTree);
    pcInterfaces->setObjectName("pcInterfaces");
    right->addWidget(pcInterfaces, 1);
    treeLayout->addLayout(right, 1);

    tsRouting = new QWidget(pcNetwork);
    tsRouting->setObjectName("tsRouting");
    pcNetwork->addTab(tsRouting, tr("Routing"));

    BuildPages();
    BuildRouting();
    BuildTree();
    tvNetwork->expandAll();
    connect(tvNetwork, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (node)
            ShowPage(static_cast<TInterface*>(node->data(0, Qt::UserRole).value<void*>()));
        EnableActions();
    });
    if (tvNetwork->topLevelItemCount() > 0)
        tvNetwork->setCurrentItem(tvNetwork->topLevelItem(0));
    IZEL::ZELShow(session, zel_.get(), nullptr);
}

TforNetworkConfigV5::~TforNetworkConfigV5() = default;

void TforNetworkConfigV5::showEvent(QShowEvent* event)
{
    TforSessionBasic::showEvent(event);
    bOK->setEnabled((Session()->GetSessionLevel() & kOkLevel) == kOkLevel);
}

bool TforNetworkConfigV5::CloseQuery(int result)
{
    if (result == mrOk && !closing_) {
        OkClick();
        return false;
    }
    return TforSessionBasic::CloseQuery(result);
}

void TforNetworkConfigV5::BuildPages()
{
    const char* names[] = {"tsRInterface", "tsVLan", "tsBridge", "tsDialup"};
    QTabWidget** tabsOf[] = {&tsRInterface, &tsVLan, &tsBridge, &tsDialup};
    for (int kind = 0; kind < 4; ++kind) {
        TPage& page = pages_[kind];
        page.tabs = *tabsOf[kind] = new QTabWidget(pcInterfaces);
        page.tabs->setObjectName(names[kind]);
        pcInterfaces->addWidget(page.tabs);
        QFormLayout* identity = AddTab(page.tabs, kind == piDialup ? "tsGeneral" : "tsIdentity",
                                       kind == piDialup ? tr("General") : tr("Identity"));
        page.name = Field<QLineEdit>(identity, "edName", tr("Name :"));
        page.name->setMaxLength(15);
        if (kind == piDialup) {
            page.state = Field<QComboBox>(identity, "cbState", tr("State:"));
            page.state->addItems({"On", "Off", "Backup"});
        }
        page.comment = Field<QLineEdit>(identity, "edComment", tr("Description :"));
        if (kind == piDialup) {
            QFormLayout* general = AddTab(page.tabs, "tsGeneralParameters", tr("General parameters"));
            page.login = Field<QLineEdit>(general, "edLogin", tr("Login:"));
            page.password = Field<QLineEdit>(general, "edPassword", tr("Password:"));
            page.password->setEchoMode(QLineEdit::Password);
            page.type = Field<QComboBox>(general, "cbType", tr("Type:"));
            page.type->addItems({"PPPoE", "PPTP", "PPP"});
            continue;
        }
        QFormLayout* parameters = AddTab(page.tabs, "tsParameters", tr("Parameters"));
        if (kind != piBridge)
            page.enabled = Check(parameters, "cbEnabled", tr("Enabled"));
        if (kind == piVLan) {
            page.tag = Field<QLineEdit>(parameters, "edTag", tr("Tag :"));
            DigitsOnly(page.tag, 4);
            page.physical = Field<QComboBox>(parameters, "cbInterface", tr("Interface :"));
        }
        page.mtu = Field<QLineEdit>(parameters, "edMTU", tr("MTU :"));
        DigitsOnly(page.mtu, 5);
        page.dhcp = Check(parameters, "cbDHCP", tr("DHCP"));
        if (kind != piBridge) {
            page.external = Check(parameters, "cbExternal", tr("External"));
            page.privateBox = Check(parameters, "cbPrivate", tr("Private"));
        }
        QFormLayout* address = AddTab(page.tabs, "tsAddress", tr("Address"));
        page.addresses = Field<QTableWidget>(address, "grAddress", {});
        page.addresses->setColumnCount(3);
        page.addresses->setHorizontalHeaderLabels({tr("Address"), tr("Netmask"), tr("Comment")});
        page.addresses->horizontalHeader()->setStretchLastSection(true);
        page.addresses->verticalHeader()->hide();
        QFormLayout* dhcp = AddTab(page.tabs, "tsDHCP", tr("DHCP"));
        page.hostName = Field<QLineEdit>(dhcp, "edHostName", tr("Host name :"));
        page.leaseTime = Field<QLineEdit>(dhcp, "edLeaseTime", tr("Lease time (s) :"));
        DigitsOnly(page.leaseTime, 6);
        page.defaultRoute = Check(dhcp, "cbDefaultRoute", tr("Default Route"));
        if (kind != piVLan) {
            QFormLayout* mac = AddTab(page.tabs, "tsMacAddress", tr("Mac address"));
            page.macAddress = Field<QLineEdit>(mac, "edMacAddress", tr("Mac address :"));
            page.macAddress->setReadOnly(true);
        }
        if (kind != piBridge) {
            QFormLayout* routing = AddTab(page.tabs, "tsRouting", tr("Routing"));
            page.gateway = Field<QLineEdit>(routing, "edGateway", tr("Gateway:"));
        }
    }
    for (TPage& page : pages_) {
        TPage* p = &page;
        connect(p->name, &QLineEdit::textEdited, this, [this, p](const QString& typed) {
            TInterface* item = Selected();
            const std::optional<std::string> accepted = ONetworkCheckV5::AcceptedInterfaceName(QStringToAnsi(typed));
            if (!item || !accepted) {
                const int caret = p->name->cursorPosition();
                p->name->setText(AnsiToQString(p->lastName));
                p->name->setCursorPosition(std::max(0, caret - 1));
                return;
            }
            const int caret = p->name->cursorPosition();
            p->name->setText(AnsiToQString(*accepted));
            p->name->setCursorPosition(caret);
            p->lastName = *accepted;
            item->Name = *accepted;
            RefreshNode(tvNetwork->currentItem());
        });
        auto edit = [this](QLineEdit* field, auto store) {
            if (field)
                connect(field, &QLineEdit::textEdited, this, [this, field, store] {
                    if (TInterface* item = Selected(); item && !filling_)
                        store(*item, Text(field));
                });
        };
        edit(p->comment, [](TInterface& i, const std::string& t) { i.Comment = t; });
        edit(p->mtu, [](TInterface& i, const std::string& t) {
            if (!t.empty())
                i.MTU = std::stoi(t);
        });
        edit(p->hostName, [](TInterface& i, const std::string& t) { i.DHCPHostName = t; });
        edit(p->leaseTime, [](TInterface& i, const std::string& t) {
            if (!t.empty())
                i.DHCPLeaseTime = std::stoi(t);
        });
        edit(p->gateway, [](TInterface& i, const std::string& t) { i.Gateway = t; });
        edit(p->login, [](TInterface& i, const std::string& t) { static_cast<TDialup&>(i).AuthName = t; });
        edit(p->password, [](TInterface& i, const std::string& t) { static_cast<TDialup&>(i).AuthKey = t; });
        if (p->tag)
            // A digit that would take the tag beyond 4094 is refused.
            connect(p->tag, &QLineEdit::textEdited, this, [this, p](const QString& text) {
                TInterface* item = Selected();
                if (!item || filling_)
                    return;
                auto& vlan = static_cast<TVLan&>(*item);
                if (!text.isEmpty() && text.toInt() > 4094)
                    p->tag->setText(AnsiToQString(vlan.Tag));
                else
                    vlan.Tag = QStringToAnsi(text);
            });
        auto box = [this](QCheckBox* field, auto store) {
            if (field)
                connect(field, &QCheckBox::toggled, this, [this, store](bool on) {
                    if (TInterface* item = Selected(); item && !filling_) {
                        store(*item, on);
                        ShowPage(item);
                    }
                });
        };
        box(p->enabled, [](TInterface& i, bool on) { i.State = on; });
        box(p->dhcp, [](TInterface& i, bool on) { i.DHCP = on; });
        box(p->defaultRoute, [](TInterface& i, bool on) { i.DHCPRequestGW = on; });
        box(p->external, [](TInterface& i, bool on) {
            bool& protectedFlag = i.Kind == ikVLan ? static_cast<TVLan&>(i).Protected : static_cast<TRealInterface&>(i).Protected;
            bool& privateFlag = i.Kind == ikVLan ? static_cast<TVLan&>(i).Private : static_cast<TRealInterface&>(i).Private;
            protectedFlag = !on;
            privateFlag = privateFlag && !on;
        });
        box(p->privateBox, [](TInterface& i, bool on) {
            (i.Kind == ikVLan ? static_cast<TVLan&>(i).Private : static_cast<TRealInterface&>(i).Private) = on;
        });
        if (p->addresses)
            connect(p->addresses, &QTableWidget::cellChanged, this, [this, p](int row, int column) {
                TInterface* item = Selected();
                if (!item || filling_ || row >= item->Addresses.Count())
                    return;
                TAddressAlias& entry = *item->Addresses.GetItem(row);
                const std::string text = Trim(QStringToAnsi(p->addresses->item(row, column)->text()));
                (column == 0 ? entry.Address : column == 1 ? entry.Mask : entry.Comment) = text;
            });
        if (p->state)
            connect(p->state, &QComboBox::currentTextChanged, this, [this](const QString& text) {
                if (TInterface* item = Selected(); item && !filling_) {
                    static_cast<TDialup&>(*item).DialStatus = QStringToAnsi(text.toLower());
                    RefreshNode(tvNetwork->currentItem());
                }
            });
        if (p->type)
            connect(p->type, &QComboBox::currentTextChanged, this, [this](const QString& text) {
                if (TInterface* item = Selected(); item && !filling_)
                    static_cast<TDialup&>(*item).DialType = QStringToAnsi(text);
            });
    }
}

void TforNetworkConfigV5::BuildRouting()
{
    auto* layout = new QVBoxLayout(tsRouting);
    auto* form = new QFormLayout;
    bRoutingAddr = new QPushButton(tsRouting);
    bRoutingAddr->setObjectName("bRoutingAddr");
    bRoutingAddr->setText(config_.RouterGateway.empty() ? NoneCaption() : AnsiToQString(config_.RouterGateway));
    form->addRow(tr("Router"), bRoutingAddr);
    edCommentRouter = new QLineEdit(AnsiToQString(config_.RouterComment), tsRouting);
    edCommentRouter->setObjectName("edCommentRouter");
    form->addRow(tr("Comment :"), edCommentRouter);
    layout->addLayout(form);
    layout->addWidget(new QLabel(tr("Static routes :"), tsRouting));
    grStaticRoute = new QTableWidget(tsRouting);
    grStaticRoute->setObjectName("grStaticRoute");
    grStaticRoute->setColumnCount(5);
    grStaticRoute->setHorizontalHeaderLabels({tr("Host/Network"), tr("Gateway"), tr("Interface"), tr("Color"), tr("Comment")});
    grStaticRoute->horizontalHeader()->setStretchLastSection(true);
    grStaticRoute->verticalHeader()->hide();
    layout->addWidget(grStaticRoute, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, tsRouting);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    connect(button("bRouteAdd", tr("&Add")), &QPushButton::clicked, this, [this] {
        TakeRoutes();
        config_.StaticRoutes().Add("", config_.FirstRealInterfaceName(), "", "", 0);
        FillRoutes();
    });
    connect(button("bRouteRemove", tr("&Remove")), &QPushButton::clicked, this, [this] {
        const int row = grStaticRoute->currentRow();
        if (row >= 0)
            grStaticRoute->removeRow(row);
        TakeRoutes();
        FillRoutes();
    });
    connect(button("bImport", tr("&Import...")), &QPushButton::clicked, this, [this] { ImportRoutes(); });
    connect(button("bExport", tr("&Export...")), &QPushButton::clicked, this, [this] { ExportRoutes(); });
    layout->addLayout(buttons);
    FillRoutes();
}

void TforNetworkConfigV5::FillRoutes()
{
    filling_ = true;
    grStaticRoute->setRowCount(0);
    const ONetworkV5_0::TStaticRouteList& routes = config_.StaticRoutes();
    auto add = [this](const ONetworkV5_0::TStaticRoute& route) {
        const int row = grStaticRoute->rowCount();
        grStaticRoute->insertRow(row);
        const QString texts[] = {AnsiToQString(route.Remote), AnsiToQString(route.Gateway), AnsiToQString(route.Interface),
                                 AnsiToQString(ColorToHexRGB(route.Color)), AnsiToQString(route.Comment)};
        for (int column = 0; column < 5; ++column)
            grStaticRoute->setItem(row, column, new QTableWidgetItem(texts[column]));
        grStaticRoute->item(row, 3)->setBackground(QColor(route.Color & 0xFF, (route.Color >> 8) & 0xFF,
                                                          (route.Color >> 16) & 0xFF));
    };
    for (int i = 0; i < routes.Count(); ++i)
        add(*routes.GetItem(i));
    if (routes.Count() == 0) {
        ONetworkV5_0::TStaticRoute empty;
        empty.Interface = config_.FirstRealInterfaceName();
        add(empty);
    }
    grStaticRoute->resizeColumnsToContents();
    filling_ = false;
}

// Every row with a destination and an interface becomes a route.
void TforNetworkConfigV5::TakeRoutes()
{
    ONetworkV5_0::TStaticRouteList& routes = config_.StaticRoutes();
    routes.Clear();
    for (int row = 0; row < grStaticRoute->rowCount(); ++row) {
        auto cell = [&](int column) { return Trim(QStringToAnsi(grStaticRoute->item(row, column)->text())); };
        TColor colour = 0;
        if (!HexRGBToColor(cell(3), colour))
            colour = 0;
        if (!cell(0).empty() && !cell(2).empty())
            routes.Add(cell(0), cell(2), cell(1), cell(4), colour);
    }
}

void TforNetworkConfigV5::ExportRoutes()
{
    TakeRoutes();
    const QString file = QFileDialog::getSaveFileName(this, tr("Export"),
                                                      AnsiToQString(ONetworkSendV5::StaticRoutesFileName(*Session())),
                                                      tr("All file (*.*)"));
    if (file.isEmpty())
        return;
    TStringList lines;
    ONetworkCmdV5::TNetworkCmd::StaticRoutesToLines(config_, lines);
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(lines.Text().c_str()) < 0 || !out.commit())
        ZelShowMessage(QStringToAnsi(out.errorString()), kMessageError);
}

void TforNetworkConfigV5::ImportRoutes()
{
    const QString file = QFileDialog::getOpenFileName(this, tr("Import"), {}, tr("All files (*.*)"));
    if (file.isEmpty())
        return;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        ZelShowMessage(QStringToAnsi(in.errorString()), kMessageError);
        return;
    }
    TSections sections;
    sections.SetTextStr(in.readAll().toStdString());
    ONetworkCmdV5::TNetworkCmd::ImportStaticRoutes(config_, sections);
    FillRoutes();
}

void TforNetworkConfigV5::BuildTree()
{
    tvNetwork->clear();
    std::function<void(QTreeWidgetItem*, const ONetworkCheckV5::TTreeNode&)> add =
        [&](QTreeWidgetItem* parent, const ONetworkCheckV5::TTreeNode& node) {
            auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvNetwork);
            item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(node.Item));
            RefreshNode(item);
            for (const auto& child : node.Children)
                add(item, child);
        };
    for (const auto& top : ONetworkCheckV5::BuildTree(config_))
        add(nullptr, top);
    QComboBox* physical = pages_[piVLan].physical;
    physical->clear();
    for (int i = 0; i < config_.Interfaces().RealInterfaces.Count(); ++i)
        physical->addItem(AnsiToQString(config_.Interfaces().RealInterfaces.GetItem(i)->Name));
}

void TforNetworkConfigV5::RefreshNode(QTreeWidgetItem* node)
{
    if (!node)
        return;
    const auto* item = static_cast<const TInterface*>(node->data(0, Qt::UserRole).value<void*>());
    QString text = AnsiToQString(item->Name);
    const TInterface* numbered = item->Kind == ikVLan ? static_cast<const TVLan*>(item)->Physical : item;
    if (numbered && numbered->Kind == ikRealInterface)
        text += QString(" [%1]").arg(numbered->IdentifierNumber() + 1);
    node->setText(0, text);
    const bool grey = !item->State || (item->Kind == ikDialup && static_cast<const TDialup*>(item)->DialStatus == "off");
    node->setForeground(0, grey ? QBrush(Qt::gray) : QBrush());
    if (node == tvNetwork->currentItem())
        lbTitle->setText(" " + AnsiToQString(item->Name));
}

TforNetworkConfigV5::TPage& TforNetworkConfigV5::PageOf(const TInterface& item)
{
    return pages_[PageIndexOf(item)];
}

void TforNetworkConfigV5::ShowTab(TPage& page, QWidget* tab, bool shown)
{
    if (tab)
        page.tabs->setTabVisible(page.tabs->indexOf(tab), shown);
}

void TforNetworkConfigV5::FillAddresses(TPage& page, const TInterface& item)
{
    page.addresses->setRowCount(item.Addresses.Count());
    for (int row = 0; row < item.Addresses.Count(); ++row) {
        const TAddressAlias& entry = *item.Addresses.GetItem(row);
        const QString texts[] = {AnsiToQString(entry.Address), AnsiToQString(entry.Mask), AnsiToQString(entry.Comment)};
        for (int column = 0; column < 3; ++column) {
            auto* cell = new QTableWidgetItem(texts[column]);
            if (row == 0)
                cell->setBackground(QColor(0xE0, 0xE0, 0xFF));
            page.addresses->setItem(row, column, cell);
        }
    }
    page.addresses->resizeColumnsToContents();
}

void TforNetworkConfigV5::ShowPage(TInterface* item)
{
    if (!item)
        return;
    filling_ = true;
    TPage& page = PageOf(*item);
    pcInterfaces->setCurrentWidget(page.tabs);
    lbTitle->setText(" " + AnsiToQString(item->Name));
    page.lastName = item->Name;
    page.name->setText(AnsiToQString(item->Name));
    page.comment->setText(AnsiToQString(item->Comment));
    if (item->Kind == ikDialup) {
        auto& d = static_cast<TDialup&>(*item);
        page.state->setCurrentIndex(std::max(0, page.state->findText(AnsiToQString(d.DialStatus), Qt::MatchFixedString)));
        page.login->setText(AnsiToQString(d.AuthName));
        page.password->setText(AnsiToQString(d.AuthKey));
        page.type->setCurrentIndex(std::max(0, page.type->findText(AnsiToQString(d.DialType), Qt::MatchFixedString)));
        filling_ = false;
        return;
    }
    const TBridge* bridge = item->Kind == ikRealInterface ? static_cast<TRealInterface*>(item)->Bridge
                            : item->Kind == ikVLan      ? static_cast<TVLan*>(item)->Bridge
                                                        : nullptr;
    if (page.enabled)
        page.enabled->setChecked(item->State);
    page.mtu->setText(QString::number(item->MTU));
    page.mtu->setEnabled(!bridge);
    page.dhcp->setChecked(item->DHCP);
    page.dhcp->setEnabled(!bridge);
    if (page.external) {
        const bool isProtected =
            item->Kind == ikVLan ? static_cast<TVLan*>(item)->Protected : static_cast<TRealInterface*>(item)->Protected;
        const bool isPrivate =
            item->Kind == ikVLan ? static_cast<TVLan*>(item)->Private : static_cast<TRealInterface*>(item)->Private;
        page.external->setChecked(!isProtected);
        page.privateBox->setChecked(isPrivate);
        page.privateBox->setEnabled(isProtected);
    }
    if (page.tag) {
        auto& v = static_cast<TVLan&>(*item);
        page.tag->setText(AnsiToQString(v.Tag));
        page.physical->setCurrentIndex(v.Physical ? page.physical->findText(AnsiToQString(v.Physical->Name)) : -1);
        page.physical->setEnabled(v.Bridge != nullptr);
    }
    FillAddresses(page, *item);
    page.hostName->setText(AnsiToQString(item->DHCPHostName));
    page.leaseTime->setText(QString::number(item->DHCPLeaseTime));
    page.defaultRoute->setChecked(item->DHCPRequestGW);
    if (page.gateway)
        page.gateway->setText(AnsiToQString(item->Gateway));
    QWidget* macTab = page.tabs->findChild<QWidget*>("tsMacAddress");
    if (page.macAddress)
        page.macAddress->setText(AnsiToQString(item->Kind == ikBridge ? static_cast<TBridge*>(item)->MacAddress
                                                                  : static_cast<TRealInterface*>(item)->MacAddress));
    ShowTab(page, macTab, !bridge && !Session()->Properties.HAMember);
    ShowTab(page, page.tabs->findChild<QWidget*>("tsAddress"), !bridge && !item->DHCP);
    ShowTab(page, page.tabs->findChild<QWidget*>("tsDHCP"), !bridge && item->DHCP);
    filling_ = false;
}

TInterface* TforNetworkConfigV5::Selected() const
{
    QTreeWidgetItem* node = tvNetwork->currentItem();
    return node ? static_cast<TInterface*>(node->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

QTreeWidgetItem* TforNetworkConfigV5::NodeOf(const TInterface* item) const
{
    for (QTreeWidgetItemIterator it(tvNetwork); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).value<void*>() == item)
            return *it;
    return nullptr;
}

void TforNetworkConfigV5::SelectInterface(const TInterface* item)
{
    pcNetwork->setCurrentWidget(tsTree);
    if (QTreeWidgetItem* node = NodeOf(item))
        tvNetwork->setCurrentItem(node);
}

TColor TforNetworkConfigV5::FreeColor() const
{
    std::vector<TColor> palette = {0x800040};
    palette.insert(palette.end(), InterfaceColorPalette.begin(), InterfaceColorPalette.end());
    for (TColor colour : palette) {
        bool used = colour == 0xFFFFFF;
        for (QTreeWidgetItemIterator it(tvNetwork); *it && !used; ++it)
            used = static_cast<const TInterface*>((*it)->data(0, Qt::UserRole).value<void*>())->Color == colour;
        if (!used)
            return colour;
    }
    return 0;
}

void TforNetworkConfigV5::EnableActions()
{
    const TInterface* item = Selected();
    const bool vlanParent = item && (item->Kind == ikBridge || item->Kind == ikRealInterface || item->Kind == ikVLan);
    miAddVlan->setEnabled(vlanParent &&
                          config_.Interfaces().VLans.CountWithPhysical() < config_.VlanCount);
    miAddDialup->setEnabled(config_.Interfaces().Dialups.Count() < Session()->Properties.Dialup);
    bRemove->setEnabled(item && item->Kind != ikRealInterface);
}

void TforNetworkConfigV5::AddBridgeClick()
{
    TInterfaceList& list = config_.Interfaces();
    const std::string identifier = "Bridge" + std::to_string(list.Bridges.HighestNumber() + 1);
    TBridge* bridge = list.AddBridge();
    bridge->Identifier = identifier;
    bridge->Color = FreeColor();
    if (!FBridgeWizardV5::LaunchBridgeWizardV5(config_, *bridge, this)) {
        list.Delete(bridge);
        return;
    }
    BuildTree();
    tvNetwork->expandAll();
    SelectInterface(bridge);
    tvNetwork->setFocus();
}

void TforNetworkConfigV5::AddDialupClick()
{
    TInterfaceList& list = config_.Interfaces();
    if (list.Dialups.Count() >= Session()->Properties.Dialup) {
        ZelShowMessage(GlobalTranslationContainer().GetMessage(110), kMessageError);
        return;
    }
    const std::string identifier = "Dialup" + std::to_string(list.Dialups.HighestNumber() + 1);
    TDialup* dialup = list.AddDialup();
    dialup->Identifier = identifier;
    dialup->Color = FreeColor();
    if (!FDialupWizardV5::LaunchDialupWizardV5(config_, *dialup, this)) {
        list.Delete(dialup);
        return;
    }
    BuildTree();
    tvNetwork->expandAll();
    SelectInterface(dialup);
    tvNetwork->setFocus();
}

void TforNetworkConfigV5::AddVlanClick()
{
    TVlanList& vlans = config_.Interfaces().VLans;
    TVLan* slot = nullptr;
    for (int i = 0; i < vlans.Count() && !slot; ++i)
        if (!vlans.GetItem(i)->Physical)
            slot = vlans.GetItem(i);
    if (!slot) {
        ZelShowMessage(GlobalTranslationContainer().GetMessage(109), kMessageError);
        return;
    }
    const std::string identifier = slot->Identifier;
    slot->Reset();
    slot->Identifier = identifier;
    slot->Color = FreeColor();
    TInterface* reference = Selected();
    if (reference && reference->Kind == ikVLan) {
        auto* vlan = static_cast<TVLan*>(reference);
        reference = vlan->Bridge ? static_cast<TInterface*>(vlan->Bridge) : vlan->Physical;
    }
    if (!FVlanWizardV5::LaunchVlanWizardV5(config_, *slot, reference, this))
        return;
    BuildTree();
    tvNetwork->expandAll();
    SelectInterface(slot);
    tvNetwork->setFocus();
}

void TforNetworkConfigV5::RemoveClick()
{
    TInterface* item = Selected();
    if (!item || item->Kind == ikRealInterface)
        return;
    const int question = item->Kind == ikDialup ? 67 : item->Kind == ikBridge ? 65 : 66;
    if (!ZelConfirm(GlobalTranslationContainer().GetMessage(question), kMessageWarning))
        return;
    if (item->Kind == ikVLan) {
        static_cast<TVLan*>(item)->Physical = nullptr; // a free slot again
        static_cast<TVLan*>(item)->Bridge = nullptr;
    } else {
        if (item->Kind == ikBridge) {
            TRealInterfaceList& ethernets = config_.Interfaces().RealInterfaces;
            for (int i = 0; i < ethernets.Count(); ++i)
                if (TRealInterface* member = ethernets.GetItem(i); member->Bridge == item) {
                    member->Bridge = nullptr;
                    member->State = false;
                    member->DHCP = true;
                }
            TVlanList& vlans = config_.Interfaces().VLans;
            for (int i = 0; i < vlans.Count(); ++i)
                if (vlans.GetItem(i)->Bridge == item)
                    vlans.GetItem(i)->Bridge = nullptr;
        }
        config_.Interfaces().Delete(item);
    }
    BuildTree();
    tvNetwork->expandAll();
    if (tvNetwork->topLevelItemCount() > 0)
        tvNetwork->setCurrentItem(tvNetwork->topLevelItem(0));
}

bool TforNetworkConfigV5::OkClick()
{
    if ((Session()->GetSessionLevel() & kOkLevel) != kOkLevel)
        return false;
    std::optional<ONetworkCheckV5::THALink> link;
    if (!ONetworkSendV5::ReadHALink(*Session(), link))
        return false;
    TakeRoutes();
    const std::string router = bRoutingAddr->text() == NoneCaption() ? std::string() : QStringToAnsi(bRoutingAddr->text());
    std::vector<ONetworkV5_0::TStaticRoute> rows;
    for (int i = 0; i < config_.StaticRoutes().Count(); ++i)
        rows.push_back(*config_.StaticRoutes().GetItem(i));
    const ONetworkCheckV5::TNetworkCheck check(config_, &Session()->GetObjectConfigV5(), link);
    const std::vector<ONetworkCheckV5::TTreeNode> tree = ONetworkCheckV5::BuildTree(config_);
    if (const auto failure = check.Check(tree, router, rows)) {
        if (failure->Item) {
            SelectInterface(failure->Item);
            TPage& page = PageOf(*failure->Item);
            QWidget* focus = failure->Field == TCheckField::Tag       ? page.tag
                             : failure->Field == TCheckField::MTU     ? page.mtu
                             : failure->Field == TCheckField::Gateway ? page.gateway
                             : failure->Field == TCheckField::Addresses ? page.addresses
                             : failure->Field == TCheckField::LeaseTime ? page.leaseTime
                             : failure->Field == TCheckField::External  ? page.external
                             : failure->Field == TCheckField::Members   ? static_cast<QWidget*>(tvNetwork)
                                                                        : page.name;
            for (QWidget* w = focus ? focus->parentWidget() : nullptr; w; w = w->parentWidget())
                if (page.tabs->indexOf(w) >= 0)
                    page.tabs->setCurrentWidget(w);
            if (focus)
                focus->setFocus();
        } else {
            pcNetwork->setCurrentWidget(tsRouting);
            if (failure->Row >= 0)
                grStaticRoute->setCurrentCell(failure->Row, failure->Field == TCheckField::RouteGateway ? 1 : 2);
            (failure->Row >= 0 ? static_cast<QWidget*>(grStaticRoute) : bRoutingAddr)->setFocus();
        }
        if (failure->Message)
            ZelShowMessage(GlobalTranslationContainer().GetMessage(failure->Message), kMessageError);
        return false;
    }
    config_.RouterGateway = router;
    config_.RouterComment = Text(edCommentRouter);
    std::vector<TBridge*> bridges;
    for (const auto& node : tree)
        if (node.Item->Kind == ikBridge)
            bridges.push_back(static_cast<TBridge*>(node.Item));
    switch (ONetworkSendV5::SendConfiguration(*Session(), config_, *snapshot_, bridges, *zel_)) {
    case ONetworkSendV5::TSendResult::Declined:
        return false;
    case ONetworkSendV5::TSendResult::Ok:
        closing_ = true;
        done(mrOk);
        return true;
    case ONetworkSendV5::TSendResult::Abort:
        closing_ = true;
        DisableCancelConfirmation();
        done(mrAbort);
        return true;
    }
    return false;
}

void TforNetworkConfigV5::CancelAction()
{
    config_.Assign(*snapshot_);
}

bool ShowNetworkConfigV5(TFirewallSession* session, QWidget* owner)
{
    if (!session)
        return false;
    ONetworkCmdV5::TNetworkCmd command(session);
    if (!command.LoadNetworkFile(session->GetNetworkConfigV5(), nullptr))
        return false;
    TforNetworkConfigV5 window(session, owner);
    int hidden = 0;
    session->HideWaitForm(false, hidden);
    return window.exec() == mrOk;
}

} // namespace FNetworkConfigV5
