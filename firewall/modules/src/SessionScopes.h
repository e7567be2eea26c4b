#pragma once

// Scoped states of a session: a silent section, the wait window shown.

#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SilentSection.h"
#include "firewall/modules/src/SessionUi.h"

#include <string>

// The session's wait window with a text while the object lives, when show is set.
class TWaitShown {
public:
    TWaitShown(IWaitForm* wait, bool show, const std::string& text) : wait_(show ? wait : nullptr)
    {
        if (wait_) {
            wait_->ShowWait(std::nullopt);
            wait_->SetText(text);
        }
    }
    ~TWaitShown()
    {
        if (wait_)
            wait_->HideWait(false);
    }
    TWaitShown(const TWaitShown&) = delete;
    TWaitShown& operator=(const TWaitShown&) = delete;

private:
    IWaitForm* wait_;
};
