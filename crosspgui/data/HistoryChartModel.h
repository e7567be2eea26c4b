#pragma once

#include "crosspgui/data/ClientDataModel.h"

#include <QBrush>
#include <QDateTime>

// Base of the chart models of an appliance's histories over a time window:
// series of pairs of columns (seconds before the end of the window, value),
// one row per sample. The model holds a snapshot of the window, taken by
// refresh() when the window or the appliance changes.
class HistoryChartModel : public ClientDataModel
{
    Q_OBJECT

public:
    using ClientDataModel::ClientDataModel;

    // Takes a new snapshot of that window and resets the model (nothing for
    // the same window).
    void setTimeWindow(const QDateTime& from, const QDateTime& to);

protected:
    const QDateTime& windowStart() const { return windowFrom; }
    const QDateTime& windowEnd() const { return windowTo; }
    // The x value of a sample taken at that time: 0 or negative seconds.
    qint64 ageOf(const QDateTime& time) const { return -(time.msecsTo(windowTo) / 1000); }
    // The brush every series' area is drawn with.
    static QBrush seriesBrush();
    // Takes the snapshot of the new appliance (inside the reset of
    // setClientId).
    void clientChanged() override;

private:
    QDateTime windowFrom;
    QDateTime windowTo;
};
