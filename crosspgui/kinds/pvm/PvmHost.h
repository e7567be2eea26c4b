#pragma once

#include "crosspgui/data/MonObjectList.h"
#include "crosspgui/data/ThreadDecoderObject.h"
#include "crosspgui/kinds/pvm/PvmHostInfoList.h"
#include "crosspgui/kinds/pvm/PvmHostSoftware.h"
#include "crosspgui/kinds/pvm/PvmHostVulnList.h"

#include <QList>
#include <QString>

// All that the vulnerability manager knows of one host, from the sections
// of "monitor pvm hostdata hostid=<id>". The command-set version is set
// before decoding: the findings and the software rows depend on it.
class PvmHost : public ThreadDecoderObject
{
public:
    void decode(int id) override;
    // An empty host stands for a host of which nothing is known.
    bool isValid() const { return !hostId.trimmed().isEmpty(); }

    const PvmHostVulnList& vulnerabilities() const { return m_vulns; }
    const PvmHostInfoList& infos() const { return m_infos; }
    const QList<PvmHostService>& services() const { return m_services; }
    const QList<PvmHostProduct>& products() const { return m_products; }
    // From command set 7 one row per product, then one per service; before,
    // one per service.
    const QList<PvmHostSoftware>& softwares() const { return m_softwares; }

    int commandVersion = -1;
    QString hostId;
    QString address;
    QString name;
    int vulnCount = 0;
    int infoCount = 0;
    int portCount = 0;
    int productCount = 0;
    int serviceCount = 0;
    QString os;
    QString osName;
    QString detectedOs;

private:
    PvmHostVulnList m_vulns;
    PvmHostInfoList m_infos;
    MonObjectList<PvmHostService> m_services;
    MonObjectList<PvmHostProduct> m_products;
    QList<PvmHostSoftware> m_softwares;
};
