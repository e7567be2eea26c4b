/*
 * Loads pages of one site into a text browser that it is given. load checks the address and starts
 * a request, replyFinished puts the answer into the view, and linkClicked sends each click back to
 * load or out to the desktop's browser. At most one request is current, held in reply; a new load
 * or setHtml stops it first.
 */
#include "crosspgui/common/CustomWebPage.h"

#include "crosspgui/common/BrowserOpener.h"

#include "crosspgui/common/ProductInfo.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QTextBrowser>

CustomWebPage::CustomWebPage(QTextBrowser* view, const QUrl& site, QObject* parent)
    : QObject(parent)
    , view(view)
    , allowedScheme(site.scheme().toLower())
    , allowedHost(site.host())
    , network(new QNetworkAccessManager(this))
{
    // With both settings off the view does not follow links itself, so clicks arrive only through
    // anchorClicked.
    view->setOpenLinks(false);
    view->setOpenExternalLinks(false);
    connect(view, &QTextBrowser::anchorClicked, this, &CustomWebPage::linkClicked);
}

// Refuses every address when the site's own scheme is neither http nor https.
bool CustomWebPage::isAllowed(const QUrl& url) const
{
    return (allowedScheme == QLatin1String("http") || allowedScheme == QLatin1String("https"))
        && url.scheme().compare(allowedScheme, Qt::CaseInsensitive) == 0
        && url.host().compare(allowedHost, Qt::CaseInsensitive) == 0;
}

void CustomWebPage::setUrl(const QUrl& url)
{
    if (url == current)
        return;
    current = url;
    emit urlChanged(url);
}

void CustomWebPage::load(const QUrl& url)
{
    stop();
    emit loadStarted();
    if (!isAllowed(url)) {
        emit loadFinished(false);
        return;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, webUserAgent());
    // A redirection may not leave the site.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    reply = network->get(request);
    QNetworkReply* asked = reply;
    connect(asked, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        // The total is not positive while the size is unknown, so no progress is sent then; 50 of
        // 200 bytes give 25.
        if (total > 0)
            emit loadProgress(int(received * 100 / total));
    });
    connect(asked, &QNetworkReply::finished, this, [this, asked] { replyFinished(asked); });
}

void CustomWebPage::stop()
{
    if (!reply)
        return;
    QNetworkReply* running = reply;
    // Cleared and disconnected before abort, which itself emits finished. A stopped load therefore
    // ends without loadFinished.
    reply = nullptr;
    running->disconnect(this);
    running->abort();
    running->deleteLater();
}

void CustomWebPage::replyFinished(QNetworkReply* finished)
{
    finished->deleteLater();
    if (finished != reply)
        return;
    reply = nullptr;
    // On failure the view and the current address stay as they were.
    if (finished->error() != QNetworkReply::NoError) {
        emit loadFinished(false);
        return;
    }
    const QByteArray body = finished->readAll();
    QStringDecoder decoder = QStringDecoder::decoderForHtml(body);
    const QString html = decoder.isValid() ? decoder.decode(body) : QString::fromUtf8(body);
    view->document()->setBaseUrl(finished->url());
    view->setHtml(html);
    // This is the address after any redirection, and linkClicked resolves relative links against
    // it.
    setUrl(finished->url());
    emit loadProgress(100);
    emit loadFinished(true);
}

void CustomWebPage::setHtml(const QString& html)
{
    stop();
    view->document()->setBaseUrl(QUrl());
    view->setHtml(html);
    setUrl(QUrl(QStringLiteral("about:blank")));
}

void CustomWebPage::linkClicked(const QUrl& link)
{
    const QUrl target = current.resolved(link);
    if (isAllowed(target))
        load(target);
    else
        openInBrowser(target, view);
}
