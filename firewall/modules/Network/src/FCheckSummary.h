#pragma once

// What uses the interfaces an edit removed, renamed or changed: the cache of
// the appliance's check answers per interface, and the summary window that
// lists the configurations to activate or change and, for the one selected,
// the interfaces it uses.

#include "compo/BasicForm.h"

#include "commonlib/ZelSection.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QListWidget;
class TFirewallSession;
class TNetworkConfig;
class TModuleCheckNode;
class TdmNetwork;
class TfrmCheckUsing;

class TCheckSections {
public:
    // The entry of the name (added when missing) holding the answer text.
    TSections& Store(const std::string& name, const std::string& answer);
    // The cached entry, or the appliance's answer stored (an empty entry when
    // the check fails; its error is not shown).
    TSections& Fetch(TFirewallSession* session, const std::string& name);
    // The cached entry, or a new empty one (nothing is sent).
    TSections& Get(const std::string& name);
    bool Has(const std::string& name) const;
    void Clear() { entries_.clear(); }

private:
    TSections* Find(const std::string& name) const;
    std::vector<std::pair<std::string, std::unique_ptr<TSections>>> entries_;
};

// The interfaces of reference that edited lacks (by name) or changed.
std::vector<std::string> InvolvedInterfaces(const TNetworkConfig& reference, const TNetworkConfig& edited);

class TforCheckSummary : public TforBasic {
    Q_OBJECT
public:
    TforCheckSummary(TFirewallSession* session, const TNetworkConfig& reference, const TNetworkConfig& edited,
                     TCheckSections& cache, QWidget* owner = nullptr);
    ~TforCheckSummary() override;

    // The cached answers of the involved interfaces, merged.
    void MergedAnswer(TSections& answer);

    TfrmCheckUsing* frmCheckUsing;
    QListWidget* lvInterfaces;

private:
    void ConfigurationSelected(const TModuleCheckNode& node);

    TFirewallSession* session_;
    const TNetworkConfig& reference_;
    const TNetworkConfig& edited_;
    TCheckSections& cache_;
    std::vector<std::string> involved_;
    std::unique_ptr<TdmNetwork> network_;
};

// True when no configuration uses an involved interface, or when the summary was closed with OK.
bool ShowCheckSummary(TFirewallSession* session, const TNetworkConfig& reference, const TNetworkConfig& edited,
                      TCheckSections& cache, QWidget* owner = nullptr);
