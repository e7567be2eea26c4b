#pragma once

#include "crosspgui/data/ClientId.h"

#include <QWidget>

class GenericSortModel;
class LivefeedModel;
class MonitorCmdMgr;
class QAction;
class QLabel;
class QPushButton;
class QStackedWidget;
class TavrikResponse;
class TreeView;
class TreeViewColumnsMenu;

// The content of the Livefeed view: the update modules of one appliance
// with their state and last update, a summary line, and the running of
// every update on request.
class LivefeedWidget : public QWidget
{
    Q_OBJECT

public:
    LivefeedWidget();

    // Shows another appliance (nothing for the one shown).
    void setClientId(const ClientId& newClient);
    // A text replaces the table by the message page; an empty one shows the table.
    void setMessage(const QString& text);
    // The summary line, and whether the Run button may be used.
    void updateState();
    void rememberRowCount();
    void dataChanged(bool changed);
    // The window's Run button, which the widget enables.
    void setRunButton(QPushButton* button);

    QAction* runAction() const { return actionRunLivefeed; }
    TreeView* treeView() const { return tree; }
    QStackedWidget* stackedWidget() const { return pages; }
    QLabel* stateIcon() const { return labGlobalState; }
    QLabel* stateText() const { return labGlobalStateValue; }
    QLabel* messageText() const { return message; }

public slots:
    // Asks the appliance to run its updates now, without waiting: the
    // answer comes later (a failure is told on the summary line), then the
    // modules are asked again.
    void on_actionRunLivefeed_triggered(bool checked = false);

private:
    void setupForm();
    void runAnswered(const TavrikResponse& response, quint32 ticket);
    bool mayRun() const;

    LivefeedModel* model;
    GenericSortModel* proxy;
    ClientId client;
    TreeViewColumnsMenu* columnsMenu = nullptr;
    bool firstSelection = true;
    int rowsBeforeChange = 0;
    MonitorCmdMgr* commands;
    quint32 runTicket = 0;
    QString runFailure;
    QAction* actionRunLivefeed = nullptr;
    QPushButton* runButton = nullptr;
    QStackedWidget* pages = nullptr;
    QLabel* labGlobalState = nullptr;
    QLabel* labGlobalStateValue = nullptr;
    TreeView* tree = nullptr;
    QLabel* warning = nullptr;
    QLabel* message = nullptr;
};
