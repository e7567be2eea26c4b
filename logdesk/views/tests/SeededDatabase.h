#pragma once

// A database of its own on the shared test server, seeded with 30 lines of
// each family for "fw-a" and "fw-b", one a minute up to the start of the
// station's day, then changed by the given statements.

#include "logdesk/data/LogDatabaseSeed.h"
#include "logdesk/data/LogLine.h"
#include "logdesk/data/dmBddFwLogsPgSql.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/tests/ModalAnswers.h"
#include "logdesk/views/ContnrForm.h"
#include "commonlib/OAddressBookV2.h"
#include "tests/pgserver/TestPgServer.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// dayStart: the start of the seeding day, where the lines end.
inline void CreateSeededDatabase(const std::string& database, QDateTime& dayStart,
                                 const std::vector<std::string>& statements = {})
{
    auto& server = pgserver::TestPgServer::Shared();
    server.AdminExec("CREATE DATABASE " + database + " OWNER logdesk", "postgres");
    TdmBddFwLogsPgSql seeding;
    seeding.SetPort(server.Port());
    seeding.SetDatabaseName(database);
    ASSERT_EQ(seeding.Connect(pgserver::TestPgServer::Host, server.Password()), dcrOk) << seeding.LastError();
    ASSERT_TRUE(SeedLogDatabase(seeding, 30, {"fw-a", "fw-b"})) << seeding.LastError();
    for (const std::string& statement : statements)
        ASSERT_TRUE(seeding.Exec(statement)) << seeding.LastError();
    dayStart = StationDayStart();
}

// A GMT time stamp as the station's clock names that instant, as periods give
// it: the database selects its GMT stamps by periods of the station's clock.
inline QDateTime OnTheStationsClock(const QDateTime& gmt)
{
    const QDateTime local = QDateTime(gmt.date(), gmt.time(), Qt::UTC).toLocalTime();
    return QDateTime(local.date(), local.time(), Qt::UTC);
}

// The container's database source opened on that database of the test
// server, through a database entry "Archive" of the address book.
inline void OpenSeededDatabase(TContnrForm& container, TAddressBookV2& book, const std::string& database)
{
    auto& server = pgserver::TestPgServer::Shared();
    TABItem* entry = book.AddItem(acDatabase);
    entry->SetText(abfName, "Archive");
    entry->SetText(abfAddress, pgserver::TestPgServer::Host);
    entry->SetText(abfPassword, server.Password());
    entry->SetInteger(abfPort, server.Port());
    container.SetAddressBook(&book);
    static_cast<TdmBddFwLogsPgSql&>(container.Source().Database()).SetDatabaseName(database);
    std::string status;
    bool opened = false;
    TextsOfBoxesAnswered([&] { opened = container.OpenDatabase(status, false, {}); });
    ASSERT_TRUE(opened);
}
