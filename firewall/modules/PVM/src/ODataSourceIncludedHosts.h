#pragma once

// The grid of the included objects: line number, object and profile.

#include "firewall/modules/PVM/src/ORvaDataSource.h"

class TIncludedHostsDataSource : public TRvaDataSource {
    Q_OBJECT
public:
    enum TColumn { GridIncludedColLineID, GridIncludedColName, GridIncludedColProfile };

    explicit TIncludedHostsDataSource(TRvaConfigutation& config, QObject* parent = nullptr);

    int RecordCount() const override { return config_.IncludedHosts.Count(); }
    QVariant GetValue(int record, int column) const override;
    void SetValue(int record, int column, const QVariant& value) override;
    // The following lines are renumbered.
    bool DeleteRecord(int record) override;
    bool Editable(int column) const override { return column != GridIncludedColLineID; }

private:
    TRvaConfigutation& config_;
};
