#pragma once

// Every owner's std::unique_ptr of a session lets go of it through
// TFirewallSession::Release, which frees it only once no call of the
// user-interface thread is inside it. A header that holds such a pointer to
// a session it only names includes this one in place of naming it.

#include <memory>

class TFirewallSession;

template <>
struct std::default_delete<TFirewallSession> {
    constexpr default_delete() noexcept = default;
    void operator()(TFirewallSession* session) const;
};
