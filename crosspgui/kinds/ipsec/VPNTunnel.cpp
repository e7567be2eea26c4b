/*
 * Pairs the SAs of an appliance into tunnels and answers questions about a tunnel from the local
 * side. build fetches the policy of an SA by reqid, and the dir of the first policy decides
 * whether the first SA is the outgoing one. Local and remote ends both come from the first SA, so
 * they do not depend on a second one.
 */
#include "crosspgui/kinds/ipsec/VPNTunnel.h"

#include "crosspgui/data/MonSrcDst.h"
#include "crosspgui/kinds/ipsec/MonVPNSAs.h"
#include "crosspgui/kinds/ipsec/MonVPNSPDs.h"

bool VPNTunnel::hasFirstPolicy() const
{
    return !firstPolicy.src.isEmpty();
}

bool VPNTunnel::isOutgoingFirst() const
{
    return firstPolicy.isOutgoing();
}

const MonVPNSA& VPNTunnel::outgoingSa() const
{
    // Without a first policy dir is empty, and the first SA then lands on the incoming side. The
    // byte counts and the has tests therefore check hasFirstPolicy first.
    return isOutgoingFirst() ? firstSa : secondSa;
}

const MonVPNSA& VPNTunnel::incomingSa() const
{
    return isOutgoingFirst() ? secondSa : firstSa;
}

QString VPNTunnel::localName() const
{
    if (!hasFirstPolicy())
        return QString();
    return isOutgoingFirst() ? nameOrAddress(firstSa.srcname, firstSa.src) : nameOrAddress(firstSa.dstname, firstSa.dst);
}

QString VPNTunnel::remoteName() const
{
    if (!hasFirstPolicy())
        return QString();
    return isOutgoingFirst() ? nameOrAddress(firstSa.dstname, firstSa.dst) : nameOrAddress(firstSa.srcname, firstSa.src);
}

QString VPNTunnel::localAddress() const
{
    if (!hasFirstPolicy())
        return QString();
    return isOutgoingFirst() ? firstSa.src : firstSa.dst;
}

QString VPNTunnel::remoteAddress() const
{
    if (!hasFirstPolicy())
        return QString();
    return isOutgoingFirst() ? firstSa.dst : firstSa.src;
}

quint64 VPNTunnel::outgoingBytes() const
{
    return hasFirstPolicy() ? outgoingSa().bytes : 0;
}

quint64 VPNTunnel::incomingBytes() const
{
    return hasFirstPolicy() ? incomingSa().bytes : 0;
}

bool VPNTunnel::hasOutgoingSa() const
{
    return hasFirstPolicy() && !outgoingSa().src.isEmpty();
}

bool VPNTunnel::hasIncomingSa() const
{
    return hasFirstPolicy() && !incomingSa().src.isEmpty();
}

void VPNTunnels::build(const MonVPNSAs& sas, const MonVPNSPDs& policies)
{
    clear();
    firstByPeerSpi.clear();
    for (const MonVPNSA& sa : sas) {
        // An SA with spi 10 and peerspi 20 opens tunnel 0 and files it under 20. A later SA with
        // spi 20 finds that entry and becomes the second SA of tunnel 0.
        const auto joined = firstByPeerSpi.constFind(sa.spi);
        if (joined != firstByPeerSpi.constEnd()) {
            VPNTunnel& tunnel = (*this)[*joined];
            tunnel.secondSa = sa;
            tunnel.secondPolicy = policies.findByReqid(sa.reqid);
            continue;
        }
        VPNTunnel tunnel;
        tunnel.firstSa = sa;
        tunnel.firstPolicy = policies.findByReqid(sa.reqid);
        // The first tunnel keeps a peerspi that comes twice. size() is taken before append, so it
        // is the position the new tunnel gets.
        if (!firstByPeerSpi.contains(sa.peerspi))
            firstByPeerSpi.insert(sa.peerspi, size());
        append(tunnel);
    }
}

const VPNTunnel* VPNTunnels::findByPeerSpi(quint32 spi) const
{
    const auto found = firstByPeerSpi.constFind(spi);
    // The pointer goes into the list, so it must not be kept past the next build.
    return found == firstByPeerSpi.constEnd() ? nullptr : &at(*found);
}
