/*
 * Clears and copies user records, turns the words for authentication and hash methods into small
 * numbers, and looks up users and groups by walking their lists from the front.
 */
#include "firewall/modules/src/network/OFWUsersV5_0.h"

#include "commonlib/ZelString.h"
#include "firewall/modules/src/model/DefUsers.h"
#include "firewall/modules/src/network/WordTable.h"

#include <algorithm>

namespace OFWUsersV5_0 {

void TFWUser::Reset()
{
    for (std::string* text : {&DN, &Uid, &FurtherText, &Mail, &Phone, &Surname, &GivenName, &Description})
        text->clear();
    AllowPPTP = AllowIPsec = false;
    AllowedHours.clear();
    Rights = 0;
}

// Copies the same set of fields that Reset clears, so a field added to one normally belongs in the
// other.
void TFWUser::Assign(const TFWUser& o)
{
    DN = o.DN;
    Uid = o.Uid;
    FurtherText = o.FurtherText;
    Mail = o.Mail;
    Phone = o.Phone;
    Surname = o.Surname;
    GivenName = o.GivenName;
    Description = o.Description;
    AllowPPTP = o.AllowPPTP;
    AllowIPsec = o.AllowIPsec;
    AllowedHours = o.AllowedHours;
    Rights = o.Rights;
}

uint8_t TFWUser::ParseAuthMethod(std::string_view word)
{
    // The clamp comes before the cast: a negative index such as -1 becomes 0 here, whereas the
    // cast alone would turn it into 255.
    return uint8_t(std::max(0, WordIndex(AuthMethodWords, word)));
}

uint8_t TFWUser::ParseHashMethod(std::string_view word)
{
    return uint8_t(std::max(0, WordIndex(HashMethodWords, word)));
}

TFWUser* TFWUserConfig::FindUser(std::string_view dn) const
{
    // With duplicate entries the first one in list order wins.
    for (int i = 0; i < Users.Count(); ++i)
        if (SameText(Users.GetItem(i)->DN, dn))
            return Users.GetItem(i);
    return nullptr;
}

TFWUserGroup* TFWUserConfig::FindUserGroup(std::string_view name) const
{
    for (int i = 0; i < UserGroups.Count(); ++i)
        if (SameText(UserGroups.GetItem(i)->Name, name))
            return UserGroups.GetItem(i);
    return nullptr;
}

} // namespace OFWUsersV5_0
