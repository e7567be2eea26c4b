/*
 * Finds the first edit in a window whose text holds a letter the 8-bit page lacks, and brings it
 * forward. FindEditOutsideAnsi walks the widgets in focus order, passes over those the user cannot
 * type into, and gives the text to AnsiFieldRefusal with a name read off the labels around the
 * field; a grid goes cell by cell through CellsTheUserTypes and CellRefusal. The marks for paths
 * and masked columns are dynamic properties on the widgets themselves, so they must be set before
 * the check runs. ShowRefusedEdit then takes the refusal found.
 */
#include "commonlib/AnsiEdits.h"

#include "commonlib/AnsiField.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

namespace {

constexpr const char* HoldsPathProperty = "tavrikHoldsPath";
constexpr const char* PathColumnsProperty = "tavrikPathColumns";
constexpr const char* MaskedColumnsProperty = "tavrikMaskedColumns";

void MarkColumn(QAbstractItemView* grid, const char* property, int column)
{
    // property() gives a copy, empty while nothing is marked, so the changed list has to be set
    // back.
    QVariantList columns = grid->property(property).toList();
    if (!columns.contains(column))
        columns.append(column);
    grid->setProperty(property, columns);
}

bool ColumnMarked(const QAbstractItemView* grid, const char* property, int column)
{
    return grid->property(property).toList().contains(column);
}

// The views' base class cannot tell hidden columns, so trees and tables are asked in turn; in any
// other view each column counts as shown.
bool ColumnHidden(const QAbstractItemView* grid, int column)
{
    if (auto* tree = qobject_cast<const QTreeView*>(grid))
        return tree->isColumnHidden(column);
    if (auto* table = qobject_cast<const QTableView*>(grid))
        return table->isColumnHidden(column);
    return false;
}

struct TTypedText {
    QString Text;
    bool Masked = false;
};

// The widget the user types into, and its text, when it is one.
bool TypedText(QWidget* widget, TTypedText& typed)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // The edits inside a spin box hold numbers; a combo box's edit is its field.
        if (line->isReadOnly() || qobject_cast<QAbstractSpinBox*>(line->parentWidget()))
            return false;
        // Every echo mode but Normal counts as masked, so a field that shows nothing at all is a
        // secret too.
        typed = {line->text(), line->echoMode() != QLineEdit::Normal};
        return true;
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        if (plain->isReadOnly())
            return false;
        typed = {plain->toPlainText(), false};
        return true;
    }
    if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
        if (rich->isReadOnly())
            return false;
        typed = {rich->toPlainText(), false};
        return true;
    }
    return false;
}

QString Caption(const QString& text)
{
    QString caption = text;
    // Takes the last "&" off each run: "&Name" gives "Name", and "R&&D" already gives "R&D". The
    // next step halves what is left of longer runs, so "&&&Name" goes through "&&Name" to "&Name".
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
    caption = caption.trimmed();
    while (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption.trimmed();
}

// The layout, among layout and those nested in it, that holds the widget.
QLayout* LayoutHolding(QLayout* layout, QWidget* widget)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(widget) >= 0)
        return layout;
    // indexOf sees only the items directly in a layout, so nested layouts are searched in turn. An
    // item that is a widget or a space has no layout and ends the recursion at the null check.
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* held = LayoutHolding(layout->itemAt(i)->layout(), widget))
            return held;
    return nullptr;
}

QLabel* LabelBeside(QWidget* field)
{
    QWidget* parent = field->parentWidget();
    QLayout* layout = parent ? LayoutHolding(parent->layout(), field) : nullptr;
    if (!layout)
        return nullptr;
    if (auto* form = qobject_cast<QFormLayout*>(layout))
        return qobject_cast<QLabel*>(form->labelForField(field));
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        const int index = grid->indexOf(field);
        if (index < 0)
            return nullptr;
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        // Goes left to the nearest label in the row, past empty cells and other widgets: with a
        // label in column 0, a button in 1 and the field in 2, the label is found at c = 0.
        for (int c = column - 1; c >= 0; --c)
            if (QLayoutItem* item = grid->itemAtPosition(row, c))
                if (auto* label = qobject_cast<QLabel*>(item->widget()))
                    return label;
        return nullptr;
    }
    // In any other layout only the item just before the field can be its label.
    const int index = layout->indexOf(field);
    if (index > 0)
        if (QLayoutItem* item = layout->itemAt(index - 1))
            return qobject_cast<QLabel*>(item->widget());
    return nullptr;
}

// The name the user knows the field by: its label, else its group box when it
// is the only edit there, else its accessible name, else its object name.
QString FieldName(QWidget* window, QWidget* edit)
{
    QWidget* field = edit;
    // Labels, layouts and groups refer to the combo box, not to the edit inside it, so the search
    // goes on with the box.
    if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget()))
        field = combo;
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() == field && !Caption(label->text()).isEmpty())
            return Caption(label->text());
    if (QLabel* label = LabelBeside(field); label && !Caption(label->text()).isEmpty())
        return Caption(label->text());
    if (auto* group = qobject_cast<QGroupBox*>(field->parentWidget())) {
        int edits = 0;
        TTypedText unused;
        // Counts at any depth, and only what TypedText accepts: a read-only line beside the field
        // does not stop the title from naming it, a second editable one does.
        for (QWidget* child : group->findChildren<QWidget*>())
            edits += TypedText(child, unused) ? 1 : 0;
        if (edits == 1 && !Caption(group->title()).isEmpty())
            return Caption(group->title());
    }
    if (!field->accessibleName().isEmpty())
        return field->accessibleName();
    return field->objectName();
}

// An edit the user may type into: enabled, and not hidden unless as a page
// of a stack (a tab that is not in front).
bool Checked(QWidget* window, QWidget* widget)
{
    if (!widget->isEnabledTo(window))
        return false;
    // A path mark or an explicit hide on a container takes out everything in it. isHidden is
    // asked, not isVisible, because in a window not yet shown, or on a page at the back, every
    // edit is invisible.
    for (QWidget* w = widget; w && w != window; w = w->parentWidget())
        if (EditHoldsPath(w) || (w->isHidden() && !qobject_cast<QStackedWidget*>(w->parentWidget())))
            return false;
    return true;
}

void AddTypedCells(const QAbstractItemView* grid, const QModelIndex& parent, QModelIndexList& cells)
{
    const QAbstractItemModel* model = grid->model();
    for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex cell = model->index(row, column, parent);
            const Qt::ItemFlags flags = model->flags(cell);
            // The type of the edit value decides: a cell holding a number, or no value yet, is not
            // text and is passed over.
            if (flags.testFlag(Qt::ItemIsEditable) && flags.testFlag(Qt::ItemIsEnabled)
                && model->data(cell, Qt::EditRole).typeId() == QMetaType::QString && !ColumnHidden(grid, column)
                && !ColumnMarked(grid, PathColumnsProperty, column))
                cells.append(cell);
        }
        // Qt's item models by convention hang a row's children under its first column. Recursing
        // here puts them after the row's own cells and before the next row.
        if (const QModelIndex first = model->index(row, 0, parent); model->hasChildren(first))
            AddTypedCells(grid, first, cells);
    }
}

// The first cell of the grid the user types into whose text holds a letter
// the page lacks, named by its column's title (else by the grid's name).
TAnsiEditRefusal FindCellOutsideAnsi(QWidget* window, QAbstractItemView* grid)
{
    for (const QModelIndex& cell : CellsTheUserTypes(grid))
        if (std::string message = CellRefusal(window, grid, cell, cell.data(Qt::EditRole).toString());
            !message.empty())
            return {grid, cell, std::move(message)};
    return {};
}

} // namespace

void SetEditHoldsPath(QWidget* edit)
{
    edit->setProperty(HoldsPathProperty, true);
}

bool EditHoldsPath(const QWidget* edit)
{
    return edit->property(HoldsPathProperty).toBool();
}

void SetCellsHoldPath(QAbstractItemView* grid, int column)
{
    MarkColumn(grid, PathColumnsProperty, column);
}

void SetCellsMasked(QAbstractItemView* grid, int column)
{
    MarkColumn(grid, MaskedColumnsProperty, column);
}

QModelIndexList CellsTheUserTypes(const QAbstractItemView* grid)
{
    QModelIndexList cells;
    // A header shows its grid's model but edits none of it.
    if (grid->model() && grid->editTriggers() != QAbstractItemView::NoEditTriggers
        && !qobject_cast<const QHeaderView*>(grid))
        AddTypedCells(grid, grid->rootIndex(), cells);
    return cells;
}

// Judges the text it is given and not the cell's stored value, so it also serves for text not yet
// in the model. The grid must have a model, since the title is read from it.
std::string CellRefusal(QWidget* window, QAbstractItemView* grid, const QModelIndex& cell, const QString& text)
{
    if (ColumnMarked(grid, PathColumnsProperty, cell.column()))
        return {};   // a file name keeps every letter
    QString title = Caption(grid->model()->headerData(cell.column(), Qt::Horizontal).toString());
    if (title.isEmpty())
        title = FieldName(window, grid);
    return AnsiFieldRefusal(text, title, ColumnMarked(grid, MaskedColumnsProperty, cell.column()));
}

TAnsiEditRefusal FindEditOutsideAnsi(QWidget* window)
{
    // The focus chain gives the order the user meets the fields in; edits
    // outside it (no focus policy) come after, in the order they were made.
    QList<QWidget*> order;
    // The chain is a ring: the walk ends when it is back at the window or meets a widget again.
    for (QWidget* w = window->nextInFocusChain(); w && w != window && !order.contains(w); w = w->nextInFocusChain())
        if (window->isAncestorOf(w))
            order.append(w);
    for (QWidget* w : window->findChildren<QWidget*>())
        if (!order.contains(w))
            order.append(w);
    for (QWidget* widget : order) {
        if (auto* grid = qobject_cast<QAbstractItemView*>(widget)) {
            // A refusal without an Edit means that no cell was refused, and the walk goes on to
            // the next widget.
            if (Checked(window, grid))
                if (TAnsiEditRefusal refusal = FindCellOutsideAnsi(window, grid); refusal.Edit)
                    return refusal;
            continue;
        }
        TTypedText typed;
        if (!TypedText(widget, typed) || !Checked(window, widget))
            continue;
        std::string message = AnsiFieldRefusal(typed.Text, FieldName(window, widget), typed.Masked);
        if (!message.empty())
            return {widget, {}, std::move(message)};
    }
    return {};
}

// Needs a refusal that holds an Edit; the empty one, meaning nothing was refused, has nothing to
// bring forward.
void ShowRefusedEdit(const TAnsiEditRefusal& refusal)
{
    QWidget* edit = refusal.Edit;
    // child stays the widget directly below parent, which is what a stack knows as its page. The
    // walk goes up to the top, so an edit in a tab inside another tab comes forward on both
    // levels.
    for (QWidget* child = edit, *parent = edit->parentWidget(); parent; child = parent, parent = parent->parentWidget()) {
        if (auto* stack = qobject_cast<QStackedWidget*>(parent)) {
            if (stack->indexOf(child) >= 0)
                stack->setCurrentWidget(child);
            // A tab widget keeps its pages in an inner stack with the same indexes; turning that
            // stack alone would leave the tab bar on the old tab.
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentIndex(stack->currentIndex());
        }
    }
    // The persistent index turns invalid when its row has been removed since the check; the grid
    // then only gets the focus.
    if (auto* grid = qobject_cast<QAbstractItemView*>(edit); grid && refusal.Cell.isValid()) {
        grid->setCurrentIndex(refusal.Cell);
        grid->scrollTo(refusal.Cell);
    }
    edit->setFocus(Qt::OtherFocusReason);
}
