#pragma once

#include "crosspgui/data/ClientDataModel.h"

#include <QColor>

class Services;

// The daemons of one appliance as a table (state, name, uptime, processor
// load, engine version and last update), read from the displayed list of
// its services container. A daemon that runs but started 10 seconds ago or
// less (one that keeps restarting) gets a warning icon and a light red row.
class ServicesModel : public ClientDataModel
{
    Q_OBJECT

public:
    enum Column { State, Name, Uptime, Cpu, Version, LastUpdate, ColumnCount };

    using ClientDataModel::ClientDataModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Whether a daemon in that state gets the restart warning.
    static bool restartWarned(bool running, qint64 uptime);
    // The warning's light red for a displayed row, alternating two shades.
    static QColor warningShade(int row);

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;

private:
    const Services* services() const;
};
