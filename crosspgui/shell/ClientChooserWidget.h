#pragma once

#include "crosspgui/common/BasicDialogWidget.h"
#include "crosspgui/data/ClientSelection.h"

class ClientIdModel;
class FilterWidget;
class GenericSortModel;
class QModelIndex;
class QTreeView;

// The list of the registered appliances, with the filter bar above it, from
// which the appliance chooser takes its selection.
class ClientChooserWidget : public BasicDialogWidget {
    Q_OBJECT
public:
    ClientChooserWidget();

    bool validate() override;
    void apply() override;

    void setAllClientsEntry(bool shown);
    const ClientSelection& selectedClientId() const { return selected; }

public slots:
    void itemDoubleClicked(const QModelIndex& index);
    void clientDataSourceConnStateChanged();
    void clientIdRemoved();
    void modelLayoutChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeView* chooserView;
    ClientIdModel* chooserModel;
    GenericSortModel* chooserSortModel;
    FilterWidget* filter;
    ClientSelection selected = ClientSelection::none();
};
