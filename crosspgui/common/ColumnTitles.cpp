#include "crosspgui/common/ColumnTitles.h"

#include <QCoreApplication>

std::optional<QVariant> columnTitle(const char* context, const ColumnTitle* titles, int count, int section, int role)
{
    if (section < 0)
        return QVariant(QString());
    if (section >= count)
        return std::nullopt;
    if (role == Qt::DisplayRole)
        return QVariant(QCoreApplication::translate(context, titles[section].shown));
    if (role == Qt::UserRole + 1)
        return QVariant(QString::fromLatin1(titles[section].name));
    return std::nullopt;
}
