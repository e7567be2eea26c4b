/*
 * Holds the monitored sources as a flat table and keeps the saved configuration in step with it.
 * The model and its sorting proxy are built together on first access and torn down together.
 * Construction subscribes to the connection dispatcher, loads the stored sources and then installs
 * the model as the process's source directory. Lookups turn connection ids, pointers or names into
 * row numbers, and change notices go out as dataChanged ranges over those rows. Connection log
 * lines are held back until something listens to newConnLog.
 */
#include "crosspgui/datasource/DataSourceModel.h"

#include "crosspgui/connection/ConnDispatcher.h"
#include "crosspgui/data/ClientDataContainer.h"
#include "crosspgui/data/ClientIdManager.h"
#include "crosspgui/datasource/DataSourceSortedModel.h"
#include "crosspgui/data/DataSourceStore.h"
#include "crosspgui/common/CommandLineSecrets.h"
#include "crosspgui/data/MonitorConfig.h"
#include "crosspgui/common/TeardownSteps.h"

#include <QCoreApplication>
#include <QMetaMethod>

namespace {

DataSourceModel* theModel = nullptr;
DataSourceSortedModel* theSortedModel = nullptr;

struct ColumnHeader {
    const char* header;
    const char* key;
};

// Indexed by Column, so the order must match the enum: Headers[7] is FirmwareColumn, shown as
// "Firmware" but keyed "Version". A missing last entry would still compile and leave null
// pointers. QT_TRANSLATE_NOOP merely marks the text; headerData() translates it at each query, so
// a new language applies without rebuilding the table.
const ColumnHeader Headers[DataSourceModel::ColumnCount] = {
    { QT_TRANSLATE_NOOP("DataSourceModel", "Auto connect"), "Auto connect" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "Read only"), "Read only" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "State"), "State" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "Name"), "Name" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "Address"), "Address" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "Login"), "Login" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "Model"), "Model" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "Firmware"), "Version" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "Livefeed"), "Livefeed" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "Veyrac"), "Veyrac" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "Antivirus"), "Antivirus" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "Backup Version"), "Backup Version" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "Last alarms"), "Alarms" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "Vulnerabilities"), "Vulnerability" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "Global filter"), "Global filter" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "Filter"), "Filter" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "VPN"), "VPN" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "URL"), "URL" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "NAT"), "NAT" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "Uptime"), "Uptime" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "Session"), "Session" },
    { QT_TRANSLATE_NOOP("DataSourceModel", "Comment"), "Comment" },
};

} // namespace

DataSourceModel* DataSourceModel::instance()
{
    // Whichever accessor runs first decides about start-up: after sortedInstance() has built the
    // pair, this finds a model and makes no connections.
    if (!theModel)
        createInstances(true);
    return theModel;
}

DataSourceSortedModel* DataSourceModel::sortedInstance()
{
    if (!theModel)
        createInstances(false);
    return theSortedModel;
}

void DataSourceModel::createInstances(bool startup)
{
    // Assigned before the start-up connections below, so that code reaching instance() from there
    // gets this model instead of building a second one.
    theModel = new DataSourceModel();
    setTeardownStep(TeardownStep::DataSourceModel, &DataSourceModel::destroyInstances);
    if (startup) {
        theModel->connectFromCommandLine(
            QCoreApplication::arguments(), CommandLineSecrets::startup().connectionPassword);
        theModel->autoConnectAtStartup();
    }
    // The proxy forwards the model's changes with its own indexes.
    theSortedModel = new DataSourceSortedModel();
    theSortedModel->setSourceModel(theModel);
}

void DataSourceModel::destroyInstances()
{
    delete theModel;
    // Clearing both pointers makes a repeated call harmless and lets a later accessor build a new
    // pair.
    theModel = nullptr;
    delete theSortedModel;
    theSortedModel = nullptr;
}

DataSourceModel::DataSourceModel()
{
    ConnDispatcher* dispatcher = ConnDispatcher::instance();
    connect(dispatcher, &ConnDispatcher::socketStateChanged, this, &DataSourceModel::socketStateChanged);
    connect(dispatcher, &ConnDispatcher::socketError, this, &DataSourceModel::socketError);
    connect(dispatcher, &ConnDispatcher::socketIdChange, this, &DataSourceModel::socketIdChange);
    connect(
        dispatcher, &ConnDispatcher::socketAutoReconnectPending, this, &DataSourceModel::socketAutoReconnectPending);
    // Filled directly, without row-insertion signals, because no view or proxy can be attached
    // during construction. Loading precedes install(), so users of the directory find the sources
    // already there.
    MonitorConfig::instance()->dataSourceStore()->load(sources, params);
    install(this);
}

DataSourceModel::~DataSourceModel()
{
    // Withdraws the directory entry just when it still points here, leaving another installed
    // directory in place.
    if (installed() == this)
        install(nullptr);
}

int DataSourceModel::rowCount(const QModelIndex&) const
{
    return int(sources.size());
}

int DataSourceModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QModelIndex DataSourceModel::index(int row, int column, const QModelIndex&) const
{
    if (column < 0 || column >= ColumnCount || row < 0 || row >= rowCount())
        return {};
    return createIndex(row, column);
}

Qt::ItemFlags DataSourceModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    // Column 21, the comment, is the one cell a view may open for editing; setData() also takes
    // names and uptimes, which callers must write themselves.
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == AutoConnectColumn || index.column() == ReadOnlyColumn)
        result |= Qt::ItemIsUserCheckable;
    else if (index.column() == CommentColumn)
        result |= Qt::ItemIsEditable;
    return result;
}

QVariant DataSourceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section < 0)
        return QString();
    if (section < ColumnCount) {
        if (role == Qt::DisplayRole)
            return QCoreApplication::translate("DataSourceModel", Headers[section].header);
        // This role yields the fixed, untranslated key, which stays the same across languages,
        // unlike the displayed title.
        if (role == Qt::UserRole + 1)
            return QString::fromLatin1(Headers[section].key);
    }
    return GenericModel::headerData(section, orientation, role);
}

bool DataSourceModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // An index of the sorting proxy is refused here, since its row number may mean another source;
    // map it to this model first.
    if (!index.isValid() || index.model() != this)
        return false;
    DataSource& source = *sources.at(index.row());
    if (role == Qt::CheckStateRole && index.column() == AutoConnectColumn) {
        // toBool() on a check state gives false for Qt::Unchecked (0) and true for Qt::Checked
        // (2).
        source.autoConnect = value.toBool();
        emit dataChanged(index, index);
        saveDataSources();
        return true;
    }
    if (role == Qt::CheckStateRole && index.column() == ReadOnlyColumn)
        return switchReadOnly(index.row(), value.toBool());
    if (role != Qt::EditRole)
        return false;
    switch (index.column()) {
    case NameColumn:
        source.name = value.toString();
        saveDataSources();
        return true;
    case UptimeColumn:
        // Unlike the name and comment, the uptime is not followed by a save.
        source.upSince = value.toDateTime();
        emit dataChanged(index, index);
        return true;
    case CommentColumn:
        source.comment = value.toString();
        saveDataSources();
        return true;
    default:
        return false;
    }
}

void DataSourceModel::addDataSource(const DataSourcePtr& source)
{
    // Announces the row the source will occupy: with three sources present, first and last are
    // both 3. The append must happen between the begin and end calls so that attached proxies and
    // views keep their row mapping.
    beginInsertRows({}, rowCount(), rowCount());
    sources.append(source);
    endInsertRows();
    saveDataSources();
}

bool DataSourceModel::removeDataSource(int row)
{
    beginRemoveRows({}, row, row);
    ClientIdManager* registry = ClientIdManager::instance();
    if (const ClientDataContainer* container = sources.at(row)->dataContainer)
        registry->removeClient(container->client());
    // Computed after the client has left the registry, so removing the last registered one reports
    // false.
    emit clientsConnected(!registry->clients().isEmpty());
    sources.removeAt(row);
    endRemoveRows();
    saveDataSources();
    return true;
}

DataSourcePtr DataSourceModel::dataSourceAt(int row) const
{
    // A negative row, as the lookups return for no match, gives a null pointer; a row past the end
    // breaks the precondition of at().
    return row < 0 ? DataSourcePtr() : sources.at(row);
}

DataSourcePtr DataSourceModel::dataSourceById(int connId) const
{
    const int row = rowOfConnection(connId);
    return row < 0 ? DataSourcePtr() : sources.at(row);
}

int DataSourceModel::rowOfConnection(int connId) const
{
    for (int row = 0; row < sources.size(); ++row) {
        if (sources.at(row)->currentConnectionId == connId)
            return row;
    }
    return -1;
}

int DataSourceModel::rowOf(const DataSource* source) const
{
    for (int row = 0; row < sources.size(); ++row) {
        // Compares identity, not contents, so an equal copy of a source is not found.
        if (sources.at(row).get() == source)
            return row;
    }
    return -1;
}

int DataSourceModel::findRow(const QString& name, const QString& address, const QString& login) const
{
    for (int row = 0; row < sources.size(); ++row) {
        const DataSource& source = *sources.at(row);
        // All three must match exactly, including case; among duplicates the first row wins.
        if (source.name == name && source.address == address && source.login == login)
            return row;
    }
    return -1;
}

int DataSourceModel::connectedCount() const
{
    return int(std::count_if(sources.begin(), sources.end(), [](const DataSourcePtr& s) { return s->isConnected(); }));
}

DataSourcePtr DataSourceModel::connectedAt(int n) const
{
    for (const DataSourcePtr& source : sources) {
        // The counter drops for connected sources alone: with connected, disconnected, connected
        // and n = 1, the first lowers n to 0, the second is skipped and the third is returned. Too
        // large an n ends in a null pointer.
        if (source->isConnected() && n-- == 0)
            return source;
    }
    return {};
}

QList<DataSourcePtr> DataSourceModel::connectedSources(const QList<DataSourcePtr>& list)
{
    QList<DataSourcePtr> connected;
    for (const DataSourcePtr& source : list) {
        if (source->currentConnectionId != -1 && source->isConnected())
            connected.append(source);
    }
    return connected;
}

void DataSourceModel::sourceChanged(const DataSource* source)
{
    const int row = rowOf(source);
    if (row < 0)
        return;
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void DataSourceModel::containerChanged(const ClientDataContainer* container)
{
    for (const DataSourcePtr& source : std::as_const(sources)) {
        // Without the null test, a null container would match every source that has none.
        if (container && source->dataContainer == container)
            sourceChanged(source.data());
    }
}

void DataSourceModel::refreshAll()
{
    // With no rows the last row would be -1 and index() would return an invalid index for the
    // range.
    if (sources.isEmpty())
        return;
    emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void DataSourceModel::saveDataSources()
{
    // Writes the sources and the monitoring parameters together. The parameter setters change
    // memory alone, so their callers must call this to keep the new values.
    MonitorConfig::instance()->dataSourceStore()->save(sources, params);
}

void DataSourceModel::logConnectionEvent(const QString& line)
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&DataSourceModel::newConnLog))) {
        pendingLines.append(line);
        return;
    }
    // The list is emptied before the first emit, so a slot that logs another line meanwhile does
    // not replay the earlier ones. Held lines go out first, which keeps the log in order.
    const QStringList pending = std::exchange(pendingLines, {});
    for (const QString& earlier : pending)
        emit newConnLog(earlier);
    emit newConnLog(line);
}

void DataSourceModel::connectNotify(const QMetaMethod& signal)
{
    // Qt calls this once the connection exists, so the first listener at once receives the held
    // lines, followed by one empty line from this call. Later listeners trigger just the empty
    // line when nothing is pending.
    if (signal == QMetaMethod::fromSignal(&DataSourceModel::newConnLog))
        logConnectionEvent(QString());
}

std::optional<DataSourceDirectory::Source> DataSourceModel::sourceOfConnection(int connId) const
{
    const DataSourcePtr source = dataSourceById(connId);
    if (!source)
        return std::nullopt;
    // Hands out copies of the name and login, so the caller holds no reference to the source; an
    // unknown connection gives nullopt.
    return Source { source->name, source->login };
}
