#pragma once

// The running log analyser and its later starts: the instance that holds the
// program's lock listens on a local socket of the user's runtime folder, and
// a later start asks it there to bring its main window forward.

#include <QObject>
#include <QPointer>

class QLocalServer;
class QWidget;

class TLogdeskInstance : public QObject {
    Q_OBJECT
public:
    // Listens for later starts (the caller holds the program's lock, so a
    // socket left by an ended instance is taken over); each one brings the
    // window forward. IsListening says whether it could, ErrorString why not.
    explicit TLogdeskInstance(QWidget& window, QObject* parent = nullptr);
    bool IsListening() const;
    QString ErrorString() const;

    // A later start: asks the running instance to bring its window forward;
    // true once it said it did.
    static bool BringRunningInstanceForward(int timeoutMs);

private:
    void Answer();

    QPointer<QWidget> window_;
    QLocalServer* server_;
};
