#pragma once

// The catalogue of vulnerabilities with a check box per entry: ticked when
// the selection holds its id; a tick adds or removes it.

#include "firewall/modules/PVM/src/ORvaDataSource.h"

#include <unordered_set>

class TVulnerabilitiesDataSource : public TRvaDataSource {
    Q_OBJECT
public:
    enum TColumn {
        GridVulnerabilitiesColChecked,
        GridVulnerabilitiesColID,
        GridVulnerabilitiesColDate,
        GridVulnerabilitiesColName,
        GridVulnerabilitiesColFamily,
        GridVulnerabilitiesColRemote,
        GridVulnerabilitiesColClientServer,
        GridVulnerabilitiesColSeverity,
        GridVulnerabilitiesColHelp,
    };

    // The catalogue, families and severities of config.
    explicit TVulnerabilitiesDataSource(const TRvaConfigutation& config, QObject* parent = nullptr);

    // None: an empty selection of the source's own; a given list stays its caller's.
    void SetSelection(TRvaProfileVulnList* selection);
    TRvaProfileVulnList& Selection() const { return *selection_; }

    int RecordCount() const override { return config_.Vulnerabilities.Count(); }
    QVariant GetValue(int record, int column) const override;
    // A change of the check column toggles the entry in the selection, whatever the value.
    void SetValue(int record, int column, const QVariant& value) override;
    bool Editable(int column) const override { return column == GridVulnerabilitiesColChecked; }

    // The check column as a check box.
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const TRvaConfigutation& config_;
    TRvaProfileVulnList own_;
    TRvaProfileVulnList* selection_ = &own_;
    std::unordered_set<int32_t> chosen_; // the ids of the selection, for the check column
};
