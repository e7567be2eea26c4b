#pragma once

// The settings of an appliance's DHCP server as text lines, one list as read
// (the reference) and one to send for each part: the fixed-lease hosts, the
// parameters, the address ranges and the announced servers, and whether the
// server runs. The window reads and writes single values through the
// accessors; the command builder sends what differs between the lists.

#include "commonlib/ZelParser.h"

#include <string>
#include <vector>

enum class TDHCPParameter {
    MinLTime,
    MaxLTime,
    DefaultLTime,
    DnsUpdate,
    Authoritative,
    ServerDnsUpdateHost,
    DnsUseHostname,
    PingCheck,
    DomainName,
    Wpad,
};

enum class TDHCPServer { DefaultGateway, Dns1, Dns2, News, Ntp, Pop, Smtp, Wins, Tftp };

// The key of a parameter or a server option.
const char* DHCPParameterKey(TDHCPParameter parameter);
const char* DHCPServerKey(TDHCPServer server);

using TDHCPLines = std::vector<std::string>;

class TDHCPInfo {
public:
    TDHCPInfo();

    // One entry line as key=value pairs: separators outside double quotes, quotes dropped.
    TZelParser Parser;

    TDHCPLines HostList, HostNewList;
    TDHCPLines ParamsList, ParamsNewList;
    TDHCPLines RangeList, RangeNewList;
    TDHCPLines ServerList, ServerListToAdd;
    bool State = false;
    bool NewState = false;

    // The eight lists emptied; the states kept.
    void Clear();

    // Entry i of the host or range list (empty beyond the end).
    std::string GetHostName(int i);
    std::string GetHostMac(int i);
    // The global default gateway, overridden by the entry's own "gate".
    std::string GetHostGate(int i);
    std::string GetRangeName(int i);
    std::string GetRangeBegin(int i);
    std::string GetRangeEnd(int i);
    std::string GetRangeGate(int i);
    std::string GetParameter(TDHCPParameter parameter) const;
    std::string GetServer(TDHCPServer server) const;

    // Each trims value and appends key=value when it is not empty.
    void AddReferenceParameter(TDHCPParameter parameter, const std::string& value);
    void SetParameter(TDHCPParameter parameter, const std::string& value);
    void SetServer(TDHCPServer server, const std::string& value);
    // The parameter is unchanged: its reference entry is dropped.
    void KeepParameter(TDHCPParameter parameter);
    void AddNewHost(const std::string& host, const std::string& mac, const std::string& gate);
    void AddNewRange(const std::string& name, const std::string& begin, const std::string& end,
                     const std::string& gate);

    // The lists and the state into the debug log.
    void Debug() const;

private:
    std::string EntryValue(const TDHCPLines& list, int i, const char* key);
    std::string EntryGate(const TDHCPLines& list, int i);
};

// The value of key in a list of key=value lines (key without regard to case); empty when absent.
std::string DHCPLineValue(const TDHCPLines& list, const std::string& key);
// The key of a key=value line.
std::string DHCPLineKey(const std::string& line);
