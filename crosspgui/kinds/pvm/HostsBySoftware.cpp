/*
 * Reads one answer line into a host and settles which type of software the line is about.
 */
#include "crosspgui/kinds/pvm/HostsBySoftware.h"

#include "crosspgui/common/KeyValueLine.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"

HostBySoftware::HostBySoftware(const QString& line)
    : HostBySoftware(line, OsSoftware)
{
}

HostBySoftware::HostBySoftware(const QString& text, int typeOfNeither)
    : type(typeOfNeither)
{
    const KeyValueLine line(text);
    hostId = line.getString(QStringLiteral("hostid"));
    address = line.getString(QStringLiteral("addr"));
    name = line.getString(QStringLiteral("name"));
    const PortAndProtocol split = splitPort(line.getString(QStringLiteral("port")));
    port = split.port;
    protocol = split.protocol;
    const QString service = line.getString(QStringLiteral("service"));
    const QString product = line.getString(QStringLiteral("product"));
    if (!service.isEmpty()) {
        type = ServerSoftware;
        software = service;
    }
    // Tested after the service, so the product wins: a line with both service=a and product=b ends
    // as ClientSoftware with software b. With neither, software stays empty and the type is the
    // one passed in.
    if (!product.isEmpty()) {
        type = ClientSoftware;
        software = product;
    }
    displaySoftware = underscoresToBlanks(software);
    os = line.getString(QStringLiteral("os"));
    displayOs = underscoresToBlanks(os);
    // Must follow the two tests above, which may change the type.
    typeText = softwareTypeText(type);
}
