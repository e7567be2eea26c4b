// logdesk-dbseed --rows N --appliances A,B[,...] [--host H] [--port P] [--database D]
// logdesk-dbseed --local [--rows N --appliances A,B[,...]]
// Creates the log database's tables and writes N generated lines of every log
// table for each appliance, the last ones of the current minute. The login is
// the log analyser's; the password is taken from the environment variable
// PGPASSWORD. With --local the database is the user's private one, made when
// missing and started when down, and the address book gets its entry.

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelParams.h"
#include "logdesk/data/LocalLogDatabase.h"
#include "logdesk/data/LogDatabaseCluster.h"
#include "logdesk/data/LogDatabaseSeed.h"
#include "logdesk/data/LogdeskCommandLine.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/dmBddFwLogsPgSql.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage =
    "Usage: logdesk-dbseed --rows N --appliances NAME[,NAME...] [--host ADDRESS] [--port PORT] [--database NAME]\n"
    "       logdesk-dbseed --local [--rows N --appliances NAME[,NAME...]]\n"
    "The password of the database login \"logdesk\" is read from PGPASSWORD.\n"
    "--local makes the user's own log database when it is missing (a PostgreSQL cluster in the log\n"
    "analyser's data folder), starts it when it is down and writes its entry \"Local Database\" into\n"
    "the address book (its pass phrase, if any, read from TAVRIK_BOOK_PASSWORD).\n";

// Cuts at commas and keeps the parts that are not empty: "A,,B," gives A and B, and "," gives no
// name, which main treats like a missing option. Spaces stay part of a name.
std::vector<std::string> SplitNames(const std::string& text)
{
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find(',', start);
        const std::string name = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!name.empty())
            names.push_back(name);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return names;
}

// Accepts a whole decimal number from 0 to 10000000 and leaves value unchanged otherwise. The end
// pointer refuses trailing text such as "12x", and a number too large for long is clamped by
// strtol, so the upper bound refuses it too.
bool ReadNumber(const std::string& text, int& value)
{
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || number < 0 || number > 10000000)
        return false;
    value = static_cast<int>(number);
    return true;
}

} // namespace

// Reads the options, prepares the local database when asked to, and seeds over an ordinary
// connection when there are rows to write. The exit code is 2 for an unusable command line, 1 for
// a failure of the setup, the connection or the seeding, and 0 otherwise.
int main(int argc, char** argv)
{
    // -1 marks a missing --rows, since 0 is an accepted number.
    int rows = -1, port = TdmBddFwLogsPgSql::DefaultPort;
    std::string host = "127.0.0.1", database = TdmBddFwLogsPgSql::DefaultDatabase;
    std::vector<std::string> appliances;
    bool local = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (option == "--local") {
            local = true;
            continue;
        }
        // The options tested above take no value; from here on a following argument is required,
        // even for an unknown option.
        if (i + 1 >= argc) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        const std::string value = SystemTextToAnsi(argv[++i]);   // the log analyser's 8-bit text
        bool valid = true;
        if (option == "--rows")
            valid = ReadNumber(value, rows);
        else if (option == "--appliances")
            appliances = SplitNames(value);
        else if (option == "--host")
            host = value;
        else if (option == "--port")
            valid = ReadNumber(value, port);
        else if (option == "--database")
            database = value;
        else
            valid = false;
        if (!valid) {
            // i has already moved on to the value, so the option itself is at i - 1.
            std::fprintf(stderr, "logdesk-dbseed: bad option %s %s\n%s", argv[i - 1], argv[i], kUsage);
            return 2;
        }
    }
    // With --local the two options go together: both missing only prepares the database, both
    // given also seeds it. "--local --appliances A" leaves rows at -1 with a filled list, so true
    // != false refuses it. Without --local both are required.
    if (local ? (rows < 0) != appliances.empty() : rows < 0 || appliances.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::string password = std::getenv("PGPASSWORD") ? SystemTextToAnsi(std::getenv("PGPASSWORD")) : "";
    if (local) {
        // The preparation reports its failures by exception, while the layer further down returns
        // codes and keeps a text.
        try {
            TLogDatabaseCluster cluster(TLogDatabaseCluster::UserFolder());
            const char* phrase = std::getenv(TLogdeskCommandLine::BookPasswordVariable);
            PrepareLocalLogDatabase(cluster, TLogdeskConfiguration(), phrase ? SystemTextToAnsi(phrase) : "");
            std::printf("logdesk-dbseed: the log database of %s listens on %s:%d; the address book's entry "
                        "\"%s\" opens it.\n",
                        PathToQString(cluster.Folder()).toLocal8Bit().constData(), TLogDatabaseCluster::Host, cluster.Port(), kLocalDatabaseEntry);
            if (appliances.empty())
                return 0;
            // The cluster's address, port and password replace those of the options and the
            // environment; a name given with --database stays in force.
            host = TLogDatabaseCluster::Host;
            port = cluster.Port();
            password = cluster.Password();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "logdesk-dbseed: %s\n", AnsiToLocal(error.what()).c_str());
            return 1;
        }
    }
    TdmBddFwLogsPgSql layer;
    // Port and database name have to be set before Connect, which reads them to build its
    // parameters.
    layer.SetPort(port);
    layer.SetDatabaseName(database);
    const int result = layer.Connect(host, password);
    if (result != dcrOk) {
        std::fprintf(stderr, "logdesk-dbseed: %s %s\n", AnsiToLocal(DatabaseConnectErrorText(result)).c_str(),
                     AnsiToLocal(layer.LastError()).c_str());
        return 1;
    }
    if (!SeedLogDatabase(layer, rows, appliances, TSeedEnd::Now)) {
        std::fprintf(stderr, "logdesk-dbseed: %s\n", AnsiToLocal(layer.LastError()).c_str());
        return 1;
    }
    return 0;
}
