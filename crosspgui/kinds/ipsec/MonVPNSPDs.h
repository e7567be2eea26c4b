#pragma once

#include "crosspgui/data/MonObjectList.h"
#include "crosspgui/data/ThreadDecoderObject.h"
#include "crosspgui/kinds/ipsec/MonVPNSPD.h"

#include <QHash>

// The security policies of an appliance, decoded from the answer to
// "monitor getspd", indexed by reqid.
class MonVPNSPDs : public MonObjectList<MonVPNSPD>, public ThreadDecoderObject
{
public:
    void decode(const QString& text, bool clear) override;
    // The decoder thread's entry: the kept answer text, the list cleared first.
    void decode(int id) override;

    // A copy of the first policy of that reqid in list order; an empty
    // record when there is none.
    MonVPNSPD findByReqid(qint32 reqid) const;

private:
    QHash<qint32, qsizetype> firstByReqid;   // list position
};
