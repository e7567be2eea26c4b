/*
 * Fills the selection records handed to an object picker: options are stored as given, and a
 * missing preset yields a default record.
 */
#include "firewall/modules/src/model/OFWObjectV2Select.h"

void InitUserAtHostSelect(const std::string& name, TFWObjectV2* object, TUserAtHostSelect& record)
{
    record.Name = name;
    record.Object = object;
}

TFWObjectV2Select::TFWObjectV2Select(TSelectKinds objectKinds, TSelectBehaviors behaviorOptions,
                                     TSelectOperators operators, TSelectScopes scopeMode,
                                     const TUserAtHostSelect* preset)
    : Operators(operators), BehaviorOptions(behaviorOptions), ObjectKinds(objectKinds), ScopeMode(scopeMode),
      UserAtHost(preset ? *preset : TUserAtHostSelect())
{
}

// Returns the position of the new entry, 2 for the third, or -1 for null. Duplicates are not
// checked, so the same object added twice gets two positions.
int TFWObjectV2Select::AddObject(TFWObjectV2* object)
{
    if (!object)
        return -1;
    Objects.push_back(object);
    return int(Objects.size()) - 1;
}
