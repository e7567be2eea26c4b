#pragma once

// The table of a project's appliances for the flat view's grid: one row per
// client of a list, 23 columns of texts, edits written back into the clients.

#include <QAbstractTableModel>

#include <string>

class TClient;
class TClientList;

class TClientDataSource : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 23;
    enum TColumn {
        cnEnabled, cnMonitoring, cnName, cnAddress, cnLogin, cnPassword, cnCurrentVersion, cnBackupVersion,
        cnSerial, cnDescription, cnCompany, cnLocation, cnZipcode, cnCountry, cnLastname, cnFirstName, cnEmail,
        cnModel, cnStatus, cnCustom1, cnCustom2, cnCustom3, cnCity,
    };

    explicit TClientDataSource(TClientList& clients, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    TClient* RecordHandle(int row) const;
    // The shown text of a cell; a password shows as stars, never in clear.
    std::string GetValue(const TClient* client, int column) const;
    // Writes an edited text back as the column allows; false for a column that takes none.
    bool SetValue(TClient& client, int column, const std::string& value);
    // Takes the row's client out of the list (the list's owner frees it).
    void DeleteRecord(int row);

private:
    TClientList& clients_;
    std::string on_, off_, unknown_, notAvailable_, online_, offline_;
};
