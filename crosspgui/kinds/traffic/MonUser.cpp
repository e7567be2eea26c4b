/*
 * Reads one user line into a record and maps authentication methods between answer word, code and
 * display text. The code is the index into both tables: decode stores the code found by
 * authMethodFromText, and authMethodText turns it into text when asked.
 */
#include "crosspgui/kinds/traffic/MonUser.h"

#include "crosspgui/common/KeyValueLine.h"

#include <QCoreApplication>

#include <iterator>

namespace {

// By code; the answer words of codes 1 to 6.
const char* const methodWords[] = {nullptr, "PLAIN", "SPNEGO", "SSL", "RADIUS", "KERBEROS", "AGENT"};
// Entries must stay in the order of AuthMethod and match methodWords one for one, because
// methodCount is taken from this table and bounds the loop over the words as well.
const char* const methodTexts[] = {
    QT_TRANSLATE_NOOP("FriendlyConversation", "Unknown"),
    QT_TRANSLATE_NOOP("FriendlyConversation", "Plain"),
    QT_TRANSLATE_NOOP("FriendlyConversation", "Spnego"),
    QT_TRANSLATE_NOOP("FriendlyConversation", "Ssl"),
    QT_TRANSLATE_NOOP("FriendlyConversation", "Radius"),
    QT_TRANSLATE_NOOP("FriendlyConversation", "kerberos"),
    QT_TRANSLATE_NOOP("FriendlyConversation", "Active Directory Agent"),
};
constexpr int methodCount = int(std::size(methodTexts));

} // namespace

int authMethodFromText(const QString& word, int defaultCode)
{
    // Code 0 has a null word, so the search starts at 1; "ssl" matches the third word and gives 3.
    for (int code = AuthPlain; code < methodCount; ++code) {
        if (word.compare(QLatin1String(methodWords[code]), Qt::CaseInsensitive) == 0)
            return code;
    }
    return defaultCode;
}

QString authMethodText(int code)
{
    // Negative and too large codes both use entry 0. Translation happens on each call, since the
    // table holds only the source texts.
    return QCoreApplication::translate("FriendlyConversation", methodTexts[code >= 0 && code < methodCount ? code : 0]);
}

MonUser::MonUser(const QString& line)
{
    decode(line);
}

void MonUser::decode(const QString& line)
{
    const KeyValueLine values(line, QStringLiteral(" "), QStringLiteral("="));
    name = values.getString(QStringLiteral("name"));
    group = values.getString(QStringLiteral("group"));
    address = values.getString(QStringLiteral("addr"));
    timeout = values.getLong(QStringLiteral("timeout"), 0);
    authMethod = authMethodFromText(values.getString(QStringLiteral("authmethod")), AuthUnknown);
    multiUser = values.getBool(QStringLiteral("multiuser"));
    administrator = values.getBool(QStringLiteral("admin"));
}
