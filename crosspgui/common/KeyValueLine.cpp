#include "crosspgui/common/KeyValueLine.h"

#include "crosspgui/common/Formatters.h"

#include <QLocale>

KeyValueLine::KeyValueLine(const QString& text, const QString& separator, const QString& assignment)
    : separator(separator)
    , assignment(assignment)
{
    setText(text);
}

void KeyValueLine::setText(const QString& text)
{
    values.clear();
    const qsizetype length = text.size();
    qsizetype start = 0;
    while (start < length) {
        const qsizetype nextSeparator = separator.isEmpty() ? -1 : text.indexOf(separator, start);
        const qsizetype tokenEnd = nextSeparator < 0 ? length : nextSeparator;
        const qsizetype assigned = assignment.isEmpty() ? -1 : text.indexOf(assignment, start);
        qsizetype resume = tokenEnd;
        if (assigned >= 0 && assigned < tokenEnd) {
            const QString key = text.mid(start, assigned - start).toLower();
            const qsizetype valueStart = assigned + assignment.size();
            QString value;
            if (valueStart < length && text.at(valueStart) == QLatin1Char('"')) {
                // A quoted value may hold separators: the token ends with the closing quote.
                const qsizetype closing = text.indexOf(QLatin1Char('"'), valueStart + 1);
                const qsizetype valueEnd = closing < 0 ? length : closing;
                value = text.mid(valueStart + 1, valueEnd - valueStart - 1);
                const qsizetype after = separator.isEmpty() || closing < 0 ? -1 : text.indexOf(separator, closing);
                resume = after < 0 ? length : after;
            } else {
                value = text.mid(valueStart, tokenEnd - valueStart);
            }
            if (!values.contains(key))
                values.insert(key, value.isNull() ? QString(QLatin1String("")) : value);
        }
        start = resume + separator.size();
    }
}

QString KeyValueLine::find(const QString& key) const
{
    return values.value(key.toLower());
}

QString KeyValueLine::getString(const QString& key, const QString& defaultValue) const
{
    const QString value = find(key);
    return value.isNull() ? defaultValue : value;
}

int KeyValueLine::getInt(const QString& key, int defaultValue) const
{
    bool ok = false;
    const int value = getString(key, QString::number(defaultValue)).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

qint32 KeyValueLine::getLong(const QString& key, qint32 defaultValue) const
{
    return getInt(key, defaultValue);
}

quint64 KeyValueLine::getULongLong(const QString& key, quint64 defaultValue) const
{
    bool ok = false;
    const quint64 value = getString(key, QString::number(defaultValue)).toULongLong(&ok, 10);
    return ok ? value : defaultValue;
}

double KeyValueLine::getDouble(const QString& key, double defaultValue) const
{
    bool ok = false;
    const QString value = getString(key);
    const double number = QLocale::c().toDouble(value, &ok);
    return ok ? number : defaultValue;
}

QDateTime KeyValueLine::getDateTime(const QString& key) const
{
    return textToDateTime(getString(key));
}

bool KeyValueLine::getBool(const QString& key) const
{
    const QString value = getString(key).toUpper();
    return value == QLatin1String("YES") || value == QLatin1String("1") || value == QLatin1String("OK");
}
