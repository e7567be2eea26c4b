/*
 * Shows the clients of a project as rows of a tree grid and runs commands on the selected ones.
 * Clients go from the project into clients_, then through source_ and the model to the grid; when
 * the model resets, a handler expands the groups again and refreshes the info line and the
 * buttons. The commands sit in one table shared through ClientCommands(); Configure, Remove and
 * Add end in Changed(), which rebuilds the rows, marks the project modified and sends a refresh.
 * Column order, widths, visibility and grouping are written to the project's FlatViewData, and
 * applying_ keeps settings that are being restored from being written back halfway.
 */
#include "console/views/FFlatView.h"
#include "console/views/USelectionActions.h"

#include "console/views/FFilterBuilder.h"
#include "console/views/OFlatGridModel.h"

#include "console/project/OClientDataSource.h"
#include "console/project/OProject.h"
#include "console/shell/DContextMenus.h"
#include "console/shell/FMain.h"
#include "console/shell/FrTopoToolbar.h"
#include "console/shell/OViewContext.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "compo/GX_Outlook.h"
#include "compo/Translator.h"
#include "compo/ZelGridStyles.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OSessionPool.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Field = TClientDataSource::TColumn;

// The grid's columns in their design order: the data source field, the
// caption and the name of its settings in the project (none: not kept).
struct TFlatColumn {
    // Doubles as the model's column number: captions are indexed by it and header sections are
    // addressed by it.
    Field field;
    const char* caption;
    // The key in the project's column settings, independent of the caption: Description is kept as
    // "Comment". A changed key no longer matches settings saved under the old one.
    const char* stored;
};
// The row order matters: ApplyColumnSettings puts a column without stored settings right after its
// predecessor in this table.
constexpr TFlatColumn kColumns[] = {
    {Field::cnEnabled, "Enabled", "Enabled"},
    {Field::cnMonitoring, "Monitoring", nullptr},
    {Field::cnStatus, "Status", "Status"},
    {Field::cnName, "Name", "Name"},
    {Field::cnAddress, "Address", "Address"},
    {Field::cnModel, "Model", "Model"},
    {Field::cnCurrentVersion, "Current version", "CurrentVersion"},
    {Field::cnSerial, "Serial", "Serial"},
    {Field::cnBackupVersion, "Backup version", "BackupVersion"},
    {Field::cnLogin, "Login", "Login"},
    {Field::cnPassword, "Password", "Password"},
    {Field::cnCompany, "Company", "Company"},
    {Field::cnLocation, "Location", "Location"},
    {Field::cnDescription, "Description", "Comment"},
    {Field::cnZipcode, "Zip code", "Zipcode"},
    {Field::cnCity, "City", "City"},
    {Field::cnCountry, "Country", "Country"},
    {Field::cnLastname, "Admin Last name", "Lastname"},
    {Field::cnFirstName, "Admin First name", "Firstname"},
    {Field::cnEmail, "Admin Email", "Email"},
    {Field::cnCustom1, "Custom 1", "Custom1"},
    {Field::cnCustom2, "Custom 2", "Custom2"},
    {Field::cnCustom3, "Custom 3", "Custom3"},
};
// Room for four pictures: 3 * (14 + 2) + 14 + 4 = 66 pixels, that is three pictures with their
// gaps, a last one, and 4 pixels to spare.
constexpr int kStatusWidth = 3 * (kStatePictureSize + 2) + kStatePictureSize + 4;

// Null for a name the table doesn't have, which lets ApplyColumnSettings pass over settings of
// unknown columns. Columns with a null stored name are never matched.
const TFlatColumn* ColumnByStoredName(std::string_view name)
{
    for (const TFlatColumn& column : kColumns)
        if (column.stored && SameText(name, column.stored))
            return &column;
    return nullptr;
}

// The field must be in kColumns, as the search result is dereferenced without a test. Callers pass
// header sections, so a new model column needs its row in the table too.
const TFlatColumn& ColumnOfField(int field)
{
    return *std::find_if(std::begin(kColumns), std::end(kColumns),
                         [field](const TFlatColumn& c) { return c.field == field; });
}

// Draws the state pictures and the password picture; the other cells as they are.
class TFlatCellDelegate : public QStyledItemDelegate {
public:
    // Keeps references to the model and the view context, so both must outlive the delegate.
    TFlatCellDelegate(TFlatGridModel& model, TViewContext& views, QObject* parent)
        : QStyledItemDelegate(parent), model_(model), views_(views)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base paints first, so the background and selection colour lie under the pictures.
        QStyledItemDelegate::paint(painter, option, index);
        const TClient* client = model_.ClientAt(index);
        // A row that stands for no client, such as a group row, keeps the plain painting.
        if (!client)
            return;
        const QRect cell = option.rect;
        // Centres the picture in the row: in a cell 20 pixels high it starts (20 - 14) / 2 = 3
        // pixels below the top.
        const int top = cell.top() + (cell.height() - kStatePictureSize) / 2;
        if (index.column() == Field::cnPassword) {
            const QRect box(cell.center().x() - kStatePictureSize / 2, top, kStatePictureSize, kStatePictureSize);
            DrawStatePicture(*painter, box, client->Password().empty() ? spPasswordNone : spPasswordSet);
            return;
        }
        if (index.column() != Field::cnStatus)
            return;
        int left = cell.left() + 1;
        // Draws at the current slot and moves on by 16 pixels. With the first picture at left + 1,
        // the second stands at left + 17 and the third at left + 33. A lift raises a picture by
        // that many pixels without changing the slot.
        auto next = [&](TStatePicture picture, int lift = 0) {
            DrawStatePicture(*painter, QRect(left, top - lift, kStatePictureSize, kStatePictureSize), picture);
            left += kStatePictureSize + 2;
        };
        // The connection slot is used up in every case, so the session plug stays at the same
        // place in all rows and can be compared down the column.
        switch (client->ReachableState) {
        case osReachable:
            next(spConnectionOk);
            break;
        case osUnreachable:
            next(spConnectionFailed);
            break;
        case osWorking:
            next(spConnectionWorking);
            break;
        default:
            left += kStatePictureSize + 2;   // the slot stays
        }
        const bool connected = views_.Sessions && views_.Sessions->IsConnected(client);
        next(connected ? spSessionConnected : spSessionNone, 1);
        // Drawn when the project watches configurations and the client's command version is 5 or
        // more. Otherwise no slot is kept, and the HA pictures move one place to the left. A
        // negative check date is tested first, so the list of modified files counts only once a
        // check date is there.
        if (views_.Project && views_.Project->SuperviceConfigState && client->GetCommandVersion() > 4)
            next(client->SuperviseFirewallCheckDate < 0 ? spSuperviseUnknown
                 : client->ModifiedFilesEmpty()       ? spSuperviseValid
                                                      : spSuperviseChanged);
        // A set of flags, not a single state: both bits may be set, and then both pictures are
        // drawn.
        const uint8_t ha = client->GetHAState();
        if (ha & hsOn)
            next(spHAActive);
        if (ha & hsError)
            next(spHAProblem);
    }

private:
    TFlatGridModel& model_;
    TViewContext& views_;
};

} // namespace

// The table is created at the first call and shared by all callers. It comes back as a changeable
// reference, so that the code that owns the commands can fill it in.
TClientCommands& ClientCommands()
{
    static TClientCommands commands;
    return commands;
}

void DrawStatePicture(QPainter& painter, const QRect& box, TStatePicture picture)
{
    // Pen, brush, font and render hints are changed below; save and restore keep these changes
    // from leaking into the cells painted next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the outline inside the box: a 14 pixel box gives an 11 pixel
    // drawing area.
    const QRectF r = QRectF(box).adjusted(1.5, 1.5, -1.5, -1.5);
    // The mark's font follows the box height, 10 pixels for a box of 14, so that the sign fits in
    // the circle at other sizes too.
    auto disc = [&](QColor fill, const char* mark) {
        painter.setPen(QPen(fill.darker(140), 1));
        painter.setBrush(fill);
        painter.drawEllipse(r);
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(box.height() - 4);
        painter.setFont(font);
        painter.drawText(r, Qt::AlignCenter, mark);
    };
    switch (picture) {
    case spConnectionOk:
        disc(QColor(46, 160, 67), "\u2713");
        break;
    case spConnectionFailed:
        disc(QColor(207, 34, 46), "\u00d7");
        break;
    case spConnectionWorking:
        disc(QColor(9, 105, 218), "\u2026");
        break;
    case spNeverFetched:
        disc(QColor(140, 140, 140), "?");
        break;
    case spHAActive:
        disc(QColor(31, 136, 61), "H");
        break;
    case spHAProblem:
        disc(QColor(191, 135, 0), "H");
        break;
    case spSuperviseChanged:
        disc(QColor(207, 34, 46), "!");
        break;
    case spSuperviseUnknown:
        disc(QColor(140, 140, 140), "?");
        break;
    case spSuperviseValid:
        disc(QColor(46, 160, 67), "=");
        break;
    case spSessionConnected:
    case spSessionNone: {
        // A plug: its body and two pins, filled when a session is open.
        const bool on = picture == spSessionConnected;
        const QColor colour = on ? QColor(9, 105, 218) : QColor(150, 150, 150);
        painter.setPen(QPen(colour, 1.4));
        painter.setBrush(on ? QBrush(colour) : Qt::NoBrush);
        const QRectF body(r.left() + r.width() * 0.2, r.top() + r.height() * 0.35, r.width() * 0.6, r.height() * 0.4);
        painter.drawRoundedRect(body, 1.5, 1.5);
        painter.drawLine(QPointF(body.left() + body.width() * 0.3, body.top()),
                         QPointF(body.left() + body.width() * 0.3, r.top()));
        painter.drawLine(QPointF(body.right() - body.width() * 0.3, body.top()),
                         QPointF(body.right() - body.width() * 0.3, r.top()));
        painter.drawLine(QPointF(body.center().x(), body.bottom()), QPointF(body.center().x(), r.bottom()));
        break;
    }
    case spPasswordSet:
    case spPasswordNone: {
        // A padlock, closed and dark when a password is stored, open and pale when none is.
        const bool set = picture == spPasswordSet;
        const QColor colour = set ? QColor(60, 60, 60) : QColor(170, 170, 170);
        const QRectF body(r.left() + 1, r.top() + r.height() * 0.45, r.width() - 2, r.height() * 0.55);
        QRectF shackle(body.left() + body.width() * 0.2, r.top(), body.width() * 0.6, r.height() * 0.7);
        if (!set)
            shackle.translate(0, -1.5);
        painter.setPen(QPen(colour, 1.5));
        painter.setBrush(Qt::NoBrush);
        QPainterPath arc;
        // The path starts at the foot of the left leg, and arcTo joins it to the arc with a line.
        // The open lock starts 2.5 pixels above the body, which leaves a visible gap.
        arc.moveTo(shackle.left(), body.top() - (set ? 0 : 2.5));
        // Starts at the left end (180 degrees) and sweeps clockwise over the top to the right end;
        // a positive sweep would hang the arc downwards.
        arc.arcTo(shackle, 180, -180);
        // The right leg closes the lock; an open shackle ends in the air.
        if (set)
            arc.lineTo(shackle.right(), body.top());
        painter.drawPath(arc);
        painter.setBrush(colour);
        painter.drawRoundedRect(body, 1.5, 1.5);
        break;
    }
    }
    painter.restore();
}

// The order of the steps counts: the list and its source come before the model, the model before
// the grid's selection connections, and the modelReset handler before the first Rebuild.
TforFlatView::TforFlatView(TView* view, TViewContext& views, QWidget* parent)
    : TforViewForm(view, parent)
    , views_(views)
{
    setObjectName("forFlatView");
    // Replaceable after construction; RemoveSelected and ResetColumns ask through it and do
    // nothing on a false answer.
    Ask = [](const std::string& question) { return ZelConfirm(question, kMessageWarning); };
    FillClients();
    source_ = std::make_unique<TClientDataSource>(clients_);
    model = new TFlatGridModel(*source_, this);
    // Indexed by field, not by table position, so that the captions match the model's columns even
    // though kColumns has its own order. Each field must be below kColumnCount.
    std::vector<QString> captions(TClientDataSource::kColumnCount);
    for (const TFlatColumn& column : kColumns)
        captions[static_cast<size_t>(column.field)] = column.caption;
    model->SetCaptions(std::move(captions));

    grid = new QTreeView(this);
    grid->setObjectName("GridTableView");
    grid->setModel(model);
    grid->setItemDelegate(new TFlatCellDelegate(*model, views_, grid));
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setAlternatingRowColors(true);
    grid->setUniformRowHeights(true);
    grid->setRootIsDecorated(false);
    grid->setSortingEnabled(true);
    // Turning sorting on sorts at once by the header's current column; column -1 takes that back
    // and leaves the rows in the model's own order.
    grid->sortByColumn(-1, Qt::AscendingOrder);
    grid->setDragEnabled(true);
    grid->setAcceptDrops(true);
    // Mouse and drag events of an item view arrive at its viewport, so the filter has to sit there
    // and not on the grid.
    grid->viewport()->installEventFilter(this);
    // A double click never opens an editor; CellDoubleClicked decides what it does.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    ApplyGridStyle(grid);
    QHeaderView* header = grid->header();
    header->setSectionsMovable(true);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(24);
    header->setContextMenuPolicy(Qt::CustomContextMenu);

    // The buttons go before the base's stretch, Columns between it and Close.
    auto* bottom = static_cast<QHBoxLayout*>(panBottom->layout());
    int at = 0;
    auto button = [this, bottom, &at](const char* name, const char* text) {
        auto* b = new QPushButton(text, panBottom);
        b->setObjectName(name);
        bottom->insertWidget(at++, b);
        return b;
    };
    bAdd = button("bAdd", "&Add");
    bRemove = button("bRemove", "&Remove");
    bUpdateInfos = button("bUpdateInfos", "&Infos");
    bCheckDisponibility = button("bCheckDisponibility", "&Disponibility");
    btnShowLegend = button("btnShowLegend", "View legend");
    bFilter = button("bFilter", "&Filter...");
    connect(bFilter, &QPushButton::clicked, this, &TforFlatView::EditFilter);
    // After six buttons, at is 6, which is where the base's stretch has been pushed. Skipping it
    // puts Columns at 7, on the right-hand side.
    ++at;
    bColumns = button("bColumns", "Co&lumns");
    pmColumns = new QMenu(bColumns);
    pmColumns->setObjectName("pmColumns");
    pmColumns->addAction("&Customize", this, &TforFlatView::CustomizeColumns)->setObjectName("miColumnsCustomize");
    pmColumns->addAction("&Reset", this, &TforFlatView::ResetColumns)->setObjectName("miColumnsReset");
    bColumns->setMenu(pmColumns);
    sbInfo = new QLabel(this);
    sbInfo->setObjectName("sbInfo");
    sbInfo->setContentsMargins(6, 2, 6, 2);
    sbInfo->setFrameShape(QFrame::StyledPanel);

    // The grid takes the place of the base's stretch; the status bar goes below the buttons.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // takeAt hands the item over without deleting it, hence the delete. The grid then goes in at
    // the same index with stretch 1 and takes the free height.
    delete layout->takeAt(0);
    layout->insertWidget(0, grid, 1);
    layout->addWidget(sbInfo);

    // Add and the separator must stay the first two actions: ShowObjectMenu keeps exactly two when
    // it empties the menu, and UpdateButtons takes the front one for Add.
    pmObject = new QMenu(this);
    pmObject->setObjectName("pmObject");
    pmObject->addAction("Add", this, [this] { AddClient(1); })->setObjectName("miObjAdd");
    pmObject->addSeparator();
    menus_ = new TdmContextMenus(this, [this](TEntityVector& items) { items = SelectedClients(); },
                                 [this] { return FocusedEntity(); });
    InstallContextActions(*menus_, views_);
    // Configure, Remove and Check status are this view's own entries.
    menus_->OnExecute = [this](QAction& entry) {
        const TClientCommands& commands = ClientCommands();
        const TEntityVector selected = SelectedClients();
        switch (MenuTag(&entry)) {
        case cmtConfigure:
            RunCommand(commands.Configure, selected);
            return true;
        case cmtRemove:
            RemoveSelected();
            return true;
        case cmtStatus:
            if (commands.FetchInfos(views_, selected))
                views_.NotifyRefresh(View);
            return true;
        default:
            return false;
        }
    };

    connect(bAdd, &QPushButton::clicked, this, [this] { AddClient(1); });
    connect(bRemove, &QPushButton::clicked, this, &TforFlatView::RemoveSelected);
    connect(bUpdateInfos, &QPushButton::clicked, this, [this] {
        // With nothing selected the command covers all clients of the view; the availability check
        // below does the same.
        const TEntityVector selected = SelectedClients();
        if (ClientCommands().FetchInfos(views_, selected.empty() ? AllClients() : selected))
            views_.NotifyRefresh(View);
    });
    connect(bCheckDisponibility, &QPushButton::clicked, this, [this] {
        const TEntityVector selected = SelectedClients();
        ClientCommands().Ping(views_, selected.empty() ? AllClients() : selected);
    });
    connect(btnShowLegend, &QPushButton::clicked, this, [this] { ShowLegend(this); });
    connect(grid, &QTreeView::doubleClicked, this, &TforFlatView::CellDoubleClicked);
    connect(grid, &QWidget::customContextMenuRequested, this, &TforFlatView::ShowObjectMenu);
    connect(header, &QWidget::customContextMenuRequested, this, &TforFlatView::ShowHeaderMenu);
    connect(header, &QHeaderView::sectionMoved, this, &TforFlatView::StoreColumnPositions);
    connect(header, &QHeaderView::sectionResized, this, &TforFlatView::StoreColumnWidths);
    // setModel gives the grid a new selection model, so this connection has to come after it and
    // must be made again if the model is ever replaced.
    connect(grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TforFlatView::UpdateButtons);
    // A reset makes the tree forget its expanded and spanned rows, so both are set again. It also
    // clears the selection without sending selectionChanged, so the buttons must be updated from
    // here.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        grid->expandAll();
        for (int row = 0; row < model->rowCount(); ++row)
            grid->setFirstColumnSpanned(row, QModelIndex(), model->IsGroupRow(model->index(row, 0)));
        UpdateInfo();
        UpdateButtons();
    });

    // Done before Rebuild, so that the stored group column is already chosen when the rows are
    // first built.
    ApplyColumnSettings();
    model->Rebuild();
    AttachTranslator(this, "Translator");
}

// Defined here because the header only declares TClientDataSource, and the unique_ptr needs the
// full type to delete it. Members go before the base class deletes the child widgets and objects,
// so source_ is gone by the time the model is destroyed.
TforFlatView::~TforFlatView() = default;

// Makes the list anew from the project, leaving out ghosted clients; without a project it stays
// empty. The rows don't follow until the model is rebuilt.
void TforFlatView::FillClients()
{
    clients_.Clear();
    if (!views_.Project)
        return;
    for (TClient* client : views_.Project->Clients().Items())
        if (!client->Ghosted)
            clients_.Add(client);
}

void TforFlatView::RefreshView()
{
    // A refresh that comes during an update is dropped, not queued, so whoever opened the update
    // has to bring the rows up to date afterwards, as RemoveSelected does.
    if (State() != vfsNormal)
        return;
    FillClients();
    model->Rebuild();
}

void TforFlatView::BeginViewUpdate()
{
    // Tested before the base call, while EndViewUpdate tests after it. Painting therefore stops on
    // leaving the normal state and resumes once State() is vfsNormal again.
    if (State() == vfsNormal)
        grid->setUpdatesEnabled(false);
    TforViewForm::BeginViewUpdate();
}

void TforFlatView::EndViewUpdate()
{
    TforViewForm::EndViewUpdate();
    if (State() != vfsNormal)
        return;
    grid->setUpdatesEnabled(true);
    UpdateButtons();
}

void TforFlatView::ClientAdded(TClient* client)
{
    // AddClient has already put its own new client in the list, so the test keeps a notification
    // about it from adding a second row.
    if (clients_.IndexOf(client) < 0 && !client->Ghosted)
        clients_.Add(client);
    model->Rebuild();
}

void TforFlatView::EntityRemoved(TEntity* entity)
{
    // Null for other kinds of entity, which are ignored. The entity must still be alive here, as
    // the cast reads its actual type.
    auto* client = dynamic_cast<TClient*>(entity);
    if (!client || clients_.IndexOf(client) < 0)
        return;
    // Taken out before the rebuild, so that the new rows aren't made from a list that still holds
    // the removed client.
    clients_.Remove(client);
    model->Rebuild();
}

void TforFlatView::ClientChanged(TClient* client)
{
    // Just a repaint: the new values show at once, but the row keeps its place in the sorting,
    // grouping and filter until the next Rebuild.
    if (clients_.IndexOf(client) >= 0)
        grid->viewport()->update();
}

TEntityVector TforFlatView::SelectedClients() const
{
    TEntityVector selected;
    for (const QModelIndex& row : grid->selectionModel()->selectedRows())
        for (TClient* client : model->ClientsUnder(row))
            if (std::find(selected.begin(), selected.end(), client) == selected.end())
                selected.push_back(client);
    return selected;
}

TEntity* TforFlatView::FocusedEntity() const
{
    const QModelIndexList rows = grid->selectionModel()->selectedRows();
    // Null when no row or several rows are selected.
    return rows.size() == 1 ? model->ClientAt(rows.front()) : nullptr;
}

TEntityVector TforFlatView::AllClients() const
{
    return TEntityVector(clients_.Items().begin(), clients_.Items().end());
}

// The common end of a change made in this view. It rebuilds from clients_ as it stands, so callers
// must add to or refill the list first. notifyAll sends null in place of this view's own View.
void TforFlatView::Changed(bool notifyAll)
{
    model->Rebuild();
    if (views_.Project)
        views_.Project->SetModified(true);
    views_.NotifyRefresh(notifyAll ? nullptr : View);
}

void TforFlatView::CellDoubleClicked(const QModelIndex& index)
{
    TClient* client = model->ClientAt(index);
    if (!client)
        return;
    // Taken before anything runs, because the pointer may no longer be valid after a command and
    // the index is stale after a rebuild.
    const int32_t id = client->ID;
    if (index.column() == Field::cnEnabled) {
        client->Enabled = !client->Enabled;
        // A disabled client loses its last known online state, so no old result stays behind.
        if (!client->Enabled)
            client->OnlineState = osUnknown;
        Changed(true);
    } else if (index.column() == Field::cnMonitoring) {
        client->MonitoringOn = !client->MonitoringOn;
        Changed(true);
    } else if (ClientCommands().Configure) {
        RunCommand(ClientCommands().Configure, {client});
    }
    // The rows were built again: the client's row is found by its identifier.
    if (TClient* again = clients_.FindByID(id))
        grid->setCurrentIndex(model->IndexOf(again));
}

void TforFlatView::RunCommand(const std::function<bool(TViewContext&, const TEntityVector&)>& command,
                              const TEntityVector& clients)
{
    // The command must be set. A false result, such as a cancelled dialog, leaves the rows and the
    // project's modified mark untouched.
    if (command(views_, clients))
        Changed(false);
}

void TforFlatView::AddClient(uint8_t kind)
{
    if (!ClientCommands().Add)
        return;
    TClient* client = ClientCommands().Add(views_, kind);
    // Null when the user cancelled: nothing was added, so nothing is announced.
    if (!client)
        return;
    // In the list before Changed, which builds the rows from it; the notification goes out last,
    // when this view already shows the client.
    clients_.Add(client);
    Changed(false);
    views_.NotifyClientAdded(client, View);
}

void TforFlatView::AddToolbarKind(int kind)
{
    // The range is tested before the cast to uint8_t below: -1 would otherwise become 255. Kinds
    // outside the managed appliances are ignored and leave the selector as it is.
    if (!Toolbar || kind < 0 || !KindInSet(kind, ManagedApplianceKinds))
        return;
    // Reset first, so that the next click on the grid doesn't add another client of the same kind.
    Toolbar->SelectKind(kKindNone);
    // Runs once the current mouse or drop event is finished, since adding lets the user edit the
    // client. With this as context, the call is dropped if the view is deleted before then.
    QTimer::singleShot(0, this, [this, kind] { AddClient(uint8_t(kind)); });
}

bool TforFlatView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != grid->viewport())
        return TforViewForm::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        // The release isn't swallowed: it goes on through the base filter, so selecting rows works
        // as usual.
        if (Toolbar)
            AddToolbarKind(Toolbar->SelectedKind());
        break;
    // Every drag is welcome over the grid; only the item selector's items do something when dropped.
    case QEvent::DragEnter:
    case QEvent::DragMove:
        // Enter and move events derive from QDropEvent, so one cast serves both. Returning true
        // keeps the tree's own drag handling from refusing them.
        static_cast<QDropEvent*>(event)->acceptProposedAction();
        return true;
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        int kind = 0;
        // kind is read only when the call reports that the dragged data carried an item's tag.
        if (TGXCustomOutlookBar::DraggedTag(*drop->mimeData(), kind)) {
            AddToolbarKind(kind);
            drop->acceptProposedAction();
        } else {
            drop->ignore();   // nothing of it is taken
        }
        return true;
    }
    default:
        break;
    }
    return TforViewForm::eventFilter(watched, event);
}

void TforFlatView::RemoveSelected()
{
    const TEntityVector selected = SelectedClients();
    // The Delete key gets here without the button, so the button's state is tested as the one
    // rule: it is off when no Remove command is set, when nothing is selected or when the managed
    // client is among the selected.
    if (selected.empty() || !bRemove->isEnabled())
        return;
    if (!Ask(selected.size() == 1 ? "Do you want to remove this client from your configuration?"
                                  : "Do you want to remove those clients from your configuration?"))
        return;
    BeginViewUpdate();
    const bool removed = ClientCommands().Remove(views_, selected);
    EndViewUpdate();
    if (removed) {
        // The list is refilled before Changed rebuilds from it; a refresh that came in while the
        // command ran was ignored by RefreshView.
        FillClients();
        Changed(false);
    }
}

// Each entry pairs a field with its stored name, or with its caption where none is kept, as for
// Monitoring. The order and the skipped column must match FlatFilterCaptions, as the builder gets
// both lists: without Password, index 10 is Company in each.
TFilterColumns FlatFilterColumns()
{
    TFilterColumns columns;
    for (const TFlatColumn& column : kColumns)
        if (column.field != Field::cnPassword)
            columns.emplace_back(column.field, column.stored ? column.stored : column.caption);
    return columns;
}

std::vector<QString> FlatFilterCaptions()
{
    std::vector<QString> captions;
    for (const TFlatColumn& column : kColumns)
        if (column.field != Field::cnPassword)
            captions.push_back(column.caption);
    return captions;
}

void TforFlatView::ApplyFilter(TGridFilter filter)
{
    model->SetFilter(std::move(filter));
    // Read back from the model, because the parameter was moved from in the line above.
    bFilter->setText(model->Filter().Empty() ? "&Filter..." : "&Filter (on)...");
    UpdateInfo();
    UpdateButtons();
}

void TforFlatView::EditFilter()
{
    TforFilterBuilder builder(FlatFilterColumns(), FlatFilterCaptions(), this);
    builder.SetFilter(model->Filter());
    // On cancel the grid keeps the filter it had; the builder only worked on what SetFilter gave
    // it.
    if (builder.exec() == QDialog::Accepted)
        ApplyFilter(builder.Filter());
}

void TforFlatView::UpdateInfo()
{
    // The first value is the number of data rows in the model, the second the number of clients in
    // the list: with 3 rows left of 10 clients, the message gets 3 and 10.
    const std::string text = Format(GlobalTranslationContainer().GetMessage(1306),
                                    {model->DataRowCount(), clients_.Count()});
    sbInfo->setText(AnsiToQString(text));
}

// Runs on selection changes, model resets, filter changes and the end of an update. A command set
// later shows on its button only at the next such call.
void TforFlatView::UpdateButtons()
{
    const TClientCommands& commands = ClientCommands();
    const TEntityVector selected = SelectedClients();
    const TClient* managed = views_.GetManagerClient();
    // With no managed client this is false, and Remove depends on the command and the selection
    // alone.
    const bool holdsManaged =
        managed && std::find(selected.begin(), selected.end(), managed) != selected.end();
    bAdd->setEnabled(bool(commands.Add));
    pmObject->actions().front()->setEnabled(bool(commands.Add));
    bRemove->setEnabled(commands.Remove && !selected.empty() && !holdsManaged);
    bUpdateInfos->setEnabled(bool(commands.FetchInfos));
    bCheckDisponibility->setEnabled(bool(commands.Ping));
}

void TforFlatView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        RemoveSelected();
        return;
    }
    // Ctrl with the plus of the numeric keypad fits the columns to their contents; the keypad
    // modifier tells it from the plus on the main keys. The resizing goes through
    // StoreColumnWidths, so the new widths are stored.
    if (event->key() == Qt::Key_Plus && (event->modifiers() & Qt::KeypadModifier) &&
        (event->modifiers() & Qt::ControlModifier)) {
        for (int column = 0; column < model->columnCount(); ++column)
            grid->resizeColumnToContents(column);
        return;
    }
    TforViewForm::keyPressEvent(event);
}

// Works in three steps: find the column order, move the sections into it, then set widths,
// visibility and grouping. Without a project the header is left as it is.
void TforFlatView::ApplyColumnSettings()
{
    if (!views_.Project)
        return;
    TFlatViewData& data = views_.Project->FlatViewData;
    // Holds pointers to the project's own settings, so these must not change before the last loop
    // is done.
    std::vector<const TColumnData*> stored;
    for (const TColumnData& column : data.Columns())
        if (ColumnByStoredName(column.Name))
            stored.push_back(&column);
    // Stable, so columns with the same stored position keep the order they have in the project.
    std::stable_sort(stored.begin(), stored.end(),
                     [](const TColumnData* a, const TColumnData* b) { return a->ColIndex < b->ColIndex; });
    // The order: the stored columns by position, each unkept one after the column it follows by design.
    std::vector<int> order;
    for (const TColumnData* column : stored)
        order.push_back(ColumnByStoredName(column->Name)->field);
    // Going in design order means the predecessor is already placed. From stored Name, Enabled:
    // Monitoring goes after Enabled, Status after Monitoring, then Address after Name, giving
    // Name, Address, Enabled, Monitoring, Status and so on. A missing first column goes to the
    // front.
    for (size_t design = 0; design < std::size(kColumns); ++design)
        if (std::find(order.begin(), order.end(), kColumns[design].field) == order.end()) {
            auto after = design == 0 ? order.begin()
                                     : std::find(order.begin(), order.end(), kColumns[design - 1].field);
            order.insert(after == order.end() ? after : after + (design == 0 ? 0 : 1), kColumns[design].field);
        }
    // The moves and resizes below fire the header's signals; without this flag the store methods
    // would overwrite the settings while they are still being read.
    applying_ = true;
    QHeaderView* header = grid->header();
    for (size_t visual = 0; visual < order.size(); ++visual)
        header->moveSection(header->visualIndex(order[visual]), static_cast<int>(visual));
    int group = -1;
    for (const TColumnData* column : stored) {
        const int field = ColumnByStoredName(column->Name)->field;
        // Never narrower than the caption, nor the state column than its pictures.
        const int least = std::max(header->sectionSizeHint(field),
                                   field == Field::cnStatus ? kStatusWidth : 0);
        // A stored width is only a wish: 40 for Status becomes at least 66, the room its pictures
        // need.
        header->resizeSection(field, std::max(column->ColWidth, least));
        header->setSectionHidden(field, !column->ColVisible);
        // The grid groups by one column, so the first one with a group index of 0 or more wins;
        // with none, group stays -1 and the rows are ungrouped.
        if (column->ColGroupIndex >= 0 && group < 0)
            group = field;
    }
    // Monitoring has no stored settings, so the loop never sets its width and it gets this one at
    // every call.
    header->resizeSection(Field::cnMonitoring, 75);
    applying_ = false;
    if (group != model->GroupColumn())
        model->SetGroupColumn(group);
}

void TforFlatView::StoreColumnPositions()
{
    if (applying_ || !views_.Project)
        return;
    TFlatViewData& data = views_.Project->FlatViewData;
    const QHeaderView* header = grid->header();
    // Counts kept columns only: with Enabled, Monitoring, Status on screen, Enabled gets 0 and
    // Status 1, so Monitoring leaves no gap in the numbers.
    int position = 0;
    for (int visual = 0; visual < header->count(); ++visual) {
        const TFlatColumn& column = ColumnOfField(header->logicalIndex(visual));
        if (!column.stored)
            continue;
        data.SetColumnIndex(column.stored, position++);
        // 0 marks the group column and -1 all others, the form ApplyColumnSettings reads back.
        data.SetColumnGroupIndex(column.stored, column.field == model->GroupColumn() ? 0 : -1);
        data.SetColumnVisible(column.stored, !header->isSectionHidden(column.field));
    }
    views_.Project->SetModified(true);
}

void TforFlatView::StoreColumnWidths()
{
    if (applying_ || !views_.Project)
        return;
    TFlatViewData& data = views_.Project->FlatViewData;
    for (const TFlatColumn& column : kColumns)
        if (column.stored && !grid->header()->isSectionHidden(column.field))
            data.SetColumnWidth(column.stored, grid->header()->sectionSize(column.field));
}

void TforFlatView::GroupBy(int field)
{
    // Set first, because StoreColumnPositions reads the group column from the model.
    model->SetGroupColumn(field);
    StoreColumnPositions();
}

void TforFlatView::CustomizeColumns()
{
    // The columns to show or hide, in their current order.
    QMenu chooser(this);
    QHeaderView* header = grid->header();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int field = header->logicalIndex(visual);
        QAction* entry = chooser.addAction(ColumnOfField(field).caption);
        entry->setCheckable(true);
        entry->setChecked(!header->isSectionHidden(field));
        // Connected after setChecked, so that ticking the shown columns doesn't count as a change
        // by the user.
        connect(entry, &QAction::toggled, this, [this, field](bool shown) {
            grid->header()->setSectionHidden(field, !shown);
            StoreColumnPositions();
        });
    }
    chooser.exec(bColumns->mapToGlobal(QPoint(0, 0)));
}

void TforFlatView::ResetColumns()
{
    // Without a project the question isn't even asked.
    if (!views_.Project || !Ask("Do you really want to reset the columns displaying?"))
        return;
    views_.Project->FlatViewData.ResetColumns();
    // Shows the reset settings at once; the store methods stay quiet meanwhile, so the project is
    // marked as modified separately.
    ApplyColumnSettings();
    views_.Project->SetModified(true);
}

void TforFlatView::ShowHeaderMenu(const QPoint& at)
{
    // -1 to the right of the last column; the entries that need a column are then left out, while
    // Columns stays available.
    const int field = grid->header()->logicalIndexAt(at);
    QMenu menu(this);
    if (field >= 0 && field != model->GroupColumn())
        menu.addAction(QString("Group by %1").arg(ColumnOfField(field).caption), this, [this, field] { GroupBy(field); });
    if (model->GroupColumn() >= 0)
        menu.addAction("Ungroup", this, [this] { GroupBy(-1); });
    if (field >= 0)
        menu.addAction("Hide this column", this, [this, field] {
            grid->header()->setSectionHidden(field, true);
            StoreColumnPositions();
        });
    menu.addAction("Columns...", this, &TforFlatView::CustomizeColumns);
    menu.exec(grid->header()->mapToGlobal(at));
}

void TforFlatView::ShowObjectMenu(const QPoint& at)
{
    // The shared entries follow the selection each time the menu opens.
    while (pmObject->actions().size() > 2)
        pmObject->removeAction(pmObject->actions().back());
    TContextualItems items = menus_->BuildInto(*pmObject);
    menus_->Update(SelectedClients(), items);
    const TClientCommands& commands = ClientCommands();
    // Comes after Update and only ever disables, so an entry that Update has turned off stays off.
    // Tags without an entry in this menu give null and are skipped.
    for (const auto& [tag, there] : {std::pair{cmtConfigure, bool(commands.Configure)},
                                     std::pair{cmtRemove, bRemove->isEnabled()},
                                     std::pair{cmtStatus, bool(commands.FetchInfos)}})
        if (QAction* entry = items.Item(tag); entry && !there)
            entry->setEnabled(false);
    if (QAction* configure = items.Item(cmtConfigure); configure && configure->isVisible())
        pmObject->setDefaultAction(configure);
    pmObject->exec(grid->viewport()->mapToGlobal(at));
}

// Draws its samples with DrawStatePicture, so the legend follows any change to the grid's
// pictures.
TforLegend::TforLegend(QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName("forLegend");
    setWindowTitle("Icon legend");
    struct Line {
        TStatePicture picture;
        const char* text;
    };
    struct Group {
        const char* title;
        std::vector<Line> lines;
    };
    const Group groups[] = {
        {"Last connection :",
         {{spConnectionOk, "Have been done sucessfully"},
          {spConnectionFailed, "Have failed"},
          {spNeverFetched, "Could not retrieve information"}}},
        {"HA :", {{spHAActive, "Actived"}, {spHAProblem, "Problems detected"}}},
        {"Configuration monitoring :",
         {{spSuperviseChanged, "Changes detected"},
          {spSuperviseUnknown, "Can not know state"},
          {spSuperviseValid, "Configuration is valid"}}},
        {"Connection :", {{spSessionConnected, "Connected"}, {spSessionNone, "Not connected"}}},
    };
    auto* layout = new QVBoxLayout(this);
    for (const Group& group : groups) {
        auto* box = new QGroupBox(group.title, this);
        auto* lines = new QGridLayout(box);
        int row = 0;
        for (const Line& line : group.lines) {
            QPixmap picture(kStatePictureSize, kStatePictureSize);
            // A new pixmap has undefined contents; the transparent fill lets the dialog's
            // background show around the shape.
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            DrawStatePicture(painter, picture.rect(), line.picture);
            // Painting must be over before the pixmap is handed to the label.
            painter.end();
            auto* icon = new QLabel(box);
            icon->setPixmap(picture);
            lines->addWidget(icon, row, 0);
            // row is raised only here, after the icon has used it, so the picture and its text
            // share a line.
            lines->addWidget(new QLabel(line.text, box), row++, 1);
        }
        lines->setColumnStretch(1, 1);
        layout->addWidget(box);
    }
    bClose = new QPushButton("&Close", this);
    bClose->setObjectName("bClose");
    connect(bClose, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(bClose, 0, Qt::AlignRight);
}

void ShowLegend(QWidget* parent)
{
    // Lives on the stack and runs modally, so the call returns when the legend is closed. The
    // parent's top-level window becomes its owner, or none does.
    TforLegend legend(parent ? parent->window() : nullptr);
    legend.exec();
}

void RegisterFlatView()
{
    TforMain::RegisterViewWindow(vtFlat, [](TforMain& main, TView& view) -> TforViewForm* {
        // Made without a parent and returned as a plain pointer, so the form's ownership passes to
        // the receiver.
        auto* form = new TforFlatView(&view, main.Views(), nullptr);
        // Set after construction; until then Toolbar is null, and clicks and drops on the grid add
        // nothing.
        form->Toolbar = main.frmTopoToolbar;
        return form;
    });
}
