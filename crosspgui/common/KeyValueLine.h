#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

// Reads the key=value tokens of one answer line ("name=a state=1",
// "format=base64,crc=1a2b"). The line is cut into tokens once, left to right:
// a token starts at the line's start or after a separator; a value runs to
// the next separator, or between double quotes, so that neither "srcid" nor a
// quoted value holding " id=3" supplies the key "id". Keys ignore case; the
// first token of a key counts.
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
    // The value of a key, null when the line has no such token.
    QString find(const QString& key) const;

    QString separator = QStringLiteral(" ");
    QString assignment = QStringLiteral("=");
    QHash<QString, QString> values;   // by key in lower case
};
