/*
 * Decodes the policy list, then rebuilds the reqid index. The index holds list positions, so it
 * must be redone whenever the list changes.
 */
#include "crosspgui/kinds/ipsec/MonVPNSPDs.h"

void MonVPNSPDs::decode(const QString& text, bool clear)
{
    MonObjectList<MonVPNSPD>::decode(text, clear);
    firstByReqid.clear();
    for (qsizetype i = size() - 1; i >= 0; --i)
        firstByReqid.insert(at(i).reqid, i);   // the first of a reqid is inserted last
}

void MonVPNSPDs::decode(int)
{
    decode(text(), true);
}

MonVPNSPD MonVPNSPDs::findByReqid(qint32 reqid) const
{
    const auto found = firstByReqid.constFind(reqid);
    return found == firstByReqid.constEnd() ? MonVPNSPD() : at(*found);
}
