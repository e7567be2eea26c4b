#include "firewall/modules/src/network/OFWUsersV5_0.h"

#include "commonlib/ZelString.h"
#include "firewall/modules/src/model/DefUsers.h"

namespace OFWUsersV5_0 {

namespace {

template <size_t N>
uint8_t positionOf(const std::array<std::string_view, N>& words, std::string_view word)
{
    for (size_t i = 0; i < N; ++i)
        if (SameText(words[i], word))
            return uint8_t(i);
    return 0;
}

} // namespace

void TFWUser::Reset()
{
    for (std::string* text : {&DN, &Uid, &FurtherText, &Mail, &Phone, &Surname, &GivenName, &Description})
        text->clear();
    AllowPPTP = AllowIPsec = false;
    AllowedHours.clear();
    Rights = 0;
}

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
    return positionOf(AuthMethodWords, word);
}

uint8_t TFWUser::ParseHashMethod(std::string_view word)
{
    return positionOf(HashMethodWords, word);
}

TFWUser* TFWUserConfig::FindUser(std::string_view dn) const
{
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
