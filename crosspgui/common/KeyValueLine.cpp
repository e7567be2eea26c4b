#include "crosspgui/common/KeyValueLine.h"

#include "crosspgui/common/Formatters.h"

#include <QLocale>

KeyValueLine::KeyValueLine(const QString& text, const QString& separator, const QString& assignment)
    : separator(separator)
    , assignment(assignment)
{
    setText(text);
}

void KeyValueLine::setText(const QString& newText)
{
    text = separator + newText;
}

QString KeyValueLine::getString(const QString& key, const QString& defaultValue) const
{
    const QString pattern = separator + key + assignment;
    const qsizetype found = text.indexOf(pattern, 0, Qt::CaseInsensitive);
    return found < 0 ? defaultValue : readValue(found + pattern.size());
}

QString KeyValueLine::readValue(qsizetype start) const
{
    if (start >= text.size() || text.at(start) == QLatin1Char(' '))
        return QString(QLatin1String(""));
    if (text.at(start) == QLatin1Char('"'))
        return readQuoted(start + 1);
    return readUntilSeparator(start);
}

QString KeyValueLine::readQuoted(qsizetype start) const
{
    const qsizetype end = text.indexOf(QLatin1Char('"'), start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
}

QString KeyValueLine::readUntilSeparator(qsizetype start) const
{
    const qsizetype end = separator.isEmpty() ? -1 : text.indexOf(separator.at(0), start);
    return end < 0 ? text.mid(start) : text.mid(start, end - start);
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
