/*
 * Answers a model's header request from a column's title entry, or gives no value so that the
 * caller can turn to its base.
 */
#include "crosspgui/common/ColumnTitles.h"

#include <QCoreApplication>

std::optional<QVariant> columnTitle(const char* context, const ColumnTitle* title, int section, int role)
{
    // Tested first, so it holds for every role.
    if (section < 0)
        return QVariant(QString());
    if (!title)
        return std::nullopt;
    if (role == Qt::DisplayRole)
        return QVariant(QCoreApplication::translate(context, title->shown, title->comment));
    if (role == Qt::UserRole + 1)
        return QVariant(QString::fromLatin1(title->name));
    return std::nullopt;
}
