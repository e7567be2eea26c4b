/*
 * Checks how the antivirus and antispam engines get from an appliance's answer into their
 * containers. The record tests decode literal answers and look at the resulting fields. The
 * container tests change the emulated appliance's engines, refresh and compare, then refuse a
 * command to see which data is kept and what dataChanged reports. The fixture refreshes the
 * services first, because both kinds wait for them.
 */
#include "crosspgui/kinds/system/Antivirus.h"
#include "crosspgui/kinds/system/ClientAntispamContainer.h"
#include "crosspgui/kinds/system/ClientAntivirusContainer.h"
#include "crosspgui/tests/DecodeInThread.h"
#include "crosspgui/tests/SystemViewsFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Keeps the order of the list, which the tests compare along with the names.
QStringList namesOf(const AntivirusList& engines)
{
    QStringList names;
    for (const Antivirus& engine : engines)
        names << engine.name;
    return names;
}

} // namespace

using EngineRecordsTest = DecoderThreadTest;

// Every section that names an engine, in the answer's order, a single one
// too; missing keys and a Selected that is no number give the defaults.
TEST_F(EngineRecordsTest, TheEnginesAreReadInTheAnswersOrder)
{
    struct Case {
        const char* answer;
        QStringList names;
    };
    // In the third case Zeta comes before Alpha, which tells the answer's order from an
    // alphabetical one, and Trailer has no Name and so gives no engine.
    const Case cases[] = {
        {"", {}},
        {"[Engine0]\nName=ClamAV\nVersion=0.103\nSelected=1\n", {"ClamAV"}},
        {"[Zeta]\nName=Second\n[Alpha]\nName=First\n[Trailer]\nCount=2\n", {"Second", "First"}},
        {"[Engine0]\nName=A\n[Engine1]\nName=B\n[Engine2]\nName=C\n", {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        AntivirusList engines;
        // Decoding must replace the list, not add to it. With the empty answer, this entry would
        // remain if the list were not cleared.
        engines.append({"stale", "", false, {}});
        ASSERT_TRUE(decodeInThread(engines, c.answer, 0));
        EXPECT_EQ(namesOf(engines), c.names);
    }

    AntivirusList engines;
    // The second engine has "yes" for Selected, which is no number and reads as false, and no
    // DateUpd, which leaves an invalid date.
    ASSERT_TRUE(decodeInThread(engines,
                               "[Engine0]\nName=ClamAV\nVersion=0.103.8\nSelected=1\nDateUpd=2024-05-01 06:00:00\n"
                               "[Engine1]\nName=Other\nSelected=yes\n",
                               0));
    ASSERT_EQ(engines.size(), 2);
    EXPECT_EQ(engines.at(0).version, "0.103.8");
    EXPECT_TRUE(engines.at(0).selected);
    EXPECT_EQ(engines.at(0).lastUpdate, QDateTime(QDate(2024, 5, 1), QTime(6, 0)));
    EXPECT_FALSE(engines.at(1).selected);
    EXPECT_FALSE(engines.at(1).lastUpdate.isValid());
}

TEST_F(EngineRecordsTest, TheAntispamStatesComeFromTheirSections)
{
    struct Case {
        const char* answer;
        int id;
        bool vadeRetro;
        bool dnsbl;
    };
    // The id tells which command was answered, and the section must match it. A State of 2 counts
    // as on, just like 1.
    const Case cases[] = {
        {"[VadeRetro]\nState=2\n", Antispam::VadeRetroAnswer, true, false},
        {"[Other]\nState=1\n", Antispam::VadeRetroAnswer, false, false},
        {"[DNSBL]\nState=1\n", Antispam::DnsblAnswer, false, true},
        {"[VadeRetro]\nState=1\n", 7, false, false},   // another id reads nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // A fresh object per case, so that a state set by one answer cannot pass for the result of
        // the next.
        Antispam states;
        ASSERT_TRUE(decodeInThread(states, c.answer, c.id));
        EXPECT_EQ(states.vadeRetroState, c.vadeRetro);
        EXPECT_EQ(states.dnsblState, c.dnsbl);
    }
}

namespace {

class EngineContainersTest : public SystemViewsFixture
{
protected:
    void SetUp() override
    {
        SystemViewsFixture::SetUp();
        antivirus = kind<ClientAntivirusContainer>(SystemViews::AntivirusRow);
        antispam = kind<ClientAntispamContainer>(SystemViews::AntispamRow);
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers without checking them.
        ASSERT_TRUE(antivirus && antispam);
        ASSERT_TRUE(fed({SystemViews::ServicesRow}));   // both wait for the services
    }

    ClientAntivirusContainer* antivirus = nullptr;
    ClientAntispamContainer* antispam = nullptr;
};

} // namespace

// One, two and three engine sections of the appliance give as many engines;
// none empties the list; a refusal keeps it.
TEST_P(EngineContainersTest, TheAntivirusKindFollowsTheAppliance)
{
    EXPECT_EQ(antivirus->kind(), 30);
    EXPECT_EQ(antivirus->period(), 300);
    struct Case {
        int sections;
        QStringList names;
    };
    // The empty case comes last so that the list has to shrink from three engines to none.
    const Case cases[] = {
        {1, {"ClamAV"}},
        {2, {"ClamAV", "Kaspersky"}},
        {3, {"ClamAV", "Kaspersky", "Other"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sections);
        scenario().engines().setAntivirusSections(c.sections);
        ASSERT_TRUE(refreshed(antivirus));
        EXPECT_EQ(namesOf(antivirus->engines()), c.names);
    }
    // The last case left the list empty. It is filled again here, since an empty list could not
    // show that a refusal keeps the engines.
    scenario().engines().setAntivirusSections(3);
    ASSERT_TRUE(refreshed(antivirus));
    scenario().refuse("monitor antivirus", true);
    // Created after the successful refresh, so the single signal counted below belongs to the
    // refused one.
    QSignalSpy changed(antivirus, &ClientDataTemplate::dataChanged);
    ASSERT_TRUE(refreshed(antivirus));
    ASSERT_EQ(changed.size(), 1);
    // The signal's first argument says whether the data changed: false here, whereas a refused
    // antispam command reports true.
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    EXPECT_EQ(antivirus->engines().size(), 3);
    EXPECT_TRUE(antivirus->engines().at(0).selected);
}

// Both answers, in that order; a refused first one ends the refresh as
// changed with the states kept, and the second is not sent.
TEST_P(EngineContainersTest, TheAntispamKindAsksBothEngines)
{
    EXPECT_EQ(antispam->kind(), 29);
    size_t from = mark();
    ASSERT_TRUE(refreshed(antispam));
    EXPECT_EQ(commandsSince(from),
              std::vector<std::string>({"config antispam vr show", "config antispam dnsbl show"}));
    EXPECT_TRUE(antispam->states().vadeRetroState);
    EXPECT_FALSE(antispam->states().dnsblState);

    // Both states are the reverse of those just read, so neither expectation can be met by values
    // left over.
    scenario().engines().setAntispamStates("0", "1");
    ASSERT_TRUE(refreshed(antispam));
    EXPECT_FALSE(antispam->states().vadeRetroState);
    EXPECT_TRUE(antispam->states().dnsblState);

    // The appliance again differs from what the container holds. Held are off and on, offered are
    // on and off, so an answer taken over by mistake would show in the last two checks.
    scenario().engines().setAntispamStates("1", "0");
    scenario().refuse("config antispam vr show", true);
    QSignalSpy changed(antispam, &ClientDataTemplate::dataChanged);
    // Marked anew, so that the list of commands proves the second one was not sent after the
    // refusal.
    from = mark();
    ASSERT_TRUE(refreshed(antispam));
    EXPECT_EQ(commandsSince(from), std::vector<std::string>({"config antispam vr show"}));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_FALSE(antispam->states().vadeRetroState);
    EXPECT_TRUE(antispam->states().dnsblState);
}

// The engine tests run for command set 9 alone.
INSTANTIATE_TEST_SUITE_P(CommandSets, EngineContainersTest, ::testing::Values(9));
