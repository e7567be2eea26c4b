/*
 * Builds the grid, the button column and the counter of a list dialog inside the client area of
 * TforBasic, and keeps them in step with each other. AddRow ends in UpdateButtons, so the buttons
 * and the counter follow the rows. A double click on the viewport is caught by eventFilter and
 * ends as a click on bModify, so both ways reach the same handler. The delegate reads the row
 * colours from the form each time a cell is drawn.
 */
#include "compo/BasicList.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TransConsts.h"
#include "commonlib/Format.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kActionPanelWidth = 110;

// Rows not selected alternate the form's two colours; silver grid lines.
class TRowColourDelegate : public QStyledItemDelegate {
public:
    explicit TRowColourDelegate(TforBasicList* form)
        : QStyledItemDelegate(form)
        , form_(form)
    {
    }

    // The cell is drawn first and the lines go over it; the other way round the cell's background
    // would cover them.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        // The view uses one painter for many cells, so the grey pen must not stay set after this
        // one.
        painter->save(); // silver grid lines
        painter->setPen(QColor(Qt::lightGray));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
        painter->restore();
    }

protected:
    // The base fills the whole option from the model, so the colour goes in after it. Rows count
    // from 0: the first row gets EvenRowColor, the second OddRowColor.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected))
            option->backgroundBrush = index.row() % 2 == 1 ? form_->OddRowColor : form_->EvenRowColor;
    }

private:
    TforBasicList* form_;
};

} // namespace

TforBasicList::TforBasicList(QWidget* owner)
    : TforBasic(owner)
{
    setObjectName("forBasicList");
    setWindowTitle("forBasicList");
    setSizeGripEnabled(true);
    setMinimumSize(460, 297);

    auto* layout = new QHBoxLayout(ClientArea());
    panGrid = new QWidget(ClientArea());
    panGrid->setObjectName("panGrid");
    auto* gridLayout = new QVBoxLayout(panGrid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    dxtList = new QTreeWidget(panGrid);
    dxtList->setObjectName("dxtList");
    dxtList->setRootIsDecorated(false);
    dxtList->setMouseTracking(true); // hot tracking
    dxtList->header()->setSectionResizeMode(QHeaderView::Stretch); // auto width: the columns fill the grid
    dxtList->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    dxtList->setItemDelegate(new TRowColourDelegate(this));
    // Mouse events of a scrolling view arrive at its viewport, so a filter on dxtList itself would
    // miss the double clicks.
    dxtList->viewport()->installEventFilter(this);
    gridLayout->addWidget(dxtList);

    panListAction = new QWidget(ClientArea());
    panListAction->setObjectName("panListAction");
    panListAction->setFixedWidth(kActionPanelWidth);
    auto* actions = new QVBoxLayout(panListAction);
    actions->setContentsMargins(4, 0, 0, 0);
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(caption, panListAction);
        b->setObjectName(name);
        actions->addWidget(b);
        return b;
    };
    bAdd = button("bAdd", "&Add");
    bModify = button("bModify", "&Modify...");
    bDelete = button("bDelete", "&Delete");
    bImport = button("bImport", "Import...");
    bExport = button("bExport", "Export...");
    actions->addStretch();
    stItemCount = new QLabel(panListAction);
    stItemCount->setObjectName("stItemCount");
    actions->addWidget(stItemCount);

    layout->addWidget(panGrid, 1);
    layout->addWidget(panListAction);
    // Comes last because it touches three buttons and the counter, which must exist by now. The
    // grid is still empty, so Delete, Modify and Export start disabled.
    UpdateButtons();
}

bool TforBasicList::AddRow(const std::vector<QVariant>& values)
{
    // An item created with the tree as its parent is appended at the top level by that alone.
    auto* item = new QTreeWidgetItem(dxtList);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    for (size_t i = 0; i < values.size(); ++i)
        item->setData(static_cast<int>(i), Qt::DisplayRole, values[i]);
    UpdateButtons();
    return true;
}

QVariant TforBasicList::GetFocusedValue(int column) const
{
    const QTreeWidgetItem* focused = dxtList->currentItem();
    if (!focused || column < 0 || column >= dxtList->columnCount())
        return {};
    return focused->data(column, Qt::DisplayRole);
}

// AddRow calls this itself; code that removes rows or clears dxtList directly has to call it
// afterwards.
void TforBasicList::UpdateButtons()
{
    const int rows = dxtList->topLevelItemCount();
    bDelete->setEnabled(rows > 0);
    bModify->setEnabled(rows > 0);
    bExport->setEnabled(rows > 0);
    stItemCount->setText(AnsiToQString(Format(CommonText("%d item(s)"), {rows})));
}

bool TforBasicList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dxtList->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        dxtListDblClick(static_cast<QMouseEvent*>(event)->position().toPoint());
        // The event stops here, so a double click does not open the in-place editor; the edit key
        // still does.
        return true;
    }
    return TforBasic::eventFilter(watched, event);
}

void TforBasicList::dxtListDblClick(const QPoint& position)
{
    // The row is looked up 2 pixels above the pointer: a double click at y = 20 takes the row that
    // covers y = 18.
    QTreeWidgetItem* item = dxtList->itemAt(position - QPoint(0, 2));
    if (!item)
        return;
    dxtList->clearSelection();
    item->setSelected(true);
    dxtList->setCurrentItem(item);
    bModify->click();
}
