/*
 * Decodes the service and product lines of a host and joins each record with the host's
 * vulnerabilities into one table row. The vulnerability list must be decoded before a row is
 * built, since the count is looked up once and stored. The look-up keys here must be formed as
 * PvmHostVuln::softwareKey() forms them, or the counts stay 0.
 */
#include "crosspgui/kinds/pvm/PvmHostSoftware.h"

#include "crosspgui/common/KeyValueLine.h"
#include "crosspgui/kinds/pvm/PvmHostVulnList.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"

PvmHostService::PvmHostService(const QString& text)
{
    const KeyValueLine line(text);
    name = line.getString(QStringLiteral("service"));
    displayName = underscoresToBlanks(name);
    detectedName = line.getString(QStringLiteral("detectedservice"));
    displayDetectedName = underscoresToBlanks(detectedName);
    // "80/tcp" is split into "80" and "tcp", which the row constructor joins again as the key
    // "80tcp".
    const PortAndProtocol split = splitPort(line.getString(QStringLiteral("port")));
    port = split.port;
    protocol = split.protocol;
    serviceName = line.getString(QStringLiteral("servicename"));
    displayServiceName = underscoresToBlanks(serviceName);
    family = line.getString(QStringLiteral("family"));
}

PvmHostProduct::PvmHostProduct(const QString& text)
{
    const KeyValueLine line(text);
    productName = line.getString(QStringLiteral("productname"));
    displayProductName = underscoresToBlanks(productName);
    family = line.getString(QStringLiteral("family"));
    product = line.getString(QStringLiteral("product"));
    displayProduct = underscoresToBlanks(product);
}

// Counts under the raw product name, because the keys are raw too: "a_b" would not be found as "a
// b". Port, protocol and service stay empty for a product.
PvmHostSoftware::PvmHostSoftware(const PvmHostProduct& p, const PvmHostVulnList& vulns)
    : kind(Product)
    , family(p.family)
    , detectedName(p.product)
    , displayDetectedName(p.displayProduct)
    , vulnCount(vulns.countOf(p.product))
    , softwareName(p.productName)
    , displaySoftwareName(p.displayProductName)
{
}

PvmHostSoftware::PvmHostSoftware(const PvmHostService& s, const PvmHostVulnList& vulns)
    : kind(Service)
    , family(s.family)
    , detectedName(s.detectedName)
    , displayDetectedName(s.displayDetectedName)
    , vulnCount(vulns.countOf(s.port + s.protocol))
    , port(s.port)
    , protocol(s.protocol)
    , service(s.name)
    , displayService(s.displayName)
    , softwareName(s.serviceName)
    , displaySoftwareName(s.displayServiceName)
{
}
