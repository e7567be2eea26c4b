/*
 * Decodes the answer about one host: the Host section gives the plain fields, four other sections
 * give the lists, and the software rows are then built from those lists. commandVersion must be
 * set beforehand, as it is passed to the findings and selects the rows.
 */
#include "crosspgui/kinds/pvm/PvmHost.h"

#include "crosspgui/common/IniFile.h"
#include "crosspgui/kinds/pvm/PvmTexts.h"

void PvmHost::decode(int)
{
    IniFile answer;
    answer.loadFromString(text(), false);
    const QString host = QStringLiteral("Host");
    hostId = answer.getString(host, QStringLiteral("hostid"), QString());
    address = answer.getString(host, QStringLiteral("addr"), QString());
    name = answer.getString(host, QStringLiteral("name"), QString());
    // The counts are those the answer states, not the sizes of the lists decoded below; a missing
    // one reads as 0.
    vulnCount = answer.getInt(host, QStringLiteral("vuln"), 0);
    infoCount = answer.getInt(host, QStringLiteral("info"), 0);
    portCount = answer.getInt(host, QStringLiteral("port"), 0);
    productCount = answer.getInt(host, QStringLiteral("product"), 0);
    serviceCount = answer.getInt(host, QStringLiteral("service"), 0);
    os = answer.getString(host, QStringLiteral("os"), QString());
    osName = answer.getString(host, QStringLiteral("osname"), QString());
    detectedOs = answer.getString(host, QStringLiteral("detectedos"), QString());

    m_infos.decode(answer.sectionText(QStringLiteral("Info")), commandVersion);
    // The vulnerabilities must be decoded before the software rows, whose constructor takes them.
    m_vulns.decode(answer.sectionText(QStringLiteral("Vuln")), commandVersion);
    m_services.decode(answer.sectionText(QStringLiteral("Service")), true);
    m_products.decode(answer.sectionText(QStringLiteral("Product")), true);

    m_softwares.clear();
    // With 2 products and 3 services, command set 7 gives 5 rows, products first, and command set
    // 6 gives the 3 services. A version left at -1 counts as an older set.
    if (commandVersion >= SoftwareNamedSince) {
        for (const PvmHostProduct& product : std::as_const(m_products))
            m_softwares.append(PvmHostSoftware(product, m_vulns));
    }
    for (const PvmHostService& service : std::as_const(m_services))
        m_softwares.append(PvmHostSoftware(service, m_vulns));
}
