#pragma once

#include <QString>

// The product data the monitor shows about itself.
QString productName();
// The suite version: the window title, the folders and the banner show it.
QString suiteVersion();
// The product name and the suite version (window title, tray tool tip).
QString productTitle();
// The product name in capitals, the suite version, the four-part program
// version in brackets and the build date and time.
QString productBanner();
// How the program names itself to web servers: "TAVRIK MONITOR/", the
// four-part program version, the build date and time as "dd/MM/yyyy hh:mm"
// and "Qt/" with the version of Qt it was built with.
QString webUserAgent();
// The maker's rights notice.
QString rightsNotice();
// The maker's web site.
QString makerWebAddress();
