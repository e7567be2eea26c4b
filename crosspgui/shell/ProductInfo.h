#pragma once

#include <QString>

// The product data the monitor shows about itself.
QString productName();
// The product name in capitals, the four-part version and the build date and time.
QString productBanner();
// The maker's rights notice.
QString rightsNotice();
// The maker's web site.
QString makerWebAddress();
