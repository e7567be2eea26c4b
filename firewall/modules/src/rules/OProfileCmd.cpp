#include "firewall/modules/src/rules/OProfileCmd.h"

#include "firewall/modules/src/CommandValue.h"
#include "firewall/modules/src/rules/OProfils.h"

#include <vector>

// The profile commands travel as 8-bit text (extra option 0), waited for.

bool TProfileCmd::GetProfileList(const std::string& command, TProfileList& profiles)
{
    TStringList answer;
    const bool result = Session()->SendCommand(command, &answer, 1, 0, 0, Given());
    if (result)
        profiles.Decode(answer.Text());
    return result;
}

bool TProfileCmd::RenameProfiles(const std::string& prefix, TProfileList& profiles)
{
    if (SendRenames(prefix, profiles))
        return true;
    ShowErrorWarningMsg(false);
    return false;
}

bool TProfileCmd::SendRenames(const std::string& prefix, TProfileList& profiles)
{
    TFirewallSession::TCall thread(*Session());
    if (!thread)
        return false;
    std::vector<std::string> commands;
    try {
        for (int i = 0; i < profiles.Count(); ++i) {
            const TProfile* profile = profiles.GetItem(i);
            if (profile->Name != profile->Saved()->Name)
                commands.push_back(prefix + " RENAME config=" + WordCommandField("Profile", profile->Key)
                                   + " name=" + QuoteCommandField("Profile name", profile->Name));
        }
    } catch (const ECommandValueError& e) {
        return RefuseCommand(e);
    }
    // The first refusal ends the renames: its answer stays the builder's.
    bool result = true;
    for (const std::string& command : commands) {
        if (!Session()->SendCommand(command, nullptr, 1, 0, 0, Given())) {
            result = false;
            break;
        }
    }
    if (result)
        profiles.SaveCopies();
    return result;
}
