#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Records the addresses the desktop was asked to open (the handler of a
// scheme given to QDesktopServices::setUrlHandler with the method "open").
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url);
};
