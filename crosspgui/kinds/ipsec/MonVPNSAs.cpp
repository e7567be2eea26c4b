/*
 * Redoes the per-reqid counts from the whole list after each decode, also when clear is false; an
 * unknown reqid counts 0.
 */
#include "crosspgui/kinds/ipsec/MonVPNSAs.h"

void MonVPNSAs::decode(const QString& text, bool clear)
{
    MonObjectList<MonVPNSA>::decode(text, clear);
    countsByReqid.clear();
    for (const MonVPNSA& sa : *this)
        ++countsByReqid[sa.reqid];
}

void MonVPNSAs::decode(int)
{
    decode(text(), true);
}

int MonVPNSAs::countByReqid(qint32 reqid) const
{
    return countsByReqid.value(reqid);
}
