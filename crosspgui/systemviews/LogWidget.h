#pragma once

#include "crosspgui/data/ClientId.h"

#include <QWidget>

class ClientDataModel;
class FilterWidget;
class GenericSortModel;
class QLabel;
class QStackedWidget;
class TreeView;
class TreeViewColumnsMenu;

// The content of the VPN log view (code 526) and of the system log view
// (code 782): the log lines of one appliance, newest first, or why they
// cannot be shown.
class LogWidget : public QWidget
{
    Q_OBJECT

public:
    explicit LogWidget(qint32 viewType);

    void setClientId(const ClientId& newClient);
    // The table when the appliance's connection may read its logs and its
    // log disk is active; the reason otherwise.
    void updatePage();
    void rememberRowCount();
    void dataChanged(bool changed);
    // An SPI above 0 keeps the lines whose In SPI (Out SPI) is its
    // hexadecimal text; 0 removes every filter.
    void showInSpi(quint32 spi);
    void showOutSpi(quint32 spi);

    TreeView* treeView() const { return tree; }
    QStackedWidget* stackedWidget() const { return pages; }
    QLabel* labelNoLogs() const { return noLogs; }
    GenericSortModel* sortModel() const { return proxy; }

private:
    void setupForm();
    void showSpi(quint32 spi, int column);

    qint32 kind;
    ClientDataModel* model = nullptr;
    GenericSortModel* proxy = nullptr;
    ClientId client;
    TreeViewColumnsMenu* columnsMenu = nullptr;
    bool firstClient = true;
    int rowsBeforeChange = 0;
    QStackedWidget* pages = nullptr;
    FilterWidget* filter = nullptr;
    TreeView* tree = nullptr;
    QLabel* noLogs = nullptr;
};
