/*
 * Fills, sorts and searches the grids from which firmware-5 objects are chosen, and lays out the
 * page, operator row and notice around them. Rows enter through AddRow, which stores their kind in
 * a data role; sorting and FindRow read it back through RowKind. Finish belongs after the last
 * AddRow, because it sorts, picks the first row and fits columns to the cells present. Typing in a
 * page's edit emits SearchChanged; SearchColumn and SearchRow turn such a text into a row, and
 * focusing that row is left to the receiver.
 */
#include "firewall/modules/ObjectsDB/src/ObjectGridV5.h"

#include "firewall/modules/src/network/OAddress.h"
#include "firewall/modules/src/network/OFWObjectsV5_0.h"

#include "commonlib/AnsiText.h"

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

constexpr int kRowKindRole = Qt::UserRole + 1;

// The number before ":" of a port or range; 0 for a text that is none.
int FirstPort(const QString& text)
{
    // "1024:65535" gives 1024 and "80" gives 80. Ranges with the same first port compare as equal,
    // whatever their ends.
    bool ok = false;
    const int port = text.section(':', 0, 0).toInt(&ok);
    return ok ? port : 0;
}

// A row whose order follows its column's kind; the "<Any>" and "<none>"
// rows lead in either direction.
class TObjectRowItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override
    {
        // The cast holds only while the item sits in a TObjectGridV5, which is where AddRow
        // creates it.
        auto* grid = static_cast<TObjectGridV5*>(treeWidget());
        const int column = grid->sortColumn();
        const bool descending = grid->header()->sortIndicatorOrder() == Qt::DescendingOrder;
        // Qt reverses the order for a descending sort, so the rank test is reversed as well.
        // Ascending, "<Any>" (0) is less than an object (2); descending it counts as the greater
        // one, and both ways it ends up on top.
        const int mine = Rank(*this), theirs = Rank(other);
        if (mine != theirs)
            return descending ? mine > theirs : mine < theirs;
        const QString a = text(column), b = other.text(column);
        switch (grid->ColumnOrder(column)) {
        case TColumnOrderV5::Address:
            return CompareIPAddresses(QStringToAnsi(a), QStringToAnsi(b)) < 0;
        case TColumnOrderV5::Port:
            return FirstPort(a) < FirstPort(b);
        case TColumnOrderV5::Text:
            break;
        }
        return a.compare(b, Qt::CaseInsensitive) < 0;
    }

private:
    // "<Any>" first, "<none>" next, then the objects.
    static int Rank(const QTreeWidgetItem& item)
    {
        switch (TObjectGridV5::RowKind(&item)) {
        case TObjectRowV5::Any:
            return 0;
        case TObjectRowV5::None:
            return 1;
        case TObjectRowV5::Object:
            break;
        }
        return 2;
    }
};

} // namespace

// orders needs one entry per caption, since ColumnOrder reads it with at(), which throws for a
// column beyond its end.
TObjectGridV5::TObjectGridV5(const char* name, const QStringList& captions, std::vector<TColumnOrderV5> orders,
                             QWidget* parent)
    : QTreeWidget(parent), orders_(std::move(orders))
{
    setObjectName(name);
    setColumnCount(int(captions.size()));
    setHeaderLabels(captions);
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(true);
    sortByColumn(0, Qt::AscendingOrder);
}

QTreeWidgetItem* TObjectGridV5::AddRow(TObjectRowV5 kind, const QStringList& cells)
{
    // Constructing the item with the grid as parent inserts it and gives the grid its ownership.
    auto* item = new TObjectRowItem(this, cells);
    item->setData(0, kRowKindRole, int(kind));
    return item;
}

TObjectRowV5 TObjectGridV5::RowKind(const QTreeWidgetItem* item)
{
    // A row without the role reads as 0, which is Object, so Object must keep that value in the
    // enum.
    return item ? TObjectRowV5(item->data(0, kRowKindRole).toInt()) : TObjectRowV5::Object;
}

QTreeWidgetItem* TObjectGridV5::FindRow(const QString& name) const
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (RowKind(topLevelItem(i)) == TObjectRowV5::Object
            && topLevelItem(i)->text(0).compare(name, Qt::CaseInsensitive) == 0)
            return topLevelItem(i);
    return nullptr;
}

void TObjectGridV5::Finish(std::initializer_list<int> fitted)
{
    // The user may have sorted by another column, so the name order is restored first; only then
    // is row 0 the one to focus, "<Any>" where the grid has it.
    sortByColumn(0, Qt::AscendingOrder);
    if (topLevelItemCount() > 0)
        setCurrentItem(topLevelItem(0));
    for (int column : fitted)
        resizeColumnToContents(column);
}

QTreeWidgetItem* SearchRow(const QTreeWidget& grid, const QString& text, int column)
{
    QTreeWidgetItem* any = nullptr;
    QTreeWidgetItem* found = nullptr;
    // The whole grid is walked because its current sort order may differ from that of the searched
    // column. With "Web2" above "web1", the text "we" finds "web1".
    for (int i = 0; i < grid.topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = grid.topLevelItem(i);
        if (!any && item->text(0) == "<Any>")
            any = item;
        // An empty text would match each cell as a prefix, so it only looks for the "<Any>" row.
        if (text.isEmpty())
            continue;
        const QString cell = item->text(column).trimmed();
        if (cell.startsWith(text, Qt::CaseInsensitive)
            && (!found || cell.compare(found->text(column).trimmed(), Qt::CaseInsensitive) < 0))
            found = item;
    }
    return found ? found : any;
}

int SearchColumn(const TObjectGridV5& grid, const QString& text)
{
    // "10." searches the address column; "web", or "10." in a grid without addresses, searches
    // column 0.
    if (!text.isEmpty() && text[0].isDigit())
        for (int column = 0; column < grid.columnCount(); ++column)
            if (grid.ColumnOrder(column) == TColumnOrderV5::Address)
                return column;
    return 0;
}

std::string GroupRowComment(const OFWObjectsV5_0::TFWGroup& group)
{
    if (!group.Comment.empty())
        return group.Comment;
    // The length is tested before a member is added, so the text can overshoot. Two members of 40
    // characters make 82, cut to 64 plus "...". Exactly 64 with no member left over stays uncut.
    constexpr size_t kLength = 64;
    std::string text;
    int taken = 0;
    for (const std::string& member : group.Members) {
        if (text.size() >= kLength)
            break;
        text += (text.empty() ? "" : ", ") + member;
        ++taken;
    }
    if (text.size() > kLength || taken < group.Members.Count())
        text = text.substr(0, kLength) + "...";
    return text;
}

TObjectPageV5::TObjectPageV5(const char* name, const char* searchName, QWidget* grid, QWidget* parent)
    : QWidget(parent), grid_(grid)
{
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    auto* line = new QHBoxLayout();
    line->addWidget(new QLabel("Find:", this));
    edSearch = new QLineEdit(this);
    edSearch->setObjectName(searchName);
    line->addWidget(edSearch, 1);
    layout->addLayout(line);
    grid->setParent(this);
    layout->addWidget(grid, 1);
    // The filter sees the edit's keys before the edit does, which eventFilter needs to pass some
    // of them on.
    edSearch->installEventFilter(this);
    connect(edSearch, &QLineEdit::textChanged, this, &TObjectPageV5::SearchChanged);
}

bool TObjectPageV5::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // These keys move through the grid while the cursor is still in the edit. The grid gets
        // the focus and a copy of the key at once; returning true keeps the edit from handling it
        // too.
        if (key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Up || key == Qt::Key_Down) {
            grid_->setFocus();
            QKeyEvent copy(QEvent::KeyPress, key, static_cast<QKeyEvent*>(event)->modifiers());
            QApplication::sendEvent(grid_, &copy);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QHBoxLayout* OperatorRowV5(QWidget* parent, QButtonGroup* operators, std::initializer_list<TOperatorButtonV5> buttons,
                           QPushButton*& edit)
{
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel("Operator :", parent));
    // The place in the list becomes the button's id in the group, so three buttons get 0, 1 and 2.
    // Reordering them changes the value that the caller reads back.
    int value = 0;
    for (const TOperatorButtonV5& operatorButton : buttons) {
        auto* button = new QPushButton(operatorButton.Caption, parent);
        button->setObjectName(operatorButton.Name);
        button->setCheckable(true);
        button->setFixedWidth(36);
        button->setChecked(value == 0);
        operators->addButton(button, value++);
        row->addWidget(button);
        *operatorButton.Button = button;
    }
    row->addStretch();
    edit = new QPushButton("&Edit objects", parent);
    edit->setObjectName("butEdit");
    row->addWidget(edit);
    return row;
}

void ChoicePagesV5(QWidget* parent, QBoxLayout* layout, QTabWidget*& pages, QLabel*& noObjects)
{
    auto* middle = new QWidget(parent);
    auto* stack = new QStackedLayout(middle);
    // StackAll keeps both widgets visible in the same place, where the default mode would show one
    // at a time. Nothing here hides the label, so that is up to the caller.
    stack->setStackingMode(QStackedLayout::StackAll);
    pages = new QTabWidget(middle);
    pages->setObjectName("pcMain");
    noObjects = new QLabel("There are no objects which correspond to your request. You must edit the base.", middle);
    noObjects->setObjectName("labNoObjects");
    noObjects->setAlignment(Qt::AlignCenter);
    noObjects->setWordWrap(true);
    stack->addWidget(pages);
    stack->addWidget(noObjects);
    layout->addWidget(middle, 1);
}
