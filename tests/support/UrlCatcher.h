#pragma once

#include <QList>
#include <QStringList>
#include <QUrl>

#include <memory>

class UrlSink;

// Takes the desktop's part for the tests: the addresses the program hands
// to QDesktopServices::openUrl (for the schemes given) are recorded, and
// nothing is opened, while this object lives.
class UrlCatcher {
public:
    explicit UrlCatcher(const QStringList& schemes = { "http", "https", "file" });
    ~UrlCatcher();

    const QList<QUrl>& urls() const;

private:
    QStringList schemes;
    std::unique_ptr<UrlSink> sink;
};
