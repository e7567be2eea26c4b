#pragma once

#include <QDateTime>
#include <QString>

// One log category of an appliance, read from the answer to
// "log info <code>": its line count, the space it uses and may use, and the
// dates of its first and last lines.
class LogCategoryInfo {
public:
    LogCategoryInfo() = default;

    // Replaces every field from the answer body (section "LogInfo").
    void parse(const QString& body);

    quint64 lines() const { return m_lines; }
    // In the unit of LogDiskInfo::diskSize.
    quint64 size() const { return m_size; }
    // Percent of the log disk allowed to the category.
    int maxSize() const { return m_maxSize; }
    QDateTime start() const { return m_start; }
    QDateTime end() const { return m_end; }

private:
    quint64 m_lines = 0;
    quint64 m_size = 0;
    int m_maxSize = 0;
    QDateTime m_start;
    QDateTime m_end;
};
