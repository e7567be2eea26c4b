#pragma once
class TFirewallSession;
class TforQoSConfigurator {
public:
    static bool Launch(TFirewallSession* session);
};
