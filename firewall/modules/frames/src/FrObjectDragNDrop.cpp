/*
 * Shows firewall objects and URL groups in one table per category, from which a row can be
 * dragged, found by typing or, where the category has a wizard, newly created. SetupPalette
 * supplies the data and the visible categories; ReloadList then fills the item lists inside a
 * model reset, and the models ask RowTexts, RowImage and RowTip back for what the views paint. The
 * current entry of the category tree decides the active page, and dragging, searching, creation
 * and the view style act on that page alone. The list widgets pass drags and key presses to the
 * palette through callbacks. Row 0 of a filled list is the "any" row, which the row methods report
 * as a null object.
 */
#include "firewall/modules/frames/src/FrObjectDragNDrop.h"

#include "firewall/modules/frames/src/FrRulesEdition.h"
#include "firewall/modules/frames/src/RulesImages.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/bind/IObjectsDB.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/rules/OUrl.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDrag>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Looks a user-visible text up by its message number, so the captions follow the loaded
// translation.
std::string Text(int number)
{
    return GlobalTranslationContainer().GetMessage(number);
}

using TCategory = TfrmObjectDragNDrop::TCategory;

// The fixed traits of one category: widget names, caption, pictures, kind bit and columns. Adding
// a category means adding a row here and handling it in ReloadList, RowTexts and NewObject.
struct TCategoryForm {
    const char* Page;
    const char* PageCaption;
    const char* List;
    int Message; // caption in the category list
    int Image; // local object; +1 global
    uint8_t CategoryKind;
    // The first column is the name and the last one the comment. RowTexts relies on this when it
    // fills the "any" row, and for the other rows it must return its texts in this order.
    std::vector<const char*> Columns;
};

// Indexed directly by TCategory, so the rows must stand in the order of that enumeration, with
// ranges before networks. A swapped pair would give a category another one's page, pictures and
// kind bit.
const TCategoryForm kCategories[TfrmObjectDragNDrop::catCount] = {
    { "tsHosts", "Hosts", "lvHosts", 1758, 0, TfrmObjectDragNDrop::ckHost, { "Name", "Address", "Comment" } },
    { "tsRanges", "Ranges", "lvRanges", 1759, 4, TfrmObjectDragNDrop::ckRange,
        { "Name", "IP Low", "IP High", "Comment" } },
    { "tsNetworks", "Networks", "lvNetworks", 1760, 2, TfrmObjectDragNDrop::ckNetwork,
        { "Name", "Network", "Netmask", "Comment" } },
    { "tsGroups", "Groups", "lvGroups", 1761, 6, TfrmObjectDragNDrop::ckGroup, { "Name", "Members", "Comment" } },
    { "tsServices", "Services", "lvServices", 1762, 8, TfrmObjectDragNDrop::ckService,
        { "Name", "Protocol", "Port", "Comment" } },
    { "tsServiceGroups", "Service groups", "lvServiceGroups", 1763, 10, TfrmObjectDragNDrop::ckServiceGroup,
        { "Name", "Members", "Comment" } },
    { "tsURLGroups", "URL Groups", "lvURLGroups", 1764, 14, TfrmObjectDragNDrop::ckUrlGroup,
        { "Name", "Members", "Comment" } },
};

// The pages stand in pcMain in this order, which is also the order in which
// set-up looks for the first shown category; the category list has its own.
constexpr TCategory kPageOrder[] = { TfrmObjectDragNDrop::catHosts, TfrmObjectDragNDrop::catNetworks,
    TfrmObjectDragNDrop::catRanges, TfrmObjectDragNDrop::catGroups, TfrmObjectDragNDrop::catServices,
    TfrmObjectDragNDrop::catServiceGroups, TfrmObjectDragNDrop::catUrlGroups };

// The object kinds take pictures 0 to 11 as pairs of local and global; these two numbers lie
// outside that range, so RulesImageOf can tell them apart.
constexpr int kAnyImage = 13;
constexpr int kUrlGroupImage = 14; // 15: a group of the web-filter provider
constexpr int kEntriesShown = 5; // URL group entries in a summary or a tip
constexpr int kReportColumnMaxWidth = 200;

// The palette's pictures share the rules grid's: the object kinds' pictures
// there follow the same order, local then global, from 13; the any row's is
// 12; a URL group has the grid's modifiable (39) or provider (38) picture.
int RulesImageOf(int paletteImage)
{
    // A global network, for example, has palette picture 2 + 1 = 3 and so grid picture 13 + 3 =
    // 16. The three special numbers must be caught first, as the default sum would send them to
    // other pictures.
    switch (paletteImage) {
    case kAnyImage: return 12;
    case kUrlGroupImage: return 39;
    case kUrlGroupImage + 1: return 38;
    default: return 13 + paletteImage;
    }
}

// The rows of one category, fetched on demand from the palette.
class TPaletteModel : public TPaletteTableModel {
public:
    // The palette is also the QObject parent, so the model is destroyed with it and the palette_
    // pointer stays usable for as long as views ask for rows.
    TPaletteModel(TfrmObjectDragNDrop* palette, TCategory category)
        : TPaletteTableModel(palette, kCategories[category].Columns)
        , palette_(palette)
        , category_(category)
    {
    }
    int rowCount(const QModelIndex& parent) const override
    {
        // A table has no child rows, and Qt expects 0 for a valid parent.
        return parent.isValid() ? 0 : palette_->RowCount(category_);
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Nothing is cached here: a request goes to the palette with the row number, so the item
        // list must not change outside a model reset.
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole: {
            // RowTexts builds the texts of the whole row for a single cell. It may return fewer
            // texts than there are columns, in which case the remaining cells stay blank.
            const std::vector<std::string> texts = palette_->RowTexts(category_, index.row());
            return index.column() < static_cast<int>(texts.size()) ? AnsiToQString(texts[size_t(index.column())]) : QString();
        }
        case Qt::DecorationRole:
            // Just the name column carries a picture. RowImage speaks in palette numbers, so they
            // are translated to the grid's before the icon is made.
            if (index.column() == 0)
                return PaletteIcon(RulesImageOf(palette_->RowImage(category_, index.row())));
            return {};
        case Qt::ToolTipRole:
            // Tips break their lines with a carriage return, which a tooltip shows as a new line.
            return AnsiToQString(palette_->RowTip(category_, index.row())).replace('\r', '\n');
        default:
            return {};
        }
    }

private:
    TfrmObjectDragNDrop* palette_;
    TCategory category_;
};

// The display name of an object as the palette shows and searches it.
std::string NameOf(TFWObjectV2* object)
{
    // Null stands for the "any" object, matching what RowObject returns for that row.
    return object ? object->GetDisplayName() : ObjectAny().GetName();
}

// The first entries of a URL group joined for its "Members" column.
std::string EntrySummary(const TUrlGroup& group)
{
    // Five entries are listed in full; with seven, the first five are followed by ", ..." to show
    // that there are more.
    std::string summary;
    for (int i = 0; i < group.Count() && i < kEntriesShown; ++i)
        summary += (i > 0 ? ", " : "") + group[i];
    if (group.Count() > kEntriesShown)
        summary += ", ...";
    return summary;
}

// "Name: ", the comment when set, then the first entries, one a line.
std::string UrlGroupTip(const TUrlGroup& group)
{
    // Lines are separated by a carriage return, as in the other tips, and the model turns these
    // into line feeds for Qt.
    std::string tip = "Name: " + group.Name;
    if (!group.Comment.empty())
        tip += "\rComment: " + group.Comment;
    for (int i = 0; i < group.Count() && i < kEntriesShown; ++i)
        tip += "\r- " + group[i];
    if (group.Count() > kEntriesShown)
        tip += "\r- ...";
    return tip;
}

// Linear search by pointer identity, not by name. The member pointer picks the field to compare,
// so objects and URL groups share the code; -1 means not found.
template <class T>
int IndexOfItem(const std::vector<std::unique_ptr<TItemData>>& items, const T* wanted, T* TItemData::*field)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].get()->*field == wanted)
            return static_cast<int>(i);
    return -1;
}

} // namespace

// ---- What both palettes share

TPaletteTableModel::TPaletteTableModel(QObject* parent, std::vector<const char*> columns)
    : QAbstractTableModel(parent)
    , columns_(std::move(columns))
{
}

int TPaletteTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount();
}

QVariant TPaletteTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Other roles and vertical headers get an empty value, as does a section outside the column
    // list, which must not be used as an index.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount())
        return QString(columns_[size_t(section)]);
    return {};
}

Qt::ItemFlags TPaletteTableModel::flags(const QModelIndex& index) const
{
    // Invalid indexes get no flags. Rows count as draggable for Qt, although the views leave the
    // start of a drag to TFixListView::eventFilter.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled : Qt::NoItemFlags;
}

void TPaletteTableModel::Refill(const std::function<void()>& refill)
{
    // The row data may change only between these two calls. Attached views drop their indexes on
    // the reset, so the current row is lost and FocusedRow gives -1 until a row is chosen again.
    beginResetModel();
    refill();
    endResetModel();
}

QIcon PaletteIcon(int rulesImage)
{
    const QPixmap small = RulesImage(rulesImage);
    QIcon icon(small);
    // QIcon does not enlarge a pixmap by itself, so a 32 by 32 copy is added for the large icon
    // style; without it that style would draw the small picture.
    icon.addPixmap(small.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return icon;
}

QActionGroup* AddViewStyleItems(QMenu* menu, const std::function<void(TPaletteViewStyle)>& choose)
{
    // An action group is exclusive by default, so checking one style unchecks the others. The menu
    // owns both the group and the actions.
    auto* group = new QActionGroup(menu);
    const std::pair<const char*, TPaletteViewStyle> items[] = { { "Icon", TPaletteViewStyle::Icon },
        { "List", TPaletteViewStyle::List }, { "Report", TPaletteViewStyle::Report },
        { "Small icon", TPaletteViewStyle::SmallIcon } };
    for (const auto& [caption, value] : items) {
        QAction* item = menu->addAction(caption);
        item->setCheckable(true);
        item->setData(int(value));
        group->addAction(item);
        // The callback is copied into the lambda because it runs long after this function has
        // returned. The triggered signal follows a user's choice and not setChecked, so UpdateMenu
        // can move the check mark without setting a style again.
        QObject::connect(item, &QAction::triggered, menu, [choose, value = value] { choose(value); });
    }
    // Icon is checked first because a new TFixListView starts in that style.
    group->actions().first()->setChecked(true);
    return group;
}

// ---- Item lists

void TItemDataList::Add(TFWObjectV2* object, bool unique)
{
    // With unique set, a pointer that is already listed is dropped silently. Without it the linear
    // search is skipped, which keeps filling a long list cheap.
    if (unique && Find(object) >= 0)
        return;
    items_.push_back(std::make_unique<TItemData>(object));
}

void TItemDataList::Add(const TUrlGroup* group, bool unique)
{
    if (unique && Find(group) >= 0)
        return;
    items_.push_back(std::make_unique<TItemData>(group));
}

int TItemDataList::Find(const TFWObjectV2* object) const
{
    return IndexOfItem<TFWObjectV2>(items_, object, &TItemData::Object);
}

int TItemDataList::Find(const TUrlGroup* group) const
{
    return IndexOfItem<const TUrlGroup>(items_, group, &TItemData::UrlGroup);
}

// ---- The list of one page

TFixListView::TFixListView(QWidget* parent, QAbstractTableModel* model)
    : QWidget(parent)
    , stack_(new QStackedLayout(this))
    , icons_(new QListView(this))
    , report_(new QTreeView(this))
{
    icons_->setModel(model);
    // Both views need the model before the selection is shared: setModel gives a view a fresh
    // selection model, so a later call would undo the sharing.
    report_->setModel(model);
    // One selection for both forms, so that the focused row stays when the style changes.
    report_->setSelectionModel(icons_->selectionModel());
    report_->setRootIsDecorated(false);
    report_->setUniformRowHeights(true);
    report_->header()->setStretchLastSection(true);
    // The casts give the initializer list one common element type; both views then get the same
    // behaviour.
    for (QAbstractItemView* view : { static_cast<QAbstractItemView*>(icons_), static_cast<QAbstractItemView*>(report_) }) {
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setDragEnabled(false); // the palette starts its drags itself
        // With this policy Qt leaves the request to the parent, so the right click reaches this
        // widget, whose customContextMenuRequested signal opens the palette's menu.
        view->setContextMenuPolicy(Qt::NoContextMenu);
        // Mouse events arrive at the viewport and key events at the view itself, so the filter has
        // to sit on both.
        view->viewport()->installEventFilter(this);
        view->installEventFilter(this);
        stack_->addWidget(view);
    }
    SetViewStyle(TPaletteViewStyle::Icon);
}

void TFixListView::SetViewStyle(TPaletteViewStyle style)
{
    // ActiveView answers from this field, so it must change together with the widget shown in the
    // stack.
    style_ = style;
    if (style == TPaletteViewStyle::Report) {
        stack_->setCurrentWidget(report_);
        // A long member list leaves room for the comment behind it.
        for (int c = 0; c < report_->model()->columnCount(); ++c) {
            // Widths are measured here and not when the rows are refilled. A column whose contents
            // need 340 pixels is cut to 200, while one that needs 90 keeps 90.
            report_->resizeColumnToContents(c);
            report_->setColumnWidth(c, std::min(report_->columnWidth(c), kReportColumnMaxWidth));
        }
        return;
    }
    const bool large = style == TPaletteViewStyle::Icon;
    // The view mode comes first because it also changes flow, movement and other layout settings;
    // the calls below then have the last word.
    icons_->setViewMode(large ? QListView::IconMode : QListView::ListMode);
    icons_->setIconSize(large ? QSize(32, 32) : QSize(kRulesImageSize, kRulesImageSize));
    icons_->setFlow(style == TPaletteViewStyle::List ? QListView::TopToBottom : QListView::LeftToRight);
    icons_->setWrapping(true);
    icons_->setResizeMode(QListView::Adjust);
    // Icon mode lets items move freely by default and turns Qt's own dragging on. Static movement
    // turns it off again, so it cannot compete with the drags started in eventFilter.
    icons_->setMovement(QListView::Static);
    // The empty size removes the fixed grid, so the small styles lay their items out by their own
    // size plus the spacing.
    icons_->setGridSize(large ? QSize(96, 64) : QSize());
    icons_->setSpacing(large ? 0 : 2);
    icons_->setWordWrap(large);
    stack_->setCurrentWidget(icons_);
}

QAbstractItemView* TFixListView::ActiveView() const
{
    return style_ == TPaletteViewStyle::Report ? static_cast<QAbstractItemView*>(report_)
                                               : static_cast<QAbstractItemView*>(icons_);
}

int TFixListView::FocusedRow() const
{
    // The selection model is shared, so this answer holds for either form. It is -1 when there is
    // no current row, for instance after a refill.
    const QModelIndex current = icons_->selectionModel()->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TFixListView::FocusRow(int row)
{
    const QModelIndex index = icons_->model()->index(row, 0);
    icons_->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Only the visible form is scrolled; the hidden one merely shares the selection.
    ActiveView()->scrollTo(index);
}

bool TFixListView::eventFilter(QObject* watched, QEvent* event)
{
    // Presses and releases are noted but passed on, so the view still selects the row under the
    // pointer. That row is the focused one by the time a move can become a drag.
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Pressing another button clears the flag and so calls off a drag that has not started
        // yet.
        pressed_ = mouse->button() == Qt::LeftButton;
        if (pressed_)
            pressPoint_ = mouse->globalPosition().toPoint();
        break;
    }
    case QEvent::MouseButtonRelease:
        pressed_ = false;
        break;
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A drag needs a left press seen by this filter, the left button held alone, and a focused
        // row to carry.
        if (!pressed_ || mouse->buttons() != Qt::LeftButton || FocusedRow() < 0)
            break;
        // The distance is the sum of both axes. With a start distance of 10, moving 6 right and 3
        // down gives 9 and is ignored, while 6 and 4 give 10 and start the drag.
        if ((mouse->globalPosition().toPoint() - pressPoint_).manhattanLength() < QApplication::startDragDistance())
            break;
        // Cleared before the callback because the drag runs its own event loop and the release may
        // never reach this filter; a stale flag would let the next move start another drag.
        pressed_ = false;
        // The pointer goes back to where the button went down, so the drag begins over the pressed
        // row and not a few pixels away.
        QCursor::setPos(pressPoint_);
        if (OnDragStart)
            OnDragStart();
        // The move is consumed, since the view must not treat it as a selection movement once the
        // drag is over.
        return true;
    }
    case QEvent::KeyPress:
        // The viewport is filtered too, so only keys sent to the visible view itself are offered.
        // Keys the callback declines go on to the view, which keeps its normal navigation.
        if (watched == ActiveView() && OnKey && OnKey(static_cast<QKeyEvent*>(event)))
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- The palette

TfrmObjectDragNDrop::TfrmObjectDragNDrop(QWidget* parent)
    : QWidget(parent)
    , lvObjectCategory(new QTreeWidget(this))
    , cbUsedObjects(new QCheckBox("Show used objects only", this))
    , pcMain(new QStackedWidget(this))
    , panSearch(new QLabel(this))
    , TimerSearch(new QTimer(this))
    , pmMain(new QMenu(this))
{
    setObjectName("frmObjectDragNDrop");
    setMinimumHeight(35);
    resize(532, 234);
    lvObjectCategory->setObjectName("lvObjectCategory");
    lvObjectCategory->setHeaderHidden(true);
    lvObjectCategory->setRootIsDecorated(false);
    lvObjectCategory->setColumnCount(1);
    QFont bold = lvObjectCategory->font();
    bold.setBold(true);
    lvObjectCategory->setFont(bold);
    lvObjectCategory->setIconSize(QSize(kRulesImageSize, kRulesImageSize));
    cbUsedObjects->setObjectName("cbUsedObjects");
    // Stays hidden until SetUsedObjectsProvider gets a callable provider, as the filter has
    // nothing to work with before.
    cbUsedObjects->hide();
    auto* left = new QWidget(this);
    left->setObjectName("panLeft");
    left->setFixedWidth(177);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(4, 4, 4, 4);
    leftLayout->addWidget(lvObjectCategory, 1);
    leftLayout->addWidget(cbUsedObjects);

    pcMain->setObjectName("pcMain");
    // The pages are added in display order, but models_ and lists_ are indexed by category. Code
    // that needs a page goes through lists_ and does not depend on its position in pcMain.
    for (TCategory category : kPageOrder) {
        const TCategoryForm& form = kCategories[category];
        auto* page = new QWidget(pcMain);
        page->setObjectName(form.Page);
        page->setWindowTitle(form.PageCaption);
        auto* model = new TPaletteModel(this, category);
        auto* list = new TFixListView(page, model);
        list->setObjectName(form.List);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        // The position is relative to the list, so the list must do the mapping to screen
        // coordinates.
        connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& at) { pmMain->popup(list->mapToGlobal(at)); });
        list->OnDragStart = [this] { StartDrag(); };
        list->OnKey = [this](QKeyEvent* key) { return SearchKey(key); };
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(0, 4, 4, 0);
        pageLayout->addWidget(list);
        pcMain->addWidget(page);
        models_[category] = model;
        lists_[category] = list;
    }
    panSearch->setObjectName("panSearch");
    panSearch->hide();
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(pcMain, 1);
    right->addWidget(panSearch);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(left);
    layout->addLayout(right, 1);

    TimerSearch->setObjectName("TimerSearch");
    TimerSearch->setInterval(1200);
    connect(TimerSearch, &QTimer::timeout, this, [this] { SearchTimer(); });

    pmMain->setObjectName("pmMain");
    QAction* newObject = pmMain->addAction("&New object...");
    newObject->setObjectName("miNewObject");
    connect(newObject, &QAction::triggered, this, [this] { NewObject(); });
    pmMain->addSeparator();
    QMenu* style = pmMain->addMenu("View style");
    style->setObjectName("miViewStyle");
    styles_ = AddViewStyleItems(style, [this](TPaletteViewStyle value) { SetViewStyle(value); });
    // Session rights and the category may have changed since the last time, so the items are
    // updated just before the menu opens.
    connect(pmMain, &QMenu::aboutToShow, this, [this] { UpdateMenu(); });

    connect(lvObjectCategory, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Clearing the tree can report a null current item; the page then stays as it is until a
        // category is selected.
        if (!item)
            return;
        const auto category = TCategory(item->data(0, Qt::UserRole).toInt());
        // The list's parent is its page, the widget that was added to the stack.
        pcMain->setCurrentWidget(lists_[category]->parentWidget());
        UpdateMenu();
    });
    connect(cbUsedObjects, &QCheckBox::toggled, this, [this](bool checked) {
        usedOnly_ = checked;
        // Switching the filter on asks the provider for fresh data. Switching it off needs none,
        // because ReloadList ignores used_ while usedOnly_ is false.
        if (checked)
            RefreshLists();
        else
            ReloadLists();
    });
}

TfrmObjectDragNDrop::~TfrmObjectDragNDrop() = default;

void TfrmObjectDragNDrop::SetupPalette(TFirewallSession* session, const TUrlGroupConfig* urlGroups, bool hosts,
    bool networks, bool ranges, bool groups, bool services, bool serviceGroups, bool showUrlGroups)
{
    usedOnly_ = false;
    session_ = session;
    urlGroups_ = urlGroups;
    // The values follow TCategory, with ranges before networks, while the parameters have networks
    // first. The flags must be set before ReloadLists, which fills only the shown categories.
    shown_ = { hosts, ranges, networks, groups, services, serviceGroups, showUrlGroups };
    ReloadLists();
    BuildCategoryList();
    // A negative start means that no search is active, so F3 does nothing until text is typed.
    searchStart_ = -1;
    panSearch->hide();
    UpdateMenu();
}

void TfrmObjectDragNDrop::LinkRulesFrame(TfrmRulesEdition& frame)
{
    // The callbacks keep a reference to the frame and a pointer to this palette, so neither may be
    // called after the other is destroyed. The drag passed on belongs to StartDrag and ends with
    // it; the highlight is therefore ended through OnObjectDragEnd before that function returns.
    OnObjectDragStart = [&frame](const TFWObjectDrag& drag) { frame.HighlightDropTargets(&drag); };
    OnObjectDragEnd = [&frame](QObject*) { frame.EndDropHighlight(); };
    frame.OnObjectsChanged = [this](QObject*) { RefreshLists(); };
}

void TfrmObjectDragNDrop::BuildCategoryList()
{
    lvObjectCategory->clear();
    for (int c = 0; c < catCount; ++c) {
        if (!shown_[size_t(c)])
            continue;
        auto* item = new QTreeWidgetItem(lvObjectCategory, { AnsiToQString(Text(kCategories[c].Message)) });
        item->setIcon(0, RulesImage(RulesImageOf(kCategories[c].Image)));
        // The category number travels with the item because hidden categories are skipped, which
        // makes an item's position differ from its category.
        item->setData(0, Qt::UserRole, c);
    }
    // The first choice follows the page order and not the list's. If only ranges and networks are
    // shown, Ranges stands on top but Networks is selected.
    for (TCategory first : kPageOrder)
        if (Shown(first)) {
            SelectCategory(first);
            break;
        }
}

void TfrmObjectDragNDrop::RefreshLists()
{
    if (provider_) {
        // The old result is emptied first, so the provider starts with clean lists and objects
        // that are no longer used drop out.
        used_ = {};
        provider_(*this, used_);
    }
    ReloadLists();
}

void TfrmObjectDragNDrop::SetUsedObjectsProvider(TUsedObjectsProvider provider)
{
    provider_ = std::move(provider);
    // The provider is stored but not called here; its data arrives with the next RefreshLists.
    cbUsedObjects->setVisible(static_cast<bool>(provider_));
}

void TfrmObjectDragNDrop::ReloadLists()
{
    for (int c = 0; c < catCount; ++c)
        if (shown_[size_t(c)])
            ReloadList(TCategory(c));
}

void TfrmObjectDragNDrop::ReloadList(TCategory category)
{
    // Runs inside the model's reset, so views never see a half-filled list. The early returns
    // leave just this callback, and the reset is still completed.
    models_[category]->Refill([&] {
        TItemDataList& items = items_[category];
        items.Clear();
        // Added first and unconditionally, so the "any" row is there even without a session or
        // after a failed load.
        items.Add(&ObjectAny(), false);
        if (category == catUrlGroups) {
            // A null configuration ends the loop at once. The used filter compares pointers, so
            // the provider must report the groups that this configuration hands out, not copies.
            for (int i = 0; urlGroups_ && i < urlGroups_->Count(); ++i) {
                const TUrlGroup* group = urlGroups_->GetGroup(i);
                const std::vector<const TUrlGroup*>& used = used_.UrlGroups;
                if (!usedOnly_ || std::find(used.begin(), used.end(), group) != used.end())
                    items.Add(group, false);
            }
            return;
        }
        if (!session_)
            return;
        TFWObjectV2List& objects = session_->GetObjectList();
        // Stays null when loading fails or the category has no container; the list then holds the
        // "any" row alone.
        const TFWObjectsContainer* container = nullptr;
        try {
            switch (category) {
            case catHosts: container = &objects.GetHosts(); break;
            case catRanges: container = &objects.GetRanges(); break;
            case catNetworks: container = &objects.GetNetworks(); break;
            case catGroups: container = &objects.GetGroups(); break;
            case catServices: container = &objects.GetServices(); break;
            case catServiceGroups: container = &objects.GetServiceGroups(); break;
            case catUrlGroups:
            case catCount: break;
            }
        } catch (const EObjectLoadError& e) {
            // The failure is logged under the category's caption and ends here, so one category
            // that cannot be loaded does not keep the others from being filled.
            DebugWriteLog("palette", std::string(kCategories[category].PageCaption) + ": " + e.what(), 0);
        }
        if (!container)
            return;
        const std::string& anyName = ObjectAny().GetName();
        for (int i = 0; i < container->Count(); ++i) {
            TFWObjectV2* object = container->Item(i);
            // An object bearing the name of the "any" object is left out, as row 0 already shows
            // that name.
            if (SameText(object->GetDisplayName(), anyName))
                continue;
            // Matched by pointer as well: an equal object at another address counts as unused.
            if (usedOnly_ && std::find(used_.Objects.begin(), used_.Objects.end(), object) == used_.Objects.end())
                continue;
            // Members are read now, never while the list paints its rows.
            if (auto* group = dynamic_cast<TFWMemberGroup*>(object))
                group->GetMembers();
            items.Add(object, false);
        }
    });
}

TFWObjectV2* TfrmObjectDragNDrop::RowObject(TCategory category, int row) const
{
    // The row must exist in the category's list. Callers take null as "not a plain object", which
    // covers the "any" row, and check RowUrlGroup first where URL groups are possible.
    TFWObjectV2* object = items_[category].GetItem(row)->Object;
    return object == &ObjectAny() ? nullptr : object;
}

const TUrlGroup* TfrmObjectDragNDrop::RowUrlGroup(int row) const
{
    return items_[catUrlGroups].GetItem(row)->UrlGroup;
}

std::string TfrmObjectDragNDrop::RowName(TCategory category, int row) const
{
    // The "any" row of the URL group page has no group and falls through to the common name below.
    if (category == catUrlGroups)
        if (const TUrlGroup* group = RowUrlGroup(row))
            return group->Name;
    return NameOf(RowObject(category, row));
}

int TfrmObjectDragNDrop::RowCount(TCategory category) const
{
    return items_[category].Count();
}

std::vector<std::string> TfrmObjectDragNDrop::RowTexts(TCategory category, int row) const
{
    if (category == catUrlGroups && RowUrlGroup(row)) {
        const TUrlGroup& group = *RowUrlGroup(row);
        return { group.Name, EntrySummary(group), group.Comment };
    }
    TFWObjectV2* object = RowObject(category, row);
    if (!object) {
        // The "any" row gets its name, dashes up to the last column and a translated text there.
        // Ranges have four columns, so resizing to 3 adds two dashes and the text comes fourth.
        std::vector<std::string> texts { NameOf(nullptr) };
        texts.resize(kCategories[category].Columns.size() - 1, "-");
        texts.push_back(Text(222));
        return texts;
    }
    const std::string name = object->GetDisplayName();
    const std::string& comment = object->GetComment();
    // The casts are unchecked: they rely on ReloadList having filled each category from the
    // container of the matching type.
    switch (category) {
    case catHosts: return { name, static_cast<TFWHostV2*>(object)->GetAddress(), comment };
    case catRanges: {
        auto* range = static_cast<TFWRangeV2*>(object);
        return { name, range->GetBeginAddress(), range->GetEndAddress(), comment };
    }
    case catNetworks: {
        auto* network = static_cast<TFWNetworkV2*>(object);
        return { name, network->GetAddress(), network->GetMask(), comment };
    }
    case catGroups:
    case catServiceGroups: return { name, static_cast<TFWMemberGroup*>(object)->MemberSummary(), comment };
    case catServices: {
        auto* service = static_cast<TFWServiceV2*>(object);
        // A service with ports 1024 and 2048 shows "1024 -> 2048"; if the second is empty or equal
        // to the first, the first stands alone.
        std::string port = service->GetPort();
        if (!service->GetToPort().empty() && service->GetToPort() != port)
            port += " -> " + service->GetToPort();
        // Protocol 1 selects the second word and every other value the first, so the index stays
        // within 0 and 1 whatever the service reports.
        return { name, std::string(ProtocolWords[service->GetProtocol() == 1 ? 1 : 0]), port, comment };
    }
    case catUrlGroups:
    case catCount: break;
    }
    return { name };
}

int TfrmObjectDragNDrop::RowImage(TCategory category, int row) const
{
    // Gives 14 for a modifiable group and 15 for one that is not.
    if (category == catUrlGroups && RowUrlGroup(row))
        return kUrlGroupImage + (RowUrlGroup(row)->Modifiable ? 0 : 1);
    TFWObjectV2* object = RowObject(category, row);
    if (!object)
        return kAnyImage;
    // A global service, for example, gives 8 + 1 = 9. The result is a palette number, which
    // callers pass through RulesImageOf before they fetch a picture.
    return kCategories[category].Image + (object->GetGlobal() ? 1 : 0);
}

std::string TfrmObjectDragNDrop::RowTip(TCategory category, int row) const
{
    // Objects supply their own hint. What gets past both checks is the "any" row, whose wording
    // differs by category.
    if (TFWObjectV2* object = RowObject(category, row))
        return object->GetHint();
    if (category == catUrlGroups && RowUrlGroup(row))
        return UrlGroupTip(*RowUrlGroup(row));
    const std::string name = NameOf(nullptr);
    switch (category) {
    case catNetworks: return "Name: " + name + "\rComment: " + Text(222);
    case catRanges: return name + "\rComment: " + Text(222);
    default: return name + "\r" + Text(222);
    }
}

TfrmObjectDragNDrop::TCategory TfrmObjectDragNDrop::SelectedCategory() const
{
    QTreeWidgetItem* item = lvObjectCategory->currentItem();
    // catCount means that nothing is selected. It is no valid index into the per-category arrays,
    // so callers test for it first.
    return item ? TCategory(item->data(0, Qt::UserRole).toInt()) : catCount;
}

TFixListView* TfrmObjectDragNDrop::ActiveList() const
{
    const TCategory category = SelectedCategory();
    return category == catCount ? nullptr : lists_[category];
}

// Making the item current also switches the page through the currentItemChanged handler. A
// category that is not listed leaves the selection alone.
void TfrmObjectDragNDrop::SelectCategory(TCategory category)
{
    for (int i = 0; i < lvObjectCategory->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvObjectCategory->topLevelItem(i);
        if (item->data(0, Qt::UserRole).toInt() == category) {
            lvObjectCategory->setCurrentItem(item);
            return;
        }
    }
}

bool TfrmObjectDragNDrop::IsCategoryOfKinds(uint8_t kinds) const
{
    const TCategory category = SelectedCategory();
    // kinds is a bit mask, so one shared bit is enough: a mask of ckHost and ckRange accepts
    // either of these categories.
    return category != catCount && (kCategories[category].CategoryKind & kinds) != 0;
}

void TfrmObjectDragNDrop::SelectAddressCategory(uint8_t kinds)
{
    // A category that already fits is kept, so the page the user chose does not jump away.
    if (IsCategoryOfKinds(kinds))
        return;
    for (TCategory category : { catHosts, catRanges, catNetworks, catGroups })
        if (Shown(category) && (kCategories[category].CategoryKind & kinds)) {
            // The first shown category that fits wins, tried in the order hosts, ranges, networks,
            // groups.
            SelectCategory(category);
            return;
        }
}

void TfrmObjectDragNDrop::SelectServiceCategory(uint8_t kinds)
{
    if (IsCategoryOfKinds(kinds))
        return;
    // The mask only decides whether to leave the current category. Service groups are chosen just
    // when the services are not shown.
    if (Shown(catServices))
        SelectCategory(catServices);
    else if (Shown(catServiceGroups))
        SelectCategory(catServiceGroups);
}

void TfrmObjectDragNDrop::SelectServicesCategory()
{
    if (Shown(catServices) && SelectedCategory() != catServices)
        SelectCategory(catServices);
}

// ---- Dragging

std::unique_ptr<TFWObjectDrag> TfrmObjectDragNDrop::FocusedDrag() const
{
    TFixListView* list = ActiveList();
    // Without a category or a focused row there is nothing to drag, and the caller gets null.
    const int row = list ? list->FocusedRow() : -1;
    if (row < 0)
        return nullptr;
    const TCategory category = SelectedCategory();
    auto drag = std::make_unique<TFWObjectDrag>(RowName(category, row), RulesImageOf(RowImage(category, row)));
    // A plain object fills Object and a URL group fills UrlGroup by name. For the "any" row this
    // function sets no group name and Object is null, so just its name and picture describe it.
    drag->Object = RowObject(category, row);
    if (category == catUrlGroups && RowUrlGroup(row))
        drag->UrlGroup = RowUrlGroup(row)->Name;
    return drag;
}

void TfrmObjectDragNDrop::StartDrag()
{
    const std::unique_ptr<TFWObjectDrag> dragged = FocusedDrag();
    if (!dragged)
        return;
    auto* drag = new QDrag(ActiveList());
    // QDrag takes ownership of the MIME data, hence the release.
    drag->setMimeData(dragged->ToMimeData().release());
    const QPixmap image = dragged->DragImage(font());
    if (!image.isNull())
        drag->setPixmap(image);
    // Called before exec, which returns only when the drag is over, so the drop targets are lit
    // while the user is still moving.
    if (OnObjectDragStart)
        OnObjectDragStart(*dragged);
    drag->exec(Qt::CopyAction);
    // Reported after a cancelled drag too, as the result of exec is not looked at; listeners can
    // rely on it to undo what they did at the start.
    if (OnObjectDragEnd)
        OnObjectDragEnd(this);
}

// ---- Object creation

void TfrmObjectDragNDrop::NewObject()
{
    using TWizard = bool (*)(TFirewallSession*, TFWObjectV2**);
    // The wizards share one signature, so the switch just picks a function. URL groups and an
    // empty selection leave it null, and nothing happens.
    TWizard wizard = nullptr;
    switch (SelectedCategory()) {
    case catHosts: wizard = IObjectsDB::HostCreationWizardV2; break;
    case catRanges: wizard = IObjectsDB::RangeCreationWizardV2; break;
    case catNetworks: wizard = IObjectsDB::NetworkCreationWizardV2; break;
    case catServices: wizard = IObjectsDB::ServiceCreationWizardV2; break;
    case catGroups: wizard = IObjectsDB::GroupCreationWizardV2; break;
    case catServiceGroups: wizard = IObjectsDB::ServiceGroupCreationWizardV2; break;
    case catUrlGroups:
    case catCount: break;
    }
    if (!wizard || !session_)
        return;
    TFWObjectV2* object = nullptr;
    // A false result ends here, without a refresh and without marking anything for activation.
    if (!wizard(session_, &object))
        return;
    // A new group shows its members in the list.
    if (auto* group = dynamic_cast<TFWMemberGroup*>(object))
        group->GetMembers();
    // Tells ActivateCreatedObjects that there is something to activate. The refresh then asks the
    // provider again and brings the new object into its list.
    created_ = true;
    RefreshLists();
}

void TfrmObjectDragNDrop::ActivateCreatedObjects()
{
    // Does nothing unless a wizard of this palette has created an object and there is a session.
    if (!created_ || !session_)
        return;
    // The session may have no wait form; activation goes ahead without the message.
    if (IWaitForm* wait = session_->WaitForm())
        wait->ShowWait(Text(723));
    // A failed activation is only logged, so the wait form is still hidden below.
    if (!session_->GetObjectList().Activate())
        DebugWriteLog("palette", "The objects created from the palette were not activated.", 0);
    int hidden = 0;
    session_->HideWaitForm(false, hidden);
}

// ---- View style

void TfrmObjectDragNDrop::SetViewStyle(TPaletteViewStyle style)
{
    // Each page keeps its own style, so just the visible one changes.
    if (TFixListView* list = ActiveList())
        list->SetViewStyle(style);
    UpdateMenu();
}

void TfrmObjectDragNDrop::UpdateMenu()
{
    // The action is looked up by the object name given in the constructor, so both names must stay
    // equal. Creation needs a session whose level has the lowest bit set and a category other than
    // URL groups.
    pmMain->findChild<QAction*>("miNewObject")->setEnabled(
        session_ && (session_->GetSessionLevel() & 1) != 0 && SelectedCategory() != catUrlGroups);
    const TFixListView* list = ActiveList();
    if (!list)
        return;
    // All pages share this menu, so the check mark has to follow the active list's style.
    for (QAction* item : styles_->actions())
        item->setChecked(item->data().toInt() == int(list->ViewStyle()));
}

// ---- Incremental search

bool TfrmObjectDragNDrop::SearchKey(QKeyEvent* key)
{
    // F3 is taken even when there is no search, in which case FindNext returns at once.
    if (key->key() == Qt::Key_F3) {
        FindNext();
        return true;
    }
    // A key that does not change the search is left to the view.
    if (!ApplySearchKey(key, TimerSearch, panSearch, searchText_))
        return false;
    searchCountdown_ = 1;
    // Changed text is searched from row 0, so typing another letter can stay on the row that
    // already matched instead of skipping past it.
    searchStart_ = 0;
    panSearch->setText(AnsiToQString(Text(1796)) + searchText_ + "    (Press F3 for next occurence)");
    FindNext();
    return true;
}

void TfrmObjectDragNDrop::FindNext()
{
    TFixListView* list = ActiveList();
    // Also covers a text that has been deleted down to nothing, which would otherwise match every
    // row as a prefix.
    if (searchStart_ < 0 || !list || searchText_.isEmpty())
        return;
    const TCategory category = SelectedCategory();
    const int count = RowCount(category);
    // Visits each row once, wrapping at the end. With 5 rows and a last hit on row 3 the search
    // starts at 4 and goes 4, 0, 1, 2, 3, so a single match is found again. An empty list skips
    // the loop, and with it the division by zero.
    for (int step = 0; step < count; ++step) {
        const int row = (searchStart_ + step) % count;
        if (AnsiToQString(RowName(category, row)).startsWith(searchText_, Qt::CaseInsensitive)) {
            list->FocusRow(row);
            foundIndex_ = row;
            // The next F3 starts behind this hit. When nothing matches, the focus and the start
            // row stay as they were.
            searchStart_ = (row + 1) % count;
            searchCountdown_ = 1;
            return;
        }
    }
}

void TfrmObjectDragNDrop::SearchTimer()
{
    // A hit sets the countdown to 1, so the first tick only uses it up and the second one closes
    // the search. With ticks 1200 ms apart, the text stays for about 1.2 to 2.4 seconds after a
    // hit by F3.
    if (searchCountdown_ > 0) {
        --searchCountdown_;
        return;
    }
    TimerSearch->stop();
    panSearch->hide();
    // Ends the search completely: F3 has no effect until new text is typed.
    searchStart_ = -1;
    searchText_.clear();
}
