#pragma once

#include "crosspgui/data/HistoryChartModel.h"
#include "crosspgui/kinds/traffic/MonInterfaces.h"

#include <QColor>
#include <QHash>
#include <QStringList>

// One quantity of the interface histories of one appliance as chart series:
// a pair of columns per chosen interface. Its snapshot holds the
// interfaces' colours of the same moment.
class IfStatsModel : public HistoryChartModel
{
    Q_OBJECT

public:
    enum Kind { BandwidthPercent = 0, Connections = 1, ThroughputOut = 2, ThroughputIn = 3 };

    explicit IfStatsModel(int kind, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The interfaces (system names) to draw, in order.
    void setInterfaces(const QStringList& keys);
    // The interfaces drawn with a wide pen (none: all of them).
    void setHighlighted(const QStringList& keys);
    void setKind(int kind);
    // Takes the snapshot of the window; the callers reset the model.
    void refresh() override;

    static bool isThroughputKind(int kind) { return kind == ThroughputOut || kind == ThroughputIn; }
    const QStringList& displayedKeys() const { return displayed; }
    int kind() const { return m_kind; }

private:
    QVariant value(const MonInterfaces::Sample& sample) const;
    QVariant pen(const QString& key) const;
    void chooseDisplayed();

    MonInterfaces::Histories statsCopy;
    QHash<QString, QColor> colours;   // of the interfaces when the snapshot was taken
    QStringList availableKeys;
    QStringList requestedKeys;
    QStringList displayed;
    QStringList highlightedKeys;
    int maxRows = 0;
    int m_kind;
};
