/*
 * Shows a session's firewall objects in a tabbed palette and lets them be dragged onto the rules
 * grids. The palette works on a clone of the object configuration and turns it into rows, which
 * the table models read directly. A drag carries just the process id, the object's kind and its
 * name; an event filter on the receiving grid decodes it and asks the grid's callbacks whether a
 * cell takes it. Tabs, lists, models and rows are all indexed by the same page number, so their
 * order must stay the same throughout.
 */
#include "firewall/modules/frames/src/FObjectDragNDropV5.h"

#include "firewall/modules/frames/src/RulesImages.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"
#include "compo/IRes.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDataStream>
#include <QDrag>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace OFWObjectsV5_0;

namespace {

using TPage = TfrmObjectDragNDropV5::TPage;

// Serves both as the text of the any row and as the name its drag carries, so a drop target sees
// this exact string.
const char* const kAny = "<Any>";

// The fixed description of one page: widget names, caption, the kind of object listed, its picture
// and its columns.
struct TPageForm {
    const char* Page;
    const char* Caption;
    const char* List;
    uint8_t Kind;
    int Image;
    std::vector<const char*> Columns;
};

// Indexed by TPage, so the entries must stand in the order of that enum. The columns must match
// the order in which ObjectRow fills a row's texts.
const TPageForm kPages[TfrmObjectDragNDropV5::pgCount] = {
    { "tsHosts", "Hosts", "lvHosts", okHost, 0, { "Name", "Address", "Comment" } },
    { "tsHostGroups", "Host groups", "lvHostGroups", okHostGroup, 1, { "Name", "Comment" } },
    { "tsNetworks", "Networks", "lvNetworks", okNetwork, 2, { "Name", "Network", "Netmask", "Comment" } },
    { "tsNetworkGroups", "Network groups", "lvNetworkGroups", okNetworkGroup, 3, { "Name", "Comment" } },
    { "tsServices", "Services", "lvServices", okService, 4, { "Name", "Protocol", "Port", "Comment" } },
    { "tsServiceGroups", "Service groups", "lvServiceGroups", okServiceGroup, 5, { "Name", "Comment" } },
    { "tsProtocols", "Protocols", "lvProtocols", okProtocol, 6, { "Name" } },
};

// The entry after the seven page pictures in the table of RulesImageOf.
constexpr int kAnyImage = 7;

// The palette's pictures by index (host, host group, network, network group,
// service, service group, protocol, any) among the rules grids' pictures.
int RulesImageOf(int image)
{
    // The index must be 0 to 7, as it is not checked. A network, 2, gives picture 15; services and
    // protocols share picture 21.
    constexpr int pictures[] = { 13, 19, 15, 20, 21, 23, 21, 12 };
    return pictures[image];
}

// Hint lines are "Caption: value"; the comment's line only when there is one.
std::string HintOf(std::initializer_list<std::pair<const char*, std::string>> lines, const std::string& comment)
{
    std::string hint;
    for (const auto& [caption, value] : lines)
        hint += (hint.empty() ? "" : "\r") + std::string(caption) + ": " + value;
    if (!comment.empty())
        hint += "\rComment: " + comment;
    return hint;
}

// Fills each column but the last with the any text and puts the message into the comment column: a
// network row gets three any texts and the message. Object stays unset, which is how FocusedDrag
// tells this row from a real one.
TPaletteRowV5 AnyRow(TPage page)
{
    TPaletteRowV5 row;
    row.Image = kAnyImage;
    row.Texts.assign(kPages[page].Columns.size() - 1, kAny);
    row.Texts.push_back(Message(222));
    row.Hint = std::string("Name: ") + kAny + "\rComment: " + Message(222);
    return row;
}

// Keeps a pointer to the object, so the row must not outlive the configuration the object belongs
// to. The casts rely on FillList passing only objects of the page's own kind.
TPaletteRowV5 ObjectRow(TFirewallSession& session, TPage page, const TFWObject& object)
{
    TPaletteRowV5 row;
    row.Object = &object;
    row.Image = kPages[page].Image;
    const std::string& name = object.Name;
    const std::string& comment = object.Comment;
    const auto colour = [&](const std::string& address) {
        // The interface (or route) serving the address; black when none does.
        if (!FindAddressInterfaceColorV5(session, address, row.Colour))
            row.Colour = 0;
    };
    switch (page) {
    case TfrmObjectDragNDropV5::pgHosts: {
        const auto& host = static_cast<const TFWHost&>(object);
        row.Texts = { name, host.Address, comment };
        row.Hint = HintOf({ { "Name", name }, { "Address", host.Address } }, comment);
        colour(host.Address);
        break;
    }
    case TfrmObjectDragNDropV5::pgNetworks: {
        const auto& network = static_cast<const TFWNetwork&>(object);
        row.Texts = { name, network.Address, network.Mask, comment };
        row.Hint = HintOf({ { "Name", name }, { "Network", network.Address }, { "Netmask", network.Mask } }, comment);
        colour(network.Address);
        break;
    }
    case TfrmObjectDragNDropV5::pgServices: {
        const auto& service = static_cast<const TFWService&>(object);
        row.Texts = { name, service.Protocol, service.Port, comment };
        row.Hint = HintOf({ { "Name", name }, { "Protocol", service.Protocol }, { "Port", service.Port } }, comment);
        break;
    }
    case TfrmObjectDragNDropV5::pgProtocols: {
        // The page has a name column only, so the protocol's number and comment appear just in the
        // hint.
        const std::string number = std::to_string(static_cast<const TFWProtocol&>(object).Number);
        row.Texts = { name };
        row.Hint = HintOf({ { "Name", name }, { "Protocol", number } }, comment);
        break;
    }
    // The three group pages, which have nothing to show beyond name and comment.
    default:
        row.Texts = { name, comment };
        row.Hint = HintOf({ { "Name", name } }, comment);
        break;
    }
    return row;
}

// The rows of one page, as the palette holds them.
class TPaletteModelV5 : public TPaletteTableModel {
public:
    // Holds no rows of its own but reads the palette's, so it follows whatever FillList puts
    // there.
    TPaletteModelV5(TfrmObjectDragNDropV5* palette, TPage page)
        : TPaletteTableModel(palette, kPages[page].Columns)
        , palette_(palette)
        , page_(page)
    {
    }
    // A valid parent is a cell, and cells of a flat table have no children.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : palette_->RowCount(page_); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const TPaletteRowV5& row = palette_->Row(page_, index.row());
        switch (role) {
        case Qt::DisplayRole:
            // A column without a text gives an empty string instead of reading past the row's end.
            return index.column() < static_cast<int>(row.Texts.size())
                ? AnsiToQString(row.Texts[static_cast<size_t>(index.column())])
                : QString();
        case Qt::DecorationRole:
            return index.column() == 0 ? QVariant(PaletteIcon(RulesImageOf(row.Image))) : QVariant();
        case Qt::ForegroundRole:
            return QColor(ColorToRgb(row.Colour));
        case Qt::ToolTipRole:
            // Hints break their lines with a carriage return, which a tooltip shows as a new line.
            return AnsiToQString(row.Hint).replace('\r', '\n');
        default:
            return {};
        }
    }

private:
    TfrmObjectDragNDropV5* palette_;
    TPage page_;
};

} // namespace

// ---- The dragged object

std::unique_ptr<QMimeData> TFWObjectDragV5::ToMimeData() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // FromMimeData reads these three values in the same order and with the same types, so both
    // sides must change together.
    out << qint64(QCoreApplication::applicationPid()) << quint8(Kind) << QByteArray::fromStdString(Name);
    auto data = std::make_unique<QMimeData>();
    data->setData(kObjectDragMimeV5, bytes);
    return data;
}

// Gives nothing when the format is missing, the data is too short or the drag comes from another
// process, whose objects are not those of this one.
std::optional<TFWObjectDragV5> TFWObjectDragV5::FromMimeData(const QMimeData& data)
{
    if (!data.hasFormat(kObjectDragMimeV5))
        return std::nullopt;
    QDataStream in(data.data(kObjectDragMimeV5));
    qint64 process = 0;
    quint8 kind = 0;
    QByteArray name;
    in >> process >> kind >> name;
    if (in.status() != QDataStream::Ok || process != QCoreApplication::applicationPid())
        return std::nullopt;
    TFWObjectDragV5 drag;
    drag.Kind = kind;
    drag.Name = name.toStdString();
    return drag;
}

namespace {

// The drag events of a grid's viewport carrying palette items.
class TObjectDropFilterV5 : public QObject {
public:
    TObjectDropFilterV5(QTreeWidget& grid, TObjectDropV5 canDrop, TObjectDropV5 drop)
        : QObject(&grid)
        , grid_(grid)
        , viewport_(grid.viewport())
        , canDrop_(std::move(canDrop))
        , drop_(std::move(drop))
    {
    }

protected:
    // Returning true keeps the event from the viewport's own handling, so the grid's built-in drop
    // code does not see these three events. Others pass through untouched.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        // Compared by address: the grid may be going while its viewport still has events.
        if (watched != viewport_
            || (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop))
            return QObject::eventFilter(watched, event);
        auto* dropEvent = static_cast<QDropEvent*>(event);
        const std::optional<TFWObjectDragV5> drag = TFWObjectDragV5::FromMimeData(*dropEvent->mimeData());
        if (type == QEvent::DragEnter) {
            // Any palette item is let in here, whatever the cell, because Qt sends no move events
            // to a widget that refused the enter. The cell is judged on each move.
            dropEvent->setAccepted(drag.has_value());
            return true;
        }
        // A rule's own row takes the item, a member row below it does not.
        const QModelIndex cell = grid_.indexAt(dropEvent->position().toPoint());
        // Stays -1 over empty space and over member rows, which refuses the drop without asking
        // canDrop.
        const int row = cell.isValid() && !cell.parent().isValid() ? cell.row() : -1;
        const bool accepted = drag && row >= 0 && canDrop_(row, cell.column(), *drag);
        dropEvent->setAccepted(accepted);
        // The check above is made afresh for the drop itself, so the drop callback runs only for a
        // cell that was accepted in this same event.
        if (type == QEvent::Drop && accepted)
            drop_(row, cell.column(), *drag);
        return true;
    }

private:
    QTreeWidget& grid_;
    const QObject* viewport_;
    TObjectDropV5 canDrop_;
    TObjectDropV5 drop_;
};

} // namespace

// The callbacks are kept as long as the grid lives, so whatever they capture must last as long.
// The filter sits on the viewport because that is where an item view gets its drag events.
void AcceptObjectDropsV5(QTreeWidget& grid, TObjectDropV5 canDrop, TObjectDropV5 drop)
{
    grid.setAcceptDrops(true);
    grid.viewport()->installEventFilter(new TObjectDropFilterV5(grid, std::move(canDrop), std::move(drop)));
}

// ---- The palette

TfrmObjectDragNDropV5::TfrmObjectDragNDropV5(QWidget* parent)
    : QWidget(parent)
    , pcMain(new QTabWidget(this))
    , pmMain(new QMenu(this))
{
    setObjectName("frmObjectDragNDropV5");
    setMinimumHeight(35);
    resize(544, 238);
    // Until SetupPaletteV5 chooses, each page counts as shown.
    shown_.fill(true);
    pcMain->setObjectName("pcMain");
    pcMain->setTabPosition(QTabWidget::South);
    pcMain->setDocumentMode(true);
    // Tabs are added in page order, which makes a tab's index equal to its TPage; ShownPage,
    // ShowPage and setTabVisible depend on that.
    for (int p = 0; p < pgCount; ++p) {
        const TPageForm& form = kPages[p];
        auto* page = new QWidget(pcMain);
        page->setObjectName(form.Page);
        auto* model = new TPaletteModelV5(this, TPage(p));
        auto* list = new TFixListView(page, model);
        list->setObjectName(form.List);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& at) { pmMain->popup(list->mapToGlobal(at)); });
        list->OnDragStart = [this] { StartDrag(); };
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(4, 4, 4, 4);
        pageLayout->addWidget(list);
        pcMain->addTab(page, form.Caption);
        models_[size_t(p)] = model;
        lists_[size_t(p)] = list;
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pcMain);
    // Connected once the tabs are in, because adding the first one already changes the current
    // tab, and UpdateStyleMenu needs both the lists and the style items, which are created further
    // down.
    connect(pcMain, &QTabWidget::currentChanged, this, [this] { UpdateStyleMenu(); });

    pmMain->setObjectName("pmMain");
    QMenu* style = pmMain->addMenu("View style");
    style->setObjectName("miViewStyle");
    // One menu serves the lists of all pages, so the chosen style goes to the list shown at that
    // moment.
    styles_ = AddViewStyleItems(style, [this](TPaletteViewStyle value) { lists_[ShownPage()]->SetViewStyle(value); });
    miEditObjects = pmMain->addAction("Edit Objects...");
    miEditObjects->setObjectName("miEditObjects");
    connect(miEditObjects, &QAction::triggered, this, [this] { EditObjects(); });
    connect(pmMain, &QMenu::aboutToShow, this, [this] { UpdateStyleMenu(); });
}

TfrmObjectDragNDropV5::~TfrmObjectDragNDropV5() = default;

// The flags come in page order. Without a session the palette is still set up, but holds only the
// any rows.
void TfrmObjectDragNDropV5::SetupPaletteV5(TFirewallSession* session, bool hosts, bool hostGroups, bool networks,
    bool networkGroups, bool services, bool serviceGroups, bool protocols)
{
    session_ = session;
    // Must be set before RefreshPalette, which fills only the pages marked here.
    shown_ = { hosts, hostGroups, networks, networkGroups, services, serviceGroups, protocols };
    for (int p = 0; p < pgCount; ++p)
        pcMain->setTabVisible(p, shown_[size_t(p)]);
    RefreshPalette();
    // Opens the first page that is shown; with all flags false the current tab is left alone.
    for (int p = 0; p < pgCount; ++p)
        if (shown_[size_t(p)]) {
            pcMain->setCurrentIndex(p);
            break;
        }
}

void TfrmObjectDragNDropV5::RefreshPalette()
{
    // The rows point into this clone, so edits to the session's configuration show up only after
    // another refresh. Replacing it frees the objects of the former rows, hence the refill right
    // after.
    objects_ = session_ ? session_->GetObjectConfigV5().Clone() : nullptr;
    for (int p = 0; p < pgCount; ++p)
        if (shown_[size_t(p)])
            FillList(TPage(p));
}

void TfrmObjectDragNDropV5::FillList(TPage page)
{
    // The rows change only inside the callback given to the model, as the views read them through
    // that model.
    models_[page]->Refill([&] {
        std::vector<TPaletteRowV5>& rows = rows_[page];
        rows.clear();
        if (page == pgHosts || page == pgNetworks || page == pgServices)
            rows.push_back(AnyRow(page));
        if (!objects_)
            return;
        // The any row is already in the list and takes no part in the sort. Case is ignored, and
        // names equal but for case, such as "web" and "WEB", keep the configuration's order.
        std::vector<TFWObject*> objects = objects_->ObjectsOfKind(kPages[page].Kind);
        // Sorted by name, the any row staying first.
        std::stable_sort(objects.begin(), objects.end(),
            [](const TFWObject* a, const TFWObject* b) { return UpperCaseStr(a->Name) < UpperCaseStr(b->Name); });
        // The session can be dereferenced here: there is a clone only when there is a session.
        for (const TFWObject* object : objects)
            rows.push_back(ObjectRow(*session_, page, *object));
    });
}

void TfrmObjectDragNDropV5::SetViewStyles(TPaletteViewStyle style)
{
    for (TFixListView* list : lists_)
        list->SetViewStyle(style);
    UpdateStyleMenu();
}

void TfrmObjectDragNDropV5::UpdateStyleMenu()
{
    // Each list has its own style, so the check marks are set again whenever the tab changes or
    // the menu opens.
    const TPaletteViewStyle shown = lists_[ShownPage()]->ViewStyle();
    for (QAction* item : styles_->actions())
        item->setChecked(item->data().toInt() == int(shown));
}

TfrmObjectDragNDropV5::TPage TfrmObjectDragNDropV5::ShownPage() const
{
    const int index = pcMain->currentIndex();
    // A tab widget without a current tab reports -1; the hosts page stands in, so callers can
    // index their arrays with the result.
    return index < 0 ? pgHosts : TPage(index);
}

void TfrmObjectDragNDropV5::ShowPage(TPage page)
{
    pcMain->setCurrentIndex(page);
}

// Gives nothing when no row has the focus or the focused row lies beyond the present rows. For the
// any row the kind keeps its default and only the name tells what is dragged.
std::optional<TFWObjectDragV5> TfrmObjectDragNDropV5::FocusedDrag() const
{
    const TPage page = ShownPage();
    const int row = lists_[page]->FocusedRow();
    if (row < 0 || row >= RowCount(page))
        return std::nullopt;
    TFWObjectDragV5 drag;
    if (const TFWObject* object = Row(page, row).Object) {
        drag.Kind = object->Kind;
        drag.Name = object->Name;
    } else {
        drag.Name = kAny;
    }
    return drag;
}

void TfrmObjectDragNDropV5::StartDrag()
{
    const std::optional<TFWObjectDragV5> dragged = FocusedDrag();
    if (!dragged)
        return;
    auto* drag = new QDrag(lists_[ShownPage()]);
    // QDrag takes ownership of the data, hence the release. The drag itself is left to Qt, which
    // deletes it when the operation is over.
    drag->setMimeData(dragged->ToMimeData().release());
    drag->setPixmap(RulesImage(RulesImageOf(Row(ShownPage(), lists_[ShownPage()]->FocusedRow()).Image)));
    // Blocks until the item is dropped or the drag is cancelled. It is a copy because the palette
    // keeps its row either way.
    drag->exec(Qt::CopyAction);
}

// False means nothing was taken over: there is no session or the editor did not report success.
bool TfrmObjectDragNDropV5::EditObjects()
{
    if (!session_)
        return false;
    // Appliances of that product have no group files: their hosts and networks only.
    const bool all = session_->ProductTag != "Keelgate";
    if (!IObjectsDB::ObjectEditV5(
            session_, 0, 1, all, true, true, all, all, all, all, all, all, all, true, true))
        return false;
    // The palette is refilled before the callback runs, so a listener that looks at it finds the
    // edited objects.
    RefreshPalette();
    if (OnObjectsEdited)
        OnObjectsEdited();
    return true;
}
