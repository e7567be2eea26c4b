/*
 * Runs the network configuration window, whose pages edit the session's own configuration while a
 * clone taken at construction stands by for Cancel. The static routes are the exception to direct
 * editing: they live as text in a table, filled from the configuration by FillRoutes and written
 * back by TakeRoutes before an export or an OK. Closing with OK is diverted to OkClick, which
 * checks the tree, the router and the routes, leads the user to the first failure, or sends the
 * configuration and then closes the window itself. The configuration has to be loaded before the
 * window is constructed, because construction both clones and displays it.
 */
#include "firewall/modules/Network/src/FNetworkConfigV5.h"

#include "firewall/modules/Network/src/FBridgeWizardV5.h"
#include "firewall/modules/Network/src/FDialupWizardV5.h"
#include "firewall/modules/Network/src/FVlanWizardV5.h"
#include "firewall/modules/Network/src/ONetworkCheckV5.h"
#include "firewall/modules/Network/src/ONetworkCmdV5.h"
#include "firewall/modules/Network/src/ONetworkSendV5.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/bind/IZEL.h"
#include "firewall/modules/src/rules/OZEL.h"
#include "firewall/modules/src/network/OFWObjectSelectV5.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"
#include "firewall/modules/src/network/OInterfaces.h"

#include "compo/TranslatedCaption.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"

#include "commonlib/MessageTable.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"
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
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QFile>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <functional>

namespace FNetworkConfigV5 {

// Declared one by one: the names of the current firmware's model are global.
using OInterfacesV5_0::ikBridge;
using OInterfacesV5_0::ikRealInterface;
using OInterfacesV5_0::ikVLan;
using OInterfacesV5_0::TBridge;
using OInterfacesV5_0::TInterfaceList;
using ONetworkCheckV5::TCheckField;

namespace {

// Both bits are required, so the tests compare the masked level with the whole mask. A level of
// 0x400 alone masks to 0x400, which differs from 0x401, and OK stays unavailable.
constexpr uint32_t kOkLevel = 0x1 | 0x400;

// Cells that offer only the names of a pick list, rebuilt as an edit starts.
class TPickListDelegate : public QStyledItemDelegate {
public:
    TPickListDelegate(std::function<QStringList()> names, QObject* parent)
        : QStyledItemDelegate(parent), names_(std::move(names))
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        box->addItems(names_());
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        // findText gives -1 for a text that is not among the names; the box then opens with
        // nothing selected, and its current text is empty until a name is picked.
        box->setCurrentIndex(box->findText(index.data().toString()));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }

private:
    std::function<QStringList()> names_;
};

// Cells filled only through their button "...": the button leaves the cell,
// then choose runs for it once the editor is gone.
class TCellButtonDelegate : public QStyledItemDelegate {
public:
    TCellButtonDelegate(std::function<void(const QModelIndex&)> choose, QObject* parent)
        : QStyledItemDelegate(parent), choose_(std::move(choose))
    {
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* editor = new QWidget(parent);
        // A plain QWidget paints no background of its own, so without this the cell's own text
        // would show through behind the editor.
        editor->setAutoFillBackground(true);
        auto* layout = new QHBoxLayout(editor);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* text = new QLineEdit(index.data().toString(), editor);
        text->setReadOnly(true);
        text->setFrame(false);
        layout->addWidget(text, 1);
        auto* button = new QToolButton(editor);
        button->setObjectName("bCellButton");
        button->setText("...");
        layout->addWidget(button);
        // The view gives the focus to the editor widget as a whole; the proxy passes it on to the
        // read-only text.
        editor->setFocusProxy(text);
        // createEditor is const, yet the connection needs a non-const receiver and closeEditor is
        // a signal emitted on the delegate, hence the cast.
        auto* self = const_cast<TCellButtonDelegate*>(this);
        // The persistent index follows its cell when rows are inserted or removed before the
        // queued call runs, and turns invalid when its row is gone, which is tested before
        // choosing.
        connect(button, &QToolButton::clicked, self, [self, editor, cell = QPersistentModelIndex(index)] {
            emit self->closeEditor(editor);
            // Queued because the button whose click is being handled is a child of the editor just
            // closed. Calling choose_ directly would open its dialog while that click is still
            // being delivered.
            QMetaObject::invokeMethod(self, [self, cell] {
                if (cell.isValid())
                    self->choose_(cell);
            }, Qt::QueuedConnection);
        });
        return editor;
    }
    // The cell takes nothing typed: only the choice writes it.
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

private:
    std::function<void(const QModelIndex&)> choose_;
};

QString Msg(int number)
{
    return AnsiToQString(GlobalTranslationContainer().GetMessage(number));
}

// This caption is also a marker: the router button shows it for an empty gateway, and RouterName
// compares against it to get the empty name back. Both sides must take it from here.
QString NoneCaption()
{
    return Msg(209);
}

std::string Text(const QLineEdit* edit)
{
    return QStringToAnsi(edit->text());
}

} // namespace

// config_ is a reference to the session's object, so page edits take effect there at once. The
// clone is therefore made in the initializer list, before a control exists that could change
// anything; the session must not be null.
TforNetworkConfigV5::TforNetworkConfigV5(TFirewallSession* session, QWidget* owner)
    : TforSessionBasic(owner, session)
    , config_(session->GetNetworkConfigV5())
    , snapshot_(config_.Clone())
    , zel_(std::make_unique<OZEL::TZELConfig>())
{
    setObjectName("forNetworkConfigV5");
    setWindowTitle(TranslatedCaption("Network configuration"));
    setSizeGripEnabled(true);
    resize(820, 560);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 0);
    pcNetwork = new QTabWidget(ClientArea());
    pcNetwork->setObjectName("pcNetwork");
    layout->addWidget(pcNetwork);

    tsTree = new QWidget(pcNetwork);
    tsTree->setObjectName("tsTree");
    pcNetwork->addTab(tsTree, TranslatedCaption("Interfaces"));
    auto* treeLayout = new QHBoxLayout(tsTree);
    tvNetwork = new TInterfaceTree(tsTree);
    tvNetwork->setObjectName("tvNetwork");
    tvNetwork->setHeaderHidden(true);
    tvNetwork->setMaximumWidth(260);
    auto* left = new QVBoxLayout;
    left->addWidget(tvNetwork, 1);
    auto* actions = new QHBoxLayout;
    bAdd = new QPushButton(TranslatedCaption("Add"), tsTree);
    bAdd->setObjectName("bAdd");
    auto* addMenu = new QMenu(bAdd);
    miAddBridge = addMenu->addAction(TranslatedCaption("Bridge"));
    miAddBridge->setObjectName("miAddBridge");
    miAddVlan = addMenu->addAction(TranslatedCaption("VLan"));
    miAddVlan->setObjectName("miAddVlan");
    miAddDialup = addMenu->addAction(TranslatedCaption("Dialup"));
    miAddDialup->setObjectName("miAddDialup");
    bAdd->setMenu(addMenu);
    bRemove = new QPushButton(TranslatedCaption("Remove"), tsTree);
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
    auto* title = new QHBoxLayout;
    lbTitleImage = new QLabel(tsTree);
    lbTitleImage->setObjectName("lbTitleImage");
    lbTitleImage->setFixedSize(32, 32);
    title->addWidget(lbTitleImage);
    lbTitle = new QLabel(tsTree);
    lbTitle->setObjectName("lbTitle");
    QFont titleFont = lbTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 2);
    lbTitle->setFont(titleFont);
    title->addWidget(lbTitle, 1);
    right->addLayout(title);
    pcInterfaces = new QStackedWidget(tsTree);
    pcInterfaces->setObjectName("pcInterfaces");
    right->addWidget(pcInterfaces, 1);
    treeLayout->addLayout(right, 1);

    tsRouting = new QWidget(pcNetwork);
    tsRouting->setObjectName("tsRouting");
    pcNetwork->addTab(tsRouting, TranslatedCaption("Routing"));

    BuildPages();
    BuildRouting();
    BuildTree();
    BuildTreeMenu();
    tvNetwork->expandAll();
    // Connected after the tree is built, so the building steps above do not run it, while
    // selecting the first top-level node below does. Each node carries its interface as a plain
    // pointer under Qt::UserRole.
    connect(tvNetwork, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        // A null node means that nothing is current any more: the page shown is left as it is, but
        // the actions still have to be brought up to date.
        if (node)
            ShowPage(static_cast<TInterface*>(node->data(0, Qt::UserRole).value<void*>()));
        EnableActions();
    });
    if (tvNetwork->topLevelItemCount() > 0)
        tvNetwork->setCurrentItem(tvNetwork->topLevelItem(0));
    IZEL::ZELShow(session, zel_.get(), nullptr);
    // BuildRouting sets the column titles untranslated, so this step has to come after it.
    TranslateColumnTitles(*AttachTranslator(this, "Translator"), *grStaticRoute);
}

// Defined here because the header only declares OZEL::TZELConfig, and the unique_ptr that owns one
// needs the complete type to delete it.
TforNetworkConfigV5::~TforNetworkConfigV5() = default;

void TforNetworkConfigV5::showEvent(QShowEvent* event)
{
    TforSessionBasic::showEvent(event);
    // Worked out anew each time the window is shown. OkClick repeats the same test, so the state
    // of the button is not the only guard.
    bOK->setEnabled((Session()->GetSessionLevel() & kOkLevel) == kOkLevel);
}

// An OK is refused here and handed to OkClick instead. When the sending ends well, OkClick sets
// closing_ and calls done, and the query for that close goes on to the base class; without the
// flag it would start the sending again.
bool TforNetworkConfigV5::CloseQuery(int result)
{
    if (result == mrOk && !closing_) {
        OkClick();
        return false;
    }
    return TforSessionBasic::CloseQuery(result);
}

void TforNetworkConfigV5::BuildRouting()
{
    auto* layout = new QVBoxLayout(tsRouting);
    auto* form = new QFormLayout;
    bRoutingAddr = new QPushButton(tsRouting);
    bRoutingAddr->setObjectName("bRoutingAddr");
    bRoutingAddr->setText(config_.RouterGateway.empty() ? NoneCaption() : AnsiToQString(config_.RouterGateway));
    form->addRow(TranslatedCaption("Router"), bRoutingAddr);
    // The chosen router is kept only as the button's text until OkClick writes it into config_. An
    // empty name, which the choice may return because none is offered, becomes the none caption.
    connect(bRoutingAddr, &QPushButton::clicked, this, [this] {
        std::string name = RouterName();
        if (ChooseObject(selHostV5, true, name))
            bRoutingAddr->setText(name.empty() ? NoneCaption() : AnsiToQString(name));
    });
    edCommentRouter = new QLineEdit(AnsiToQString(config_.RouterComment), tsRouting);
    edCommentRouter->setObjectName("edCommentRouter");
    form->addRow(TranslatedCaption("Comment :"), edCommentRouter);
    layout->addLayout(form);
    layout->addWidget(new QLabel(TranslatedCaption("Static routes :"), tsRouting));
    grStaticRoute = new QTableWidget(tsRouting);
    grStaticRoute->setObjectName("grStaticRoute");
    // The column numbers are fixed across the methods: 0 destination, 1 gateway, 2 interface, 3
    // colour, 4 comment. AppendRouteRow, TakeRoutes, the delegates and the focus step in OkClick
    // rely on them, so a change of order must reach all of these.
    grStaticRoute->setColumnCount(5);
    grStaticRoute->setHorizontalHeaderLabels({"Host/Network", "Gateway", "Interface", "Color", "Comment"});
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
    connect(button("bRouteAdd", TranslatedCaption("&Add")), &QPushButton::clicked, this, [this] {
        AppendRouteRow(DefaultRoute());
        grStaticRoute->setCurrentCell(grStaticRoute->rowCount() - 1, 0);
        grStaticRoute->setFocus();
    });
    connect(button("bRouteRemove", TranslatedCaption("&Remove")), &QPushButton::clicked, this, [this] {
        // currentRow is -1 while no cell is current, and then nothing is removed.
        const int row = grStaticRoute->currentRow();
        if (row >= 0)
            grStaticRoute->removeRow(row);
        // Removing the last row puts a default one in its place, just as FillRoutes does for an
        // empty list, so there is still a row to edit.
        if (grStaticRoute->rowCount() == 0)
            AppendRouteRow(DefaultRoute());
    });
    // A destination or gateway cell is chosen among the objects, a colour
    // cell in the colour dialog, an interface cell from the names of the
    // interfaces a route may leave by.
    const auto objectCell = [this](uint16_t kinds) {
        // kinds is captured by value because the delegate calls this long after BuildRouting has
        // returned. A choice that is not made leaves the cell's text alone.
        return new TCellButtonDelegate([this, kinds](const QModelIndex& index) {
            QTableWidgetItem* cell = grStaticRoute->item(index.row(), index.column());
            std::string name = QStringToAnsi(cell->text());
            if (!ChooseObject(kinds, false, name))
                return;
            cell->setText(AnsiToQString(name));
            grStaticRoute->resizeColumnToContents(index.column());
        }, grStaticRoute);
    };
    grStaticRoute->setItemDelegateForColumn(0, objectCell(selHostV5 | selNetworkV5));
    grStaticRoute->setItemDelegateForColumn(1, objectCell(selHostV5));
    grStaticRoute->setItemDelegateForColumn(2, new TPickListDelegate([this] { return RouteInterfaceNames(); },
                                                                     grStaticRoute));
    connect(grStaticRoute, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        QTableWidgetItem* cell = grStaticRoute->item(row, column);
        TColor colour = 0;
        // Other columns are left to their editors, and a colour text that does not read as a
        // colour opens no dialog.
        if (column != 3 || !cell || !HexRGBToColor(QStringToAnsi(cell->text()), colour))
            return;
        // TColor keeps red in the lowest byte, then green, then blue. 0x336699 gives red 0x99,
        // green 0x66 and blue 0x33, and the expression after the dialog packs them back in the
        // same order.
        QColor chosen(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
        if (!ChooseColor(chosen))
            return;
        colour = TColor(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
        cell->setText(AnsiToQString(ColorToHexRGB(colour)));
        cell->setBackground(chosen);
    });
    connect(button("bImport", TranslatedCaption("&Import...")), &QPushButton::clicked, this, [this] { ImportRoutes(); });
    connect(button("bExport", TranslatedCaption("&Export...")), &QPushButton::clicked, this, [this] { ExportRoutes(); });
    layout->addLayout(buttons);
    FillRoutes();
}

// Turns the button's caption back into a name, the none caption standing for no router. OkClick
// hands the result to the checks before storing it.
std::string TforNetworkConfigV5::RouterName() const
{
    return bRoutingAddr->text() == NoneCaption() ? std::string() : QStringToAnsi(bRoutingAddr->text());
}

bool TforNetworkConfigV5::ChooseObject(uint16_t kinds, bool offerNone, std::string& name)
{
    TFWObjectSelectConfig select;
    select.Kinds = kinds;
    select.OfferNone = offerNone;
    // Passed on even when no object of that name is found; in that case SelectedObject simply
    // keeps its initial value.
    select.AddressName = name;
    // The current object is shown chosen only where its kind is offered.
    OFWObjectsV5_0::TFWObject* current = Session()->GetObjectConfigV5().FindAddressObject(name);
    if (current && ((current->Kind == OFWObjectsV5_0::okHost && (kinds & selHostV5)) ||
                    (current->Kind == OFWObjectsV5_0::okNetwork && (kinds & selNetworkV5))))
        select.SelectedObject = current;
    // On false, name still holds what the caller passed in, so callers can leave their text as it
    // was.
    if (!IObjectsDB::HostObjectSelectV5(Session(), &select, OFWObjectsV5_0::okHost))
        return false;
    name = select.AddressName;
    return true;
}

ONetworkV5_0::TStaticRoute TforNetworkConfigV5::DefaultRoute() const
{
    ONetworkV5_0::TStaticRoute route;
    route.Interface = config_.FirstRealInterfaceName();
    return route;
}

void TforNetworkConfigV5::AppendRouteRow(const ONetworkV5_0::TStaticRoute& route)
{
    const int row = grStaticRoute->rowCount();
    grStaticRoute->insertRow(row);
    const QString texts[] = {AnsiToQString(route.Remote), AnsiToQString(route.Gateway), AnsiToQString(route.Interface),
                             AnsiToQString(ColorToHexRGB(route.Color)), AnsiToQString(route.Comment)};
    // An item is set in all five columns, empty texts included, because TakeRoutes and the object
    // cells use item() without testing for null.
    for (int column = 0; column < 5; ++column) {
        auto* cell = new QTableWidgetItem(texts[column]);
        if (column == 3) {
            // With editing off, a double click on the colour opens no text editor, which leaves it
            // to the colour dialog connected in BuildRouting.
            cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            cell->setBackground(QColor(route.Color & 0xFF, (route.Color >> 8) & 0xFF, (route.Color >> 16) & 0xFF));
        }
        grStaticRoute->setItem(row, column, cell);
    }
}

QStringList TforNetworkConfigV5::RouteInterfaceNames() const
{
    QStringList names;
    const TInterfaceList& list = config_.Interfaces();
    for (int i = 0; i < list.Count(); ++i) {
        const TInterface* item = list.GetItem(i);
        // The kind is tested first, since the cast to TLoopback is valid only for that kind. The
        // loopback is recognised by its Identifier, while the list offers its Name.
        const bool loopback = item->Kind == OInterfacesV5_0::ikLoopback &&
                              static_cast<const OInterfacesV5_0::TLoopback*>(item)->Protected &&
                              SameText(item->Identifier, "loopback1");
        // Complete addressing is demanded of the loopback too, not just of Ethernet interfaces and
        // VLANs; bridges and dial-ups are left out whatever their addressing.
        if (item->IsAddressingComplete() && (item->Kind == ikRealInterface || item->Kind == ikVLan || loopback))
            names << AnsiToQString(item->Name);
    }
    return names;
}

void TforNetworkConfigV5::FillRoutes()
{
    filling_ = true;
    // Drops the existing rows with whatever was typed in them, so text that must survive has to go
    // through TakeRoutes first.
    grStaticRoute->setRowCount(0);
    const ONetworkV5_0::TStaticRouteList& routes = config_.StaticRoutes();
    for (int i = 0; i < routes.Count(); ++i)
        AppendRouteRow(*routes.GetItem(i));
    if (routes.Count() == 0)
        AppendRouteRow(DefaultRoute());
    grStaticRoute->resizeColumnsToContents();
    filling_ = false;
}

// Every row with a destination and an interface becomes a route.
void TforNetworkConfigV5::TakeRoutes()
{
    ONetworkV5_0::TStaticRouteList& routes = config_.StaticRoutes();
    // The list is rebuilt from nothing, so rows removed from the table disappear from the
    // configuration as well.
    routes.Clear();
    for (int row = 0; row < grStaticRoute->rowCount(); ++row) {
        // Trimming makes a cell of spaces count as empty in the test below.
        auto cell = [&](int column) { return Trim(QStringToAnsi(grStaticRoute->item(row, column)->text())); };
        TColor colour = 0;
        // An unreadable colour costs the route only its colour, which becomes 0; the route itself
        // is kept.
        if (!HexRGBToColor(cell(3), colour))
            colour = 0;
        // A missing gateway does not drop the row, unlike a missing destination or interface. Add
        // takes the interface before the gateway, hence the cell order 0, 2, 1.
        if (!cell(0).empty() && !cell(2).empty())
            routes.Add(cell(0), cell(2), cell(1), cell(4), colour);
    }
}

void TforNetworkConfigV5::ExportRoutes()
{
    // The lines are produced from config_, not from the table, so the rows must be taken first.
    // This happens even if the file dialog is then cancelled.
    TakeRoutes();
    const QString file = QFileDialog::getSaveFileName(this, TranslatedCaption("Export"),
                                                      PathToQString(ONetworkSendV5::StaticRoutesFileName(*Session())),
                                                      TranslatedCaption("All file (*.*)"));
    if (file.isEmpty())
        return;
    TStringList lines;
    ONetworkCmdV5::TNetworkCmd::StaticRoutesToLines(config_, lines);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves an existing file as it was.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(lines.Text().c_str()) < 0 || !out.commit())
        ZelShowMessage(QStringToAnsi(out.errorString()), kMessageError);
}

void TforNetworkConfigV5::ImportRoutes()
{
    const QString file = QFileDialog::getOpenFileName(this, TranslatedCaption("Import"), {}, TranslatedCaption("All files (*.*)"));
    if (file.isEmpty())
        return;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        ZelShowMessage(QStringToAnsi(in.errorString()), kMessageError);
        return;
    }
    TSections sections;
    // The bytes are handed over undecoded, since QByteArray::toStdString converts nothing.
    sections.SetTextStr(in.readAll().toStdString());
    // The import changes config_ alone; FillRoutes then brings the table into line with it.
    ONetworkCmdV5::TNetworkCmd::ImportStaticRoutes(config_, sections);
    FillRoutes();
}

bool TforNetworkConfigV5::OkClick()
{
    if ((Session()->GetSessionLevel() & kOkLevel) != kOkLevel)
        return false;
    std::optional<ONetworkCheckV5::THALink> link;
    if (!ONetworkSendV5::ReadHALink(*Session(), link))
        return false;
    // Taken before the checker is built, so that the routes checked are the same ones that are
    // sent afterwards.
    TakeRoutes();
    const std::string router = RouterName();
    std::vector<ONetworkV5_0::TStaticRoute> rows;
    for (int i = 0; i < config_.StaticRoutes().Count(); ++i)
        rows.push_back(*config_.StaticRoutes().GetItem(i));
    const ONetworkCheckV5::TNetworkCheck check(config_, &Session()->GetObjectConfigV5(), link);
    // One picture of the tree serves both the checks and, further down, the list of bridges to
    // send.
    const std::vector<ONetworkCheckV5::TTreeNode> tree = TreeNodes();
    if (const auto failure = check.Check(tree, router, rows)) {
        if (failure->Item) {
            // Selecting the interface comes first, so that its page is the one on show when a tab
            // and a control are picked on it.
            SelectInterface(failure->Item);
            TPage& page = PageOf(*failure->Item);
            // Picks the control that belongs to the failing field, with the name edit for fields
            // not listed. The cast of tvNetwork gives the innermost choice the type QWidget*, to
            // which the other branches convert; without it the control types have no common type.
            QWidget* focus = failure->Field == TCheckField::Tag       ? page.tag
                             : failure->Field == TCheckField::MTU     ? page.mtu
                             : failure->Field == TCheckField::Gateway ? page.gateway
                             : failure->Field == TCheckField::Addresses ? page.addresses
                             : failure->Field == TCheckField::LeaseTime ? page.leaseTime
                             : failure->Field == TCheckField::External  ? page.external
                             : failure->Field == TCheckField::Members   ? static_cast<QWidget*>(tvNetwork)
                                                                        : page.name;
            // Climbs from the control through its parents until one of them is a tab of this page,
            // and brings that tab forward. For tvNetwork, which lies outside the page, no parent
            // matches and the tab stays. A control the page does not have is null and skips both
            // this and the focus.
            for (QWidget* w = focus ? focus->parentWidget() : nullptr; w; w = w->parentWidget())
                if (page.tabs->indexOf(w) >= 0)
                    page.tabs->setCurrentWidget(w);
            if (focus)
                focus->setFocus();
        } else {
            // Without an interface the failure belongs to the routing side. A negative Row means
            // the router itself, and the focus goes to its button.
            pcNetwork->setCurrentWidget(tsRouting);
            if (failure->Row >= 0)
                grStaticRoute->setCurrentCell(failure->Row, failure->Field == TCheckField::RouteGateway ? 1 : 2);
            (failure->Row >= 0 ? static_cast<QWidget*>(grStaticRoute) : bRoutingAddr)->setFocus();
        }
        // A Message of 0 moves the selection and focus without showing a text.
        if (failure->Message)
            ZelShowMessage(GlobalTranslationContainer().GetMessage(failure->Message), kMessageError);
        return false;
    }
    // Stored only once the checks have passed. If the sending is then declined or refused, both
    // values stay in config_ until another OK or a Cancel.
    config_.RouterGateway = router;
    config_.RouterComment = Text(edCommentRouter);
    std::vector<TBridge*> bridges;
    for (const auto& node : tree)
        if (node.Item->Kind == ikBridge)
            bridges.push_back(static_cast<TBridge*>(node.Item));
    // Declined and Refused leave the window open with its edits, so OK can be tried again.
    // progress_ is a member for that reason: it carries over from one attempt to the next and is
    // read by CancelAction.
    switch (ONetworkSendV5::SendConfiguration(*Session(), config_, *snapshot_, bridges, *zel_, progress_)) {
    case ONetworkSendV5::TSendResult::Declined:
    case ONetworkSendV5::TSendResult::Refused:
        return false;
    case ONetworkSendV5::TSendResult::Ok:
        // Set before done, because CloseQuery would otherwise take this close for a new OK.
        closing_ = true;
        done(mrOk);
        return true;
    case ONetworkSendV5::TSendResult::Abort:
        closing_ = true;
        // Comes before done, so that it is already in effect when the window closes with a result
        // other than mrOk.
        DisableCancelConfirmation();
        done(mrAbort);
        return true;
    }
    // Reached only by a result outside the cases above, which is treated as not closed.
    return false;
}

void TforNetworkConfigV5::CancelAction()
{
    // After an accepted upload the session keeps what the appliance runs.
    if (progress_.Uploaded)
        ZelShowMessage(GlobalTranslationContainer().GetMessage(2499), kMessageInformation);
    // The edits are already in the session's object, so they have to be undone by copying the
    // snapshot into that same object.
    config_.Assign(*snapshot_);
}

bool ShowNetworkConfigV5(TFirewallSession* session, QWidget* owner)
{
    if (!session)
        return false;
    ONetworkCmdV5::TNetworkCmd command(session);
    // Must succeed before the window is constructed, as the constructor takes its snapshot and
    // fills its controls from this configuration. On failure no window appears.
    if (!command.LoadNetworkFile(session->GetNetworkConfigV5(), nullptr))
        return false;
    TforNetworkConfigV5 window(session, owner);
    int hidden = 0;
    // Done before exec, which does not return until the window has closed.
    session->HideWaitForm(false, hidden);
    // A close with mrAbort counts as false here, the same as a Cancel.
    return window.exec() == mrOk;
}

} // namespace FNetworkConfigV5
