#pragma once

// The exports of the configuration check library, with which a module asks
// where an object is still used before it deletes it. The check and delete
// commands come whole from the caller; a line holding CR, LF or NUL is
// refused before anything is sent.

#include <cstdint>
#include <string>

class TFirewallSession;

// The program's edit lock: while one check window holds it, the others offer
// no editors. Held from the constructor when it was free, until destroyed.
class TCheckLock {
public:
    TCheckLock();
    ~TCheckLock();
    TCheckLock(const TCheckLock&) = delete;
    TCheckLock& operator=(const TCheckLock&) = delete;
    bool Held() const { return held_; }

private:
    bool held_;
};

extern "C" bool CheckConfiguration(TFirewallSession* session, uint8_t objectKind, const std::string& objectName,
    const std::string& checkCommand, bool allowEdit);
extern "C" bool CheckConfigurationAndDelete(TFirewallSession* session, uint8_t objectKind,
    const std::string& objectName, const std::string& checkCommand, const std::string& deleteCommand, bool allowForce,
    bool allowEdit);
