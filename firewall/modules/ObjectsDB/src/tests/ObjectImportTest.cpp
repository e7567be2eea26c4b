// Importing object files: the rules of the lines and positions, a file
// exported from one emulated appliance imported into an empty one, a file
// of bad lines reported line by line, a cancelled import, and the wizard's
// pages and report from the objects database window.

#include "firewall/modules/ObjectsDB/src/FObjectSelectV2.h"
#include "firewall/modules/ObjectsDB/src/FObjectsImport.h"
#include "firewall/modules/ObjectsDB/src/ObjectCSV.h"
#include "firewall/modules/ObjectsDB/src/ObjectImport.h"
#include "firewall/modules/ObjectsDB/src/tests/ModalForms.h"
#include "firewall/modules/src/model/OFWObjectV2List.h"
#include "firewall/modules/src/model/OLdap.h"
#include "firewall/modules/src/tests/SessionHarness.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using sessiontest::ApplianceSessionTest;
using Lines = std::vector<std::string>;

// Checks the plain functions without an appliance: LineKind on a whole line, then CheckPositions
// and ExampleLine on vectors holding one position per field.
TEST(ObjectImportRules, LinesArePickedByTheirFirstWordAndPositionsAreChecked)
{
    // The first word counts whatever its case, in the singular or the plural, and a comma or a
    // semicolon may end it. The whole word decides, so "UserGroup" is not taken for "User". A
    // blank before the word is not skipped, which is why " Host,web" has no kind, like an empty
    // line.
    const std::pair<const char*, std::optional<TImportKind>> lines[] = {
        {"Host,web,10.0.0.1", ikHost},       {"hosts,web", ikHost},          {"GROUP,g", ikGroup},
        {"UserGroup,admins,bob", ikUserGroup}, {"ServiceGroup,webs", ikServiceGroup}, {"Users;x", ikUser},
        {"Service,http,80", ikService},      {"Network,lan", ikNetwork},     {"Protocol,gre,47", ikProtocol},
        {"Range,pool", ikRange},             {" Host,web", std::nullopt},    {"Printer,p1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [line, kind] : lines)
        EXPECT_EQ(LineKind(line), kind) << line;

    // CheckPositions takes the vector by reference and may change it, so each row also says how
    // the positions must look afterwards.
    struct Case {
        TImportKind kind;
        std::vector<int> positions, after;
        bool valid;
    };
    // Each entry is the place of one field on the line, counted from 1 after the kind word; 0
    // means the field is not there, so several zeros do not clash. In a group the last two entries
    // bound the members. With {1, 2, 3, 6, 5} the last member, 5, lies before the first, 6: it
    // becomes 0 and the check still returns false, so the correction is noticed. Equal bounds are
    // a clash and stay as they are.
    const Case positions[] = {
        {ikHost, DefaultPositions(ikHost), DefaultPositions(ikHost), true},
        {ikHost, {1, 2, 0, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0, 0}, true},
        {ikHost, {1, 2, 2, 0, 0, 0, 0}, {1, 2, 2, 0, 0, 0, 0}, false},
        {ikGroup, {1, 2, 3, 4, 9}, {1, 2, 3, 4, 9}, true},
        {ikGroup, {1, 2, 3, 6, 5}, {1, 2, 3, 6, 0}, false}, // the last member before the first: reset
        {ikUserGroup, {1, 2, 2}, {1, 2, 2}, false},         // the first and the last member share one position
        {ikUserGroup, {1, 2, 3}, {1, 2, 3}, true},
    };
    for (const Case& c : positions) {
        // A copy, because the table is const and CheckPositions writes into its argument.
        std::vector<int> checked = c.positions;
        EXPECT_EQ(CheckPositions(c.kind, checked), c.valid) << ImportKindWord(c.kind);
        EXPECT_EQ(checked, c.after) << ImportKindWord(c.kind);
    }

    // The last argument puts the kind word in bold, as the wizard's label shows it.
    EXPECT_EQ(ExampleLine(ikNetwork, DefaultPositions(ikNetwork), ',', true),
              "<b>Network</b>,Net Name,Net IP,Net Mask,Description,Scope");
    // The name is at 2, the address at 1 and the scope at 4. No field claims position 3, so an "x"
    // stands there: a column of the file that the import passes over.
    EXPECT_EQ(ExampleLine(ikHost, {2, 1, 0, 0, 0, 0, 4}, ';', false), "Host;IP Address;Host Name;x;Scope");
    // First member at 3 and last at 5: position 4 between them is filled with a plain "Service".
    EXPECT_EQ(ExampleLine(ikServiceGroup, {1, 2, 3, 5}, ',', false),
              "ServiceGroup,Name,Scope,First service,Service,Last service");
    // Without a last member the list is open, so the example shows a few members and ends in
    // "...".
    EXPECT_EQ(ExampleLine(ikUserGroup, DefaultPositions(ikUserGroup), ',', false),
              "UserGroup,Name,First user,User,User,User,User,...");
    // A clash gives an empty string instead of a misleading example; the wizard's label then shows
    // its error text.
    EXPECT_EQ(ExampleLine(ikHost, {1, 1, 0, 0, 0, 0, 0}, ',', false), "") << "two fields at one position";
}

// A branch office as the export writes it (hosts, ranges, networks, services,
// protocols, a service group with a global member, nested host groups).
constexpr const char* kOffice = R"(
[host web]
ip=10.0.0.1
comment=web server
[host mail]
ip=10.0.0.25
type=server
[host gw]
ip=10.0.0.254
resolve=dynamic
type=router
[global host dns]
ip=10.0.0.53
[range pool]
begin=10.0.2.100
end=10.0.2.199
comment=dhcp pool
[network lan]
ip=10.0.0.0
mask=24
[service http]
port=80
proto=tcp
[service syslog]
port=514
proto=udp
[service high]
port=1024
toport=65535
proto=tcp
[global service ntp]
port=123
proto=udp
[protocol gre]
protonumber=47
[servicegroup webs]
member=http
member=Global_ntp
[group everything]
comment=servers and more
member=servers
member=lan
[group servers]
member=web
member=mail
member=Global_dns
)";

// Adds to the appliance session a temporary folder for import files, a line splitter and a filter
// that keeps the commands creating or filling objects.
class ObjectImportTest : public ApplianceSessionTest {
protected:
    // Writes the bytes as given, without converting the encoding or the line ends, and returns the
    // path. The name is fixed, so a second call in the same test replaces the first file.
    TPath WriteFile(const std::string& text)
    {
        const TPath path = QStringToPath(folder.filePath("objets \u00e9t\u00e9.csv"));   // an accented name
        QFile file(PathToQString(path));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // This overload of write() stops at the first zero byte, so the text must not contain one.
        file.write(text.c_str());
        // The QFile goes out of scope here, which flushes and closes it: the caller can open the
        // path at once.
        return path;
    }
    // Splits at "\n" and drops one "\r" before it. Empty lines inside the text are kept, because
    // the reports count lines by their place: "a\r\n\nb" gives "a", "" and "b". A newline at the
    // very end adds no line, and an empty text gives none.
    static Lines FileLines(const std::string& text)
    {
        Lines lines;
        size_t from = 0;
        while (from < text.size()) {
            size_t end = text.find('\n', from);
            std::string line = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
            // The last line may lack its newline. npos + 1 would wrap to 0 and start the text
            // again, so that case jumps to the end.
            from = end == std::string::npos ? text.size() : end + 1;
        }
        return lines;
    }
    // The commands after the mark that change objects.
    Lines Creations(size_t mark) const
    {
        // The mark comes in by value: reading from it here leaves the caller's mark where it was.
        // The blanks around NEW and ADDTO make them match as whole words of a command, and the
        // order of arrival is kept, which lets the tests compare sequences.
        Lines lines;
        for (const std::string& line : ReceivedSince(mark))
            if (line.find(" NEW ") != std::string::npos || line.find(" ADDTO ") != std::string::npos
                || line.starts_with("USER CREATE") || line.starts_with("USER GROUP CREATE")
                || line.starts_with("USER PASSWORD") || line.starts_with("USER UPDATE"))
                lines.push_back(line);
        return lines;
    }
    // Turns on all the kinds and leaves the rest of TImportSettings at its defaults, which the
    // lines in these tests follow: comma between fields, semicolon before a comment.
    static TImportSettings Everything()
    {
        TImportSettings settings;
        settings.Kinds.fill(true);
        return settings;
    }
    // Removed with its files when the fixture is destroyed, at the end of each test.
    QTemporaryDir folder;
};

// A round trip: export from one appliance, import into another, then compare the commands one by
// one. Host groups can contain other host groups, so filling them only after all of them exist
// makes the order of their lines harmless.
TEST_F(ObjectImportTest, AnExportedBaseIsCreatedInAnEmptyApplianceWithHostGroupsInTwoPasses)
{
    StartApplianceWithAreas(9, {{"objects.txt", kOffice}});
    TFWObjectV2List& source = session->GetObjectList();
    // These pointers come from the first session's lists, so they are used for the export before
    // that session is reset below.
    std::vector<TFWObjectV2*> objects;
    // The auto parameter lets one loop serve each of the containers; it needs only Count() and
    // Item().
    auto add = [&](auto& container) {
        for (int i = 0; i < container.Count(); ++i)
            objects.push_back(container.Item(i));
    };
    // The order of these calls matters for the expected commands below, where simple objects come
    // out kind by kind in this same order. The groups go last because their members are the
    // objects before them.
    add(source.GetHosts());
    add(source.GetRanges());
    add(source.GetNetworks());
    add(source.GetServices());
    add(source.GetProtocols());
    add(source.GetServiceGroups());
    add(source.GetGroups());
    const TPath file = QStringToPath(folder.filePath("export.csv"));
    SaveObjectFile(objects, file);
    QFile exported(PathToQString(file));
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const Lines lines = FileLines(exported.readAll().toStdString());

    // A second appliance, empty.
    session.reset();
    list.reset();
    // The object file is empty, so no line can fail because its name is already taken.
    StartApplianceWithAreas(9, {{"objects.txt", ""}});
    // ReceivedSince returns the commands after the mark and moves the mark past them. Its result
    // is dropped here: the call only skips what the connection itself sent, so that
    // Creations(mark) sees the import alone.
    size_t mark = 0;
    ReceivedSince(mark);
    const TImportReport report = ImportObjects(session.get(), Everything(), lines);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(report.Errors.empty()) << report.Errors.front().Reason;
    EXPECT_FALSE(report.Cancelled);
    // Simple objects in file order, the service group with its members, then
    // the host groups: first created empty, then given their members.
    EXPECT_EQ(Creations(mark), (Lines{
                                   "CONFIG GLOBAL OBJECT HOST NEW name=\"dns\" ip=10.0.0.53 resolve=static",
                                   "CONFIG OBJECT HOST NEW name=\"gw\" ip=10.0.0.254 resolve=dynamic",
                                   "CONFIG OBJECT HOST NEW name=\"mail\" ip=10.0.0.25 resolve=static",
                                   "CONFIG OBJECT HOST NEW name=\"web\" ip=10.0.0.1 resolve=static comment=\"web server\"",
                                   "CONFIG OBJECT HOST NEW name=\"pool\" begin=10.0.2.100 end=10.0.2.199 comment=\"dhcp pool\"",
                                   "CONFIG OBJECT NETWORK NEW name=\"lan\" ip=10.0.0.0 mask=24",
                                   "CONFIG GLOBAL OBJECT SERVICE NEW name=\"ntp\" port=123 proto=udp",
                                   "CONFIG OBJECT SERVICE NEW name=\"high\" port=1024 toport=65535 proto=tcp",
                                   "CONFIG OBJECT SERVICE NEW name=\"http\" port=80 proto=tcp",
                                   "CONFIG OBJECT SERVICE NEW name=\"syslog\" port=514 proto=udp",
                                   "CONFIG OBJECT PROTOCOL NEW name=\"gre\" protonumber=47",
                                   "CONFIG OBJECT SERVICEGROUP NEW name=webs",
                                   "CONFIG OBJECT SERVICEGROUP ADDTO group=webs node=Global_ntp",
                                   "CONFIG OBJECT SERVICEGROUP ADDTO group=webs node=http",
                                   "CONFIG OBJECT GROUP NEW name=servers",
                                   "CONFIG OBJECT GROUP NEW name=everything comment=\"servers and more\"",
                                   "CONFIG OBJECT GROUP ADDTO group=servers node=Global_dns",
                                   "CONFIG OBJECT GROUP ADDTO group=servers node=mail",
                                   "CONFIG OBJECT GROUP ADDTO group=servers node=web",
                                   "CONFIG OBJECT GROUP ADDTO group=everything node=lan",
                                   "CONFIG OBJECT GROUP ADDTO group=everything node=servers",
                               }));
    // The second appliance now holds what the first held.
    for (const char* name : {"web", "mail", "gw", "Global_dns", "pool", "lan", "http", "syslog", "high", "Global_ntp",
                             "gre", "webs", "everything", "servers"})
        EXPECT_NE(std::find(report.Created.begin(), report.Created.end(), name), report.Created.end()) << name;
}

// One file mixes good and bad lines: a bad line must not stop the ones after it, and a group with
// an unknown member must still be created with the members that exist.
TEST_F(ObjectImportTest, BadLinesAreReportedWithTheirNumberAndReasonAndNeverSent)
{
    StartApplianceWithAreas(9, {{"objects.txt", "[host web]\nip=10.0.0.1\n"}, {"users.txt", ""}});
    session->GetLdapInfo().Enabled = true;
    session->GetLdapInfo().Method = "PLAIN";
    const std::string file = "; comment line\n"                                  // 1
                             "Host,web2,10.0.0.2\n"                              // 2
                             " Host,indented,10.0.0.3\n"                         // 3
                             "Printer,p1,10.0.0.4\n"                             // 4
                             "Host,,10.0.0.5\n"                                  // 5
                             "Host,\"bad name\",10.0.0.6\n"                      // 6
                             "Host,quoted,10.0.0.7,,\"say \"\"hi\"\"\"\n"        // 7
                             "Host,web,10.0.0.8\n"                               // 8
                             "Network,odd,10.0.0.0,33\n"                         // 9
                             "Host,web+1,10.0.0.9\n"                             // 10
                             "Service,nopro,80\n"                                // 11
                             "ServiceGroup,webs,0,http,nosuch\n"                 // 12
                             "Service,http,80,,tcp\n"                            // 13
                             "Group,g1,,0,g2,web,ghost\n"                        // 14
                             "Group,g2,,0,web2\n"                                // 15
                             "   \n"                                             // 16
                             "User,Builder,bob,Bob,,bob@corp,s3cret,555\n"        // 17
                             "UserGroup,staff,bob,nobody\n"                      // 18
                             "UserGroup,empty\n";                                // 19
    size_t mark = 0;
    ReceivedSince(mark);
    const TImportReport report = ImportObjects(session.get(), Everything(), FileLines(file));
    struct Expected {
        int line;
        const char* reason;
    };
    // The errors come in the order of the passes, not of the file: first the lines of simple
    // objects and those without a kind (3 to 11, then 16), then service groups (12), user groups
    // (18) and host groups (14). Each reason is only a part of the full text, searched with
    // find().
    const Expected errors[] = {
        {3, "no kind of object"},
        {4, "no kind of object"},
        {5, "no Host Name"},
        {6, "invalid name bad name"},
        {7, "Description: "}, // the doubled quotes are a real quote
        {8, "the host web exists"},
        {9, "refused"}, // by the model, which said why
        {10, "refused by the appliance: Invalid name web+1"},
        {11, "no Protocol"},
        {16, "no kind of object"}, // blanks: left out of the wizard's report
        {12, "no service nosuch: left out of the group"},
        {18, "no user nobody in the directory: left out of the group"},
        {14, "no host, range, network or group ghost: left out of the group"},
    };
    // Must be an ASSERT: the loop indexes report.Errors by the size of the expected table.
    ASSERT_EQ(report.Errors.size(), std::size(errors));
    for (size_t i = 0; i < std::size(errors); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(report.Errors[i].Line, errors[i].line);
        EXPECT_NE(report.Errors[i].Reason.find(errors[i].reason), std::string::npos) << report.Errors[i].Reason;
    }
    // The value holding a real quote was never sent; the empty user group only said so.
    const Lines sent = Creations(mark);
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(), [](const std::string& l) { return l.find("quoted") != std::string::npos; }), 0);
    // back() on an empty vector is undefined, so the test stops here if no message came.
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_EQ(ui.messages.back().text, "Cannot create empty User Group \"empty\"");
    for (const char* line : {"CONFIG OBJECT HOST NEW name=\"web2\" ip=10.0.0.2 resolve=static",
                             "CONFIG OBJECT SERVICEGROUP ADDTO group=webs node=http",
                             "CONFIG OBJECT GROUP ADDTO group=g1 node=g2", "CONFIG OBJECT GROUP ADDTO group=g1 node=web",
                             "CONFIG OBJECT GROUP ADDTO group=g2 node=web2"})
        EXPECT_NE(std::find(sent.begin(), sent.end(), line), sent.end()) << line;
    // The user is created, then its password sent as the directory allows.
    const auto user = std::find_if(sent.begin(), sent.end(), [](const std::string& l) { return l.starts_with("USER CREATE"); });
    // The iterator is dereferenced next, so a missing command has to end the test.
    ASSERT_NE(user, sent.end());
    EXPECT_EQ(*user, "USER CREATE \"bob\" \"Builder\" \"Bob\"");
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const std::string& l) { return l.starts_with("USER PASSWORD"); }));
    EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [](const std::string& l) {
        return l.starts_with("USER GROUP CREATE") && l.find("uid=bob") != std::string::npos;
    }));
    // The names follow the order of the passes too. A group that lost a member still counts as
    // created, the user group is listed by its full directory name, and "empty" is absent.
    EXPECT_EQ(report.Created, (Lines{"web2", "http", "bob", "webs", "cn=staff,ou=groups,o=corp", "g1", "g2"}));
}

// Cancels from a timer while the import runs. The moment varies from run to run, so the test
// checks bounds and consistency, not an exact count.
TEST_F(ObjectImportTest, ACancelStopsBetweenObjectsAndTheReportSaysWhatWasCreated)
{
    StartApplianceWithAreas(9, {{"objects.txt", ""}});
    Lines lines;
    for (int i = 1; i <= 300; ++i)
        lines.push_back("Host,h" + std::to_string(i) + ",10.3." + std::to_string(i / 250) + "." + std::to_string(i % 250));
    // Its members h1 and h2 exist by the time of the cancel, so only the cancel can keep this
    // group from being created.
    lines.push_back("Group,all,,0,h1,h2");
    auto* wait = static_cast<sessiontest::TestWaitForm*>(session->WaitForm());
    QTimer cancel;
    // Runs on the same thread as the import, whenever that lets events through. The wait form's
    // cancel is tested first because it is set only while an operation can be cancelled. The
    // lambda holds references to locals, and the timer is stopped as soon as the import returns.
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        if (wait->cancel && ReceivedStartingWith("CONFIG OBJECT HOST NEW").size() >= 30)
            wait->cancel();
    });
    cancel.start(1);
    const TImportReport report = ImportObjects(session.get(), Everything(), lines);
    cancel.stop();
    EXPECT_TRUE(report.Cancelled);
    const size_t created = ReceivedStartingWith("CONFIG OBJECT HOST NEW").size();
    EXPECT_GE(created, 30u);
    // Fewer than 300 proves that the import stopped before the end of the hosts; at least 30
    // follows from the timer's condition.
    EXPECT_LT(created, 300u);
    // As many names as commands: no host was sent without being reported. The check also protects
    // front() and back() below.
    ASSERT_EQ(report.Created.size(), created);
    EXPECT_EQ(report.Created.front(), "h1");
    // With the count above, this shows an unbroken run from h1 to the last host sent.
    EXPECT_EQ(report.Created.back(), "h" + std::to_string(created));
    EXPECT_TRUE(ReceivedStartingWith("CONFIG OBJECT GROUP").empty()) << "nothing after the cancel";
    // The wait window showed the line being imported.
    EXPECT_NE(std::find(wait->texts.begin(), wait->texts.end(), "Importing database, please wait...\r\nLine 2 of 301"),
              wait->texts.end());
    // The handler is withdrawn after the import, so a late click on the wait window has nothing to
    // call.
    EXPECT_FALSE(wait->cancel);
}

// Saves the wizard's current page as import-<name>.png when pictures are asked for.
void Picture(QWidget& wizard, const std::string& name)
{
    // Without the variable this does nothing, so an ordinary run writes no files.
    if (const char* folder = std::getenv("OBJECTS_PICTURES")) {
        // Lets the page paint itself before it is grabbed.
        sessiontest::RunEvents(30);
        EXPECT_TRUE(wizard.grab().save(QDir(folder).filePath(QString::fromStdString("import-" + name + ".png")), "PNG"));
    }
}

// Runs the wizard on the file's hosts, "," and ";" as its separator and its
// comment; true when the wizard ran and ended as a finished import does.
bool ImportHostsThroughTheWizard(TFirewallSession* session, const TPath& file)
{
    bool ran = false;
    // Has to be registered before the wizard opens: the call that shows it returns only once it is
    // closed, and this lambda does the clicking meanwhile.
    OnWizard("forObjectsImport", [&](TforCustomWizard& base) {
        ran = true;
        auto& wizard = static_cast<TforObjectsImport&>(base);
        wizard.edFile->setText(PathToQString(file));
        wizard.bNext->click();
        wizard.cbKinds[ikHost]->setChecked(true);
        wizard.bNext->click();
        wizard.edSeparator->setText(",");
        wizard.edComment->setText(";");
        // Three clicks: from the separators (page 2) to the positions (3), then to the last page
        // (4), where Next starts the import.
        for (int page = 2; page <= 4; ++page)
            wizard.bNext->click();
    });
    // The wizard must come first in this condition, since the lambda sets ran during that call.
    // The other way round, ran would still be false and the wizard would never open.
    return ShowObjectsImportWizard(session) && ran;
}

// A file edited in an ordinary editor is saved in UTF-8; one written by the
// export or an older editor holds the 8-bit page: both send the same comment,
// which the appliance receives in UTF-8.
TEST_F(ObjectImportTest, TheWizardReadsAFileInUtf8OrInThe8BitPage)
{
    struct Case {
        const char* encoding;
        const char* comment; // the comment field's bytes in the file
    };
    // The same text each time. The accented letter takes two bytes in UTF-8 and one in
    // Windows-1252, and the third row's bytes are not valid UTF-8, so they cannot be mistaken for
    // it.
    const Case cases[] = {{"UTF-8", "Caf\xC3\xA9 \xE2\x82\xAC"},
                          {"UTF-8 with a byte-order mark", "Caf\xC3\xA9 \xE2\x82\xAC"},
                          {"Windows-1252", "Caf\xE9 \x80"}};
    StartApplianceWithAreas(9, {{"objects.txt", ""}});
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        // The three cases share one appliance, so each needs a host name of its own: a repeated
        // one would be refused as existing.
        const std::string name = "cafe" + std::to_string(++number);
        // The mark stands before the word "Host". If it were left in the text, the line would have
        // no known kind.
        const std::string mark = std::string(c.encoding).ends_with("mark") ? "\xEF\xBB\xBF" : "";
        const TPath file
            = WriteFile(mark + "Host," + name + ",10.0.9." + std::to_string(number) + ",,\"" + c.comment + "\",Static,Server,0\r\n");
        size_t sent = 0;
        ReceivedSince(sent);
        ASSERT_TRUE(ImportHostsThroughTheWizard(session.get(), file));
        // The expected command is the same for the three encodings, apart from the number in the
        // name and the address.
        EXPECT_EQ(Creations(sent), (Lines{"CONFIG OBJECT HOST NEW name=\"" + name + "\" ip=10.0.9." + std::to_string(number)
                                          + " resolve=static comment=\"Caf\xC3\xA9 \xE2\x82\xAC\""}))
            << "\"Caf\xC3\xA9 \xE2\x82\xAC\" as the appliance reads it, never \"Caf\xC3\x83\xC2\xA9\"";
    }
}

// A row whose text the 8-bit page lacks would reach the appliance with "?"
// in its letters' place: it is refused and named in the report, and the
// other rows go on.
TEST_F(ObjectImportTest, TheWizardRefusesARowWhoseLettersThePageLacks)
{
    StartApplianceWithAreas(9, {{"objects.txt", ""}});
    // Both rows are valid UTF-8, but only the first fits Windows-1252. The second literal is split
    // before the "d" because a hex escape takes in all the hex digits that follow, and "d" is one.
    const TPath file = WriteFile("Host,depot,10.0.9.1,,\"Ch\xC3\xA2teau \xC3\x98resund \xE2\x82\xAC\",Static,Server,0\n"
                                       "Host,stock,10.0.9.2,,\"\xD0\xA1\xD0\xBA\xD0\xBB\xD0\xB0\xD0\xB4 \xC5\x81\xC3\xB3" "d\xC5\xBA\",Static,Server,0\n");
    size_t sent = 0;
    ReceivedSince(sent);
    ASSERT_TRUE(ImportHostsThroughTheWizard(session.get(), file));
    // Only the first host is sent; the refused row leaves no half-written object behind.
    EXPECT_EQ(Creations(sent), (Lines{"CONFIG OBJECT HOST NEW name=\"depot\" ip=10.0.9.1 resolve=static "
                                      "comment=\"Ch\xC3\xA2teau \xC3\x98resund \xE2\x82\xAC\""}));
    ASSERT_FALSE(ui.messages.empty());
    const std::string& report = ui.messages.back().text;
    EXPECT_NE(report.find("line 2: "), std::string::npos) << report;
    // The letters are listed as code points in the order of the text. The accented "o" of the
    // second word belongs to Windows-1252 and is therefore not among them.
    EXPECT_NE(report.find("(The row holds letters that the appliances and the suite's files cannot take (Windows-1252 "
                          "only): U+0421, U+043A, U+043B, U+0430, U+0434, U+0141, U+017A. Type it without them.)"),
              std::string::npos)
        << report;
}

TEST_F(ObjectImportTest, PicturesOfTheWizardRunFromTheEditorPageByPage)
{
    StartApplianceWithAreas(9, {{"objects.txt", kOffice}});
    // The session is replaced by one connected here, so that its RequestedLevel is set before
    // Connect(). The window's import button must then be visible and enabled.
    session.reset();
    session = NewSession("admin", "admin");
    session->RequestedLevel = 0x1 | 0x40 | 0x100 | 0x10000; // modify, users, objects, global objects
    ASSERT_TRUE(session->Connect()) << Trace();
    session->EnableErrorMessages(true);
    const TPath file = WriteFile("; exported from the head office\r\n"
                                       "Host,new1,10.0.9.1,,\"print server\",Static,Server,0\r\n"
                                       "Host,new1,10.0.9.2\r\n"
                                       "Group,servers,,0,new1\r\n");
    TFWObjectV2Select request(0x7FF, sboMultiSelect | sboAllowEdition | sboFullEdition, 0, ssLocal | ssGlobal);
    TforObjectSelectV2 window(session.get(), TObjectFilterEvent(), request, false);
    window.show();
    ASSERT_TRUE(window.bImport->isVisible());
    ASSERT_TRUE(window.bImport->isEnabled());
    size_t mark = 0;
    ReceivedSince(mark);

    bool ran = false;
    // Registered now, run when bImport is clicked further down. An ASSERT in here leaves only the
    // lambda, not the test.
    OnWizard("forObjectsImport", [&](TforCustomWizard& base) {
        ran = true;
        auto& wizard = static_cast<TforObjectsImport&>(base);
        // No directory: no users to import, and said so.
        EXPECT_FALSE(wizard.cbKinds[ikUser]->isEnabled());
        EXPECT_FALSE(wizard.cbKinds[ikUserGroup]->isEnabled());
        ASSERT_FALSE(ui.messages.empty());
        EXPECT_EQ(ui.messages.back().text, "You must have a valid LDAP configuration to manage the users.");
        // The file must exist.
        wizard.edFile->setText(folder.filePath("missing.csv"));
        // Next checks the page before leaving it, so a refusal shows as an unchanged page index.
        wizard.bNext->click();
        EXPECT_EQ(wizard.PageIndex(), 0);
        wizard.edFile->setText(PathToQString(file));
        Picture(wizard, "file");
        wizard.bNext->click();
        ASSERT_EQ(wizard.PageIndex(), 1);
        // At least one kind.
        wizard.bNext->click();
        EXPECT_EQ(wizard.PageIndex(), 1);
        wizard.cbKinds[ikHost]->setChecked(true);
        wizard.cbKinds[ikGroup]->setChecked(true);
        Picture(wizard, "kinds");
        wizard.bNext->click();
        ASSERT_EQ(wizard.PageIndex(), 2);
        // One separator character, not a blank, a TAB or a quote; the comment
        // identifier none or another one character.
        struct Separators {
            const char *separator, *comment;
            bool accepted;
        };
        // The refused rows come first and leave the wizard on page 2. The last row must be an
        // accepted one, and must match the file, because the test goes on from page 3 with its
        // values.
        const Separators separators[] = {{"\t", ";", false}, {" ", ";", false}, {"\"", ";", false},
                                         {",,", ";", false}, {",", ",", false}, {",", ";;", false},
                                         {",", "", true},    {";", "#", true},  {",", ";", true}};
        for (const Separators& c : separators) {
            SCOPED_TRACE(std::string("\"") + c.separator + "\" \"" + c.comment + "\"");
            wizard.edSeparator->setText(c.separator);
            wizard.edComment->setText(c.comment);
            wizard.bNext->click();
            EXPECT_EQ(wizard.PageIndex(), c.accepted ? 3 : 2);
            // Goes back after each accepted row but the last, which is recognised by its address.
            // That works because c is a reference into the table; a copy would never compare
            // equal.
            if (wizard.PageIndex() == 3 && &c != &separators[std::size(separators) - 1])
                wizard.bPrevious->click();
        }
        ASSERT_EQ(wizard.PageIndex(), 3);
        // The kinds chosen, in the list's order, each with its example.
        ASSERT_EQ(wizard.cbObjectTypes->count(), 2);
        EXPECT_EQ(wizard.cbObjectTypes->itemText(0), "Host");
        EXPECT_EQ(wizard.cbObjectTypes->itemText(1), "Group");
        QLabel* hostExample = wizard.lblExamples[ikHost];
        EXPECT_EQ(hostExample->text().toStdString(),
                  "<b>Host</b>,Host Name,IP Address,Mac Address,Description,Resolve type,Host type,Scope");
        // Index 2 is the Mac Address, counted from 0, while positions count from 1. The value 2 is
        // already the place of the IP Address, so the two clash.
        wizard.nePositions[ikHost][2]->setValue(2);
        EXPECT_EQ(hostExample->text().toStdString(), "<b>Error</b> : two or more fields share the same position");
        wizard.bNext->click();
        EXPECT_EQ(wizard.PageIndex(), 3);
        // Back to its default: with the clash still there, Next would refuse to leave this page.
        wizard.nePositions[ikHost][2]->setValue(3);
        // A last member before the first is reset to 0 (all members).
        wizard.cbObjectTypes->setCurrentIndex(1);
        // The first member stands at 4, so a last member at 2 is impossible. The field is
        // corrected at once, without waiting for Next, and the example shows an open list again.
        wizard.nePositions[ikGroup][4]->setValue(2);
        EXPECT_EQ(wizard.nePositions[ikGroup][4]->value(), 0);
        EXPECT_EQ(wizard.lblExamples[ikGroup]->text().toStdString(),
                  "<b>Group</b>,Name,Description,Scope,First member,Member,Member,Member,Member,...");
        Picture(wizard, "positions");
        wizard.bNext->click();
        ASSERT_EQ(wizard.PageIndex(), 4);
        Picture(wizard, "finish");
        // Must be set before the click, because the import and its closing question both run
        // inside it.
        ui.confirmAnswer = true; // show the failed lines
        wizard.bNext->click();
    });
    // Opens the wizard and returns when it has closed, so the results can be checked right after.
    window.bImport->click();
    ASSERT_TRUE(ran);
    // No GROUP NEW for servers, since the appliance already had it, and nothing for the repeated
    // host.
    EXPECT_EQ(Creations(mark), (Lines{"CONFIG OBJECT HOST NEW name=\"new1\" ip=10.0.9.1 resolve=static comment=\"print server\"",
                                      "CONFIG OBJECT GROUP ADDTO group=servers node=new1"}));
    ASSERT_FALSE(ui.questions.empty());
    EXPECT_EQ(ui.questions.back().text, "1 lines couldn't have been correctly treated.\r\nDo you want to display them ?");
    EXPECT_EQ(ui.messages.back().text, "These lines were found to cause errors :\r\nline 3: new1,10.0.9.2 (the host new1 exists)");
    // The editor shows the new host, and activates at close.
    const QModelIndex hosts = window.vstObjectDB->model()->index(1, 0);
    // Searches the rows under the hosts node by the text shown, so the row's place in the list
    // does not matter.
    bool shown = false;
    for (int row = 0; row < window.vstObjectDB->model()->rowCount(hosts); ++row)
        shown = shown || window.vstObjectDB->model()->index(row, 0, hosts).data().toString() == "new1";
    EXPECT_TRUE(shown);
    window.bOK->click();
    // Exactly one activation, counting both the import and the closing of the window: the import
    // leaves it to the window.
    EXPECT_EQ(ReceivedStartingWith("CONFIG OBJECT ACTIVATE").size(), 1u);
}

} // namespace
