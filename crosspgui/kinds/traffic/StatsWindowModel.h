#pragma once

#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientDataModel.h"
#include "crosspgui/kinds/traffic/ClientStatsContainer.h"
#include "crosspgui/kinds/traffic/MonitorStats.h"
#include "crosspgui/kinds/traffic/SampleWindow.h"
#include "crosspgui/kinds/traffic/TrafficViews.h"

#include <QDateTime>

// A chart model of one history of an appliance's statistics over a time
// window: one row per sample of the window, two columns (the sample's age at
// the window end, 0 or negative seconds, then its value). Holds a copy of
// the samples of its window.
template <typename Sample>
class StatsWindowModel : public ClientDataModel
{
public:
    using ClientDataModel::ClientDataModel;

    // A new window (both ends included) takes the samples in and resets
    // the model; the same window again does nothing.
    void setTimeWindow(const QDateTime& start, const QDateTime& end)
    {
        if (window.setWindow(start, end))
            refresh();
    }
    // The samples of the window from the published statistics.
    void refresh() override
    {
        beginResetModel();
        loadSamples();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(window.samples().size());
    }
    int columnCount(const QModelIndex& = QModelIndex()) const override { return 2; }

protected:
    // The history the model shows.
    virtual const QList<Sample>& historyOf(const MonitorStats& stats) const = 0;
    // The sample of a row; null outside the rows.
    const Sample* sampleAt(const QModelIndex& index) const
    {
        return index.isValid() && index.row() < window.samples().size() ? &window.samples().at(index.row()) : nullptr;
    }
    // Column 0 of a sample's row.
    int ageOf(const Sample& sample) const { return int(-sample.time.secsTo(window.end())); }

    void clientChanged() override
    {
        window.forget();
        loadSamples();
    }

private:
    void loadSamples()
    {
        const auto* stats = templateOf<ClientStatsContainer>(container(), TrafficViews::StatsRow);
        if (stats)
            window.follow(historyOf(stats->stats()));
        else
            window.forget();
    }

    SampleWindow<Sample> window;
};
