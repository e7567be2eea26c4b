#pragma once

#include <QString>

class PvmHostVulnList;

// A service seen on a host (a line of its "Service" section).
struct PvmHostService {
    PvmHostService() = default;
    explicit PvmHostService(const QString& line);

    QString name;   // "service"
    QString displayName;
    QString detectedName;
    QString displayDetectedName;
    QString port;
    QString protocol;
    QString serviceName;
    QString displayServiceName;
    QString family;
};

// A product seen on a host (a line of its "Product" section).
struct PvmHostProduct {
    PvmHostProduct() = default;
    explicit PvmHostProduct(const QString& line);

    QString productName;
    QString displayProductName;
    QString family;
    QString product;
    QString displayProduct;
};

// One row of a host's software table, with the number of the host's
// vulnerabilities that count under it.
struct PvmHostSoftware {
    enum Kind { Service = 1, Product = 2 };

    PvmHostSoftware() = default;
    PvmHostSoftware(const PvmHostProduct& product, const PvmHostVulnList& vulns);
    PvmHostSoftware(const PvmHostService& service, const PvmHostVulnList& vulns);

    bool isDetected() const { return !detectedName.isEmpty(); }

    int kind = Product;
    QString family;
    QString detectedName;
    QString displayDetectedName;
    int vulnCount = 0;
    QString port;
    QString protocol;
    QString service;
    QString displayService;
    QString softwareName;
    QString displaySoftwareName;
};
