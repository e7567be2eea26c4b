#pragma once

#include "crosspgui/data/MonObject.h"

#include <QString>

// How an authenticated user proved who he is, as the appliance reports it.
enum AuthMethod {
    AuthUnknown = 0,
    AuthPlain = 1,
    AuthSpnego = 2,
    AuthSsl = 3,
    AuthRadius = 4,
    AuthKerberos = 5,
    AuthAgent = 6,
};

// The code of an answer word ("PLAIN" ... "AGENT", any letter case), or
// defaultCode for any other word.
int authMethodFromText(const QString& word, int defaultCode);
// The display text of a code; "Unknown" outside the table.
QString authMethodText(int code);

// One user authenticated on an appliance, read from a line of the answer to
// "monitor user".
class MonUser : public MonObject
{
public:
    MonUser() = default;
    explicit MonUser(const QString& line);

    // Keys name, group, addr, timeout, authmethod, multiuser and admin, in
    // any order; a missing key keeps its default.
    void decode(const QString& line) override;

    QString name;
    QString group;
    QString address;
    qint32 timeout = 0;   // seconds
    int authMethod = AuthUnknown;
    bool multiUser = false;
    bool administrator = false;
};
