/*
 * Reads, changes and writes text made of named sections of key=value lines. All loading ends in
 * readText(), which rebuilds the sections map, keyed by upper-case name, and the order list that
 * sets the write order. Sections keep their lines as text: the getters split them on every call
 * through findKeyLine(), and setString() replaces or appends one line, so comments and lines
 * without a key survive a save. The loaded and modified flags decide whether the destructor writes
 * the bound file back.
 */
#include "crosspgui/common/IniFile.h"

#include "crosspgui/common/Formatters.h"
#include "crosspgui/common/CommLog.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <type_traits>

namespace {

const char Latin1Codec[] = "ISO-8859-1";

// Returns a non-zero code along with the text, so load() and save() can pass it straight on.
int unknownCodec(QString& error, const QString& name)
{
    error = QStringLiteral("Unknown text codec: %1").arg(name);
    return QFileDevice::UnspecifiedError;
}

} // namespace

IniFile::IniFile(const QString& fileName, bool createDefaultSection, const QString& codecName)
    : boundToFile(!fileName.isEmpty())
    , fileName(fileName)
    , codecName(codecName)
{
    // An empty file name leaves the object unbound: it reads nothing here and writes nothing when
    // destroyed.
    if (boundToFile)
        load(fileName, createDefaultSection);
}

IniFile::~IniFile()
{
    // A file that was not read is never overwritten, nor an unchanged one.
    if (boundToFile && loaded && modified && save(QString()) != 0)
        qWarning("IniFile: cannot write %s: %s", qPrintable(fileName), qPrintable(lastError));
}

QString IniFile::chooseCodec(const QString& name) const
{
    // The call's codec comes before the object's, and Latin-1 serves when neither is given.
    if (!name.isEmpty())
        return name;
    if (!codecName.isEmpty())
        return codecName;
    return QString::fromLatin1(Latin1Codec);
}

int IniFile::load(const QString& name, bool createDefaultSection, const QString& codec)
{
    QFile file(name.isEmpty() ? fileName : name);
    if (!file.open(QIODevice::ReadOnly)) {
        lastError = file.errorString();
        return file.error();
    }
    const QString codecToUse = chooseCodec(codec);
    QStringDecoder decoder(codecToUse.toLatin1().constData());
    if (!decoder.isValid())
        return unknownCodec(lastError, codecToUse);
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        lastError = file.errorString();
        return file.error();
    }
    const QString text = decoder.decode(bytes);
    lastError.clear();
    // All failures return before this step, so a load that fails keeps the sections read earlier.
    readText(text, createDefaultSection);
    loaded = true;
    modified = false;
    return 0;
}

void IniFile::loadFromBuffer(const QByteArray& bytes, bool createDefaultSection)
{
    // Bytes are taken as Latin-1 whatever codec the object has, and the loaded and modified flags
    // stay as they were.
    readText(QString::fromLatin1(bytes), createDefaultSection);
}

void IniFile::loadFromString(const QString& text, bool createDefaultSection)
{
    readText(text, createDefaultSection);
}

bool IniFile::isSectionHeader(const QString& line, QString& name, QString& comment)
{
    // The shortest header is like "[a]"; "[]" alone is an ordinary line.
    if (line.size() <= 2 || line.at(0) != QLatin1Char('['))
        return false;
    const qsizetype close = line.indexOf(QLatin1Char(']'), 1);
    if (close < 0)
        return false;
    // "[Main] # notes" gives the name "Main" and the comment "notes".
    name = line.mid(1, close - 1);
    const qsizetype hash = line.indexOf(QLatin1Char('#'));
    comment = hash < 0 ? QString() : line.mid(hash + 1).trimmed();
    return true;
}

void IniFile::enterSection(IniSection section)
{
    // The upper-case key makes names match in any case, while the section keeps its own spelling
    // for writing.
    const QString key = section.name.toUpper();
    // A later header of the same name replaces the section but keeps its
    // place in the write order, so the section is written once.
    if (!sections.contains(key))
        order.append(key);
    sections.insert(key, std::move(section));
}

void IniFile::readText(const QString& text, bool createDefaultSection)
{
    clear();
    // A line feed ends its line: no empty line follows the last one, and an
    // empty text has no line at all.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    IniSection* current = nullptr;
    for (const QString& rawLine : std::as_const(lines)) {
        const QString line = rawLine.trimmed();
        IniSection header;
        if (isSectionHeader(line, header.name, header.comment)) {
            // Copied first, because the header is moved away in the next step.
            const QString name = header.name;
            enterSection(std::move(header));
            // Looked up after the insert, since the pointer must lead to the section held in the
            // map.
            current = section(name);
            continue;
        }
        if (!current) {
            // Lines before the first header are dropped unless a default section is wanted; then
            // even a blank one creates it.
            if (!createDefaultSection)
                continue;
            enterSection(IniSection{{}, defaultSection, {}});
            current = section(defaultSection);
        }
        // Blank lines are not kept, and writeText() puts its own between sections.
        if (!line.isEmpty())
            current->lines.append(line);
    }
}

IniSection* IniFile::section(const QString& name)
{
    const auto it = sections.find(name.toUpper());
    return it == sections.end() ? nullptr : &it.value();
}

const IniSection* IniFile::findSection(const QString& name) const
{
    const auto it = sections.constFind(name.toUpper());
    return it == sections.constEnd() ? nullptr : &it.value();
}

bool IniFile::splitKeyLine(const QString& line, QString& key, QString& value)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // A line without an equals sign, or starting with one, has no key.
    if (equals < 1)
        return false;
    // The key is not trimmed: "a = 1" has the key "a " with its space. A line "#a=1" splits too,
    // with the key "#a".
    key = line.left(equals);
    value = line.mid(equals + 1).trimmed();
    if (value.startsWith(QLatin1Char('"'))) {
        // Quotes protect a hash sign: "x # y" in quotes gives x # y, and what follows the closing
        // quote is dropped. Without a closing quote the value is treated as plain text.
        const qsizetype closing = value.indexOf(QLatin1Char('"'), 1);
        if (closing > 0) {
            value = value.mid(1, closing - 1);
            return true;
        }
    }
    const qsizetype hash = value.indexOf(QLatin1Char('#'));
    // In a plain value the hash starts a comment, so "5 # max" gives "5".
    if (hash >= 0)
        value = value.left(hash).trimmed();
    return true;
}

const QString* IniFile::findKeyLine(const QString& sectionName, const QString& key, QString* value) const
{
    const IniSection* found = findSection(sectionName);
    if (!found)
        return nullptr;
    const QString wanted = key.toUpper();
    for (const QString& line : found->lines) {
        QString lineKey;
        QString lineValue;
        // The first matching line wins when a key is repeated, and case does not matter.
        if (splitKeyLine(line, lineKey, lineValue) && lineKey.toUpper() == wanted) {
            if (value)
                *value = lineValue;
            // Points into the section's own list, so it must not be kept across a change of the
            // sections.
            return &line;
        }
    }
    return nullptr;
}

QString IniFile::getString(const QString& section, const QString& key, const QString& defaultValue) const
{
    QString value;
    // A key that is present with an empty value gives the empty text, not the default.
    return findKeyLine(section, key, &value) ? value : defaultValue;
}

template <typename T>
T IniFile::getNumber(const char* getter, const QString& section, const QString& key, T defaultValue) const
{
    // The default travels as text, so a missing key converts back to it without a log entry. Text
    // such as "12x", or an empty value, fails the conversion, is logged and gives the default.
    const QString text = getString(section, key, QString::number(defaultValue));
    bool ok = false;
    T value;
    // Values above the int range need the 64-bit conversion, as toInt() would report them as
    // failed.
    if constexpr (std::is_same_v<T, quint64>)
        value = text.toULongLong(&ok, 10);
    else
        value = text.toInt(&ok, 10);
    if (ok)
        return value;
    CommLog::logDebug(QStringLiteral("Invalid IniFile::%1 conversion failed: section %2; token: %3; read value: %4")
                          .arg(QLatin1String(getter), section, key, text));
    return defaultValue;
}

int IniFile::getInt(const QString& section, const QString& key, int defaultValue) const
{
    return getNumber<int>("getInt", section, key, defaultValue);
}

qint32 IniFile::getLong(const QString& section, const QString& key, qint32 defaultValue) const
{
    return getNumber<qint32>("getLong", section, key, defaultValue);
}

quint64 IniFile::getULongLong(const QString& section, const QString& key, quint64 defaultValue) const
{
    return getNumber<quint64>("getULongLong", section, key, defaultValue);
}

bool IniFile::getBool(const QString& section, const QString& key, bool defaultValue) const
{
    // Any number but 0 is true. A word such as "true" is not a number and gives the default.
    return getInt(section, key, defaultValue ? 1 : 0) != 0;
}

QDateTime IniFile::getDateTime(const QString& section, const QString& key, const QDateTime& defaultValue) const
{
    const QString text = getString(section, key, dateTimeToText(defaultValue));
    const QDateTime value = textToDateTime(text);
    // Text that does not parse falls back to the default itself.
    return value.isValid() ? value : defaultValue;
}

QDate IniFile::getDate(const QString& section, const QString& key, const QDate& defaultValue) const
{
    const QString text = getString(section, key, dateToText(defaultValue));
    const QDate value = textToDate(text);
    return value.isValid() ? value : defaultValue;
}

QStringList IniFile::getStringList(const QString& section, const QString& key, const QString& separator,
                                   Qt::SplitBehavior behavior, Qt::CaseSensitivity cs) const
{
    const QString value = getString(section, key, QString());
    // Splitting an empty text could give a list with one empty entry, so it is answered apart.
    return value.isEmpty() ? QStringList() : value.split(separator, behavior, cs);
}

QString IniFile::getLine(const QString& section, const QString& key) const
{
    // Gives the whole stored line, with its key, quotes and comment.
    const QString* line = findKeyLine(section, key, nullptr);
    return line ? *line : QString();
}

QString IniFile::sectionText(const QString& section) const
{
    const IniSection* found = findSection(section);
    return found ? found->lines.join(QLatin1Char('\n')) : QString();
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList result;
    if (const IniSection* found = findSection(section)) {
        for (const QString& line : found->lines) {
            QString key;
            QString value;
            // Repeated keys are listed each time they occur, in line order.
            if (splitKeyLine(line, key, value))
                result << key;
        }
    }
    return result;
}

QStringList IniFile::sectionNames() const
{
    QStringList names;
    // Follows the order list rather than the map, so names come in write order.
    for (const QString& key : order)
        names << sections.value(key).name;
    return names;
}

void IniFile::setString(const QString& sectionName, const QString& key, const QString& value,
                        const QString& comment)
{
    // The section is created on demand, so the lookup below finds it.
    if (!section(sectionName))
        enterSection(IniSection{{}, sectionName, {}});
    IniSection* target = section(sectionName);
    QString line = key + QLatin1Char('=') + value;
    if (!comment.isEmpty())
        line += QStringLiteral(" # ") + comment;
    const QString wanted = key.toUpper();
    bool replaced = false;
    for (QString& existing : target->lines) {
        QString existingKey;
        QString existingValue;
        if (splitKeyLine(existing, existingKey, existingValue) && existingKey.toUpper() == wanted) {
            // The whole line is replaced, so its old comment goes unless a new one is passed.
            existing = line;
            replaced = true;
            // Only the first match changes, which is the line the getters read.
            break;
        }
    }
    if (!replaced)
        target->lines.append(line);
    // Set even when the new line equals the old one.
    modified = true;
}

void IniFile::setInt(const QString& section, const QString& key, int value, const QString& comment)
{
    setString(section, key, QString::number(value), comment);
}

QString IniFile::writeText() const
{
    QStringList blocks;
    for (const QString& key : order) {
        const auto it = sections.constFind(key);
        if (it == sections.constEnd())
            continue;
        QString block = QLatin1Char('[') + it->name + QLatin1Char(']');
        if (!it->comment.isEmpty())
            block += QStringLiteral(" # ") + it->comment;
        block += QLatin1Char('\n');
        for (const QString& line : it->lines)
            block += line + QLatin1Char('\n');
        blocks << block;
    }
    // Each block ends its own last line, so the join adds one blank line between sections and none
    // at the end.
    return blocks.join(QLatin1Char('\n'));
}

int IniFile::save(const QString& name, const QString& codec)
{
    const QString codecToUse = chooseCodec(codec);
    QStringEncoder encoder(codecToUse.toLatin1().constData());
    if (!encoder.isValid())
        return unknownCodec(lastError, codecToUse);
    // QSaveFile replaces the target only on commit(), so a failed write leaves the old file as it
    // was.
    QSaveFile file(name.isEmpty() ? fileName : name);
    if (!file.open(QIODevice::WriteOnly)) {
        lastError = file.errorString();
        return file.error();
    }
    const QByteArray bytes = encoder.encode(writeText());
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        lastError = file.errorString();
        // The fallback keeps a failure from returning 0, which callers take as success.
        return file.error() != QFileDevice::NoError ? file.error() : QFileDevice::WriteError;
    }
    lastError.clear();
    // A copy saved under another name does not count: the bound file still lacks the changes and
    // the destructor must write it.
    if (name.isEmpty() || name == fileName)
        modified = false;
    return 0;
}

QByteArray IniFile::saveToBuffer() const
{
    return writeText().toLatin1();
}

void IniFile::clear()
{
    // Both go together, as order holds the map's keys. The modified flag is left alone, so
    // clearing by itself does not make the destructor write.
    sections.clear();
    order.clear();
}
