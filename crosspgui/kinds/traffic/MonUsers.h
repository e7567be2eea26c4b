#pragma once

#include "crosspgui/data/MonObjectList.h"
#include "crosspgui/data/ThreadDecoderObject.h"
#include "crosspgui/kinds/traffic/MonUser.h"

#include <QHash>

// The users authenticated on an appliance, decoded from the answer to
// "monitor user", with the names of the users at each address.
class MonUsers : public MonObjectList<MonUser>, public ThreadDecoderObject
{
public:
    // The list, then the address map rebuilt.
    void decode(const QString& text, bool clear) override;
    // The decoder thread's entry: the kept answer text, the list cleared first.
    void decode(int id) override;

    // The names of the users at exactly that address text, in list order
    // joined by ", "; empty when none is there.
    QString usersAt(const QString& address) const;

private:
    QHash<QString, QString> usersByAddress;
};
