#pragma once

// Service objects: a TCP or UDP port or port range, optionally with the
// appliance's protocol analyser for it.

#include "firewall/modules/src/model/OFWObjectKind.h"

#include <array>

// "tcp" for 0, "udp" for 1.
extern const std::array<std::string_view, 2> ProtocolWords;
// The word names UDP when it contains "udp" (with case).
uint8_t ProtocolOfText(std::string_view text);
// The word equals "udp".
bool IsUdpWord(std::string_view word);

class TFWServiceV2 : public TFWObjectV2 {
public:
    TFWServiceV2(TFirewallSession* session, std::string_view name, bool global);

    const std::string& GetColor() const { return color_; }
    void SetColor(std::string_view value);
    const std::string& GetPort() const { return port_; }
    void SetPort(std::string_view value);
    // Empty for a single port; "0" is stored as empty.
    const std::string& GetToPort() const { return toPort_; }
    void SetToPort(std::string_view value);
    uint8_t GetProtocol() const { return protocol_; } // 0 TCP, 1 UDP
    void SetProtocol(uint8_t value);
    // "tcp" or "udp" without case; any other word changes nothing.
    void SetProtocolWord(std::string_view word);
    const std::string& GetPlugin() const { return plugin_; }
    void SetPlugin(std::string_view value);
    bool IsPortRange() const;

    TColor GetInterfaceColor() override { return 0; }
    bool Commit() override;
    TFWObjectUsage CheckUsage() override;
    std::unique_ptr<TZelCSVItem> ToCSVItem() override;
    std::string GetHint() override;
    bool Delete(bool force);

private:
    std::string color_;
    std::string port_;
    std::string toPort_;
    uint8_t protocol_ = 0;
    std::string plugin_;
};

struct TServiceFilter {
    std::string Name = "*", Comment = "*", Port = "*", ToPort = "*", Protocol = "*", Plugin = "*";
    TScopeSet Scope;
    void Reset() { *this = TServiceFilter(); }
};

class TFWServicesContainer : public TFWKindContainer<TFWServiceV2> {
public:
    using TFWKindContainer::TFWKindContainer;
    TServiceFilter Filter;
    void ApplyFilter();
};

// The session's services, split by protocol, by scope and by both.
class TFWServicesV2 : public TFWServicesContainer {
public:
    explicit TFWServicesV2(TFirewallSession* session, TFWObjectStorePtr store = nullptr);

    TFirewallSession* Session;
    TFWServicesContainer TCP, UDP, Global, Local, UDPGlobal, UDPLocal, TCPGlobal, TCPLocal;

    TFWServiceV2* AddService(std::string_view name, bool global);
    // The first service whose port text equals port exactly; null when none.
    TFWServiceV2* FindByPort(std::string_view port) const;
    bool Load(bool waitShown);
    // Empties the eight sub-containers and files every service by protocol and scope.
    void Refile();
    bool CommitAll();
    bool RemoveObject(TFWServiceV2& service);

private:
    // The three sub-containers of a service: its protocol, its scope, both.
    std::array<TFWServicesContainer*, 3> SubContainersOf(const TFWServiceV2& service);
};

void DecodeServiceList(TFirewallSession* session, const TStringList& answer, bool global, uint8_t commandVersion,
                       TFWObjectsContainer& items);
