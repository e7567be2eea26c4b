#pragma once

#include "commonlib/ObjectList.h"
#include "commonlib/StringList.h"
#include "commonlib/ZelColors.h"

#include <memory>
#include <string>
#include <string_view>

// One static route.
class TStaticRoute {
public:
    std::string Remote;    // a network object's name, or "address/mask"
    std::string Interface; // identifier of the interface it leaves by
    std::string Gateway;
    std::string Comment;
    TColor Color = 0; // the colour of the route's interface

    void Assign(const TStaticRoute& other) { *this = other; }
    bool Differs(const TStaticRoute& other) const;
};

// The static routes and the default gateway.
class TStaticRouteList : public TObjectList<TStaticRoute> {
public:
    std::string DefaultGateway;        // "Gateway" of the "Router" section
    std::string DefaultGatewayComment; // that line's comment

    void Assign(const TStaticRouteList& other);
    // Without regard to case; null when absent.
    TStaticRoute* FindByRemote(std::string_view remote) const;
    TStaticRoute* AddRoute(std::string_view remote, std::string_view interfaceId, std::string_view gateway,
                           std::string_view comment, TColor color);
    // The default gateway, its comment, the count, then each route in order.
    bool Differs(const TStaticRouteList& other) const;
};

// A principal or backup gateway.
class TGateway {
public:
    std::string Host;
    std::string Check;
    std::string Comment;

    void Assign(const TGateway& other) { *this = other; }
    bool Differs(const TGateway& other) const;
    // Host, type, the position when it is 0 or more, the check when not
    // empty, and the comment. Raises ECommandValueError for a value that
    // cannot be sent.
    std::string GetAddArguments(bool principal, int position) const;
    // Host and type.
    std::string GetRemoveArguments(bool principal) const;
};

class TGatewayList : public TObjectList<TGateway> {
public:
    // Without regard to case; null when absent.
    TGateway* FindByHost(std::string_view host) const;
    bool Differs(const TGatewayList& other) const;
};

// The principal and backup gateways and their settings.
class TGatewayConfig {
public:
    bool State = false;
    TGatewayList Principal;
    TGatewayList Backup;
    int32_t GatewayThreshold = 0;

    void Clear();
    void Assign(const TGatewayConfig& other);
    // The answer of the gateway listing: sections "Config", "PrincipalGateway"
    // and "BackupGateway".
    void LoadFromAnswer(const TStringList& lines);
    TGateway* AddGateway(std::string_view host, bool principal);
    // Takes the gateway out of the list that holds it without freeing it;
    // null when neither does.
    std::unique_ptr<TGateway> Extract(const TGateway* gateway);
    bool Differs(const TGatewayConfig& other) const;
};

// Static routes and gateways of an appliance.
class TRouting {
public:
    TStaticRouteList Routes;
    TGatewayConfig Gateways;

    void Clear();
    void Assign(const TRouting& other);
    bool Differs(const TRouting& other) const;
};
