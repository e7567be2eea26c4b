#pragma once

#include "crosspgui/data/ClientListModel.h"
#include "crosspgui/kinds/system/Services.h"

#include <QColor>


// The daemons of one appliance as a table (state, name, uptime, processor
// load, engine version and last update), read from the displayed list of
// its services container. A daemon that runs but started 10 seconds ago or
// less (one that keeps restarting) gets a warning icon and a light red row.
class ServicesModel : public ClientListModel<ServicesModel, Services>
{
    Q_OBJECT

public:
    enum Column { State, Name, Uptime, Cpu, Version, LastUpdate, ColumnCount };

    using ClientListModel::ClientListModel;

    static std::span<const ColumnEntry> columns();

    // Whether a daemon in that state gets the restart warning.
    static bool restartWarned(bool running, qint64 uptime);
    // The warning's light red for a displayed row, alternating two shades.
    static QColor warningShade(int row);

protected:
    ClientDataTemplate* publisher() const override;
    int incomingRowCount() const override;
    const Services* rows() const override;
    QVariant recordData(const QModelIndex& index, const Service& service, int role) const override;
};
