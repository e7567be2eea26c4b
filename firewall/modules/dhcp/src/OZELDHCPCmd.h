#pragma once

// The commands of an appliance's DHCP server: reading the settings into a
// TDHCPInfo, and sending back what differs between its reference and new
// lists, then the state and the activation. Every value goes out as one
// word: a value that would add arguments is refused and nothing is sent.

#include "firewall/modules/dhcp/src/ODHCP.h"
#include "firewall/modules/src/OCmdDomain.h"

#include <functional>
#include <memory>

class TZELDHCPCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    bool ListHosts();
    bool ListParameters();
    bool ListRanges();
    bool ListServers();
    bool GetState(bool& state);
    bool SetState(bool on);
    // Host and range changes are sent only with the modify right; without it
    // they count as done.
    bool AddHost(const std::string& name, const std::string& gate);
    bool RemoveHost(const std::string& name);
    bool AddRange(const std::string& name, const std::string& gate);
    bool RemoveRange(const std::string& name);
    bool AddParameter(const std::string& name, const std::string& value);
    bool RemoveParameter(const std::string& name);
    bool AddServer(const std::string& key, const std::string& value);
    bool RemoveServer(const std::string& key);
    bool Activate();
    bool ActivateCancel();

    // Fills info (made when null) from the appliance; false, info left
    // empty, when one of the reads failed (the failure has been shown).
    bool DownloadConfig(std::unique_ptr<TDHCPInfo>& info);
    // Sends the differences, the state and, when anything was sent, the
    // activation; stops at the first refusal. True when every command sent
    // succeeded (also when nothing was to be sent).
    bool UploadConfig(TDHCPInfo* info);

private:
    // The line that make builds, sent (only with the modify right when
    // ifModify); a refused value is shown and nothing is sent. While
    // checkOnly_ the line is only built, and a refusal (ECommandValueError)
    // goes to the caller.
    bool Send(const std::function<std::string()>& make, bool ifModify = false);
    bool checkOnly_ = false;
    // The entries of the last list answer, one per line.
    TDHCPLines ListedLines();
    bool UploadParameters(TDHCPInfo& info, bool& changed);
    bool UploadServers(TDHCPInfo& info, bool& changed);
    bool UploadTables(TDHCPInfo& info, bool& changed);
};
