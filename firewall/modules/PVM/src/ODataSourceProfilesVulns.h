#pragma once

// The vulnerabilities of one custom rule, shown below it: each looked up in
// the catalogue (a vulnerability the catalogue lacks shows empty cells).

#include "firewall/modules/PVM/src/ORvaDataSource.h"

class TProfilesVulnsDataSource : public TRvaDataSource {
    Q_OBJECT
public:
    enum TColumn {
        GridProfilesVulnsID,
        GridProfilesVulnsName,
        GridProfilesVulnsFamily,
        GridProfilesVulnsRemote,
        GridProfilesVulnsClientServer,
        GridProfilesVulnsSeverity,
        GridProfilesVulnsHelp,
    };

    explicit TProfilesVulnsDataSource(TRvaConfigutation& config, QObject* parent = nullptr);

    int ProfileIndex = -1;
    // The rule (of profile ProfileIndex) whose vulnerabilities are shown; none below 0.
    int MasterIndex = -1;

    int RecordCount() const override;
    QVariant GetValue(int record, int column) const override;

private:
    const TRvaProfileVulnList* List() const;

    TRvaConfigutation& config_;
};

// The cells of a catalogue entry that the rule and selection grids share.
QVariant VulnerabilityCell(const TRvaConfigutation& config, const TRvaVulnInfo& vuln, int column);
