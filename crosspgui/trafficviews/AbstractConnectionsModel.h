#pragma once

#include "crosspgui/data/ClientDataModel.h"
#include "crosspgui/kinds/traffic/MonConnections.h"

#include <QStringList>

#include <memory>

class MonInterfaces;

// The connection tree of one appliance for the object selected in a view:
// top-level connections with their children, 19 columns. The model holds
// no copy: it reads the list its container keeps for the selection, and
// resets whenever that may change (the selection, the appliance, every list
// the container stores); between two resets it keeps a reference to that
// list, which is never modified, so a cell or a sort comparison does not
// look it up again. An index's internal id is its connection id.
class AbstractConnectionsModel : public ClientDataModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 19;
    enum Column {
        Time, Protocol, Source, SourcePort, SourceInterface, Destination, AverageThroughput, DestinationPort,
        DestinationInterface, Sent, Received, Duration, RouterId, RouterName, SlotLevel, RuleId, Operation,
        Argument, State
    };

    explicit AbstractConnectionsModel(QObject* parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The list shown; null when there is none. Valid until the next reset:
    // a caller that keeps the list copies the pointer.
    const std::shared_ptr<const MonConnections>& connections() const;
    // The record of an index of this model; null when it has none.
    static const MonConnection* connectionOf(const std::shared_ptr<const MonConnections>& list,
                                             const QModelIndex& index);

    // The column keys hidden until the user shows them.
    static QStringList connectionDefaultHiddenColumns();

protected:
    // The list the container keeps for the selection; null when none.
    virtual std::shared_ptr<const MonConnections> fetchConnections() const = 0;
    // The container of the kind whose lists this model shows.
    ClientDataTemplate* templateOfRow(int row) const;
    // Every publication of the container changes the tree: a reset.
    int incomingRowCount() const override;

private:
    void forgetList();

    mutable std::shared_ptr<const MonConnections> m_list;
    mutable bool m_listFetched = false;

    QString slotLevelText(const MonConnection& record) const;
    QString ruleLines(const MonConnection& record) const;
    const MonInterfaces* interfaces() const;
};
