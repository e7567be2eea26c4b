/*
 * Masks commands by a table lookup and answers by a fixed list of keys. For a command, the first
 * table row whose code opens the line picks the rule: hide all arguments, keep the line, or pass
 * it to hideValues for certain keys. hideValues masks one key per call on its own copy, so several
 * keys mean nested or repeated calls. Both entry points leave their argument unchanged.
 */
#include "crosspgui/common/CommandMasking.h"

#include "crosspgui/common/StartupTables.h"

namespace {

const QString Hidden = QStringLiteral("<hidden>");

// The keys whose values are secrets wherever they appear.
const char* const SecretKeys[] = {"password", "key", "bkey"};

bool isValueEnd(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Replaces the value of every "<key>=" (any letter case): a quoted value with
// its quotes, else up to the next blank or line end; an empty value stays empty.
QString hideValues(QString text, const QString& key)
{
    const QString pattern = key + QLatin1Char('=');
    qsizetype from = 0;
    qsizetype found;
    while ((found = text.indexOf(pattern, from, Qt::CaseInsensitive)) >= 0) {
        const qsizetype start = found + pattern.size();
        // Going on from the value's start lets an empty value be passed over without finding the
        // same key again.
        from = start;
        if (start >= text.size() || text.at(start) == QLatin1Char(' '))
            continue;
        qsizetype end;
        const QChar first = text.at(start);
        if (first == QLatin1Char('"') || first == QLatin1Char('\'')) {
            // Without a closing quote the rest of the text counts as the value, so key="a b is
            // hidden to its end.
            end = text.indexOf(first, start + 1);
            end = end < 0 ? text.size() : end + 1;
        } else {
            end = start;
            while (end < text.size() && !isValueEnd(text.at(end)))
                ++end;
        }
        text.replace(start, end - start, Hidden);
        from = start + Hidden.size();
    }
    return text;
}

} // namespace

QString maskSecrets(const QString& command)
{
    const QString upper = command.trimmed().toUpper();
    for (const auto* row = StartupTables::HiddenCommandTable; row->code[0] != '\0'; ++row) {
        const QString prefix = QString::fromLatin1(row->code);
        if (!upper.startsWith(prefix + QLatin1Char(' ')))
            continue;
        switch (QByteArray(row->value).toInt()) {
        case 4:
        case 9:
            return QStringLiteral("%1 %2").arg(prefix, Hidden);
        case 15:
            return command.contains(QLatin1String("ReqLevel="), Qt::CaseInsensitive)
                       ? command
                       : QStringLiteral("%1 %2").arg(prefix, Hidden);
        case 12:
            // The pattern "key=" also matches inside "bkey=", so the first pass already turns
            // bkey=abc into bkey=<hidden>; the second then replaces that marker with itself.
            return hideValues(hideValues(command, QStringLiteral("key")), QStringLiteral("bkey"));
        case 13:
            return hideValues(command, QStringLiteral("key"));
        default:
            return hideValues(command, QStringLiteral("password"));
        }
    }
    return command;
}

QString maskAnswerSecrets(const QString& answer)
{
    QString masked = answer;
    for (const char* key : SecretKeys)
        masked = hideValues(masked, QString::fromLatin1(key));
    return masked;
}
