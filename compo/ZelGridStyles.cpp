#include "compo/ZelGridStyles.h"

#include "commonlib/ZelConfig.h"
#include "commonlib/ZelGridFont.h"
#include "compo/IRes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QColor>
#include <QString>
#include <QTableView>
#include <QTreeView>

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
    for (QWidget* control : QApplication::allWidgets())
        if (control->property(kGridStyleProperty).toBool())
            ApplyGridStyle(control);
}
