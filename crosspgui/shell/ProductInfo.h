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
// The maker's rights notice.
QString rightsNotice();
// The maker's web site.
QString makerWebAddress();
