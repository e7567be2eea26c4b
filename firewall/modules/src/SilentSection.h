#pragma once

#include "firewall/modules/src/OFirewallSession.h"

// A silent section of the session for the life of the object: no command
// error is shown meanwhile.
class TSilentSection {
public:
    explicit TSilentSection(TFirewallSession* session) : session_(session) { session_->DisableErrorMessages(); }
    ~TSilentSection() { session_->EnableErrorMessages(false); }
    TSilentSection(const TSilentSection&) = delete;
    TSilentSection& operator=(const TSilentSection&) = delete;

private:
    TFirewallSession* session_;
};
