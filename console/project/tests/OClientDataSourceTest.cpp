/*
 * Checks the item model that shows a client list as rows of text columns and takes edits back into
 * the clients. The fixture fills one client with nearly every value and leaves the other almost
 * bare, so each column is seen both with and without data. Every test puts its own source over the
 * shared list and reads cells through GetValue or the Qt model calls. Edits go through setData,
 * and the tests then look at the client itself.
 */
#include "console/project/OClientDataSource.h"
#include "console/project/OObjects.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct DataSourceTest : ::testing::Test {
    void SetUp() override
    {
        a = std::make_unique<TClient>("Paris");
        a->SetAddress("192.0.2.1");
        a->SetLogin("admin");
        a->SetPassword("secret");
        a->SetObjectType(15);
        a->Attributs().SetValue("Firmware", "9.1.2");
        // Stored but empty, which is not the same as absent: this client's backup version shows
        // "unknown", while the other client, without the attribute, shows "n/a".
        a->Attributs().SetValue("OtherPartitionVersion", "");
        a->Attributs().SetValue("Serial", "");
        a->Description = "one\r\ntwo\r\nthree";
        a->Company = "ACME";
        a->Location = "Rue 1";
        a->Zipcode = "75001";
        a->Country = "FR";
        a->Lastname = "Doe";
        a->FirstName = "Jo";
        a->Email = "jo@example.net";
        a->ReachableState = osWorking;
        a->Custom = {"c1", "c2", "c3"};
        a->City = "Paris";
        a->MonitoringOn = false;
        b = std::make_unique<TClient>("Lyon");
        b->ReachableState = osUnreachable;
        list.Add(a.get());
        list.Add(b.get());
    }
    // Declared before the list, so the list, which holds bare pointers to these clients, is
    // destroyed first.
    std::unique_ptr<TClient> a, b;
    TClientList list;
};

TEST_F(DataSourceTest, TheTwentyThreeColumns)
{
    TClientDataSource source(list);
    ASSERT_EQ(source.rowCount(), 2);
    ASSERT_EQ(source.columnCount(), 23);
    // The position in this vector is the column number. The password mask has eight stars for a
    // six-letter password, so its length does not show, and each line break of the description
    // becomes two spaces.
    const std::vector<std::string> expected{
        "On", "Off", "Paris", "192.0.2.1", "admin", "********", "9.1.2.0", "unknown", "n/a", "one  two  three", "ACME",
        "Rue 1", "75001", "FR", "Doe", "Jo", "jo@example.net", "TVU250", "Online", "c1", "c2", "c3", "Paris"};
    for (int column = 0; column < 23; ++column)
        EXPECT_EQ(source.GetValue(a.get(), column), expected[static_cast<size_t>(column)]) << column;
    EXPECT_EQ(source.GetValue(b.get(), TClientDataSource::cnCurrentVersion), "unknown");
    EXPECT_EQ(source.GetValue(b.get(), TClientDataSource::cnBackupVersion), "n/a");   // absent
    EXPECT_EQ(source.GetValue(b.get(), TClientDataSource::cnSerial), "n/a");
    // Without a password there is no mask, so the user can tell that none is set.
    EXPECT_EQ(source.GetValue(b.get(), TClientDataSource::cnPassword), "");
    EXPECT_EQ(source.GetValue(b.get(), TClientDataSource::cnStatus), "Offline");
    // 23 is one past the last column; it gives an empty text, as a null record does on the next
    // line.
    EXPECT_EQ(source.GetValue(b.get(), 23), "");
    EXPECT_EQ(source.GetValue(nullptr, 2), "");
    // The edit role gives the mask too, so a cell editor does not start from the real password.
    for (int role : {Qt::DisplayRole, Qt::EditRole})
        EXPECT_EQ(source.data(source.index(0, TClientDataSource::cnPassword), role).toString(), "********");
}

// The appliance writes its firmware with three parts in one answer and four
// in another: the version columns show one form.
TEST_F(DataSourceTest, VersionsShowInOneForm)
{
    TClientDataSource source(list);
    struct Case {
        const char* stored;
        const char* shown;
    };
    // Two or three numeric parts are filled up with ".0" to four. Text, an empty part, a trailing
    // dot or a fifth part leaves the stored value as it is.
    const Case cases[] = {{"9.1.0", "9.1.0.0"}, {"9.1.0.0", "9.1.0.0"}, {"10.2", "10.2.0.0"},
                          {"4.3.1 beta", "4.3.1 beta"}, {"9..1", "9..1"}, {"9.1.0.", "9.1.0."}, {"1.2.3.4.5", "1.2.3.4.5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        a->Attributs().SetValue("Firmware", c.stored);
        a->Attributs().SetValue("OtherPartitionVersion", c.stored);
        EXPECT_EQ(source.GetValue(a.get(), TClientDataSource::cnCurrentVersion), c.shown);
        EXPECT_EQ(source.GetValue(a.get(), TClientDataSource::cnBackupVersion), c.shown);
    }
}

TEST_F(DataSourceTest, EditsWrittenBack)
{
    TClientDataSource source(list);
    struct Case {
        int column;
        const char* value;
    };
    const Case cases[] = {{TClientDataSource::cnEnabled, "oFF"}, {TClientDataSource::cnMonitoring, "on"},
                          {TClientDataSource::cnName, ""},       {TClientDataSource::cnDescription, "a  b"},
                          {TClientDataSource::cnModel, "TVM200"}, {TClientDataSource::cnPassword, "new"},
                          {TClientDataSource::cnCustom3, "x"}};
    // setData returns true for each of these, even for the empty name that leaves the client
    // unchanged, so its result does not prove that a value was stored.
    for (const Case& c : cases)
        EXPECT_TRUE(source.setData(source.index(0, c.column), QString(c.value), Qt::EditRole)) << c.column;
    EXPECT_FALSE(a->Enabled);
    EXPECT_TRUE(a->MonitoringOn);
    EXPECT_EQ(a->Name(), "Paris");   // an empty name is not taken
    EXPECT_EQ(a->Description, "a  b");
    // The model is edited by its shown name and stored as a kind number: "TVM200" becomes 51.
    EXPECT_EQ(a->ObjectType(), 51);
    EXPECT_EQ(a->Password(), "new");
    EXPECT_EQ(a->Custom[2], "x");
    EXPECT_FALSE(source.setData(source.index(0, TClientDataSource::cnSerial), QString("S"), Qt::EditRole));
    EXPECT_FALSE(source.flags(source.index(0, TClientDataSource::cnStatus)) & Qt::ItemIsEditable);
    // The fixture still owns this client, so deleting the record has to take it off the list
    // without freeing it. The second client then moves up to row 0.
    source.DeleteRecord(0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(source.RecordHandle(0), b.get());
}

} // namespace
