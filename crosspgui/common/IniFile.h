#pragma once

#include "crosspgui/common/IniSection.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

// Sections of key=value lines, as in the appliances' answer bodies and the
// address book's text form. Section names and keys compare without regard
// to case. A value is the text after the first "=", trimmed; a value that
// starts with a double quote is the text up to the next one, otherwise a
// "#" starts a comment. Lines before the first header are dropped unless
// the default section "Result" is asked for.
//
// An object bound to a file (a non-empty name given to the constructor)
// loads it at once and, when the load succeeded and a value was set since,
// writes it back when destroyed.
class IniFile
{
public:
    explicit IniFile(const QString& fileName = QString(), bool createDefaultSection = false,
                     const QString& codecName = QString());
    virtual ~IniFile();

    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // 0 on success, else the file error code with errorText() set. An empty
    // file name stands for the bound one, an empty codec name for the
    // object's codec, else Latin-1 (every byte read as the character it codes).
    int load(const QString& fileName, bool createDefaultSection, const QString& codecName = QString());
    void loadFromBuffer(const QByteArray& bytes, bool createDefaultSection);
    void loadFromString(const QString& text, bool createDefaultSection);

    QString getString(const QString& section, const QString& key, const QString& defaultValue) const;
    int getInt(const QString& section, const QString& key, int defaultValue) const;
    qint32 getLong(const QString& section, const QString& key, qint32 defaultValue) const;
    quint64 getULongLong(const QString& section, const QString& key, quint64 defaultValue) const;
    bool getBool(const QString& section, const QString& key, bool defaultValue) const;
    QDateTime getDateTime(const QString& section, const QString& key, const QDateTime& defaultValue) const;
    QDate getDate(const QString& section, const QString& key, const QDate& defaultValue) const;
    QStringList getStringList(const QString& section, const QString& key, const QString& separator,
                              Qt::SplitBehavior behavior = Qt::KeepEmptyParts,
                              Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
    // The whole stored line of the key, for readers of several tokens per line.
    QString getLine(const QString& section, const QString& key) const;
    QString sectionText(const QString& section) const;
    QStringList keys(const QString& section) const;
    // Names as written in their headers, in the order the sections were read or created.
    QStringList sectionNames() const;
    const IniSection* findSection(const QString& name) const;

    void setString(const QString& section, const QString& key, const QString& value,
                   const QString& comment = QString());
    void setInt(const QString& section, const QString& key, int value, const QString& comment = QString());

    // Written through a temporary file that replaces the old one on success.
    int save(const QString& fileName, const QString& codecName = QString());
    // The sections as Latin-1 text.
    QByteArray saveToBuffer() const;
    void clear();

    QString errorText() const { return lastError; }

private:
    // The key and value of a key line; false for other lines.
    static bool splitKeyLine(const QString& line, QString& key, QString& value);
    static bool isSectionHeader(const QString& line, QString& name, QString& comment);

    IniSection* section(const QString& name);
    const QString* findKeyLine(const QString& section, const QString& key, QString* value) const;
    void readText(const QString& text, bool createDefaultSection);
    QString writeText() const;
    void enterSection(IniSection section);
    QString chooseCodec(const QString& codecName) const;
    template <typename T>
    T getNumber(const char* getter, const QString& section, const QString& key, T defaultValue) const;

    QHash<QString, IniSection> sections;
    QStringList order;
    bool boundToFile;
    bool loaded = false;
    bool modified = false;
    QString fileName;
    QString defaultSection = QStringLiteral("Result");
    QString codecName;
    QString lastError;
};
