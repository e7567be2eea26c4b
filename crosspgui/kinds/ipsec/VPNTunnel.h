#pragma once

#include "crosspgui/kinds/ipsec/MonVPNSA.h"
#include "crosspgui/kinds/ipsec/MonVPNSPD.h"

#include <QHash>
#include <QList>

class MonVPNSAs;
class MonVPNSPDs;

// One tunnel: an SA, the SA of the opposite direction (its spi is the first
// one's peerspi) and the policy of each by reqid; a missing part is an empty
// record.
class VPNTunnel
{
public:
    MonVPNSA firstSa;
    MonVPNSA secondSa;
    MonVPNSPD firstPolicy;
    MonVPNSPD secondPolicy;

    // The first policy's src is set.
    bool hasFirstPolicy() const;
    // The first policy goes out ("out" in any letter case).
    bool isOutgoingFirst() const;

    // By orientation alone.
    const MonVPNSA& outgoingSa() const;
    const MonVPNSA& incomingSa() const;

    // Empty, 0 or false without a first policy.
    QString localName() const;
    QString remoteName() const;
    QString localAddress() const;
    QString remoteAddress() const;
    quint64 outgoingBytes() const;
    quint64 incomingBytes() const;
    bool hasOutgoingSa() const;
    bool hasIncomingSa() const;
};

// The tunnels of an appliance, in the order of the SAs that opened them.
class VPNTunnels : public QList<VPNTunnel>
{
public:
    // Rebuilt from nothing: each SA in list order joins, as its second SA,
    // the first tunnel whose first SA's peerspi is its spi (replacing an
    // earlier second SA), or opens a new tunnel.
    void build(const MonVPNSAs& sas, const MonVPNSPDs& policies);

    // The first tunnel whose first SA's peerspi is spi; null when none.
    const VPNTunnel* findByPeerSpi(quint32 spi) const;

private:
    QHash<quint32, qsizetype> firstByPeerSpi;   // list position
};
