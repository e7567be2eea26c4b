#pragma once

#include <QDateTime>
#include <QString>

// What a vulnerability and an information event of one host have in common,
// read from a line of the host's "Vuln" or "Info" section. What software a
// finding concerns depends on the command-set version of the appliance.
struct PvmHostFinding {
    PvmHostFinding() = default;
    PvmHostFinding(const QString& line, int commandVersion);

    // The type of the software concerned: from command set 7 a product, else
    // a service when one is named, else a product; before, a service when
    // the finding names a port and a protocol, else a product.
    int softwareType() const;

    int commandVersion = -1;
    int id = -1;
    QString name;
    QString family;
    QString port;
    QString protocol;
    QString displayDetail;
    QDateTime detectionDate;
    QString product;
    QString service;
    QString displayProduct;
    QString displayService;
};
