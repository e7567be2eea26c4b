/*
 * Adapts the configuration's excluded objects to the shared grid base class as a single editable
 * column.
 */
#pragma once

// The grid of the excluded objects.

#include "firewall/modules/PVM/src/ORvaDataSource.h"

class TExcludedHostsDataSource : public TRvaDataSource {
    Q_OBJECT
public:
    enum TColumn { GridExcludedHostColHost };

    explicit TExcludedHostsDataSource(TRvaConfigutation& config, QObject* parent = nullptr);

    int RecordCount() const override { return config_.ExcludedHosts.Count(); }
    QVariant GetValue(int record, int column) const override;
    void SetValue(int record, int column, const QVariant& value) override;
    bool DeleteRecord(int record) override;
    bool Editable(int) const override { return true; }

private:
    // Held by reference, so the configuration must outlive this model and changes made elsewhere
    // show in RecordCount.
    TRvaConfigutation& config_;
};
