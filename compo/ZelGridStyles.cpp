#include "compo/ZelGridStyles.h"

#include "commonlib/ZelConfig.h"
#include "commonlib/ZelGridFont.h"
#include "compo/IRes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QHeaderView>
#include <QString>
#include <QTableView>
#include <QTreeView>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The mark of a control that took the grid look.
constexpr char kGridStyleProperty[] = "tavrikGridStyle";

QString Css(TColor color)
{
    return QColor::fromRgb(ColorToRgb(color)).name();
}

QString ItemRule(const char* state, const TGridStyle& style)
{
    return QString("QAbstractItemView::item%1 { background-color: %2; color: %3; }")
        .arg(state, Css(style.color), Css(style.textColor));
}

// A table, or a list whose rows have no branches; other trees take the font only.
bool IsGrid(const QWidget* control)
{
    if (qobject_cast<const QTableView*>(control))
        return true;
    const auto* list = qobject_cast<const QTreeView*>(control);
    return list && !list->rootIsDecorated();
}

// The column titles of a table or a tree.
QHeaderView* ColumnHeader(QAbstractItemView* view)
{
    if (auto* table = qobject_cast<QTableView*>(view))
        return table->horizontalHeader();
    if (auto* tree = qobject_cast<QTreeView*>(view))
        return tree->header();
    return nullptr;
}

// The columns the user sizes take the width of their text in the new font:
// what fitted still fits, and the columns keep their proportions.
void ScaleColumns(QHeaderView* header, double ratio)
{
    const int last = header->count() - 1;
    for (int column = 0; column <= last; ++column) {
        const QHeaderView::ResizeMode mode = header->sectionResizeMode(column);
        if ((mode != QHeaderView::Interactive && mode != QHeaderView::Fixed) ||
            (column == last && header->stretchLastSection()) || header->isSectionHidden(column))
            continue;
        header->resizeSection(column, std::max(header->minimumSectionSize(),
                                               int(std::lround(header->sectionSize(column) * ratio))));
    }
}

} // namespace

void ApplyGridStyles(QAbstractItemView* view)
{
    TGridStyle odd, even, selection, groupBox;
    TTavrikConfiguration().ApplyGridStyles(&odd, &even, &selection, &groupBox);
    view->setAlternatingRowColors(true);
    view->setStyleSheet(ItemRule("", odd) + ItemRule(":alternate", even) + ItemRule(":selected", selection));
}

void ApplyGridStyle(QWidget* control)
{
    if (!control)
        return;
    control->setProperty(kGridStyleProperty, true);
    if (IsGrid(control)) {
        auto* grid = static_cast<QAbstractItemView*>(control);
        ApplyGridStyles(grid);
        // Tables take their row height from the font settings; lists from their item rule.
        if (qobject_cast<QTreeView*>(grid))
            grid->setStyleSheet(grid->styleSheet() +
                                QString(" QTreeView::item { height: %1px; }")
                                    .arg(GridRowHeight(TTavrikConfiguration().GetGridsFontSize(), grid->logicalDpiY())));
    }
    ApplyGridFontSettings(control);
}

void ReapplyGridStyles()
{
    for (QWidget* control : QApplication::allWidgets()) {
        if (!control->property(kGridStyleProperty).toBool())
            continue;
        QList<QAbstractItemView*> views = control->findChildren<QAbstractItemView*>();
        if (auto* view = qobject_cast<QAbstractItemView*>(control))
            views.prepend(view);
        std::vector<std::pair<QAbstractItemView*, int>> before;   // the grids and the width of a character
        for (QAbstractItemView* view : views)
            if (ColumnHeader(view))
                before.emplace_back(view, view->fontMetrics().averageCharWidth());
        ApplyGridStyle(control);
        for (const auto& [view, charWidth] : before) {
            const int now = view->fontMetrics().averageCharWidth();
            if (charWidth > 0 && now != charWidth)
                ScaleColumns(ColumnHeader(view), double(now) / charWidth);
        }
    }
}
