#pragma once

// The mail sink and the FTP server of tests/mailftp, started on loopback for
// one test and stopped with it.

#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <cstdint>
#include <string>

class TLoopbackServer {
public:
    ~TLoopbackServer()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.closeWriteChannel();   // the servers end when their input closes
            if (!process_.waitForFinished(3000)) {
                process_.kill();
                process_.waitForFinished(3000);
            }
        }
    }

    // A port no one listens on now.
    static uint16_t FreePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }

    // Starts the script with the arguments; false with the reason when it
    // does not say it listens.
    bool Start(const QString& script, const QStringList& arguments, std::string& error)
    {
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start("/usr/bin/python3", QStringList{QString(MAILFTP_SERVERS) + "/" + script} + arguments);
        if (!process_.waitForStarted(5000) || !process_.waitForReadyRead(10000)) {
            error = "server did not start: " + process_.readAllStandardError().toStdString();
            return false;
        }
        const QString line = QString::fromUtf8(process_.readLine()).trimmed();
        if (!line.startsWith("listening ")) {
            error = "unexpected start line: " + line.toStdString() + process_.readAllStandardError().toStdString();
            return false;
        }
        port_ = static_cast<uint16_t>(line.mid(10).toUInt());
        return true;
    }

    uint16_t Port() const { return port_; }
    QString Folder() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
    QProcess process_;
    uint16_t port_ = 0;
};
