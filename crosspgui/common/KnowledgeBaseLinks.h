#pragma once

#include <QString>
#include <QUrl>

// Addresses of the pages of the online security knowledge base:
// <base path><language>/<first 16 hex digits of MD5(page name)>.html.
class KnowledgeBaseLinks
{
public:
    // Created with the arguments by the first call; later calls ignore them.
    static KnowledgeBaseLinks* instance(const QUrl& baseUrl = QUrl(), const QString& language = QString());
    static void destroyInstance();
    static QUrl defaultBaseUrl();
    // Class of an alarm's classification word: filter 0, protocol 1, system 3,
    // pvm 4, another word 2, an empty word the default.
    static int alarmClass(const QString& word, int defaultClass);

    void setBaseUrl(const QUrl& url);
    const QUrl& base() const { return baseUrl; }
    QUrl pageUrl(int alarm) const;
    QUrl alarmUrl(int alarm, const QString& word) const;
    QUrl systemAlarmUrl(int alarm) const;
    QUrl vulnerabilityUrl(int vulnerability) const;
    QUrl urlOfPage(const QString& pageName) const;

private:
    KnowledgeBaseLinks(const QUrl& baseUrl, const QString& language);

    QUrl baseUrl;
    QString language;
};

// The page a help pane shows when no description can be shown.
QString noHelpPage();
// The prologue of an empty generated page.
QString htmlHeader();
