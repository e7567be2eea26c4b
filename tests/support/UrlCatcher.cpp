/*
 * Registers one recording object with QDesktopServices for each scheme and unregisters the schemes
 * on destruction, before the object itself goes.
 */
#include "tests/support/UrlCatcher.h"

#include <QDesktopServices>
#include <QObject>

class UrlSink : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;

public slots:
    // Qt calls this by its name "open", so it must stay a slot.
    void open(const QUrl& url) { urls.append(url); }
};

UrlCatcher::UrlCatcher(const QStringList& schemes)
    : schemes(schemes)
    , sink(std::make_unique<UrlSink>())
{
    for (const QString& scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, sink.get(), "open");
}

UrlCatcher::~UrlCatcher()
{
    for (const QString& scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

const QList<QUrl>& UrlCatcher::urls() const
{
    return sink->urls;
}

#include "UrlCatcher.moc"
