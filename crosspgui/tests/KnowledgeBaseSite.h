/*
 * Runs a small HTTP server on a port the system picks, driven by the Qt event loop, so a test must
 * let events run before requests fills up. Bytes gather per socket in pending until the blank line
 * that ends the request head; then the request is recorded, the fixed page sent and the connection
 * closed.
 */
#pragma once

#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>

// A web site on loopback that answers every page with a link to another of
// its pages, and keeps the request line and user agent of each request.
class KnowledgeBaseSite : public QObject
{
public:
    struct Request {
        QByteArray path;
        QByteArray userAgent;
    };

    KnowledgeBaseSite()
    {
        // A constructor can't use ASSERT, which returns a value-less failure, so a failed listen
        // is only recorded and construction goes on.
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // One readyRead may bring only part of the head, so the pieces are joined
                    // across calls.
                    pending[socket] += socket->readAll();
                    const QByteArray head = pending.value(socket);
                    if (!head.contains("\r\n\r\n"))
                        return;
                    pending.remove(socket);
                    requests.append(requestOf(head));
                    const QByteArray page = "<html><body><p>Port scan</p><a href=\"other.html\">more</a></body></html>";
                    socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
                                  + QByteArray::number(page.size()) + "\r\n\r\n" + page);
                    // Closing waits until the queued reply has been written.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    // Call this before stop(), since a closed server reports port 0.
    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/kb/").arg(server.serverPort())); }
    void stop() { server.close(); }

    QList<Request> requests;

private:
    static Request requestOf(const QByteArray& head)
    {
        Request request;
        const QList<QByteArray> lines = head.split('\n');
        // Lines still end in \r, hence trimmed(); value() gives an empty result where a malformed
        // request has too few parts.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.path = first.value(1);
        for (const QByteArray& line : lines) {
            if (line.toLower().startsWith("user-agent:"))
                request.userAgent = line.mid(int(sizeof("user-agent:") - 1)).trimmed();
        }
        return request;
    }

    QTcpServer server;
    QHash<QTcpSocket*, QByteArray> pending;
};
