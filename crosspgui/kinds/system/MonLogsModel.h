#pragma once

#include "crosspgui/data/ClientListModel.h"
#include "crosspgui/kinds/system/MonLogs.h"

#include <QIcon>
#include <QStringList>

#include <optional>

class SlotList;

// The alarms and activity-log lines of one appliance as a table of 53
// columns, read from the displayed list of its alarm container, with the
// names of its policy slots, alarm classifications, interfaces and hosts.
class MonLogsModel : public ClientListModel<MonLogsModel, MonLogs>
{
    Q_OBJECT

public:
    static constexpr int ColumnCount = 53;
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

    static std::span<const ColumnEntry> columns();

    // The keys of the columns hidden until the user shows them.
    static QStringList defaultHiddenColumns();

    QString ruleText(const MonLog& entry) const;
    QString detailsText(const MonLog& entry) const;
    static QString antivirusTokenText(const QString& token);
    static QString icmpTypeText(int type);
    static QString icmpCodeText(int type, int code);
    QString contentPolicyText(const MonLog& entry) const;
    // The name of a slot of a list of the properties container; empty when
    // none.
    QString slotName(int list, int number) const;

protected:
    ClientDataTemplate* publisher() const override;
    // Every publication changes the rows: the views are reset.
    int incomingRowCount() const override;
    const MonLogs* rows() const override;
    QVariant recordData(const QModelIndex& index, const MonLog& entry, int role) const override;

private:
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
