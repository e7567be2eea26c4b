#pragma once

#include "crosspgui/data/ClientId.h"

#include <QWidget>

class FilterWidget;
class QLabel;
class QStackedWidget;
class ServicesModel;
class ServicesSortModel;
class TreeView;
class TreeViewColumnsMenu;

// The content of the services view: the daemons of one appliance with their
// state, uptime, processor load and version, or why they cannot be shown.
class ServicesWidget : public QWidget
{
    Q_OBJECT

public:
    ServicesWidget();

    // Shows another appliance (nothing for the one shown).
    void setClientId(const ClientId& newClient);
    void rememberRowCount();
    // The services kind ended a refresh.
    void servicesChanged(bool changed);

    TreeView* treeView() const { return tree; }
    QStackedWidget* stackedWidget() const { return pages; }
    QLabel* labelNoServices() const { return labNoServices; }
    ServicesSortModel* sortModel() const { return proxy; }

private:
    void setupForm();

    ServicesModel* model;
    ServicesSortModel* proxy;
    ClientId client;
    TreeViewColumnsMenu* columnsMenu = nullptr;
    bool firstClient = true;
    int rowsBeforeChange = 0;
    QStackedWidget* pages = nullptr;
    FilterWidget* filter = nullptr;
    TreeView* tree = nullptr;
    QLabel* labImgNoServices = nullptr;
    QLabel* labNoServices = nullptr;
};
