/*
 * Checks how clients are written to a delimited text file and read back into a project. On the way
 * out, BuildClientTable fills a TZelCSV from clients and a column list, and the table saves
 * itself; on the way in, a second table loads the file and ImportClientRows turns its rows into
 * clients. Both directions must use the same separator, quote character and column order, since
 * the file tested here has no header row to tell them.
 */
#include "console/project/OClientFile.h"
#include "console/project/OProject.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// Reads in binary mode, so line ends and quotes compare exactly as they are on disk. A file that
// cannot be opened gives an empty string.
std::string ReadBytes(const TPath& path)
{
    std::ifstream in(path.Bytes(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds a client whose values are awkward for a delimited file: a password with a comma and a
// double quote, a description over two lines and a city with an accented letter.
std::unique_ptr<TClient> Client(const char* name)
{
    auto client = std::make_unique<TClient>(name);
    client->SetAddress("192.0.2.1");
    client->SetLogin("admin");
    client->SetPassword("p,w\"1");
    client->SetSerial("V50XXA0000001");
    client->Description = "first line\r\nsecond line";
    client->Custom[0] = "c1";
    client->City = "Saint-Étienne";
    client->SuperviseGenerationPassword = "gen";
    client->SuperviseFirewallValidBackup = true;
    client->MonitoringOn = false;
    return client;
}

TEST(ClientFile, ExportThenImportRoundTrips)
{
    struct Case {
        char separator, delimiter;
    };
    // The password holds the first case's separator and the quote character of the first two, so
    // those cases depend on quoting and on doubled quotes.
    const Case cases[] = {{',', '"'}, {';', '"'}, {'|', '\''}, {'!', '\''}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.separator) + c.delimiter);
        QTemporaryDir dir;
        const std::string file = (QStringToPath(dir.path()) / "clients.csv").Bytes();
        std::unique_ptr<TClient> a = Client("Paris HQ"), b = Client("Lyon");
        TZelCSV table;
        table.Separator = c.separator;
        table.QuoteChar = c.delimiter;
        BuildClientTable({a.get(), b.get()}, DefaultClientFileColumns(), table);
        table.SaveToFile(file, "");

        TZelCSV read;
        read.Separator = c.separator;
        read.QuoteChar = c.delimiter;
        ASSERT_TRUE(read.LoadFromFile(file));
        TProject project;
        EXPECT_EQ(ImportClientRows(read, DefaultClientFileColumns(), project), 2);
        EXPECT_TRUE(project.Modified());
        ASSERT_EQ(project.Clients().Count(), 2);
        const TClient& paris = *project.Clients().GetClient(0);
        EXPECT_EQ(paris.Name(), "Paris HQ");
        EXPECT_EQ(paris.Password(), "p,w\"1");
        EXPECT_EQ(paris.GetSerial(), "V50XXA0000001");
        EXPECT_EQ(paris.Description, "first line  second line");   // one line in the file
        EXPECT_EQ(paris.Custom[0], "c1");
        EXPECT_EQ(paris.City, "Saint-Étienne");
        EXPECT_EQ(paris.SuperviseGenerationPassword, "gen");
        EXPECT_TRUE(paris.SuperviseFirewallValidBackup);
        // A new client has monitoring on, so false here can only have come from the file.
        EXPECT_FALSE(paris.MonitoringOn);
    }
}

TEST(ClientFile, DefaultFileFormAndHiddenColumns)
{
    QTemporaryDir dir;
    const std::string file = (QStringToPath(dir.path()) / "clients.csv").Bytes();
    std::unique_ptr<TClient> a = Client("Paris");
    std::vector<TClientFileColumn> columns = DefaultClientFileColumns();
    ASSERT_EQ(columns.size(), 20u);
    columns[4].Visible = false;   // Serial
    TZelCSV table;
    BuildClientTable({a.get()}, columns, table);
    table.SaveToFile(file, "");
    // The comma puts the password in quotes and its own quote is doubled. The expected text stops
    // inside the city, before the accented letter, so it does not depend on how that letter is
    // encoded.
    const std::string expected = "Paris,192.0.2.1,admin,\"p,w\"\"1\",,,\"first line  second line\",c1,,,,Sa";
    EXPECT_EQ(ReadBytes(file).substr(0, expected.size()), expected);   // the hidden serial: an empty field

    TZelCSV read;
    ASSERT_TRUE(read.LoadFromFile(file));
    TProject project;
    ImportClientRows(read, DefaultClientFileColumns(), project);   // the default columns still line up
    ASSERT_EQ(project.Clients().Count(), 1);
    EXPECT_EQ(project.Clients().GetClient(0)->GetSerial(), "");
    EXPECT_EQ(project.Clients().GetClient(0)->Custom[0], "c1");
}

TEST(ClientFile, IncompleteRowsAreLeftOut)
{
    QTemporaryDir dir;
    const std::string file = (QStringToPath(dir.path()) / "clients.csv").Bytes();
    // Only "a" and "b" have a name, address, login and password. The semicolon row is a single
    // field for a comma reader, and "perhaps" is no valid flag, which drops its whole row.
    std::ofstream(file, std::ios::binary) << "a,10.0.0.1,admin,pw\r\n"
                                             "no login,10.0.0.2,,pw\r\n"
                                             "no password,10.0.0.3,admin\r\n"
                                             "# a comment line\r\n"
                                             ",10.0.0.4,admin,pw\r\n"
                                             "semi;10.0.0.5;admin;pw\r\n"
                                             "bad flag,10.0.0.6,admin,pw,,,,,,,,,,,,,,,perhaps\r\n"
                                             "b,10.0.0.7,admin,pw # kept\r\n";
    TZelCSV read;
    ASSERT_TRUE(read.LoadFromFile(file));
    TProject project;
    EXPECT_EQ(ImportClientRows(read, DefaultClientFileColumns(), project), 2);
    // The second client is "b": the text from the # on is cut, along with the space before it.
    EXPECT_EQ(project.Clients().GetClient(1)->Password(), "pw");

    for (char c : {',', ';', '|', '!'})
        EXPECT_TRUE(IsClientFileSeparatorAllowed(c)) << c;
    // A # opens a comment in the file, and dots, digits, letters and spaces occur inside ordinary
    // addresses and names, so none of them can part the fields.
    for (char c : {'#', '.', '7', 'a', 'Z', ' '})
        EXPECT_FALSE(IsClientFileSeparatorAllowed(c)) << c;
    EXPECT_TRUE(IsPasswordColumn("supervisegenerationpassword"));
    EXPECT_FALSE(IsPasswordColumn("Login"));
}

} // namespace
