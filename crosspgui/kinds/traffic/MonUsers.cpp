/*
 * Decodes the users and gathers their names by address, so that usersAt is one hash look-up
 * instead of a scan of the list.
 */
#include "crosspgui/kinds/traffic/MonUsers.h"

void MonUsers::decode(const QString& text, bool clear)
{
    MonObjectList<MonUser>::decode(text, clear);
    // The map is rebuilt from the whole list, so users kept when clear is false are not added
    // twice.
    usersByAddress.clear();
    for (const MonUser& user : *this) {
        auto found = usersByAddress.find(user.address);
        if (found == usersByAddress.end())
            usersByAddress.insert(user.address, user.name);
        else
            *found += QStringLiteral(", ") + user.name;
    }
}

void MonUsers::decode(int)
{
    decode(text(), true);
}

QString MonUsers::usersAt(const QString& address) const
{
    return usersByAddress.value(address);
}
