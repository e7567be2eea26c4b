#include "crosspgui/common/KnowledgeBaseLinks.h"

#include "crosspgui/common/CommLog.h"

#include <QCryptographicHash>

#include <memory>

namespace {

std::unique_ptr<KnowledgeBaseLinks> theLinks;

} // namespace

KnowledgeBaseLinks::KnowledgeBaseLinks(const QUrl& baseUrl, const QString& language)
    : baseUrl(baseUrl)
    , language(language)
{
}

KnowledgeBaseLinks* KnowledgeBaseLinks::instance(const QUrl& baseUrl, const QString& language)
{
    if (!theLinks)
        theLinks.reset(new KnowledgeBaseLinks(baseUrl, language));
    return theLinks.get();
}

void KnowledgeBaseLinks::destroyInstance()
{
    theLinks.reset();
}

QUrl KnowledgeBaseLinks::defaultBaseUrl()
{
    return QUrl(QStringLiteral("https://www.tavrik.com/securitykb/"));
}

int KnowledgeBaseLinks::alarmClass(const QString& word, int defaultClass)
{
    if (word.isEmpty())
        return defaultClass;
    const QString lower = word.toLower();
    if (lower == QLatin1String("filter"))
        return 0;
    if (lower == QLatin1String("protocol"))
        return 1;
    if (lower == QLatin1String("system"))
        return 3;
    if (lower == QLatin1String("pvm"))
        return 4;
    return 2;
}

void KnowledgeBaseLinks::setBaseUrl(const QUrl& url)
{
    baseUrl = url;
}

QUrl KnowledgeBaseLinks::pageUrl(int alarm) const
{
    return urlOfPage(QStringLiteral("ALARMprotocol_%1").arg(alarm));
}

QUrl KnowledgeBaseLinks::alarmUrl(int alarm, const QString& word) const
{
    return urlOfPage(QStringLiteral("ALARM%1.%2").arg(word).arg(alarm));
}

QUrl KnowledgeBaseLinks::systemAlarmUrl(int alarm) const
{
    return urlOfPage(QStringLiteral("ALARMsystem_%1").arg(alarm));
}

QUrl KnowledgeBaseLinks::vulnerabilityUrl(int vulnerability) const
{
    return urlOfPage(QStringLiteral("VULN%1").arg(vulnerability));
}

QUrl KnowledgeBaseLinks::urlOfPage(const QString& pageName) const
{
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(pageName.toLatin1(), QCryptographicHash::Md5).toHex().left(16));
    QUrl url = baseUrl;
    url.setPath(QStringLiteral("%1%2/%3.html").arg(baseUrl.path(), language, digest));
    CommLog::logDebug(url.toString());
    return url;
}

QString noHelpPage()
{
    return QStringLiteral(
        "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" "
        "\"http://www.w3.org/TR/html4/loose.dtd\">\n"
        "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=ISO-8859-1\">"
        "<title></title></head>\n"
        "<body><table width=\"100%\" height=\"100%\"><tr>"
        "<td align=\"center\" valign=\"middle\">No help available</td>"
        "</tr></table></body></html>\n");
}

QString htmlHeader()
{
    return QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
                          "<title></title></head><body></body></html>");
}
