#include "tests/pgserver/TestPgServer.h"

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
    std::string pattern = "/tmp/pgserver-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "pgserver: mkdtemp");
    folder_ = pattern;
    try {
        // Every case of a test program is a process of its own, and initdb
        // takes most of a short case's time: the build's servers share one.
        cluster_ = std::make_unique<TLogDatabaseCluster>(
            folder_, TLogDatabaseCluster::TServerLife::BoundToCaller,
            std::string(TAVRIK_PG_CLUSTER) + "-" + std::to_string(geteuid()));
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
    std::filesystem::remove_all(folder_, error);
    if (error)
        std::fprintf(stderr, "pgserver: %s cannot be removed: %s\n", folder_.c_str(), error.message().c_str());
}

} // namespace pgserver
