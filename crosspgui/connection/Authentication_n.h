#pragma once

#include <QMetaType>
#include <QStringList>

// The login states of a connection, reported with every socket state
// change, and the rights of the administration protocol: one bit per name.
namespace Authentication_n {

enum State : int {
    NotAuthenticated = 0,
    Authenticating = 1,
    LoginRefused = 2,          // an answer of the login was "202"
    AuthenticationError = 3,
    UnknownProtocol = 4,
    Authenticated = 5,
    ClosingOnRequest = 6,
    MultipleConnection = 7,    // this monitor is already logged in on the appliance
    NotEnoughPrivilege = 8,    // an answer of the login was "205"
    SignatureRefused = 9,      // the appliance's signature did not verify: no password was tried
};

// 2, 3, 4, 7, 8 and 9: the connection is closed after them.
bool isFailedState(State state);

// The bit of one right name (exact match), 0 when unknown.
quint32 rightFromName(const QString& name);
quint32 rightsFromNames(const QStringList& names);
// The names of the bits set, in ascending bit order.
QStringList namesFromRights(quint32 mask);
// The rights of a command-set generation (1 to 3; 0 the union of all); 0
// for any other generation.
quint32 knownRights(int generation);
// The generation of a command-set version text: 3 above 8, 2 for 8, else 1.
int rightsGeneration(const QString& commandVersion);

} // namespace Authentication_n

Q_DECLARE_METATYPE(Authentication_n::State)
