#pragma once

#include "crosspgui/common/GenericModel.h"
#include "crosspgui/connection/Authentication_n.h"
#include "crosspgui/data/DataSourceDirectory.h"
#include "crosspgui/data/MonitoringParams.h"
#include "crosspgui/data/DataSource.h"

#include <QAbstractSocket>
#include <QList>
#include <QStringList>

class DataSourceSortedModel;
class AddressBook;

// Every monitored appliance, one row each, with the live summary of its
// data, the connection state of its row, the connection log of all sources
// and the monitoring parameters. One per process, in the user-interface
// thread.
class DataSourceModel : public GenericModel, public DataSourceDirectory {
    Q_OBJECT

public:
    enum Column {
        AutoConnectColumn = 0,
        ReadOnlyColumn = 1,
        StateColumn = 2,
        NameColumn = 3,
        AddressColumn = 4,
        LoginColumn = 5,
        ModelColumn = 6,
        FirmwareColumn = 7,
        LivefeedColumn = 8,
        PvmColumn = 9,
        AntivirusColumn = 10,
        PassivePartitionColumn = 11,
        AlarmsColumn = 12,
        VulnerabilitiesColumn = 13,
        GlobalFilterColumn = 14,
        FilterColumn = 15,
        VpnColumn = 16,
        UrlColumn = 17,
        NatColumn = 18,
        UptimeColumn = 19,
        SessionColumn = 20,
        CommentColumn = 21,
        ColumnCount = 22,
    };

    // The first call of either builds both: the model loads the saved
    // sources; instance() also connects from the command line and at
    // start-up, sortedInstance() does neither.
    static DataSourceModel* instance();
    static DataSourceSortedModel* sortedInstance();
    static void destroyInstances();

    ~DataSourceModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void addDataSource(const DataSourcePtr& source);
    bool removeDataSource(int row);
    DataSourcePtr dataSourceAt(int row) const;
    DataSourcePtr dataSourceById(int connId) const;
    int rowOfConnection(int connId) const;
    int rowOf(const DataSource* source) const;
    int findRow(const QString& name, const QString& address, const QString& login) const;
    int connectedCount() const;
    DataSourcePtr connectedAt(int n) const;
    static QList<DataSourcePtr> connectedSources(const QList<DataSourcePtr>& sources);
    void sourceChanged(const DataSource* source);
    // The rows that show the data of that container, which has just
    // published a kind.
    void containerChanged(const ClientDataContainer* container);
    // Every cell of every row, whose values age with the clock.
    void refreshAll();

    const MonitoringPeriods& monitoringPeriods() const { return params.periods; }
    const MemoryLimits& memoryLimits() const { return params.memoryLimits; }
    const ConnLimits& connLimits() const { return params.connLimits; }
    void setMonitoringPeriods(const MonitoringPeriods& periods) { params.periods = periods; }
    void setMemoryLimits(const MemoryLimits& limits) { params.memoryLimits = limits; }
    void setConnLimits(const ConnLimits& limits) { params.connLimits = limits; }
    void saveDataSources();

    void logConnectionEvent(const QString& line);
    void setPendingLogLines(const QStringList& lines) { pendingLines = lines; }

    // Connects the source of "-a" and "-l" with the password of "-p" (or of
    // standard input or the environment), adding a read-only source when no
    // source has that address and login.
    void connectFromCommandLine(const QStringList& arguments, const QString& password);
    void autoConnectAtStartup();
    // Connects what the direct connection dialog gave: a new source named
    // after the address, or the known source of that name, address and login
    // when it is not connected. One connection per appliance address: while
    // one exists, or when that source is connected, the user is told and
    // nothing changes. The source connected, null when refused.
    DataSourcePtr connectTyped(
        QWidget* parent, const QString& address, const QString& login, const QString& password, bool readOnly);
    void renameFromAddressBook();

    // The address book when its file exists and it is loaded, else null.
    static AddressBook* loadedAddressBook();
    // The rights asked for a connection of a source.
    static quint32 requestedRights(bool readOnly);

    // DataSourceDirectory
    std::optional<Source> sourceOfConnection(int connId) const override;
    MonitoringParams monitoringParams() const override { return params; }

signals:
    void newConnLog(const QString& logline);
    // Whether at least one appliance is registered, for the main window.
    void clientsConnected(bool connected);

public slots:
    void socketStateChanged(int connId, QAbstractSocket::SocketState socketState, Authentication_n::State authState);
    void socketError(int connId, QAbstractSocket::SocketError socketError);
    void socketIdChange(int connId, int newConnId);
    void socketAutoReconnectPending(int connId, int secondsBeforeAutoConnection);

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    // Rights bits of the connection layer that the sources use.
    enum Right : quint32 {
        RightModify = 0x1,
        RightMonWrite = 0x2,
        RightLog = 16,
        RightAdmin = 2048,
        RightPvm = 524288,
        RightHa = 1048576,
        RightLogRead = 4194304,
        RightVpnRead = 8388608,
        RightFilterRead = 16777216,
        RightReport = 33554432,
    };

    DataSourceModel();
    static void createInstances(bool startup);

    QVariant displayData(const DataSource& source, int column) const;
    QVariant decorationData(const DataSource& source, int column) const;
    QVariant tooltipData(const DataSource& source, int column) const;
    QVariant checkStateData(const DataSource& source, int column) const;
    QVariant sortData(const DataSource& source, int column) const;

    void logLine(const DataSource& source, const QString& message);
    // Login accepted: trust check, registration, container; the log message.
    QString authenticated(DataSource& source, int connId);
    // Login failed: the log message, naming what the trust values lack, and
    // into box the text of the box that says so the first time it is seen.
    QString authenticationError(QString* box);
    // The appliance's signature was refused: the log message, and into box
    // (once until a login succeeds) the text of a box saying what to replace.
    QString signatureRefused(QString* box);
    // True when the serial needs no question or the user accepted it.
    bool trusted(const DataSource& source, const QString& serial) const;
    void storeSerial(DataSource& source, const QString& serial);
    bool switchReadOnly(int row, bool readOnly);
    bool giveUpMonWrite(DataSource& source);
    bool recoverMonWrite(DataSource& source);

    QList<DataSourcePtr> sources;
    MonitoringParams params;
    QStringList pendingLines;
    QString shownTrustProblem;
    bool signatureRefusalShown = false;
};
