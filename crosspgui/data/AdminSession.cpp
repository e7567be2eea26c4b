/*
 * Turns the text answer listing administration sessions into records: parse splits it into lines
 * and hands each non-empty one to fromLine, which reads the key=value pairs and converts
 * comma-separated right names into numbers.
 */
#include "crosspgui/data/AdminSession.h"

#include "crosspgui/common/KeyValueLine.h"
#include "crosspgui/connection/Authentication_n.h"

#include <QStringList>

namespace {

quint32 rightsOf(const QString& names)
{
    return Authentication_n::rightsFromNames(names.split(QLatin1Char(',')));
}

} // namespace

AdminSession AdminSession::fromLine(const QString& line)
{
    const KeyValueLine values(line, QStringLiteral(" "), QStringLiteral("="));
    AdminSession session;
    session.user = values.getString(QStringLiteral("User"));
    session.address = values.getString(QStringLiteral("Address"));
    session.userRights = rightsOf(values.getString(QStringLiteral("Level")));
    session.sessionRights = rightsOf(values.getString(QStringLiteral("SessionLevel")));
    session.sessionId = values.getInt(QStringLiteral("SessionID"), 0);
    return session;
}

void AdminSessionList::parse(const QString& text)
{
    // Only the sessions are replaced; name keeps its value.
    sessions.clear();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // Splitting at \n leaves the \r of a CRLF ending, which would make a blank line count as a
        // session.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            sessions.append(AdminSession::fromLine(line));
    }
}
