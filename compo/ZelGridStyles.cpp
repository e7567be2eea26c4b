#include "compo/ZelGridStyles.h"

#include "commonlib/ZelConfig.h"
#include "compo/IRes.h"

#include <QAbstractItemView>
#include <QColor>
#include <QString>

namespace {

QString Css(TColor color)
{
    return QColor::fromRgb(ColorToRgb(color)).name();
}

QString ItemRule(const char* state, const TGridStyle& style)
{
    return QString("QAbstractItemView::item%1 { background-color: %2; color: %3; }")
        .arg(state, Css(style.color), Css(style.textColor));
}

} // namespace

void ApplyGridStyles(QAbstractItemView* view)
{
    TGridStyle odd, even, selection, groupBox;
    TTavrikConfiguration().ApplyGridStyles(&odd, &even, &selection, &groupBox);
    view->setAlternatingRowColors(true);
    view->setStyleSheet(ItemRule("", odd) + ItemRule(":alternate", even) + ItemRule(":selected", selection));
}
