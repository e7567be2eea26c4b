/*
 * Turns one key-value line into the fields that vulnerabilities and information events share, and
 * derives the software type on demand from those fields and the command-set version stored with
 * them.
 */
#include "crosspgui/kinds/pvm/PvmHostFinding.h"

#include "crosspgui/common/KeyValueLine.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"

PvmHostFinding::PvmHostFinding(const QString& text, int commandVersion)
    : commandVersion(commandVersion)
{
    const KeyValueLine line(text);
    id = line.getInt(QStringLiteral("id"), -1);
    name = line.getString(QStringLiteral("name"));
    family = line.getString(QStringLiteral("family"));
    const PortAndProtocol split = splitPort(line.getString(QStringLiteral("port")));
    port = split.port;
    protocol = split.protocol;
    displayDetail = underscoresToBlanks(line.getString(QStringLiteral("detail")));
    detectionDate = line.getDateTime(QStringLiteral("affecteddate"));
    product = line.getString(QStringLiteral("product"));
    service = line.getString(QStringLiteral("service"));
    displayProduct = underscoresToBlanks(product);
    displayService = underscoresToBlanks(service);
}

int PvmHostFinding::softwareType() const
{
    // A finding with port "80/tcp" and a product is ClientSoftware here, as the product decides;
    // under version 6 the same finding is ServerSoftware, as port and protocol decide.
    if (commandVersion >= SoftwareNamedSince)
        return product.isEmpty() && !service.isEmpty() ? ServerSoftware : ClientSoftware;
    return !port.isEmpty() && !protocol.isEmpty() ? ServerSoftware : ClientSoftware;
}
