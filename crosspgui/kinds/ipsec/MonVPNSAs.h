#pragma once

#include "crosspgui/data/MonObjectList.h"
#include "crosspgui/data/ThreadDecoderObject.h"
#include "crosspgui/kinds/ipsec/MonVPNSA.h"

#include <QHash>

// The security associations of an appliance, decoded from the answer to
// "monitor getsa", with the number of SAs of each reqid counted once.
class MonVPNSAs : public MonObjectList<MonVPNSA>, public ThreadDecoderObject
{
public:
    void decode(const QString& text, bool clear) override;
    // The decoder thread's entry: the kept answer text, the list cleared first.
    void decode(int id) override;

    int countByReqid(qint32 reqid) const;

private:
    QHash<qint32, int> countsByReqid;
};
