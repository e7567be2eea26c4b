#pragma once

// "Customize graphics": the curves of an appliance's charts, chosen in a tree
// with check boxes (indicators, processor, vulnerability and information
// counters, the interfaces and their throughput, the QoS queues and theirs),
// the two options of the charts and the clock their time axes show. Its place is kept between runs.

#include "logdesk/data/MonitorSerieList.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TPersistentFormData;

class TforCustoGraph : public QWidget {
    Q_OBJECT
public:
    explicit TforCustoGraph(QWidget* owner);

    // The tree of the series list's quantities, interfaces and queues, each
    // checked when the choice names it; then the selection notification.
    void BuildTree(const TMonitorChoice& choice, const TMonitorSerieList& list);
    // The choice of the checked leaves.
    TMonitorChoice Choice() const;
    // The series list whose full-precision flag "Full precision for long periods" sets.
    void SetSerieList(TMonitorSerieList* list) { list_ = list; }

    // The time display chosen in the menu of butTime (0 appliance, 1 station, 2 GMT).
    void ShowTimeDisplay(int mode);

    std::function<void()> OnSelectionChanged;
    std::function<void()> OnOption;
    std::function<void(int mode)> OnTimeDisplay;

    QTreeWidget* vtGraph;
    QLabel* panNoData;
    QCheckBox* cbFullDetail;
    QCheckBox* cbCPU100;
    QPushButton* butTime;
    QMenu* pmTime;
    TPersistentFormData* PersistentFormData1;

private:
    void ItemChanged(QTreeWidgetItem* item);
    void SelectionChanged();

    TMonitorSerieList* list_ = nullptr;
    bool building_ = false;
};
