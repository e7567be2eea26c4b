/*
 * Serves the horizontal titles for a model that forwards its headerData and setHeaderData calls,
 * and refuses sections outside the list.
 */
#include "compo/ColumnTitles.h"

#include <QAbstractItemModel>

QVariant TColumnTitles::Title(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= Count())
        return {};
    return titles_[section];
}

bool TColumnTitles::SetTitle(QAbstractItemModel& model, int section, Qt::Orientation orientation,
                             const QVariant& value, int role)
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole) || section < 0
        || section >= Count())
        return false;
    titles_[section] = value.toString();
    // The signal is sent for the model, because TColumnTitles is no QObject itself.
    emit model.headerDataChanged(orientation, section, section);
    return true;
}
