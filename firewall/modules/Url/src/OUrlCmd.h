#pragma once

// The command builders of the URL groups, one per firmware generation: the
// group list, the groups with their patterns downloaded and uploaded, their
// activation, the web-filter provider, and the queued forms the deployment
// tasks use. The group text of both generations: one section per group, its
// header "[" name "]" followed by TAB "# " and the comment when there is one,
// its lines the patterns.

#include "firewall/modules/src/OCmdDomain.h"
#include "firewall/modules/src/rules/OUrl.h"

#include <string>

// Clears groups and reads a group text into it; every group takes the flag
// modifiable. Two sections of one name both get the lines of the first.
void DecodeUrlGroups(const TStringList& text, TUrlGroupConfig& groups, bool modifiable);
// The group text of the modifiable groups (a group without patterns as its header alone).
TStringList EncodeUrlGroups(const TUrlGroupConfig& groups);
// The older generation's group text: every group that has patterns.
TStringList EncodeUrlGroupsV5(const TUrlGroupConfig& groups);

namespace OUrlCmd {

class TUrlCmd : public TCommandDomain {
public:
    static constexpr int32_t kDomain = 2;
    static constexpr int32_t kDownloadIndex = 0, kUploadIndex = 1, kActivateIndex = 2;

    explicit TUrlCmd(TFirewallSession* session);
    int32_t GetDomain() const override { return kDomain; }

    // "CONFIG OBJECT URL LIST": on success groups holds the listed groups without patterns.
    bool ListGroups(TUrlGroupConfig& groups);
    // The list, then the groups' patterns merged into it; the listed groups
    // stay when the download fails.
    bool DownloadGroups(TUrlGroupConfig& groups);
    // The modifiable groups uploaded, then activated.
    bool UploadGroups(const TUrlGroupConfig& groups);
    // The provider as the appliance names it; value unchanged on failure.
    bool GetBase(std::string& value);
    bool SetBase(const std::string& value);
    bool DownloadAsync(TAnswerHandler onAnswer);
    bool UploadAsync(const TUrlGroupConfig& groups, TAnswerHandler onAnswer);
    bool ActivateAsync(TAnswerHandler onAnswer);
};

} // namespace OUrlCmd

namespace OUrlCmdV5 {

class TUrlCmd : public TCommandDomain {
public:
    explicit TUrlCmd(TFirewallSession* session);
    int32_t GetDomain() const override { return OUrlCmd::TUrlCmd::kDomain; }

    bool DownloadGroups(TUrlGroupConfig& groups);
    // Under the wait window saying message 709, hidden again in every case.
    bool UploadGroups(const TUrlGroupConfig& groups);
    bool DownloadAsync(TAnswerHandler onAnswer);
    bool UploadAsync(const TUrlGroupConfig& groups, TAnswerHandler onAnswer);
};

} // namespace OUrlCmdV5
