/*
 * Stores downloaded log pages in SQLite files and gives them back only when their checksum still
 * fits. Save and Load both go through Open, which holds one connection at a time and closes it
 * when another appliance is asked for. Open also notes each appliance it served, and Discard
 * deletes the files of those. Any failure while loading counts as a page that is not there.
 */
#include "logdesk/data/LocalLogCache.h"

#include "logdesk/data/LogLine.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <atomic>

namespace {

// The primary key is the whole page key, which lets INSERT OR REPLACE in Save overwrite an earlier
// copy of the same page instead of adding a second one.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS page (logtype INTEGER NOT NULL, page INTEGER NOT NULL, "
                                "first TEXT NOT NULL, last TEXT NOT NULL, lines BLOB NOT NULL, checksum TEXT NOT NULL, "
                                "PRIMARY KEY (logtype, page, first, last))";

// Each line gets its own end mark, so empty lines survive: "a" and "" become "a\n\n", which Load
// splits into the same two. A line must not hold "\n" itself, or it comes back as two.
QByteArray Joined(const std::vector<std::string>& lines)
{
    QByteArray joined;
    for (const std::string& line : lines) {
        joined.append(line.data(), static_cast<qsizetype>(line.size()));
        joined.append('\n');
    }
    return joined;
}

QString Checksum(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

// The period is part of the key as text, so Load finds a page only when its times give the same
// text as those passed to Save.
QString Text(const QDateTime& time)
{
    return QString::fromStdString(LogTimeText(time));
}

// Binds the page's key, in the order of the "logtype, page, first, last" columns.
void BindPageKey(QSqlQuery& query, TLog type, int page, const QDateTime& start, const QDateTime& end)
{
    query.addBindValue(static_cast<int>(type));
    query.addBindValue(page);
    query.addBindValue(Text(start));
    query.addBindValue(Text(end));
}

// Opens the file and makes its table; false (and the reason) when it is no cache.
bool OpenWithSchema(QSqlDatabase& database, std::string& error)
{
    if (!database.open()) {
        error = QStringToAnsi(database.lastError().text());
        return false;
    }
    QSqlQuery query(database);
    if (query.exec(QString::fromLatin1(kSchema)))
        return true;
    error = QStringToAnsi(query.lastError().text());
    // SQLite may open a file that is no database and fail only at the first statement. Closing
    // here releases the file, so that Open can remove it and try again.
    database.close();
    return false;
}

// OpenWithSchema on a file that is first made the user's alone (the
// database's journal files take its rights).
bool OpenOwnerOnly(QSqlDatabase& database, const TPath& fileName, std::string& error)
{
    // The rights are set before SQLite opens the file, so no log lines are written under wider
    // ones.
    if (!MakeOwnerOnly(fileName)) {
        error = "The local log cache cannot be made the user's alone: " + PathToAnsi(fileName);
        return false;
    }
    return OpenWithSchema(database, error);
}

} // namespace

TLocalLogCache::TLocalLogCache(TPath folder)
    : folder_(std::move(folder))
{
}

TLocalLogCache::~TLocalLogCache()
{
    Close();
}

TPath TLocalLogCache::FileOf(const std::string& appliance) const
{
    // Letters, digits, '-' and '_' as they are, every other byte as %hh.
    std::string name;
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned char c : appliance) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_') {
            name += static_cast<char>(c);
        } else {
            name += '%';
            name += hex[c >> 4];
            name += hex[c & 15];
        }
    }
    return folder_ / ("logs-" + name + ".sqlite");
}

void TLocalLogCache::Close()
{
    // Without an open connection this does nothing, so the destructor may follow Discard.
    if (connection_.isEmpty())
        return;
    {
        // The false keeps Qt from opening the connection just to close it. The inner block ends
        // the handle's life before removeDatabase, which requires that no handle to the connection
        // remains.
        QSqlDatabase database = QSqlDatabase::database(connection_, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(connection_);
    connection_.clear();
    openAppliance_.clear();
}

QString TLocalLogCache::Open(const std::string& appliance, std::string& error)
{
    if (!connection_.isEmpty() && openAppliance_ == appliance)
        return connection_;
    Close();
    // The cache holds the appliances' logs: its folder and files are the user's alone.
    if (!EnsureOwnerOnlyDirectory(folder_)) {
        error = "The local log cache folder cannot be made: " + PathToAnsi(folder_);
        return {};
    }
    // Connection names are shared by the whole process, so the counter spans all cache objects; a
    // repeated name would replace another cache's connection.
    static std::atomic<int> number{0};
    const QString name = QStringLiteral("logdesk-cache-%1").arg(++number);
    const TPath fileName = FileOf(appliance);
    const QString file = PathToQString(fileName);
    bool made = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(file);
        made = OpenOwnerOnly(database, fileName, error);
        if (!made) {
            // A damaged cache file is made again.
            QFile::remove(file);
            made = OpenOwnerOnly(database, fileName, error);
        }
    }
    if (!made) {
        QSqlDatabase::removeDatabase(name);
        return {};
    }
    // The members are set only after success, so a failed Open leaves the cache closed and the
    // next call starts afresh.
    connection_ = name;
    openAppliance_ = appliance;
    used_.insert(appliance);
    return connection_;
}

bool TLocalLogCache::Save(const std::string& appliance, TLog type, int page, const QDateTime& start,
                          const QDateTime& end, const std::vector<std::string>& lines, std::string& error)
{
    const QString name = Open(appliance, error);
    if (name.isEmpty())
        return false;
    QSqlDatabase database = QSqlDatabase::database(name);
    const QByteArray data = Joined(lines);
    if (!database.transaction()) {
        error = QStringToAnsi(database.lastError().text());
        return false;
    }
    QSqlQuery query(database);
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO page (logtype, page, first, last, lines, checksum) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"));
    // The marks are filled by position: the four key values first, then the lines and the
    // checksum.
    BindPageKey(query, type, page, start, end);
    query.addBindValue(data);
    query.addBindValue(Checksum(data));
    if (!query.exec() || !database.commit()) {
        // If the insert went through, the query holds no error and the reason comes from the
        // failed commit.
        error = QStringToAnsi((query.lastError().isValid() ? query.lastError() : database.lastError()).text());
        database.rollback();
        return false;
    }
    return true;
}

bool TLocalLogCache::Load(const std::string& appliance, TLog type, int page, const QDateTime& start,
                          const QDateTime& end, std::vector<std::string>& lines)
{
    std::string error;
    const QString name = Open(appliance, error);
    if (name.isEmpty())
        return false;
    QSqlDatabase database = QSqlDatabase::database(name);
    QSqlQuery query(database);
    query.prepare(QStringLiteral("SELECT lines, checksum FROM page WHERE logtype = ? AND page = ? AND first = ? "
                                 "AND last = ?"));
    BindPageKey(query, type, page, start, end);
    if (!query.exec() || !query.next())
        return false;
    const QByteArray data = query.value(0).toByteArray();
    // The check comes before lines is touched, so the caller's list is unchanged whenever the
    // result is false.
    if (Checksum(data) != query.value(1).toString())
        return false;
    lines.clear();
    qsizetype from = 0;
    while (from < data.size()) {
        qsizetype to = data.indexOf('\n', from);
        if (to < 0)
            to = data.size();
        lines.emplace_back(data.constData() + from, static_cast<size_t>(to - from));
        from = to + 1;
    }
    return true;
}

void TLocalLogCache::Discard()
{
    // The connection must be closed first, as some platforms refuse to delete an open file. The
    // names are worked out again by FileOf, which therefore has to give the same result as when
    // the file was made.
    Close();
    for (const std::string& appliance : used_)
        QFile::remove(PathToQString(FileOf(appliance)));
    used_.clear();
}
