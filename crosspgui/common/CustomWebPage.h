#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTextBrowser;

// The page of a help pane: fetches the pages of one site (the knowledge
// base: its host, over its scheme) into a text browser, which shows their
// text and runs nothing; a link to any other address goes to the desktop's
// browser. Every request names the program (webUserAgent).
class CustomWebPage : public QObject
{
    Q_OBJECT

public:
    CustomWebPage(QTextBrowser* view, const QUrl& site, QObject* parent = nullptr);
    // The site is a whole address, not a host name alone.
    CustomWebPage(QTextBrowser* view, const QString& site, QObject* parent = nullptr) = delete;

    // Loads the page; an address off the allowed site fails at once.
    void load(const QUrl& url);
    void stop();
    // Shows the text as a page of its own (address "about:blank").
    void setHtml(const QString& html);
    const QUrl& url() const { return current; }

signals:
    void loadStarted();
    void loadProgress(int percent);
    void loadFinished(bool ok);
    void urlChanged(const QUrl& url);

private:
    bool isAllowed(const QUrl& url) const;
    void linkClicked(const QUrl& link);
    void replyFinished(QNetworkReply* finished);
    void setUrl(const QUrl& url);

    QTextBrowser* view;
    QString allowedScheme;
    QString allowedHost;
    QNetworkAccessManager* network;
    QPointer<QNetworkReply> reply;
    QUrl current {QStringLiteral("about:blank")};
};
