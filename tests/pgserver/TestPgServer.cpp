#include "tests/pgserver/TestPgServer.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace pgserver {

TestPgServer& TestPgServer::Shared()
{
    static TestPgServer server;
    return server;
}

TestPgServer::TestPgServer()
{
    // In the test's own temporary folder, as a user's cluster is in the user's
    // home; run as root, the server runs as another user, who cannot enter
    // that folder: then under /tmp, under a name of the same kind.
    const char* temporary = std::getenv("TMPDIR");
    const std::string base = geteuid() != 0 && temporary && *temporary ? temporary : "/tmp";
    std::string pattern = base + "/pgserver de José-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "pgserver: mkdtemp");
    folder_ = TPath(pattern);
    try {
        // Every case of a test program is a process of its own, and initdb
        // takes most of a short case's time: the build's servers share one.
        cluster_ = std::make_unique<TLogDatabaseCluster>(
            folder_, TLogDatabaseCluster::TServerLife::BoundToCaller,
            TPath(std::string(TAVRIK_PG_CLUSTER) + "-" + std::to_string(geteuid())));
        cluster_->Ensure();
    } catch (...) {
        cluster_.reset();
        RemoveFolder();
        throw;
    }
}

TestPgServer::~TestPgServer()
{
    cluster_.reset();
    RemoveFolder();
}

void TestPgServer::RemoveFolder()
{
    std::error_code error;
    std::filesystem::remove_all(folder_.Bytes(), error);
    if (error)
        std::fprintf(stderr, "pgserver: %s cannot be removed: %s\n", folder_.c_str(), error.message().c_str());
}

} // namespace pgserver
