#pragma once

#include <QList>
#include <QString>

// One administration session open on an appliance.
struct AdminSession {
    QString user;
    QString address;
    quint32 userRights = 0;
    quint32 sessionRights = 0;
    int sessionId = 0;

    // Reads one answer line of "list": User, Address, Level, SessionLevel and
    // SessionID; missing keys give the defaults.
    static AdminSession fromLine(const QString& line);
};

// The sessions of one appliance in answer order, and the name of the data
// source through which the appliance was reached.
struct AdminSessionList {
    QList<AdminSession> sessions;
    QString name;

    // Replaces the sessions by those of the answer text, one per non-empty line.
    void parse(const QString& text);
};
