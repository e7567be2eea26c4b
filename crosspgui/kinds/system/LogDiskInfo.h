#pragma once

#include <QString>
#include <QStringList>

// The state of an appliance's log storage, read from the answer to
// "log property": whether logs are stored, the disk size and free space and
// the log categories with their display names.
class LogDiskInfo {
public:
    LogDiskInfo();

    // Replaces every field from the answer body (section "Result"). Only
    // plain category codes (letters, digits, "_" and "-") are kept: a code
    // is put into "log info <code>" commands, so an empty piece of the list
    // or one holding blanks or other signs is left out, with a debug line.
    void parse(const QString& body);

    // A category code that may be put into a command.
    static bool isPlainCode(const QString& code);
    // The display name of a code (compared in upper case), else the code as written.
    static QString categoryName(const QString& code);

    bool state() const { return m_state; }
    bool syslog() const { return m_syslog; }
    quint64 diskSize() const { return m_diskSize; }
    quint64 diskFree() const { return m_diskFree; }
    // The codes in ascending code-point order.
    const QStringList& categories() const { return m_categories; }
    const QStringList& categoryNames() const { return m_categoryNames; }
    // Logs are stored and there is a log disk.
    bool logsAvailable() const { return m_state && m_diskSize != 0; }

private:
    bool m_state = false;
    bool m_syslog = false;
    quint64 m_diskSize = 0;
    quint64 m_diskFree = 0;
    QStringList m_categories;
    QStringList m_categoryNames;
};
