/*
 * Answers a chart's queries about temperature samples: even columns give a sample's age, odd ones
 * its highest reading, and pen and brush are blue for every column.
 */
#include "crosspgui/dashboard/TempStatsModel.h"

#include "crosspgui/data/ChartRoles.h"

#include <QBrush>
#include <QPen>

TempStatsModel::TempStatsModel(QObject* parent)
    : StatsWindowModel(parent)
{
}

QVariant TempStatsModel::data(const QModelIndex& index, int role) const
{
    const TemperatureSample* sample = sampleAt(index);
    // An index without a sample yields an empty string for every role.
    if (!sample)
        return QString();
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() % 2 == 0)
            return ageOf(*sample);
        // An answer without a reading leaves a gap.
        return sample->reading.valid ? QVariant(sample->reading.maximum) : QVariant();
    case ChartRoles::DatasetPenRole:
        return QPen(Qt::blue);
    case ChartRoles::DatasetBrushRole:
        return QBrush(Qt::blue);
    default:
        return QVariant();
    }
}
