#pragma once

// The command builder of the intrusion-prevention profiles: reads their list
// and renames the ones whose name was edited.

#include "firewall/modules/src/OCmdDomain.h"

#include <string>

class TProfileList;

class TProfileCmd : public TCommandDomain {
public:
    using TCommandDomain::TCommandDomain;

    // The answer of command decoded into profiles (untouched when the command
    // fails); the builder holds that answer. False without a session thread.
    bool GetProfileList(const std::string& command, TProfileList& profiles);
    // One "<prefix> RENAME" per profile whose name was edited, the saved
    // copies following when all succeeded; the first refusal ends them and
    // is shown. A name that cannot go into a command is shown and nothing is
    // sent (ECommandValueError).
    bool RenameProfiles(const std::string& prefix, TProfileList& profiles);

private:
    // The renames; false at the first failure, or when a name is refused.
    bool SendRenames(const std::string& prefix, TProfileList& profiles);
};
