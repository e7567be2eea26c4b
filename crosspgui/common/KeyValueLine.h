#pragma once

#include <QDateTime>
#include <QString>

// Reads the key=value tokens of one answer line ("name=a state=1",
// "format=base64,crc=1a2b"). A key is found only after the separator (one is
// put in front of the line), so "id" does not match inside "srcid"; keys
// ignore case. A value runs to the next separator, or between double quotes.
class KeyValueLine
{
public:
    KeyValueLine() = default;
    explicit KeyValueLine(const QString& text, const QString& separator = QStringLiteral(" "),
                          const QString& assignment = QStringLiteral("="));

    void setText(const QString& text);

    QString getString(const QString& key, const QString& defaultValue = QString()) const;
    int getInt(const QString& key, int defaultValue) const;
    qint32 getLong(const QString& key, qint32 defaultValue) const;
    quint64 getULongLong(const QString& key, quint64 defaultValue) const;
    double getDouble(const QString& key, double defaultValue) const;
    // Invalid when missing, empty or not an ISO 8601 date-time.
    QDateTime getDateTime(const QString& key) const;
    // "YES", "1" or "OK" in any letter case.
    bool getBool(const QString& key) const;

private:
    QString readValue(qsizetype start) const;
    QString readQuoted(qsizetype start) const;
    QString readUntilSeparator(qsizetype start) const;

    QString text;
    QString separator = QStringLiteral(" ");
    QString assignment = QStringLiteral("=");
};
