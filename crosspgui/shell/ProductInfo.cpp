/*
 * Composes the product texts from one name and one version, so the title and the banner follow a
 * change of either.
 */
#include "crosspgui/shell/ProductInfo.h"

#include "TavrikVersion.h"

#include <QCoreApplication>

QString productName()
{
    return QStringLiteral("Tavrik ORVANE");
}

QString suiteVersion()
{
    return QStringLiteral("9.1");
}

QString productTitle()
{
    return productName() + QLatin1Char(' ') + suiteVersion();
}

QString productBanner()
{
    // __DATE__ and __TIME__ are fixed when this source is compiled, so a build that does not
    // recompile it keeps the earlier stamp.
    return QStringLiteral("%1 %2 (%3.0) %4 %5")
        .arg(productName().toUpper(), suiteVersion(), QStringLiteral(TAVRIK_VERSION_TEXT), QStringLiteral(__DATE__),
            QStringLiteral(__TIME__));
}

QString rightsNotice()
{
    return QCoreApplication::translate("AboutDialog", "Copyright (C) 2004-2026 Tavrik. All rights reserved.");
}

QString makerWebAddress()
{
    return QCoreApplication::translate("AboutDialog", "www.tavrik.com");
}
