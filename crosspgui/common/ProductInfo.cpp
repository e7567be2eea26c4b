#include "crosspgui/common/ProductInfo.h"

#include "TavrikVersion.h"

#include <QCoreApplication>
#include <QDate>
#include <QTime>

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
    return QStringLiteral("%1 %2 (%3.0) %4 %5")
        .arg(productName().toUpper(), suiteVersion(), QStringLiteral(TAVRIK_VERSION_TEXT), QStringLiteral(__DATE__),
            QStringLiteral(__TIME__));
}

QString webUserAgent()
{
    // The compiler's "Mmm dd yyyy" (a blank before a one-digit day) and "hh:mm:ss".
    const QDate day = QDate::fromString(QStringLiteral(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    const QTime time = QTime::fromString(QStringLiteral(__TIME__), QStringLiteral("hh:mm:ss"));
    return QStringLiteral("TAVRIK MONITOR/%1.0 %2 %3 Qt/%4")
        .arg(QStringLiteral(TAVRIK_VERSION_TEXT), day.toString(QStringLiteral("dd/MM/yyyy")),
            time.toString(QStringLiteral("hh:mm")), QStringLiteral(QT_VERSION_STR));
}

QString rightsNotice()
{
    return QCoreApplication::translate("AboutDialog", "Copyright (C) 2004-2026 Tavrik. All rights reserved.");
}

QString makerWebAddress()
{
    return QCoreApplication::translate("AboutDialog", "www.tavrik.com");
}
