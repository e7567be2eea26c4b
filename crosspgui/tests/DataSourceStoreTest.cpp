/*
 * Checks how data sources and monitoring parameters are written to an INI file and read back. Each
 * save and load opens its own QSettings on one path in a temporary folder, so no settings object
 * is shared between writing and reading. Beside the loaded values, the tests look at the raw text
 * of the file, which shows group names and leftovers that a load would hide.
 */
#include "crosspgui/data/DataSourceStore.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A monitor.cfg of its own per test, written and read back through a fresh
// settings object as the next start does.
class DataSourceStoreTest : public ::testing::Test {
protected:
    QString path() const { return folder.filePath("monitor.cfg"); }

    void save(const QList<DataSourcePtr>& sources, const MonitoringParams& params = {})
    {
        // The store gets a pointer to this local object, which is declared first and so outlives
        // it. The QSettings destructor writes pending changes, which is why fileText can read the
        // file as soon as save returns.
        QSettings settings(path(), QSettings::IniFormat);
        DataSourceStore store;
        store.setSettings(&settings);
        store.save(sources, params);
    }

    QList<DataSourcePtr> load(MonitoringParams* params = nullptr)
    {
        QSettings settings(path(), QSettings::IniFormat);
        DataSourceStore store;
        store.setSettings(&settings);
        QList<DataSourcePtr> sources;
        MonitoringParams read;
        // A mark no test expects: a load that passed over a missing key would leave -7 where 30 is
        // due.
        read.periods.monLog = -7; // load replaces every value
        store.load(sources, read);
        if (params)
            *params = read;
        return sources;
    }

    static DataSourcePtr source(
        const QString& name, const QString& address, const QString& login, const QString& password = {})
    {
        // The last two arguments are the read-only flag and a connection id. A real looking 4 lets
        // a test show that the id isn't saved, as loaded sources have -1.
        return DataSourcePtr::create(name, address, login, password, true, 4);
    }

    QByteArray fileText() const
    {
        QFile file(path());
        // A file that can't be opened gives an empty text: checks for a present text then fail,
        // but checks for an absent one pass.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(DataSourceStoreTest, SourcesComeBackInOrderWithTheirFieldsAndWithoutConnection)
{
    DataSourcePtr first = source("fw1", "10.0.0.1", "admin", "secret");
    // Both flags are set to false here and stay true in the second source, so a load that ignored
    // the file could not satisfy both.
    first->autoConnect = false;
    first->readOnly = false;
    first->comment = "in the lab";
    first->serial = "S123";
    DataSourcePtr second = source("", "host.example", "ops");
    save({ first, second });

    const QList<DataSourcePtr> sources = load();
    ASSERT_EQ(sources.size(), 2);
    EXPECT_EQ(sources[0]->name, "fw1");
    EXPECT_EQ(sources[0]->address, "10.0.0.1");
    EXPECT_EQ(sources[0]->login, "admin");
    EXPECT_FALSE(sources[0]->autoConnect);
    EXPECT_FALSE(sources[0]->readOnly);
    EXPECT_EQ(sources[0]->comment, "in the lab");
    // Password and serial were set to "secret" and "S123" above, yet both come back empty.
    EXPECT_EQ(sources[0]->password, "");
    EXPECT_EQ(sources[0]->serial, "");
    EXPECT_EQ(sources[0]->connectionId(), -1);
    EXPECT_EQ(sources[0]->currentConnectionId, -1);
    EXPECT_EQ(sources[1]->address, "host.example");
    EXPECT_TRUE(sources[1]->autoConnect);
    EXPECT_TRUE(sources[1]->readOnly);

    const QByteArray text = fileText();
    EXPECT_TRUE(text.contains("[PreviousDataSources]"));
    // QSettings writes the separator between group and key as a backslash in INI files. The group
    // is Source_, the name, an underscore and the login: an empty name with "ops" gives
    // Source__ops.
    EXPECT_TRUE(text.contains("Source_fw1_admin\\Type=Direct"));
    EXPECT_TRUE(text.contains("Source__ops\\Name="));
    EXPECT_FALSE(text.contains("secret"));
}

// Two sources of the same name and login once shared one group, and the
// second overwrote the first.
TEST_F(DataSourceStoreTest, SourcesWhoseIdsWouldCollideAreAllKept)
{
    struct Case {
        const char* what;
        QList<DataSourcePtr> sources;
        QStringList ids;
    };
    // An id is name_login, and one already taken gets _2, then _3. In the third case "fw" with
    // "x_2" gives fw_x_2; "fw_x" with "2" gives the same text and becomes fw_x_2_2; "fw" with "x"
    // gives fw_x, which is still free. Ids that differ in letter case alone count as equal.
    const Case cases[] = {
        { "same name and login",
            { source("fw", "10.0.0.1", "admin"), source("fw", "10.0.0.2", "admin"), source("fw", "10.0.0.3", "admin") },
            { "fw_admin", "fw_admin_2", "fw_admin_3" } },
        { "same text from other parts", { source("a_b", "10.0.0.1", "c"), source("a", "10.0.0.2", "b_c") },
            { "a_b_c", "a_b_c_2" } },
        { "a suffix already taken",
            { source("fw", "1.1.1.1", "x_2"), source("fw_x", "1.1.1.2", "2"), source("fw", "1.1.1.3", "x") },
            { "fw_x_2", "fw_x_2_2", "fw_x" } },
        { "letter case only", { source("FW", "10.0.0.1", "admin"), source("fw", "10.0.0.2", "admin") },
            { "FW_admin", "fw_admin_2" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(DataSourceStore::sourceIds(c.sources), c.ids);
        // Goes over the file of the case before, so the size check also shows that no source of
        // that case is left.
        save(c.sources);
        const QList<DataSourcePtr> sources = load();
        ASSERT_EQ(sources.size(), c.sources.size());
        for (int i = 0; i < sources.size(); ++i) {
            EXPECT_EQ(sources[i]->name, c.sources[i]->name);
            EXPECT_EQ(sources[i]->address, c.sources[i]->address);
            EXPECT_EQ(sources[i]->login, c.sources[i]->login);
        }
    }
}

TEST_F(DataSourceStoreTest, SavingFewerSourcesLeavesNoOldGroupBehind)
{
    save({ source("a", "1.1.1.1", "x"), source("b", "1.1.1.2", "y") });
    save({ source("b", "1.1.1.2", "y") });
    // The raw text is searched because a group that is no longer listed would not show up in a
    // load.
    EXPECT_FALSE(fileText().contains("Source_a_x"));
    ASSERT_EQ(load().size(), 1);

    save({});
    EXPECT_TRUE(load().isEmpty());
}

TEST_F(DataSourceStoreTest, ParametersRoundTripAndDefaultWhenAbsent)
{
    MonitoringParams defaults;
    MonitoringParams read;
    // Nothing has been saved at this point, so the values checked below are the defaults.
    EXPECT_TRUE(load(&read).isEmpty());
    EXPECT_EQ(read.periods.monLog, 30);
    EXPECT_EQ(read.periods.graph, 30);
    EXPECT_EQ(read.periods.system, 180);
    EXPECT_EQ(read.periods.activity, 180);
    EXPECT_EQ(read.periods.log, 300);
    EXPECT_EQ(read.periods.config, 300);
    EXPECT_EQ(read.memoryLimits.maxLogLineNumber, 500);
    EXPECT_EQ(read.memoryLimits.graphicDuration, 900);
    EXPECT_EQ(read.memoryLimits.maxDisplayedMonLog, 20000);
    EXPECT_EQ(read.memoryLimits.maxDisplayedMonConn, 20000);
    EXPECT_EQ(read.connLimits.readTimeout, 900);
    EXPECT_EQ(read.connLimits.refreshTimeout, 120);

    MonitoringParams changed;
    // The braces fill the fields in the order of their declaration, where log comes third, before
    // system. As the numbers all differ, two swapped keys would show up.
    changed.periods = { 1, 2, 3, 4, 5, 6 };
    changed.memoryLimits = { 7, 8, 9, 10 };
    changed.connLimits.readTimeout = 11;
    changed.connLimits.refreshTimeout = 12;
    save({}, changed);
    load(&read);
    EXPECT_EQ(read.periods.monLog, 1);
    EXPECT_EQ(read.periods.graph, 2);
    EXPECT_EQ(read.periods.log, 3);
    EXPECT_EQ(read.periods.system, 4);
    EXPECT_EQ(read.periods.activity, 5);
    EXPECT_EQ(read.periods.config, 6);
    EXPECT_EQ(read.memoryLimits.maxLogLineNumber, 7);
    EXPECT_EQ(read.memoryLimits.graphicDuration, 8);
    EXPECT_EQ(read.memoryLimits.maxDisplayedMonLog, 9);
    EXPECT_EQ(read.memoryLimits.maxDisplayedMonConn, 10);
    EXPECT_EQ(read.connLimits.readTimeout, 11);
    EXPECT_EQ(read.connLimits.refreshTimeout, 12);
    EXPECT_TRUE(fileText().contains("[ConnLimits]\nReadTimeout=11"));
}

TEST_F(DataSourceStoreTest, AFileWrittenByAnEarlierVersionLoads)
{
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Written as raw text and not through the store: it has no keys for the two flags, a type
    // other than Direct, and a period that is no number.
    file.write("[PreviousDataSources]\nSourcesId=fw_admin\nSource_fw_admin\\Name=fw\n"
               "Source_fw_admin\\Login=admin\nSource_fw_admin\\Address=10.1.1.1\nSource_fw_admin\\Type=Other\n"
               "[MonitoringPeriods]\nMonLog=abc\n");
    // Closing flushes the buffered text, so that QSettings finds it on disk.
    file.close();
    MonitoringParams read;
    const QList<DataSourcePtr> sources = load(&read);
    ASSERT_EQ(sources.size(), 1);
    EXPECT_EQ(sources[0]->address, "10.1.1.1");
    EXPECT_EQ(sources[0]->type, 0);
    // Flags without a key in the file come back as true.
    EXPECT_TRUE(sources[0]->autoConnect);
    EXPECT_TRUE(sources[0]->readOnly);
    // A value that is present but no number reads as 0, as a failed conversion gives in Qt, and
    // not as the 30 used for an absent key.
    EXPECT_EQ(read.periods.monLog, 0);
}
