#pragma once

#include "crosspgui/data/MonitoringParams.h"
#include "crosspgui/data/DataSource.h"

#include <QList>
#include <QStringList>

class QSettings;

// Writes the data sources and the monitoring parameters into monitor.cfg and
// reads them back. Passwords are never written.
class DataSourceStore {
public:
    void setSettings(QSettings* settings) { file = settings; }

    void save(const QList<DataSourcePtr>& sources, const MonitoringParams& params);
    // Appends the saved sources to sources (connection ids -1, passwords
    // empty) and replaces params.
    void load(QList<DataSourcePtr>& sources, MonitoringParams& params) const;

    // "<name>_<login>" per source in row order; a source whose id is already
    // taken (same name and login, or the same text built from other parts)
    // gets "_2", "_3", ... after it, so that no source overwrites another.
    static QStringList sourceIds(const QList<DataSourcePtr>& sources);

private:
    QSettings* file = nullptr;
};
