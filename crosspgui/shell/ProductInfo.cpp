#include "crosspgui/shell/ProductInfo.h"

#include "TavrikVersion.h"

#include <QCoreApplication>

QString productName()
{
    return QStringLiteral("Tavrik ORVANE");
}

QString productBanner()
{
    return QStringLiteral("%1 %2.0 %3 %4")
        .arg(productName().toUpper(), QStringLiteral(TAVRIK_VERSION_TEXT), QStringLiteral(__DATE__),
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
