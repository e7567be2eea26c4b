/*
 * Shows a project's topologies and their clients as a tree on the left and the focused topology's
 * diagram on the right. The tree reads from a model built on the project, while the diagram frame
 * is created when a topology first gets the focus. Edits change the project first, then mark it
 * modified, rebuild the tree and put the focus back, and the focus in turn decides what the
 * diagram shows. Changes made in the diagram come back through callbacks, which repaint or rebuild
 * the tree, and a batch of them ends in one rebuild. The focus and the widths are kept as
 * attributes of the view.
 */
#include "console/views/FTopoView.h"
#include "console/views/USelectionActions.h"

#include "console/views/FrTopology.h"
#include "console/views/OTopoTreeModel.h"

#include "console/dialogs/FTopoName.h"
#include "console/project/OProject.h"
#include "console/project/OTopology.h"
#include "console/shell/DContextMenus.h"
#include "console/shell/FMain.h"
#include "console/shell/OViewContext.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/ZelGridStyles.h"
#include "compo/ZelMessageDlg.h"

#include <QEvent>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>

namespace {

using Column = TTopoTreeModel::TColumn;

// Indexed by tree column, both when storing and restoring widths, so the names must follow the
// order of the model's columns and there must be one for each.
const char* const kWidthAttributes[] = {"NameColumnWidth",  "SystemColumnWidth", "SecurityColumnWidth",
                                        "MajorColumnWidth", "MinorColumnWidth",  "MajorCColumnWidth",
                                        "MinorCColumnWidth"};

// Gives the fallback for a missing view, an empty text, a number too large for int, or a text that
// is not a number to its last character: "210" gives 210, "210px" the fallback.
int AttributeInt(const TView* view, const char* name, int fallback)
{
    if (!view)
        return fallback;
    const std::string text = view->GetAttribute(name);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty() ? value : fallback;
}

// Alternate row shades, alarm badges and the two state gauges.
class TTopoCellDelegate : public QStyledItemDelegate {
public:
    TTopoCellDelegate(TTopoTreeModel& model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

    // Counter columns are drawn as a centred text or a badge and return early. The other columns
    // get the standard painting first, and the two gauge columns then have their bar drawn on top
    // of it.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int column = index.column();
        if (column >= Column::tcMajor) {
            const QString text = index.data(Qt::DisplayRole).toString();
            bool number = false;
            const qlonglong value = text.toLongLong(&number);
            // A zero or a text that is not a number gets no badge and falls through to the plain
            // centred drawing below.
            if (number && value > 0) {
                // The cell without its text, then the badge with the number.
                QStyleOptionViewItem plain = option;
                initStyleOption(&plain, index);
                // The style still draws the background and selection of the cell; without clearing
                // the text, the number would show twice.
                plain.text.clear();
                const QWidget* widget = option.widget;
                (widget ? widget->style() : QApplication::style())
                    ->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
                // Indexed by the distance from tcMajor, so the four counter columns must stay last
                // and in this order; a further column behind them would need its own colour here.
                static const QColor fills[] = {Qt::red, Qt::yellow, QColor(0xD5, 0xD5, 0xFF), QColor(0xD5, 0xFF, 0xFF)};
                const QRect cell = option.rect;
                const int width = option.fontMetrics.horizontalAdvance(text) + 10;
                // The badge is as wide as its text plus 10 pixels and sits 3 pixels right of the
                // centre: a text 20 wide gives a badge 30 wide starting 12 left of the centre.
                const QRect badge(cell.center().x() + 3 - width / 2, cell.top() + 1, width, cell.height() - 2);
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing);
                painter->setPen(Qt::NoPen);
                painter->setBrush(fills[column - Column::tcMajor]);
                painter->drawRoundedRect(badge, 5, 5);
                painter->setPen(column == Column::tcMajor ? Qt::white : Qt::black);
                painter->drawText(badge, Qt::AlignCenter, text);
                painter->restore();
                return;
            }
            QStyleOptionViewItem centred = option;
            centred.displayAlignment = Qt::AlignCenter;
            QStyledItemDelegate::paint(painter, centred, index);
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
        if (column != Column::tcSystem && column != Column::tcSecurity)
            return;
        // Clamping keeps the bar within its frame whatever the model returns; a value that does
        // not convert counts as 0.
        const int level = std::clamp(index.data(TTopoTreeModel::LevelRole).toInt(), 0, 100);
        const QRect frame = option.rect.adjusted(1, 3, -1, -3);
        painter->save();
        painter->setPen(QColor(0xA0, 0xA0, 0xA0));
        painter->setBrush(Qt::NoBrush);
        // A one pixel pen draws a rectangle one pixel larger than its size, so the outline is
        // shrunk by one to stay inside the frame.
        painter->drawRect(frame.adjusted(0, 0, -1, -1));
        const QColor colour = column == Column::tcSystem ? QColor(Qt::blue) : QColor(0, 128, 0);
        // The bar fills the inside of the outline in whole pixels: a frame 88 wide at level 50
        // gives 86 * 50 / 100 = 43.
        const QRect bar(frame.left() + 1, frame.top() + 1, (frame.width() - 2) * level / 100, frame.height() - 2);
        painter->fillRect(bar, colour);
        // Levels up to 5 show no text. A topology row at 40 reads "max 40%", any other row "40%".
        if (level > 5) {
            // Dark over the empty part, white over the bar.
            const QString text = QString("%1%2%").arg(model_.TopologyAt(index) ? "max " : "").arg(level);
            QFont font = painter->font();
            font.setPointSize(7);
            painter->setFont(font);
            const QRect place = frame.adjusted(2, 0, -3, 0);
            painter->setPen(option.palette.color(QPalette::WindowText));
            painter->drawText(place, Qt::AlignRight | Qt::AlignVCenter, text);
            // The same text is drawn again at the same place, but clipped to the bar, so a digit
            // crossing the bar's edge changes colour there. The restore below also lifts the clip.
            painter->setClipRect(bar);
            painter->setPen(Qt::white);
            painter->drawText(place, Qt::AlignRight | Qt::AlignVCenter, text);
        }
        painter->restore();
    }

private:
    TTopoTreeModel& model_;
};

} // namespace

// The order matters: the model is set before its selection model is connected, and the widgets,
// menus and connections exist before RestoreState moves the focus, which may already create the
// diagram frame.
TforTopologicalView::TforTopologicalView(TView* view, TViewContext& views, QWidget* parent)
    : TforViewForm(view, parent)
    , views_(views)
{
    setObjectName("forTopologicalView");
    // The three dialogs are replaceable functions. The model's error callback calls ShowError at
    // the time of the error, so a replacement set later is used too.
    AskName = [this](std::string& name) { return AskTopologyName(name, this); };
    Ask = [](const std::string& question) { return ZelConfirm(question, kMessageWarning); };
    ShowError = [](const std::string& message) { ZelShowMessage(message, kMessageError); };

    model = new TTopoTreeModel(*views_.Project, this);
    model->OnModified = [this] { Modified(); };
    model->OnError = [this](const std::string& message) { ShowError(message); };

    SplitterTree = new QSplitter(Qt::Horizontal, this);
    SplitterTree->setObjectName("SplitterTree");
    panMainTree = new QWidget(SplitterTree);
    panMainTree->setObjectName("panMainTree");
    auto* treeLayout = new QVBoxLayout(panMainTree);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    bAdd = new QPushButton("&Add", panMainTree);
    bAdd->setObjectName("bAdd");
    bRemove = new QPushButton("&Remove", panMainTree);
    bRemove->setObjectName("bRemove");
    buttons->addWidget(bAdd);
    buttons->addWidget(bRemove);
    buttons->addStretch();
    treeLayout->addLayout(buttons);
    tvMain = new QTreeView(panMainTree);
    tvMain->setObjectName("tvMain");
    tvMain->setModel(model);
    tvMain->setItemDelegate(new TTopoCellDelegate(*model, tvMain));
    tvMain->setAlternatingRowColors(true);
    tvMain->setUniformRowHeights(true);
    tvMain->setDragDropMode(QAbstractItemView::DragDrop);
    tvMain->setDefaultDropAction(Qt::MoveAction);
    tvMain->setDropIndicatorShown(true);
    tvMain->setEditTriggers(QAbstractItemView::EditKeyPressed);
    tvMain->setContextMenuPolicy(Qt::CustomContextMenu);
    tvMain->header()->setStretchLastSection(false);
    ApplyGridStyle(tvMain);
    // The first widths, never narrower than the captions in the grid's font.
    const auto firstWidth = [this](int column, int width) {
        tvMain->header()->resizeSection(column, std::max(width, tvMain->header()->sectionSizeHint(column)));
    };
    firstWidth(Column::tcName, 210);
    for (int column : {Column::tcMajorC, Column::tcMinorC})
        firstWidth(column, 60);
    for (int column : {Column::tcMajor, Column::tcMinor})
        firstWidth(column, 52);
    for (int column : {Column::tcSystem, Column::tcSecurity})
        firstWidth(column, 90);
    treeLayout->addWidget(tvMain, 1);

    panTopology = new QWidget(SplitterTree);
    panTopology->setObjectName("panTopology");
    auto* topologyLayout = new QVBoxLayout(panTopology);
    topologyLayout->setContentsMargins(0, 0, 0, 0);
    labNoTopology = new QLabel("<No topology>", panTopology);
    labNoTopology->setAlignment(Qt::AlignCenter);
    labNoTopology->setFrameShape(QFrame::StyledPanel);
    labNoTopology->setTextFormat(Qt::PlainText);
    topologyLayout->addWidget(labNoTopology);
    SplitterTree->setStretchFactor(1, 1);

    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // The base form's layout must be a vertical box, since the cast is not checked. Its first item
    // gives up its place to the splitter.
    delete layout->takeAt(0);
    layout->insertWidget(0, SplitterTree, 1);

    pmAdd = new QMenu(bAdd);
    miAddRoot = pmAdd->addAction("On the root...", this, [this] { AddTopology(nullptr); });
    miAddOn = pmAdd->addAction("On ", this, [this] { AddTopology(FocusedTopology()); });
    connect(bAdd, &QPushButton::clicked, this, [this] {
        // With a topology row current, the menu offers the root or that topology; on a client row
        // or with no row, the new topology goes straight under the root.
        TTopology* focused = model->TopologyAt(tvMain->currentIndex());
        if (!focused) {
            AddTopology(nullptr);
            return;
        }
        miAddOn->setText(AnsiToQString(GlobalTranslationContainer().GetMessageFmt(1336, {focused->Name})));
        pmAdd->exec(bAdd->mapToGlobal(QPoint(0, bAdd->height())));
    });
    connect(bRemove, &QPushButton::clicked, this, [this] { RemoveNode(tvMain->currentIndex()); });

    pmObject = new QMenu(this);
    miObjAddOnRoot = pmObject->addAction("Add on &root", this, [this] { AddTopology(nullptr); });
    miObjAddOn = pmObject->addAction("&Add on", this, [this] { AddTopology(model->OwningTopology(contextNode_)); });
    miObjRename = pmObject->addAction("Re&name", this, [this] {
        // Renaming edits the name cell, whichever column of the row was clicked.
        tvMain->edit(contextNode_.siblingAtColumn(Column::tcName));
    });
    // The three entries above and this separator are the fixed part of the menu; ShowObjectMenu
    // cuts the menu back to these four actions, so its count must follow any change here.
    pmObject->addSeparator();
    // Both callbacks look at contextNode_ when they are called, so they follow the latest right
    // click rather than the tree's current row.
    menus_ = new TdmContextMenus(this, [this](TEntityVector& items) { items = ContextSelection(); },
                                 [this]() -> TEntity* {
                                     const TEntityVector items = ContextSelection();
                                     return items.empty() ? nullptr : items.front();
                                 });
    InstallContextActions(*menus_, views_);
    connect(tvMain, &QWidget::customContextMenuRequested, this, &TforTopologicalView::ShowObjectMenu);
    // A reset collapses the tree. The view connected itself to the model in setModel, so it has
    // handled the reset before this expands the rows again.
    connect(model, &QAbstractItemModel::modelReset, this, [this] { tvMain->expandAll(); });
    connect(tvMain->selectionModel(), &QItemSelectionModel::currentChanged, this, &TforTopologicalView::FocusChanged);

    tvMain->expandAll();
    RestoreState();
    AttachTranslator(this, "Translator");
}

// Holds at most one client; a topology row or the empty area gives an empty list.
TEntityVector TforTopologicalView::ContextSelection() const
{
    if (TClient* client = model->ClientAt(contextNode_))
        return {client};
    return {};
}

void TforTopologicalView::RestoreState()
{
    // With no stored ID, or one whose topology is gone, the first row takes the focus instead.
    const TTopology* focus = model->FindTopology(AttributeInt(View, "FocusedTopologyID", -1));
    if (focus)
        FocusTopology(focus);
    else
        tvMain->setCurrentIndex(model->index(0, 0));
    const int width = AttributeInt(View, "TreeWidth", -1);
    // Without a stored width the tree gets room for its columns plus 24 pixels. This is measured
    // before stored column widths and hidden columns apply: first widths of 210, 2 * 60, 2 * 52
    // and 2 * 90 make 614, so 638.
    treeWidth_ = width > 0 ? width : tvMain->header()->length() + 24;
    ApplyTreeWidth();
    SplitterTree->installEventFilter(this);
    // The signal comes from dragging the handle, not from setSizes, so the remembered width is the
    // user's choice and not a squeezed one.
    connect(SplitterTree, &QSplitter::splitterMoved, this, [this] { treeWidth_ = SplitterTree->sizes().front(); });
    // A column that was hidden when the state was stored has width 0 there; skipping it leaves the
    // first width for the day it is shown again.
    for (int column = 0; column < TTopoTreeModel::kColumnCount; ++column)
        if (const int width = AttributeInt(View, kWidthAttributes[column], -1); width > 0)
            tvMain->header()->resizeSection(column, width);
    ApplyAlarmColumns();
    tvMain->setFocus();
    // Called directly because currentChanged is not sent when the current row stays the same, as
    // in an empty tree; the diagram and the Remove button still need their state.
    FocusChanged();
}

void TforTopologicalView::ApplyTreeWidth()
{
    // A size of 0 would hide the diagram panel, so it gets at least 1 even where the tree's width
    // takes up the whole splitter.
    SplitterTree->setSizes({treeWidth_, std::max(1, SplitterTree->width() - treeWidth_)});
}

bool TforTopologicalView::eventFilter(QObject* watched, QEvent* event)
{
    // The splitter squeezes its panels into the width it has, which is small
    // until the window takes its place, and again while the window is
    // restored behind another one: the tree's width is given again at each of
    // its sizes (the growth beyond goes to the diagram).
    if (watched == SplitterTree && event->type() == QEvent::Resize && treeWidth_ > 0)
        ApplyTreeWidth();
    // The event is passed on, so the splitter still does its own resizing.
    return TforViewForm::eventFilter(watched, event);
}

// The diagram stores its layout even without a view; everything else needs the view's attributes.
// RestoreState reads the same names back.
void TforTopologicalView::StoreState()
{
    if (Frame)
        Frame->StoreLayout();
    if (!View)
        return;
    const TTopology* focused = FocusedTopology();
    // The value -1 stands for no focused topology, the same as the fallback used when reading.
    View->SetAttributeInt("FocusedTopologyID", focused ? focused->ID : -1);
    // Not the width of the moment: a view behind the one on top has its tree squeezed.
    View->SetAttributeInt("TreeWidth", treeWidth_);
    // The header reports 0 for a hidden column, which RestoreState ignores.
    for (int column = 0; column < TTopoTreeModel::kColumnCount; ++column)
        View->SetAttributeInt(kWidthAttributes[column], tvMain->header()->sectionSize(column));
}

// Indicator 0 hides tcMajor and tcMinor, 1 hides tcMajorC and tcMinorC, and any other value, such
// as the 2 used without a project, shows all four.
void TforTopologicalView::ApplyAlarmColumns()
{
    const int indicator = views_.Project ? views_.Project->AlarmIndicator : 2;
    tvMain->setColumnHidden(Column::tcMajor, indicator == 0);
    tvMain->setColumnHidden(Column::tcMinor, indicator == 0);
    tvMain->setColumnHidden(Column::tcMajorC, indicator == 1);
    tvMain->setColumnHidden(Column::tcMinorC, indicator == 1);
}

void TforTopologicalView::RefreshView()
{
    // In any other state the refresh is dropped, not put off.
    if (State() != vfsNormal)
        return;
    if (Frame)
        Frame->Resync();
    Rebuilt(FocusedTopology());
}

// Stops the repainting of the diagram until EndViewUpdate, so each call needs its matching end or
// the diagram stays frozen.
void TforTopologicalView::BeginViewUpdate()
{
    TforViewForm::BeginViewUpdate();
    if (Frame)
        Frame->FlowMain->setUpdatesEnabled(false);
}

void TforTopologicalView::EndViewUpdate()
{
    TforViewForm::EndViewUpdate();
    if (Frame)
        Frame->FlowMain->setUpdatesEnabled(true);
}

// The diagram drops its object for the entity before the tree is rebuilt, because the rebuild ends
// in FocusChanged, which shows the diagram again.
void TforTopologicalView::EntityRemoved(TEntity* entity)
{
    if (Frame)
        Frame->DeleteEntityObject(entity);
    Rebuilt(FocusedTopology());
}

// Rows stay as they are, so dropping the model's sums and repainting is enough; the selection and
// the expanded rows are left alone.
void TforTopologicalView::ClientChanged(TClient* client)
{
    if (Frame)
        Frame->RefreshClient(client);
    model->InvalidateSums();
    ApplyAlarmColumns();
    tvMain->viewport()->update();
}

// Creates the diagram on first use and reuses it for later topologies, until FreeFrame deletes it.
void TforTopologicalView::ShowFrame(TTopology* topology)
{
    if (!Frame) {
        Frame = new TfrmTopology(views_, View, [this](TTopology* t, TEntity* e, TFrameChange c) { FrameNotify(t, e, c); },
                                 panTopology);
        Frame->Toolbar = Toolbar;
        Frame->OnFocusTopology = [this](TTopology* linked) {
            FocusTopology(linked);
            FocusChanged();
        };
        // Batches may be nested, and only the outermost end rebuilds: two begins, three structural
        // changes and two ends give one rebuild, at the second end, and none if nothing changed.
        Frame->BeginTreeUpdate = [this] { ++treeUpdates_; };
        Frame->EndTreeUpdate = [this] {
            if (--treeUpdates_ == 0 && treeChanged_) {
                treeChanged_ = false;
                Rebuilt(FocusedTopology());
            }
        };
        panTopology->layout()->addWidget(Frame);
        labNoTopology->hide();
    }
    Frame->ShowTopology(topology);
}

// The pointer must go back to null, since the other methods test it to know whether a diagram
// exists.
void TforTopologicalView::FreeFrame()
{
    if (!Frame)
        return;
    delete Frame;
    Frame = nullptr;
    labNoTopology->show();
}

void TforTopologicalView::FrameNotify(TTopology*, TEntity*, int change)
{
    // A plain change leaves the rows as they are, so it is repainted at once, even inside a batch.
    if (change == fcChanged) {
        tvMain->viewport()->update();
        return;
    }
    if (treeUpdates_ > 0) {
        // Noted for EndTreeUpdate, which does the rebuild once the batch is over.
        treeChanged_ = true;
        return;
    }
    Rebuilt(FocusedTopology());
}

// Takes the ID before the tree is rebuilt and looks the topology up again afterwards, so a
// topology no longer in the tree is simply not focused. FocusChanged runs in either case to bring
// the diagram and the Remove button in line.
void TforTopologicalView::Rebuilt(const TTopology* focus)
{
    const int32_t id = focus ? focus->ID : -1;
    model->BuildTree();
    ApplyAlarmColumns();
    if (TTopology* again = model->FindTopology(id))
        FocusTopology(again);
    FocusChanged();
}

// A client row counts as its owning topology, so the diagram stays on that topology while its
// clients are walked through. The result may be null.
TTopology* TforTopologicalView::FocusedTopology() const
{
    return model->OwningTopology(tvMain->currentIndex());
}

void TforTopologicalView::FocusTopology(const TTopology* topology)
{
    const QModelIndex index = model->IndexOfTopology(topology);
    tvMain->setCurrentIndex(index);
    tvMain->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TforTopologicalView::FocusChanged()
{
    const QModelIndex current = tvMain->currentIndex();
    TTopology* topology = model->OwningTopology(current);
    // The root itself has no diagram. While other topologies exist, moving to a row without one
    // leaves the last diagram in place.
    if (topology && topology != &views_.Project->Root()) {
        ShowFrame(topology);
        if (TClient* client = model->ClientAt(current))
            Frame->SelectEntityObject(client);
    } else if (views_.Project->Root().Topologies().Count() == 0) {
        // Reached once the project has no topology left, so the "<No topology>" label comes back.
        FreeFrame();
    }
    // The Delete key relies on this state too, so it must be renewed after each change of the
    // focus.
    bRemove->setEnabled(model->TopologyAt(current) || model->ClientAt(current));
}

// Also called by the model after an edit in the tree, so a rename or a drop reaches the diagram as
// well.
void TforTopologicalView::Modified()
{
    if (views_.Project)
        views_.Project->SetModified(true);
    if (Frame)
        Frame->Resync();
}

// A null parent means the root. Returns null when the name dialog is cancelled or the project
// refuses the name; nothing has been changed then.
TTopology* TforTopologicalView::AddTopology(TTopology* parent)
{
    TProject& project = *views_.Project;
    TTopology& under = parent ? *parent : project.Root();
    std::string name;
    if (!AskName(name))
        return nullptr;
    // Trimmed before the project sees it, so " Lab " and "Lab" are the same name.
    name = Trim(name);
    TTopology* added = project.AddTopology(under, name);
    if (!added) {
        ShowError("Name already exists");
        return nullptr;
    }
    Modified();
    // Rebuilding with the new topology as the focus selects its row and opens its diagram.
    Rebuilt(added);
    tvMain->setFocus();
    return added;
}

// Takes a client out of its topology without asking, but removes a topology only after a
// confirmation. The neighbour to focus is chosen first, while the row still has its place in the
// tree.
void TforTopologicalView::RemoveNode(const QModelIndex& node)
{
    if (!node.isValid())
        return;
    // Where the focus goes: the next sibling, else the previous one, else the parent.
    const QModelIndex parent = node.parent();
    // Of rows 0 to 2, removing row 1 picks row 2, and removing row 2 picks row 1; a lone row has
    // neither neighbour and picks its parent.
    QModelIndex next = model->index(node.row() + 1, 0, parent);
    if (!next.isValid())
        next = model->index(node.row() - 1, 0, parent);
    if (!next.isValid())
        next = parent;
    // Kept as project objects because model indexes do not outlive the rebuild below; they are
    // turned back into indexes after it.
    TTopology* nextTopology = model->TopologyAt(next);
    TClient* nextClient = model->ClientAt(next);
    TTopology* nextOwner = model->OwningTopology(next);
    if (TClient* client = model->ClientAt(node)) {
        // A client without an owning topology sits directly on the root.
        if (TTopology* owner = model->OwningTopology(node))
            owner->Entities().Remove(client);
        else
            views_.Project->Root().Entities().Remove(client);
    } else if (TTopology* topology = model->TopologyAt(node)) {
        if (!Ask("Do you really want to remove this topology?"))
            return;
        // The diagram lets go of the topology (or one below it) before it is freed.
        for (const TTopology* shown = Frame ? Frame->Topology() : nullptr; shown; shown = shown->Parent())
            if (shown == topology) {
                Frame->ClearTopology();
                break;
            }
        views_.Project->RemoveTopology(topology);
    } else {
        return;
    }
    Modified();
    model->BuildTree();
    ApplyAlarmColumns();
    // Tries the neighbouring topology, then the neighbouring client, then the topology that owned
    // the neighbour. If none is found, no row is current.
    QModelIndex focus = nextTopology ? model->IndexOfTopology(nextTopology) : QModelIndex();
    if (!focus.isValid() && nextClient)
        focus = model->IndexOfClient(nextClient);
    if (!focus.isValid() && nextOwner)
        focus = model->IndexOfTopology(nextOwner);
    tvMain->setCurrentIndex(focus);
    tvMain->setFocus();
    FocusChanged();
}

void TforTopologicalView::keyPressEvent(QKeyEvent* event)
{
    // With a diagram open, F5 is taken even while its button is disabled, so it does not reach the
    // base form.
    if (event->key() == Qt::Key_F5 && Frame) {
        if (Frame->bCheckDisponibility->isEnabled())
            Frame->bCheckDisponibilityClick();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete && bRemove->isEnabled()) {
        RemoveNode(tvMain->currentIndex());
        return;
    }
    TforViewForm::keyPressEvent(event);
}

void TforTopologicalView::ShowObjectMenu(const QPoint& at)
{
    // Set before anything else, because the menu's entries and the callbacks given to menus_ act
    // on this row.
    contextNode_ = tvMain->indexAt(at);
    const TTopology* topology = model->TopologyAt(contextNode_);
    const bool client = model->ClientAt(contextNode_) != nullptr;
    miObjAddOnRoot->setVisible(!client);
    miObjAddOn->setVisible(topology != nullptr);
    miObjRename->setVisible(topology != nullptr);
    if (topology)
        miObjAddOn->setText(AnsiToQString(GlobalTranslationContainer().GetMessageFmt(1337, {topology->Name})));
    // Removes the client entries left from the previous opening, down to the three fixed entries
    // and the separator.
    while (pmObject->actions().size() > 4)
        pmObject->removeAction(pmObject->actions().back());
    if (client) {
        TContextualItems items = menus_->BuildInto(*pmObject);
        menus_->Update(ContextSelection(), items);
        // Configure and Check status wait for the client commands; Remove takes the client out of its topology.
        for (int tag : {cmtConfigure, cmtStatus})
            if (QAction* entry = items.Item(tag))
                entry->setEnabled(false);
        // Answers true for Remove, which is done here, and false for any other entry.
        menus_->OnExecute = [this](QAction& entry) {
            if (MenuTag(&entry) != cmtRemove)
                return false;
            RemoveNode(contextNode_);
            return true;
        };
    }
    pmObject->exec(tvMain->viewport()->mapToGlobal(at));
}

void RegisterTopologicalView()
{
    TforMain::RegisterViewWindow(vtTopological, [](TforMain& main, TView& view) -> TforViewForm* {
        auto* form = new TforTopologicalView(&view, main.Views(), nullptr);
        form->Toolbar = main.frmTopoToolbar;
        // Restoring the focus in the constructor may already have created the diagram, before the
        // toolbar was known; a diagram created later takes it from the form in ShowFrame.
        if (form->Frame)
            form->Frame->Toolbar = main.frmTopoToolbar;
        return form;
    });
}
