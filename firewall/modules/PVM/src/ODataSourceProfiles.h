#pragma once

// The grid of one profile's rules: mode, state, criteria (or the number of
// chosen vulnerabilities of a custom rule), log level, reports and comment.

#include "firewall/modules/PVM/src/ORvaDataSource.h"

class TProfilesDataSource : public TRvaDataSource {
    Q_OBJECT
public:
    enum TColumn {
        GridProfilesColLineID,
        GridProfilesColAdvanced,
        GridProfilesColState,
        GridProfilesColFamily,
        GridProfilesColRemote,
        GridProfilesColClientServer,
        GridProfilesColSeverity,
        GridProfilesColNotification,
        GridProfilesColMail1,
        GridProfilesColMail2,
        GridProfilesColComment,
    };

    explicit TProfilesDataSource(TRvaConfigutation& config, QObject* parent = nullptr);

    // The profile shown; none below 0.
    int ProfileIndex = -1;
    TRvaProfile* Profile() const;

    int RecordCount() const override;
    QVariant GetValue(int record, int column) const override;
    void SetValue(int record, int column, const QVariant& value) override;
    bool DeleteRecord(int record) override;
    bool Editable(int column) const override { return column != GridProfilesColLineID; }
    // Whether the rule can be expanded to its vulnerabilities.
    bool GetDetailHasChildren(int record) const;

private:
    TRvaConfigutation& config_;
};
