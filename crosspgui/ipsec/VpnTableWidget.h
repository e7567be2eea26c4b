#pragma once

#include "crosspgui/data/ClientId.h"
#include "crosspgui/ipsec/VpnTableForm.h"

#include <QStringList>
#include <QWidget>

class ClientDataModel;
class GenericSortModel;
class TreeViewColumnsMenu;

// What the tunnel and policy views share: one appliance's table with its
// filter bar and column menu, or a message in its place, the saved column
// layout loaded at the first appliance, and the re-sort after new data.
class VpnTableWidget : public QWidget
{
    Q_OBJECT

public:
    const ClientId& clientId() const { return client; }
    // Shows another appliance (nothing for the same source): the table, or
    // the message rightsMessage gives.
    void setClientId(const ClientId& newClient);
    void rememberRowCount();
    // A refresh of a shown kind ended; with changed the rows are sorted
    // and filtered again.
    void dataChanged(bool changed);

    VpnTableForm& form() { return ui; }
    GenericSortModel* sortModel() const { return proxy; }

protected:
    VpnTableWidget(const char* formName, QSize size, bool treeFirst);

    // The model and its proxy (children of the widget) become the table's;
    // the column layout is kept under widgetKey, hidden columns are
    // hiddenByDefault until the user chose.
    void attach(ClientDataModel* source, GenericSortModel* sorted, const char* widgetKey,
                const QStringList& hiddenByDefault);
    // Empty when the appliance's table may be shown.
    virtual QString rightsMessage(const ClientId& shown) const = 0;
    // A reqid above 0 keeps the rows whose column matches the text with the
    // operator; else every filter goes.
    void filterOnReqid(qint32 reqid, int column, const QString& text, int filterOperator);
    // The model row of the table's current row; -1 without one.
    int currentSourceRow() const;

private:
    void showMessage(const QString& text);

    VpnTableForm ui;
    ClientDataModel* model = nullptr;
    GenericSortModel* proxy = nullptr;
    TreeViewColumnsMenu* columnsMenu = nullptr;
    QStringList hiddenColumns;
    bool firstClient = true;
    int rowCountBeforeRefresh = 0;
    ClientId client;
};
