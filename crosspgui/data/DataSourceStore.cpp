#include "crosspgui/data/DataSourceStore.h"

#include <QSet>
#include <QSettings>

namespace {

const QString SourcesGroup = QStringLiteral("PreviousDataSources");
const QString SourcesIdKey = QStringLiteral("SourcesId");
const QString SourcePrefix = QStringLiteral("Source_");
const QString DirectType = QStringLiteral("Direct");

} // namespace

QStringList DataSourceStore::sourceIds(const QList<DataSourcePtr>& sources)
{
    QStringList ids;
    QSet<QString> taken;
    for (const DataSourcePtr& source : sources) {
        const QString base = QStringLiteral("%1_%2").arg(source->name, source->login);
        QString id = base;
        for (int suffix = 2; taken.contains(id.toLower()); ++suffix)
            id = QStringLiteral("%1_%2").arg(base).arg(suffix);
        taken.insert(id.toLower());
        ids.append(id);
    }
    return ids;
}

void DataSourceStore::save(const QList<DataSourcePtr>& sources, const MonitoringParams& params)
{
    const QStringList ids = sourceIds(sources);
    file->beginGroup(SourcesGroup);
    file->remove(QString());
    file->setValue(SourcesIdKey, ids);
    for (int i = 0; i < sources.size(); ++i) {
        const DataSource& source = *sources.at(i);
        file->beginGroup(SourcePrefix + ids.at(i));
        file->setValue(QStringLiteral("Name"), source.name);
        file->setValue(
            QStringLiteral("AutoConnect"), source.autoConnect ? QStringLiteral("true") : QStringLiteral("false"));
        file->setValue(QStringLiteral("Type"), source.type == 0 ? DirectType : QString());
        file->setValue(QStringLiteral("Comment"), source.comment);
        file->setValue(QStringLiteral("Login"), source.login);
        file->setValue(QStringLiteral("Address"), source.address);
        file->setValue(QStringLiteral("ReadOnly"), source.readOnly);
        file->endGroup();
    }
    file->endGroup();

    file->beginGroup(QStringLiteral("MonitoringPeriods"));
    file->setValue(QStringLiteral("MonLog"), params.periods.monLog);
    file->setValue(QStringLiteral("Graph"), params.periods.graph);
    file->setValue(QStringLiteral("System"), params.periods.system);
    file->setValue(QStringLiteral("Activity"), params.periods.activity);
    file->setValue(QStringLiteral("Log"), params.periods.log);
    file->setValue(QStringLiteral("Config"), params.periods.config);
    file->endGroup();
    file->beginGroup(QStringLiteral("MemoryLimits"));
    file->setValue(QStringLiteral("MaxLogLineNumber"), params.memoryLimits.maxLogLineNumber);
    file->setValue(QStringLiteral("GraphicDuration"), params.memoryLimits.graphicDuration);
    file->setValue(QStringLiteral("MaxDisplayedMonLog"), params.memoryLimits.maxDisplayedMonLog);
    file->setValue(QStringLiteral("MaxDisplayedMonConn"), params.memoryLimits.maxDisplayedMonConn);
    file->setValue(QStringLiteral("MaxCachedPvmLists"), params.memoryLimits.maxCachedPvmLists);
    file->endGroup();
    file->beginGroup(QStringLiteral("ConnLimits"));
    file->setValue(QStringLiteral("ReadTimeout"), params.connLimits.readTimeout);
    file->setValue(QStringLiteral("RefreshTimeout"), params.connLimits.refreshTimeout);
    file->endGroup();
}

void DataSourceStore::load(QList<DataSourcePtr>& sources, MonitoringParams& params) const
{
    file->beginGroup(SourcesGroup);
    QStringList ids = file->value(SourcesIdKey).toStringList();
    if (!ids.isEmpty() && ids.first().isEmpty())
        ids.clear();
    for (const QString& id : std::as_const(ids)) {
        file->beginGroup(SourcePrefix + id);
        auto source = DataSourcePtr::create();
        source->name = file->value(QStringLiteral("Name")).toString();
        source->autoConnect = file->value(QStringLiteral("AutoConnect"), true).toBool();
        source->type = 0;
        source->comment = file->value(QStringLiteral("Comment")).toString();
        source->login = file->value(QStringLiteral("Login")).toString();
        source->address = file->value(QStringLiteral("Address")).toString();
        source->readOnly = file->value(QStringLiteral("ReadOnly"), true).toBool();
        sources.append(source);
        file->endGroup();
    }
    file->endGroup();

    const MonitoringParams defaults;
    file->beginGroup(QStringLiteral("MonitoringPeriods"));
    params.periods.monLog = file->value(QStringLiteral("MonLog"), defaults.periods.monLog).toInt();
    params.periods.graph = file->value(QStringLiteral("Graph"), defaults.periods.graph).toInt();
    params.periods.system = file->value(QStringLiteral("System"), defaults.periods.system).toInt();
    params.periods.activity = file->value(QStringLiteral("Activity"), defaults.periods.activity).toInt();
    params.periods.log = file->value(QStringLiteral("Log"), defaults.periods.log).toInt();
    params.periods.config = file->value(QStringLiteral("Config"), defaults.periods.config).toInt();
    file->endGroup();
    file->beginGroup(QStringLiteral("MemoryLimits"));
    params.memoryLimits.maxLogLineNumber
        = file->value(QStringLiteral("MaxLogLineNumber"), defaults.memoryLimits.maxLogLineNumber).toInt();
    params.memoryLimits.graphicDuration
        = file->value(QStringLiteral("GraphicDuration"), defaults.memoryLimits.graphicDuration).toInt();
    params.memoryLimits.maxDisplayedMonLog
        = file->value(QStringLiteral("MaxDisplayedMonLog"), defaults.memoryLimits.maxDisplayedMonLog).toInt();
    params.memoryLimits.maxDisplayedMonConn
        = file->value(QStringLiteral("MaxDisplayedMonConn"), defaults.memoryLimits.maxDisplayedMonConn).toInt();
    params.memoryLimits.maxCachedPvmLists
        = file->value(QStringLiteral("MaxCachedPvmLists"), defaults.memoryLimits.maxCachedPvmLists).toInt();
    file->endGroup();
    file->beginGroup(QStringLiteral("ConnLimits"));
    params.connLimits.readTimeout = file->value(QStringLiteral("ReadTimeout"), defaults.connLimits.readTimeout).toInt();
    params.connLimits.refreshTimeout
        = file->value(QStringLiteral("RefreshTimeout"), defaults.connLimits.refreshTimeout).toInt();
    file->endGroup();
}
