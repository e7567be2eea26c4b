#pragma once

#include "crosspgui/data/ClientDataModel.h"

#include <QIcon>
#include <QStringList>

#include <optional>

class MonLog;
class MonLogs;
class SlotList;

// The alarms and activity-log lines of one appliance as a table of 53
// columns, read from the displayed list of its alarm container, with the
// names of its policy slots, alarm classifications, interfaces and hosts.
class MonLogsModel : public ClientDataModel
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 53;
    // The raw value of a row's packet, past the last column.
    static constexpr int PacketDumpColumn = 53;
    enum Column {
        DateLog = 0,
        Log = 5,
        Action = 6,
        Priority = 7,
        Rule = 8,
        Configuration = 9,
        ContentPolicy = 10,
        SourceInterface = 14,
        Source = 15,
        SourcePort = 17,
        SourcePortNumber = 18,
        DestinationInterface = 23,
        Destination = 24,
        DestinationPort = 26,
        DestinationPortNumber = 27,
        Details = 28,
        Sensible = 30,
        AlarmClassification = 34,
        Duration = 37,
        Message = 49,
        IcmpCode = 50,
        IcmpType = 51,
        Packet = 52,
    };

    explicit MonLogsModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The keys of the columns hidden until the user shows them.
    static QStringList defaultHiddenColumns();
    // The entry of a row; null outside the rows.
    const MonLog* entry(int row) const;

    QString ruleText(const MonLog& entry) const;
    QString detailsText(const MonLog& entry) const;
    static QString antivirusTokenText(const QString& token);
    static QString icmpTypeText(int type);
    static QString icmpCodeText(int type, int code);
    // Of the date columns (0 to 3): whether a's date is earlier than b's
    // (a null date first); nothing for another column.
    static std::optional<bool> dateLess(const MonLog& a, const MonLog& b, int column);

protected:
    ClientDataTemplate* publisher() const override;
    // Every publication changes the rows: the views are reset.
    int incomingRowCount() const override;

private:
    const MonLogs* logs() const;
    // The name of a slot of a list of the properties container; empty when
    // none.
    QString slotName(int list, int number) const;
    QString contentPolicyText(const MonLog& entry) const;
    QVariant display(const MonLog& entry, int column) const;
    QVariant decoration(const MonLog& entry, int column) const;
    QVariant toolTip(const MonLog& entry, int column) const;
    void appendTrafficDetails(const MonLog& entry, QStringList& parts) const;
    void appendRuleDetails(const MonLog& entry, QStringList& parts) const;

    QIcon flagRed;
    QIcon flagYellow;
    QIcon pass;
    QIcon block;
    QIcon deleg;
};
