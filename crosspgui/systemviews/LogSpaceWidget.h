#pragma once

#include "crosspgui/data/ClientSelection.h"

#include <QWidget>

class GraphSeries;
class Histo;
class QLabel;
class QStackedWidget;

// The content of the log-space view: for each log category of an appliance,
// the share of the log partition allotted to it and the share its files
// use, or why they cannot be shown.
class LogSpaceWidget : public QWidget
{
    Q_OBJECT

public:
    LogSpaceWidget();

    const ClientSelection& clientSelection() const { return selection; }
    void setClientSelection(const ClientSelection& newSelection);
    // Redraws the chart from the first appliance's log-space kind (nothing
    // while it refreshes) and chooses the page.
    void update();

    Histo* histo() const { return chart; }
    GraphSeries* allocated() const { return allocatedSeries; }
    GraphSeries* used() const { return usedSeries; }
    QStackedWidget* stackedWidget() const { return pages; }
    QLabel* labelNoLogs() const { return labelNoLogsText; }

private:
    void setupForm();

    ClientSelection selection = ClientSelection::none();
    Histo* chart;
    GraphSeries* allocatedSeries;
    GraphSeries* usedSeries;
    QStackedWidget* pages = nullptr;
    QWidget* pageLogs = nullptr;
    QLabel* labelNoLogImage = nullptr;
    QLabel* labelNoLogsText = nullptr;
};
