/*
 * Sends whole projects through saving, loading and editing and compares what comes back. Most
 * tests share a fixture that owns a temporary folder and can fill a project with sample content;
 * that content goes through Save into an archive on disk and through Load into a second project,
 * whose values are checked against the ones first set. Several tests step in between, by changing
 * the file through an address book, editing an entry, failing a write or killing the saving
 * process, so the order of their steps matters. Others keep to memory and follow identifiers,
 * lookups, change notices and dates.
 */
#include "console/project/OProject.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/OCkpAddrBook.h"
#include "console/project/OConfig.h"
#include "console/project/OProjectSettings.h"

#include "commonlib/ZelXML.h"
#include "firewall/modules/src/DefFirewall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The bytes of a file.
std::string ReadBytes(const TPath& path)
{
    // Binary mode leaves line ends alone, which matters because the results are compared byte for
    // byte. A file that cannot be opened gives an empty string.
    std::ifstream in(path.Bytes(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Data(const std::string& name)
{
    // The folder comes from a macro that the build has to define.
    return std::string(COCKPIT_PROJECT_TEST_DATA) + "/" + name;
}

// A settings entry holding one value.
class TNoteSettings : public TProjectSettings {
public:
    using TProjectSettings::TProjectSettings;
    std::string Text;
    void ReadFromXml(TZelXmlFiller& xml) override { Text = xml.Root()->ReadString("Text", ""); }
    void WriteToXml(TZelXmlFiller& xml) const override { xml.Root()->WriteString("Text", Text); }
    void Clear() override { Text.clear(); }
};

// The test framework builds a new fixture object for each test, so each one gets an empty folder
// of its own, removed with its content when the fixture is destroyed.
class ProjectTest : public ::testing::Test {
protected:
    // Below zero on purpose: the identifier must survive the file with its sign, and the search
    // for a free identifier must not be upset by it.
    static constexpr int32_t kNegativeId = -1331400512;
    // A file of the test's folder.
    std::string Path(const std::string& name) const { return (QStringToPath(dir.path()) / name).Bytes(); }

    // A project with something of every kind the file holds.
    void Fill(TProject& project)
    {
        // The ampersand here and the angle brackets in the password below have a meaning in XML,
        // so they come back only if the writer escapes them.
        project.Name = "Network & lab";
        project.AutomaticGetInfos = true;
        project.SuperviceConfigPassword = "sup";
        TClient* a = project.AddClient(std::make_unique<TClient>("Paris"));
        a->SetAddress("192.0.2.1");
        a->SetLogin("admin");
        a->SetPassword("pw<1>");
        a->SetObjectType(15);
        // XML parsers turn a raw carriage return and line feed into a single line feed. The pair
        // must come back whole, so the file has to protect the carriage return.
        a->Description = "line one\r\nline two";
        a->City = "Paris";
        a->Custom[2] = "c3";
        a->SetTaskFlag(9, true);
        a->MonitoringOn = false;
        // The fractions used for dates here, such as 0.125, 0.25 and 0.5, have exact binary forms,
        // so the sample values themselves bring no rounding error into the comparison after
        // loading.
        a->SuperviseFirewallCheckDate = 46000.125;
        a->SuperviseFirewallValidBackup = true;
        a->LastGetInfosDate = 46015.5;
        a->ModifiedFiles.Add("filter");
        a->ModifiedFiles.Add("r\xe9seau/h\xf4te \x80.conf");   // as the appliance reports it, in the page's bytes
        a->Attributs().SetValue("Serial", "V50XXA0000001");
        // Set to show that it is dropped: after a load Serial is there and this attribute is not.
        a->Attributs().SetValue("HA Status", "On");
        // An appliance another program added: its Id is a checksum, here a negative one.
        TClient* b = project.AddClientWithID(std::make_unique<TClient>("Lyon"), kNegativeId);
        b->SetAddress("192.0.2.2");
        // The second argument makes this a ghosted client. Three clients are added in this method,
        // and a project loaded from the file therefore counts two.
        project.AddClient(std::make_unique<TClient>("direct", true));
        auto collector = std::make_unique<TReportingItem>(kKindCollector, "Collector");
        collector->Port = 1391;
        collector->SetPassword("cpw");
        project.AddReportingItem(std::move(collector));
        project.AddReportingItem(std::make_unique<TReportingItem>(kKindAutoreport, "Reports"));

        TTopology* site = project.AddTopology(project.Root(), "Site");
        TTopology* lab = project.AddTopology(*site, "Lab");
        site->Description = "main\r\nsite";
        // The length is given because of the zero byte inside: 15 characters, the zero and 5 more
        // make 21. Without it the array would end at the zero and the test would miss a diagram
        // cut short there.
        site->Diagram = QByteArray("diagram of site\0bytes", 21);
        auto* router = new TEntity(26, "router");
        router->SetAddress("192.0.2.254");
        router->SetLogin("r");
        // The identifier is set and the entity placed before NextFreeEntityID is asked again. The
        // search sees only what the project holds, so two calls in a row without placing anything
        // would give the same number twice.
        router->ID = project.NextFreeEntityID();
        site->Entities().Add(router);
        // The same client object sits in the project's list and in the topology. The project goes
        // on owning it; the topology only refers to it.
        site->Entities().Add(a);
        a->Link(router);
        auto* note = new TEntity(kKindNote, "note name");
        note->Description = "remember";
        note->ID = project.NextFreeEntityID();
        site->Entities().Add(note);
        auto* placeholder = new TTopologyEntity("to lab");
        // The placeholder refers to Lab by identifier, not by pointer, so after a load the number
        // must still match the one Lab gets back.
        placeholder->TopologyID = lab->ID;
        placeholder->ID = project.NextFreeEntityID();
        site->Entities().Add(placeholder);
        lab->Entities().Add(b);

        project.FlatViewData.SetBound(0, 12);
        project.FlatViewData.SetBound(2, 640);
        project.FlatViewData.SetColumnVisible("Name", false);
        project.FlatViewData.SetColumnWidth("Serial", 180);
        project.TopologicalViewData.WindowState = wsMinimized;
        project.Dispatching.SetSource(a);
        project.Dispatching.Destinations = {b};
        // One flag in each of the two sets is turned off. The load check also looks at okoHosts,
        // left as it was, so a reader that clears the whole set would be noticed.
        project.Dispatching.ObjectKinds[okGroups] = false;
        project.Dispatching.OldObjectKinds[okoHostGroups] = false;
        // AddUpdateItem creates the class that fits the kind of the list, so the static casts hold
        // only while kind and class agree: TVersionUpdateItem for ukFirmware, TScriptUpdateItem
        // for ukScript.
        auto* firmware = static_cast<TVersionUpdateItem*>(AddUpdateItem(project.UpdateLists.GetList(ukFirmware)));
        firmware->ClientId = b->ID;
        firmware->Version.SetAsString("9.1.2.0");
        firmware->Patch = true;
        firmware->Storage = 2;
        firmware->FileName = "/updates/fw.maj";
        firmware->LastUpdate = 46001.25;
        auto* script = static_cast<TScriptUpdateItem*>(AddUpdateItem(project.UpdateLists.GetList(ukScript)));
        script->ClientId = a->ID;
        script->BreakPoint = true;
        script->FileName = "/scripts/a.tsc";
    }

    QTemporaryDir dir;
};

TEST_F(ProjectTest, SavedAndLoadedBackEqual)
{
    // An empty password means that the file is not encrypted, so the whole comparison runs once on
    // a plain file and once on an encrypted one.
    for (const std::string password : {"", "secret"}) {
        SCOPED_TRACE(password);
        TProject project;
        Fill(project);
        const std::string file = Path("net" + password + ".ckp");
        ASSERT_TRUE(project.Save(file, password));
        EXPECT_FALSE(project.Modified());
        EXPECT_EQ(IsProjectEncrypted(file), !password.empty());

        TFirewallModelList models;
        TProject loaded({}, {}, &models);
        std::vector<int> steps;
        // Collects the steps in the order they are reported. The load must report 1, 2 and 3 once
        // each, so a step that is skipped, repeated or out of order changes the vector.
        loaded.OnLoadStep = [&steps](TProject&, int step) { steps.push_back(step); };
        ASSERT_EQ(loaded.Load(file, password), psLoaded);
        EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
        EXPECT_EQ(loaded.Name, "Network & lab");
        EXPECT_TRUE(loaded.AutomaticGetInfos);
        EXPECT_EQ(loaded.SuperviceConfigPassword, "sup");
        ASSERT_EQ(loaded.Clients().Count(), 2);   // the ghosted client is not saved
        EXPECT_EQ(loaded.Clients().GetClient(1)->ID, kNegativeId);
        const TClient& a = *loaded.Clients().GetClient(0);
        EXPECT_EQ(a.Name(), "Paris");
        EXPECT_EQ(a.Password(), "pw<1>");
        EXPECT_EQ(a.ObjectType(), 15);
        EXPECT_EQ(a.Description, "line one\r\nline two");
        EXPECT_EQ(a.City, "Paris");
        EXPECT_EQ(a.Custom[2], "c3");
        EXPECT_TRUE(a.GetTaskFlag(9));
        EXPECT_FALSE(a.GetTaskFlag(8));
        EXPECT_FALSE(a.MonitoringOn);
        EXPECT_EQ(a.SuperviseFirewallCheckDate, 46000.125);
        EXPECT_TRUE(a.SuperviseFirewallValidBackup);
        EXPECT_DOUBLE_EQ(a.LastGetInfosDate, 46015.5);
        EXPECT_EQ(a.ModifiedFiles, (TStringList{"filter", "r\xe9seau/h\xf4te \x80.conf"}));
        EXPECT_EQ(a.GetSerial(), "V50XXA0000001");
        EXPECT_EQ(a.Attributs().Find("HA Status"), nullptr);
        ASSERT_EQ(loaded.Reportings().Count(), 2);
        EXPECT_EQ(loaded.Reportings().GetReporting(0)->Port, 1391);
        EXPECT_EQ(loaded.Reportings().GetReporting(0)->Password(), "cpw");
        EXPECT_EQ(loaded.Reportings().GetReporting(1)->ObjectType(), kKindAutoreport);

        ASSERT_EQ(loaded.Root().Topologies().Count(), 1);
        const TTopology& site = *loaded.Root().Topologies().GetTopology(0);
        EXPECT_EQ(site.Name, "Site");
        EXPECT_EQ(site.Description, "main\r\nsite");
        EXPECT_EQ(site.Diagram, QByteArray("diagram of site\0bytes", 21));
        ASSERT_EQ(site.Entities().Count(), 4);
        const TEntity& router = *site.Entities().GetItem(0);
        EXPECT_EQ(router.ObjectType(), 26);
        EXPECT_EQ(router.Login(), "r");
        // Addresses are compared, not values: the topology must point to the client in the loaded
        // list. A copy with equal fields would look right but miss later changes to the client.
        EXPECT_EQ(site.Entities().GetItem(1), &a);
        EXPECT_TRUE(a.IsLinked(&router));
        EXPECT_EQ(site.Entities().GetItem(2)->Name(), "");   // a note keeps its comment only
        EXPECT_EQ(site.Entities().GetItem(2)->Description, "remember");
        // The cast shows that the entity came back as its own class; a plain TEntity would have
        // lost the identifier of the topology it stands for.
        const auto* placeholder = dynamic_cast<const TTopologyEntity*>(site.Entities().GetItem(3));
        ASSERT_NE(placeholder, nullptr);
        const TTopology& lab = *site.Topologies().GetTopology(0);
        EXPECT_EQ(placeholder->TopologyID, lab.ID);
        EXPECT_EQ(lab.GetPath(), "Site/Lab");
        EXPECT_EQ(lab.Entities().GetItem(0), loaded.Clients().GetClient(1));

        EXPECT_EQ(loaded.FlatViewData.GetBound(0), 12);
        EXPECT_EQ(loaded.FlatViewData.GetBound(2), 640);
        TFlatViewData& flat = loaded.FlatViewData;
        EXPECT_FALSE(flat.FindColumn("Name")->ColVisible);
        EXPECT_EQ(flat.FindColumn("Serial")->ColWidth, 180);
        EXPECT_EQ(loaded.TopologicalViewData.WindowState, wsMinimized);
        // The dispatching settings must likewise point to clients of the loaded project, found
        // again from what the file says about them.
        EXPECT_EQ(loaded.Dispatching.SourceClient, &a);
        EXPECT_EQ(loaded.Dispatching.Destinations, (std::vector<TClient*>{loaded.Clients().GetClient(1)}));
        EXPECT_FALSE(loaded.Dispatching.ObjectKinds[okGroups]);
        EXPECT_FALSE(loaded.Dispatching.OldObjectKinds[okoHostGroups]);
        EXPECT_TRUE(loaded.Dispatching.OldObjectKinds[okoHosts]);

        const TUpdateList& firmwares = loaded.UpdateLists.GetList(ukFirmware);
        ASSERT_EQ(firmwares.Count(), 1);
        const auto& firmware = static_cast<const TVersionUpdateItem&>(*firmwares.GetItem(0));
        EXPECT_EQ(firmware.Version.GetAsString(), "9.1.2.0");
        EXPECT_TRUE(firmware.Patch);
        EXPECT_EQ(firmware.Storage, 2);
        EXPECT_EQ(firmware.FileName, "/updates/fw.maj");
        EXPECT_DOUBLE_EQ(firmware.LastUpdate, 46001.25);
        const auto& script = static_cast<const TScriptUpdateItem&>(*loaded.UpdateLists.GetList(ukScript).GetItem(0));
        EXPECT_TRUE(script.BreakPoint);
        EXPECT_EQ(script.FileName, "/scripts/a.tsc");
        EXPECT_EQ(loaded.UpdateLists.GetList(ukBackup).Count(), 0);
    }
}

// A save takes in what another program changed in the book since the read:
// the servers and appliances it removed leave the project (out of its
// topologies too) unless the project changed them; those it changed take its
// values, unless the project changed them too.
TEST_F(ProjectTest, ASaveTakesInTheChangesAndRemovalsAnotherProgramMadeSinceTheRead)
{
    const std::string file = Path("book.ckp");
    {
        // This project ends with the block, once the file is written. The one under test therefore
        // knows the book from reading it, which gives it the state that the later save compares
        // with.
        TProject project;
        for (const char* name : {"kept", "removed", "changed there", "changed both", "removed but changed here"})
            project.AddClient(std::make_unique<TClient>(name))->SetAddress("192.0.2.1");
        project.AddReportingItem(std::make_unique<TReportingItem>(kKindCollector, "collector"));
        project.AddReportingItem(std::make_unique<TReportingItem>(kKindDatabase, "database"));
        // Placed in the root topology as well, so that its removal from the book can be seen to
        // empty the topology too.
        project.Root().Entities().Add(project.Clients().FindByName("removed", false));
        ASSERT_TRUE(project.Save(file, "pw"));
    }
    TProject project;
    ASSERT_EQ(project.Load(file, "pw"), psLoaded);
    std::vector<std::vector<std::string>> handed;
    // The save only reports the removed entities; taking them out of the project is left to this
    // handler, through RemoveEntities. The names are copied first, so nothing here uses the
    // pointers after that call.
    project.OnBookChangedElsewhere = [&](const std::vector<TEntity*>& removed) {
        handed.emplace_back();
        for (const TEntity* entity : removed)
            handed.back().push_back(entity->Name());
        project.RemoveEntities(removed);
    };
    {
        // Plays the other program. It has to read and write the file after the project was loaded
        // and before the project is saved, or there would be no change for the save to take in.
        TAddressBookV2Ckp other(false, std::string());
        ASSERT_EQ(other.ReadProjectFile(file, "pw", -1), psLoaded);
        for (const char* name : {"removed", "removed but changed here", "collector"})
            other.RemoveItem(other.FindByName(name));
        for (const char* name : {"changed there", "changed both", "database"})
            other.FindByName(name)->SetText(abfPassword, "theirs");
        ASSERT_TRUE(other.SaveToProjectFile(file, "pw"));
    }
    // Changes on this side, made before the save, to one client the other book changed and to one
    // it removed. Both must win over the other program.
    for (const char* name : {"changed both", "removed but changed here"})
        project.Clients().FindByName(name, false)->SetPassword("ours");
    ASSERT_TRUE(project.Save(file, "pw"));
    // One call carries a client and a reporting item together. The client named "removed but
    // changed here" is not among them, because its new password keeps it in the project.
    EXPECT_EQ(handed, (std::vector<std::vector<std::string>>{{"removed", "collector"}}));

    TProject read;
    ASSERT_EQ(read.Load(file, "pw"), psLoaded);
    // The project in memory and the one read back must agree: a merge that reached only the file
    // or only the memory would fail for one of the two.
    for (TProject* p : {&project, &read}) {
        std::vector<std::string> names;
        for (int i = 0; i < p->Clients().Count(); ++i)
            names.push_back(p->Clients().GetClient(i)->Name() + "=" + p->Clients().GetClient(i)->Password());
        EXPECT_EQ(names, (std::vector<std::string>{"kept=", "changed there=theirs", "changed both=ours",
                                                   "removed but changed here=ours"}));
        ASSERT_EQ(p->Reportings().Count(), 1);
        EXPECT_EQ(p->Reportings().GetReporting(0)->Name(), "database");
        EXPECT_EQ(p->Reportings().GetReporting(0)->Password(), "theirs");
        EXPECT_EQ(p->Root().Entities().Count(), 0);
    }
    // A save with no change elsewhere calls nobody.
    ASSERT_TRUE(project.Save(file, "pw"));
    EXPECT_EQ(handed.size(), 1u);
}

TEST_F(ProjectTest, StatusOfLoads)
{
    TProject project;
    Fill(project);
    const std::string file = Path("locked.ckp");
    ASSERT_TRUE(project.Save(file, "right"));
    std::ofstream(Path("plain.ckp")) << "just a text\n";

    struct Case {
        std::string file, password;
        int32_t status;
    };
    // An encrypted file opened with an empty password counts as a bad password, not as a damaged
    // file, so a caller can tell when to ask for one.
    const Case cases[] = {
        {file, "wrong", psBadPassword}, {file, "", psBadPassword},       {Path("missing.ckp"), "", psNotLoaded},
        {Path("plain.ckp"), "", psCorrupted}, {file, "right", psLoaded},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " / " + c.password);
        TProject loaded;
        // This client tells two failures apart: a load that gets as far as an existing file clears
        // it, one that finds no file leaves it.
        loaded.AddClient(std::make_unique<TClient>("current"));
        EXPECT_EQ(loaded.Load(c.file, c.password), c.status);
        if (c.status == psBadPassword) {
            EXPECT_EQ(loaded.Clients().Count(), 0);   // the current project is cleared
        }
        if (c.status == psNotLoaded) {
            EXPECT_EQ(loaded.Clients().Count(), 1);   // nothing to read: nothing changes
        }
        EXPECT_EQ(loaded.StatusText().empty(), c.status == psLoaded);
    }
}

TEST_F(ProjectTest, OnlyANativeFileNameIsTheOwnFormat)
{
    TProject project;
    Fill(project);
    ASSERT_TRUE(project.Save(Path("site.ckp"), "pw"));
    EXPECT_FALSE(project.IsForeignFormat());

    struct Case {
        const char* name;
        bool foreign;
    };
    // The files have the same bytes, so only the name can decide. The last extension counts, in
    // either case: COPY.CKP is native, while site.ckp.bak is foreign because it ends in .bak.
    const Case cases[] = {{"copy.ckp", false}, {"COPY.CKP", false}, {"older.rly", true},
                          {"renamed.prj", true}, {"noextension", true}, {"site.ckp.bak", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::copy(PathToQString(TPath(Path("site.ckp"))), PathToQString(TPath(Path(c.name)))));
        TProject loaded;
        EXPECT_FALSE(loaded.IsForeignFormat());   // no file yet
        ASSERT_EQ(loaded.Load(Path(c.name), "pw"), psLoaded);
        EXPECT_EQ(loaded.IsForeignFormat(), c.foreign);
        EXPECT_EQ(loaded.Clients().Count(), 2);   // the ghosted client is not saved
        if (c.foreign) {
            ASSERT_TRUE(loaded.Save(Path("saved.ckp"), "pw"));   // a native name makes it the own format
            EXPECT_FALSE(loaded.IsForeignFormat());
        }
        loaded.Clear();
        EXPECT_FALSE(loaded.IsForeignFormat());
    }
}

TEST_F(ProjectTest, AHandMadeArchiveLoads)
{
    const std::string file = Path("hand-made.ckp");
    // The test works on a copy, so the file kept with the test data stays as it is.
    ASSERT_TRUE(QFile::copy(QString::fromStdString(Data("hand-made.ckp")), PathToQString(TPath(file))));
    TProject project;
    std::string message;
    project.OnMessage = [&message](const std::string& text, int) { message = text; };
    ASSERT_EQ(project.Load(file, ""), psLoaded) << message;
    EXPECT_EQ(project.Name, "Branch offices");
    EXPECT_EQ(project.GetInfosFrequency, 1);   // the file gives none
    ASSERT_EQ(project.Clients().Count(), 2);
    const TClient& lyon = *project.Clients().GetClient(0);
    EXPECT_EQ(lyon.ModifiedFiles, (TStringList{"filter", "nat"}));
    EXPECT_EQ(lyon.GetSerial(), "V50XXA0000001");
    EXPECT_EQ(ProjectDateTimeToStr(lyon.LastGetInfosDate), "24/12/2026 10:30:00");
    EXPECT_EQ(project.Clients().GetClient(1)->ObjectType(), 1);   // not an appliance kind
    EXPECT_EQ(project.Reportings().GetReporting(0)->Port, 1380);
    EXPECT_FALSE(project.FlatViewData.FindColumn("Serial")->ColVisible);
    EXPECT_EQ(project.FlatViewData.FindColumn("Serial")->ColWidth, 150);

    const TTopology& root = project.Root();
    EXPECT_EQ(root.Entities().GetItem(0), &lyon);   // the identifier names a client
    // This entity is no client of the project, so it is built from the topology's own data, with
    // its own class and address.
    const auto* desk = dynamic_cast<const TCockpitStation*>(root.Entities().GetItem(1));
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(desk->ObjectType(), 21);
    EXPECT_EQ(desk->Address(), "10.0.0.50");
    EXPECT_EQ(root.Entities().GetItem(2)->Description, "first\r\nsecond");
    EXPECT_TRUE(lyon.IsLinked(desk));
    ASSERT_EQ(root.Topologies().Count(), 2);
    EXPECT_EQ(root.Topologies().GetTopology(0)->Diagram, QByteArray("DIAGRAM-2"));
    EXPECT_EQ(root.Topologies().GetTopology(1)->ID, 1);   // the smallest free identifier
    EXPECT_FALSE(QFile::exists(dir.path() + "/../9.grp"));
    const auto& script = static_cast<const TScriptUpdateItem&>(*project.UpdateLists.GetList(ukScript).GetItem(0));
    EXPECT_EQ(script.FileName, "/scripts/a.tsc");
    EXPECT_EQ(ProjectDateTimeToStr(script.LastUpdate), "01/01/0100");   // missing: the smallest date
}

TEST_F(ProjectTest, TooRecentFormatIsReadWithItsStatus)
{
    TProject project;
    Fill(project);
    // Named with letters the 8-bit page lacks: the message names it whole.
    const std::string file = Path("r\xc3\xa9" "cent \xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9.ckp");
    ASSERT_TRUE(project.Save(file, ""));
    TProjectArchive archive;
    ASSERT_TRUE(archive.Read(file));
    // The pointer leads into the archive's entries, so edits made through it are what the next
    // Write stores. It is used again further down, so the archive must not be read anew in
    // between.
    TArchiveEntry* document = archive.FindByExtension(".rly");
    // The tags are part of the search text, so no other 2 in the document is touched. The version
    // goes from 2 to 3, one above what the load accepts without remark.
    document->Data.replace("<FileFormatVersion>2<", "<FileFormatVersion>3<");
    archive.Write(file);
    TProject loaded;
    EXPECT_EQ(loaded.Load(file, ""), psTooRecent);
    EXPECT_EQ(loaded.Clients().Count(), 2);
    EXPECT_TRUE(loaded.Root().Topologies().GetTopology(0)->Diagram.isEmpty());   // streams not read

    document->Data.replace("<FileFormatVersion>3<", "<FileFormatVersion>2<");
    // The search text has to match the written line end and indentation exactly, because a replace
    // that finds nothing changes nothing and the load would then succeed. The identifier comes
    // from the project loaded just before, which still holds its clients at this point.
    document->Data.replace("<Id>" + QByteArray::number(loaded.Clients().GetClient(1)->ID) + "</Id>\r\n        <LastUpdate>",
                           "<Id>x</Id>\r\n        <LastUpdate>");
    archive.Write(file);
    std::string message;
    loaded.OnMessage = [&message](const std::string& text, int) { message = text; };
    EXPECT_EQ(loaded.Load(file, ""), psCorrupted);   // a damaged value: nothing kept, a clear message
    EXPECT_EQ(loaded.Clients().Count(), 0);
    // The message has to quote the value that could not be read, so that the damaged place can be
    // found in the document.
    EXPECT_NE(message.find("'x'"), std::string::npos) << message;
    EXPECT_TRUE(AnsiToQString(message).startsWith(QString::fromUtf8(file) + ": ")) << message;
}

// The document's entry is named after the file, every letter kept.
TEST_F(ProjectTest, TheDocumentEntryIsNamedAfterTheFileWithEveryLetter)
{
    TProject project;
    Fill(project);
    const std::string name = "R\xc3\xa9seau \xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9 \xe7\x8e\x8b";
    const std::string file = Path(name + ".ckp");
    ASSERT_TRUE(project.Save(file, "pw"));
    TProjectArchive archive;
    ASSERT_TRUE(archive.Read(file));
    ASSERT_NE(archive.FindByExtension(".rly"), nullptr);
    EXPECT_EQ(archive.FindByExtension(".rly")->Name, name + ".rly");
    // It reads as one of a plain name does.
    ASSERT_TRUE(project.Save(Path("plain.ckp"), "pw"));
    // Both files hold the same project, so an equal count of clients shows that the longer name
    // changes nothing in the reading.
    TProject loaded, plain;
    EXPECT_EQ(loaded.Load(file, "pw"), psLoaded);
    EXPECT_EQ(plain.Load(Path("plain.ckp"), "pw"), psLoaded);
    EXPECT_EQ(loaded.Clients().Count(), plain.Clients().Count());
}

TEST_F(ProjectTest, AFailedSaveLeavesTheFormerFile)
{
    TProject project;
    Fill(project);
    const std::string file = Path("kept.ckp");
    ASSERT_TRUE(project.Save(file, ""));
    // Two more entries that the project itself does not know. They show whether its saves keep
    // what other code stored in the same archive.
    TNoteSettings views(0), desktop(1);
    views.Text = "views";
    desktop.Text = "desk";
    ASSERT_TRUE(views.Save(file, ""));
    ASSERT_TRUE(desktop.Save(file, ""));
    const std::string before = ReadBytes(file);

    int written = 0;
    // The counter rises before the comparison: the first call makes it 1 and writes the entry, the
    // second makes it 2 and returns false without writing. The save thus fails with part of the
    // archive already produced.
    project.EntryWriter = [&written](void* zip, const TArchiveEntry& entry) {
        return ++written < 2 && TProjectArchive::WriteEntry(zip, entry);   // the disk fills up at the second entry
    };
    project.AddClient(std::make_unique<TClient>("new"));
    std::string message;
    project.OnMessage = [&message](const std::string& text, int) { message = text; };
    EXPECT_FALSE(project.Save(file, ""));
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(ReadBytes(file), before);
    // Whatever the failed attempt wrote must be gone as well; the folder lists the former file and
    // nothing else.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.ckp"});

    project.EntryWriter = TProjectArchive::WriteEntry;
    ASSERT_TRUE(project.Save(file, ""));   // the views and desktop entries are carried over
    TNoteSettings readViews(0), readDesktop(1);
    ASSERT_TRUE(readViews.Load(file, ""));
    ASSERT_TRUE(readDesktop.Load(file, ""));
    EXPECT_EQ(readViews.Text, "views");
    EXPECT_EQ(readDesktop.Text, "desk");

    ASSERT_TRUE(project.Save(file, "new password"));   // the entries follow the project's password
    // The entry was stored with an empty password, so this load would still work if the save had
    // carried it over without encrypting it again.
    EXPECT_FALSE(readViews.Load(file, ""));
    ASSERT_TRUE(readViews.Load(file, "new password"));
    ASSERT_TRUE(readDesktop.Load(file, "new password"));
    EXPECT_EQ(readDesktop.Text, "desk");
}

TEST_F(ProjectTest, SavesKilledOnTheWayLeaveNothingOnceTheNextSaveRan)
{
    TProject project;
    Fill(project);
    TAddressBookV2Ckp book(false, "");
    // A larger book takes longer to save, which makes it likelier that a kill lands in the middle
    // of one.
    for (int n = 0; n < 200; ++n)
        book.AddItem(acFirewall)->SetText(abfName, "fw " + std::to_string(n));
    struct Case {
        const char* file;
        std::function<bool(const std::string&)> save;
        // The files allowed in the folder after a complete save. Saving the book keeps a .bak file
        // next to it, saving the project does not.
        QStringList left;
    };
    const Case cases[] = {
        {"site.ckp", [&](const std::string& file) { return project.Save(file, "pw"); }, {"site.ckp"}},
        {"book.ckp", [&](const std::string& file) { return book.SaveToProjectFile(file, "pw"); },
         {"book.ckp", "book.ckp.bak"}},
    };
    const QDir temp(QDir::tempPath());
    // Taken before the first save as the reference for the system's temporary folder. The
    // fixture's own folder exists by then and is part of the list.
    const QStringList inTemp = temp.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString folder = dir.filePath(QString::fromLatin1(c.file) + ".d");
        ASSERT_TRUE(QDir().mkpath(folder));
        const std::string file = (QStringToPath(folder) / c.file).Bytes();
        // A first complete save, so that the child replaces an existing file instead of creating
        // one.
        ASSERT_TRUE(c.save(file));
        for (const int delayMs : {1, 3, 5, 10, 20}) {
            SCOPED_TRACE(delayMs);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            // The child works on its own copy of the project and the book, so the parent's objects
            // are untouched. It must not leave this loop, or it would go on running the tests a
            // second time; only the kill ends it.
            if (child == 0) {
                for (;;)
                    c.save(file);
            }
            // usleep takes microseconds, so a delay of 20 ms becomes 20000.
            usleep(useconds_t(delayMs * 1000));
            // SIGKILL cannot be caught, so no destructor or clean-up code of the child runs and
            // its unfinished files stay behind.
            kill(child, SIGKILL);
            int status = 0;
            // Waits until the child is really gone. Without this the next save could run while the
            // child is still writing the same file, and the ended process would stay in the
            // process table.
            waitpid(child, &status, 0);
            // This save has to succeed over the remains and clear them; the two lists below are
            // compared only after it.
            ASSERT_TRUE(c.save(file));
            EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), c.left);
            EXPECT_EQ(temp.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), inTemp);
        }
    }
}

TEST_F(ProjectTest, IdentifiersAndLookUps)
{
    TProject project;
    // With 0, 1 and 3 in use the smallest free identifier is 2, the gap, and the greatest is 3.
    for (int32_t id : {0, 1, 3})
        project.AddClientWithID(std::make_unique<TClient>("c" + std::to_string(id)), id);
    EXPECT_EQ(project.NextFreeEntityID(), 2);
    EXPECT_EQ(project.MaxEntityID(), 3);
    TTopology* site = project.AddTopology(project.Root(), "Site");
    // Topologies are numbered apart from entities: the root has 0 and Site gets 1, although a
    // client already has 1.
    EXPECT_EQ(site->ID, 1);
    // Two topologies under one parent may not share a name, whatever the case; the refusal is a
    // null pointer.
    EXPECT_EQ(project.AddTopology(project.Root(), "SITE"), nullptr);
    EXPECT_EQ(project.FindTopology(1), site);
    EXPECT_EQ(project.FindTopology(0), &project.Root());
    TClient* c1 = project.GetClientByID(1);
    site->Entities().Add(c1);
    EXPECT_EQ(project.FindEntity(1, nullptr), c1);
    // Three clients less the one just placed in Site.
    EXPECT_EQ(project.ClientsOutsideTopology(*site).Count(), 2);

    c1->SetSerial("S1");
    c1->SetAddress("10.0.0.1");
    project.GetClientByID(3)->SetAddress("10.0.0.3");
    project.GetClientByID(3)->SetSerial("S3");
    struct Case {
        const char *serial, *address;
        int result;
    };
    // Serial and address are looked up together: 1 when both match, 2 for the serial alone, 3 for
    // the address alone and 0 for neither. The second case also shows that the serial is compared
    // without regard to case.
    const Case cases[] = {{"S1", "10.0.0.1", 1}, {"s1", "10.0.0.9", 2}, {"S9", "10.0.0.3", 3}, {"S9", "10.9.9.9", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(project.CheckClientIdentity(c.serial, c.address), c.result) << c.serial << " " << c.address;

    project.Dispatching.Destinations = {c1, project.GetClientByID(3)};
    // Refills the backup list from the destinations in their order, so client 3, the second
    // destination, is found at index 1.
    project.ResetUpdateList(ukBackup);
    EXPECT_EQ(IndexOfUpdateItem(project.UpdateLists.GetList(ukBackup), 3), 1);
    // The caller receives ownership, so the client lives on until the end of the test. The project
    // must drop its references nevertheless: from the topology, from the destinations and from the
    // identifiers in use, which makes 1 free again.
    std::unique_ptr<TClient> removed = project.RemoveClient(c1);
    EXPECT_EQ(site->Entities().Count(), 0);
    EXPECT_EQ(project.Dispatching.Destinations.size(), 1u);
    EXPECT_EQ(project.NextFreeEntityID(), 1);

    std::vector<bool> changes;
    project.OnChange = [&changes](TProject&, bool modified) { changes.push_back(modified); };
    project.SetModified(true);
    project.SetModified(true);
    project.BeginUpdate();
    project.SetModified(false);   // held back
    project.EndUpdate(true);
    // Two notices, both true: the false set between BeginUpdate and EndUpdate is not reported.
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));
}

// What the identifier searches must answer, computed from the lists themselves.
std::pair<int32_t, int32_t> ScannedIDs(const TProject& project)
{
    // A set, because a client placed in topologies turns up several times and must count once. Its
    // order also puts the greatest identifier last.
    std::set<int32_t> used;
    for (const TClient* client : project.Clients().Items())
        used.insert(client->ID);
    for (const TEntity* item : project.Reportings().Items())
        used.insert(item->ID);
    // A std::function, since the lambda has to call itself by name to go down into the
    // sub-topologies.
    std::function<void(const TTopology&)> walk = [&](const TTopology& topology) {
        for (const TEntity* entity : topology.Entities().Items())
            used.insert(entity->ID);
        for (int i = 0; i < topology.Topologies().Count(); ++i)
            walk(*topology.Topologies().GetTopology(i));
    };
    walk(project.Root());
    int32_t free = 0;
    while (used.count(free))
        ++free;
    // The search for a free one starts at 0 and the greatest is held at -1 or above, so negative
    // identifiers have no effect: 0, 1 and 3 give {2, 3}, while -5 alone gives {0, -1}.
    return {free, used.empty() ? -1 : std::max(-1, *used.rbegin())};
}

// The identifiers in use follow every change of the lists: loading, adding,
// placing, removing and freeing, moving and removing topologies, clearing.
TEST_F(ProjectTest, FreeIdentifiersFollowEveryChangeOfTheLists)
{
    const std::string file = Path("ids.ckp");
    {
        TProject project;
        for (int32_t id : {0, 1, 3, 7})
            project.AddClientWithID(std::make_unique<TClient>("c" + std::to_string(id)), id);
        TTopology* site = project.AddTopology(project.Root(), "Site");
        auto* router = new TEntity(26, "router");
        router->ID = 4;
        site->Entities().Add(router);
        site->Entities().Add(project.GetClientByID(3));
        ASSERT_TRUE(project.Save(file, ""));
    }
    TProject project;
    ASSERT_EQ(project.Load(file, ""), 0);
    TTopology* site = project.Root().Topologies().GetTopology(0);
    ASSERT_NE(site, nullptr);
    TTopology* lab = project.AddTopology(*site, "Lab");
    // Filled by one step and used by later ones, so they are declared outside the table. For the
    // same reason the steps depend on their order.
    TClient* added = nullptr;
    TEntity* note = nullptr;

    struct Step {
        const char* what;
        std::function<void()> change;
        int32_t free, greatest;
    };
    // The two numbers hold after the change. The file brings 0, 1, 3 and 7 for the clients and 4
    // for the router, so 2 is free. The new client takes 2, the note 5 and the reporting item 6;
    // since 7 is taken, the next free one is 8, above the greatest.
    const Step steps[] = {
        {"loaded", [] {}, 2, 7},
        {"a client added", [&] { added = project.AddClient(std::make_unique<TClient>("new")); }, 5, 7},
        {"a note placed in a sub-topology",
         [&] {
             note = new TEntity(kKindNote, "");
             note->ID = project.NextFreeEntityID();
             lab->Entities().Add(note);
         },
         6, 7},
        {"a reporting item added",
         [&] { project.AddReportingItem(std::make_unique<TReportingItem>(kKindDatabase, "db")); }, 8, 7},
        {"client 1 placed twice, then removed",
         [&] {
             // Identifier 1 is then held in three places: the client list, Site and Lab. It
             // becomes free only when the last holder has let go, so leaving Site must not release
             // it; RemoveClient takes it out of the list and of Lab.
             TClient* one = project.GetClientByID(1);
             site->Entities().Add(one);
             lab->Entities().Add(one);
             site->Entities().Remove(one);
             EXPECT_EQ(project.NextFreeEntityID(), 8) << "still placed in Lab";
             project.RemoveClient(one).reset();
         },
         1, 7},
        {"the note removed and freed",
         [&] {
             // Remove does not free the note, so the test deletes it, and only after the topology
             // has let go of it.
             lab->Entities().Remove(note);
             delete note;
         },
         1, 7},
        {"Lab moved to the root with its entities",
         [&] {
             // Take hands over ownership, and the root receives Lab with the client inside. The
             // identifiers must be neither lost nor counted twice on the way, and the later
             // removal of Site must leave Lab alone.
             lab->Entities().Add(project.GetClientByID(0));
             std::unique_ptr<TTopology> moved = site->Topologies().Take(lab);
             project.Root().AddTopology(std::move(moved));
         },
         1, 7},
        {"Site removed with the router it frees", [&] { project.RemoveTopology(site); }, 1, 7},
        {"the client added earlier removed", [&] { project.RemoveClient(added).reset(); }, 1, 7},
        {"reused", [&] { project.AddClient(std::make_unique<TClient>("again")); }, 2, 7},
        {"the greatest removed", [&] { project.RemoveClient(project.GetClientByID(7)).reset(); }, 2, 6},
        {"cleared", [&] { project.Clear(); }, 0, -1},
    };
    // At the end, "again" takes the free 1, which leaves 2 as the next; removing client 7 leaves
    // 6, held by the reporting item, as the greatest. An empty project answers 0 and -1.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(project.NextFreeEntityID(), step.free);
        EXPECT_EQ(project.MaxEntityID(), step.greatest);
        // Checks the table too: a wrong number in a step fails here even if the project gives the
        // same answer.
        EXPECT_EQ(ScannedIDs(project), std::make_pair(step.free, step.greatest));
    }
}

TEST(ProjectDates, FixedForm)
{
    double value = 0;
    ASSERT_TRUE(TryStrToProjectDateTime("24/12/2026 10:30:05", value));
    EXPECT_EQ(ProjectDateTimeToStr(value), "24/12/2026 10:30:05");
    // Day and month may have one digit when read and are written with two. A date without a time
    // is written without one.
    ASSERT_TRUE(TryStrToProjectDateTime("1/2/2026", value));
    EXPECT_EQ(ProjectDateTimeToStr(value), "01/02/2026");
    // Refuses a day that its month does not have, instead of rolling it over into March.
    EXPECT_FALSE(TryStrToProjectDateTime("31/02/2026", value));
    EXPECT_FALSE(TryStrToProjectDateTime("2026-12-24", value));
}

} // namespace

namespace {

TEST_F(ProjectTest, DownloadedUpdateFilesAreKeptWhileTheirFileIsThere)
{
    TGlobalConfig config;
    // A folder named with an accented letter.
    config.UpdateFolder = Path("mises \xc3\xa0 jour/");
    const std::string onDisk = config.UpdateFolder.Bytes();
    // Saved before the project is created, because the project takes its update folder from the
    // stored configuration at that moment. The assertion below confirms it.
    config.Save();
    TProject project;
    ASSERT_EQ(project.UpdateFolder, config.UpdateFolder);
    TResourceList& downloaded = project.ResourceLists.Downloaded();
    for (const char* name : {"Firmware_9.1.2.0_Tavrik_M_Europe.maj", "Console_3.4.0.0_Tavrik__.exe",
                             "Firmware_9.0.1.0_Tavrik_M_Europe.maj"}) {
        auto item = std::make_unique<TResourceItem>();
        item->SetFileName(name);
        // The blanks around the hash must be trimmed, as the check after loading expects the text
        // without them.
        item->SetHash(std::string(" HASH-") + name + " ");
        downloaded.Add(std::move(item));
    }
    // Only the first two items get a file; the third is listed without one.
    for (int i : {0, 1}) {
        const std::string path = downloaded[i].LocalPath(onDisk).Bytes();
        // An ofstream creates no folders, so the path down to the file has to exist first.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(QString::fromStdString(path)).path()));
        std::ofstream(path) << "bytes";
    }
    // Items found on the web are not kept with the project, so this list must come back empty.
    project.ResourceLists.Web().Add(std::make_unique<TResourceItem>());
    const std::string file = Path("updates.ckp");
    ASSERT_TRUE(project.Save(file, ""));

    std::filesystem::remove(downloaded[1].LocalPath(onDisk).Bytes());   // gone before the next load
    TProject loaded;
    ASSERT_EQ(loaded.Load(file, ""), psLoaded);
    const TResourceList& files = loaded.ResourceLists.Downloaded();
    // Three were listed, two had a file and one of those was deleted, so the first is the only one
    // left.
    ASSERT_EQ(files.Count(), 1);
    EXPECT_EQ(files[0].GetFileName(), "Firmware_9.1.2.0_Tavrik_M_Europe.maj");
    EXPECT_EQ(files[0].Hash, "HASH-Firmware_9.1.2.0_Tavrik_M_Europe.maj");
    EXPECT_EQ(loaded.ResourceLists.Web().Count(), 0);
}

} // namespace

namespace {

TEST_F(ProjectTest, UpdateItemsOfEveryKindComeBackUnchanged)
{
    TProject project;
    for (int kind = 0; kind < kUpdateKindCount; ++kind) {
        TUpdateList& list = project.UpdateLists.GetList(static_cast<TUpdateKind>(kind));
        for (int n = 0; n < 2; ++n) {
            TUpdateItem& item = *AddUpdateItem(list);
            // Gives the items of different lists different numbers, for example 21 for the second
            // item of kind 2, so items swapped or put in the wrong list are noticed. The project
            // has no clients, so an item must not be dropped for naming an unknown one.
            item.ClientId = kind * 10 + n;
            item.BreakPoint = n == 1;
            item.LastUpdate = 46000 + kind + 0.25;
            item.LastSchedule = n == 0 ? 0 : 46100.5;
            // The loop runs through all kinds, so the class has to be asked for. Items of neither
            // class carry only the common fields set above.
            if (auto* version = dynamic_cast<TVersionUpdateItem*>(&item)) {
                version->Version.SetAsString("9.1." + std::to_string(n) + ".3");
                version->Storage = 2 + n;
                version->Patch = n == 0;
                version->FileName = "/updates/fw" + std::to_string(n) + ".maj";
            } else if (auto* script = dynamic_cast<TScriptUpdateItem*>(&item)) {
                script->FileName = "/scripts/s" + std::to_string(n) + ".tsc";
            }
        }
    }
    const std::string file = Path("kinds.ckp");
    ASSERT_TRUE(project.Save(file, ""));
    TProject loaded;
    ASSERT_EQ(loaded.Load(file, ""), psLoaded);
    for (int kind = 0; kind < kUpdateKindCount; ++kind) {
        SCOPED_TRACE(UpdateKindPaths[static_cast<size_t>(kind)]);
        const TUpdateList& saved = project.UpdateLists.GetList(static_cast<TUpdateKind>(kind));
        const TUpdateList& read = loaded.UpdateLists.GetList(static_cast<TUpdateKind>(kind));
        // Stops the test here if the counts differ, since the loop below uses one index for both
        // lists.
        ASSERT_EQ(read.Count(), saved.Count());
        for (int n = 0; n < read.Count(); ++n) {
            const TUpdateItem& a = *saved.GetItem(n);
            const TUpdateItem& b = *read.GetItem(n);
            EXPECT_EQ(b.ClientId, a.ClientId);
            EXPECT_EQ(b.BreakPoint, a.BreakPoint);
            EXPECT_DOUBLE_EQ(b.LastUpdate, a.LastUpdate);
            EXPECT_DOUBLE_EQ(b.LastSchedule, a.LastSchedule);
            const auto* va = dynamic_cast<const TVersionUpdateItem*>(&a);
            const auto* vb = dynamic_cast<const TVersionUpdateItem*>(&b);
            // Either both casts succeed or neither does: the item must come back as the same
            // class. This also makes it enough to test va before vb is used.
            ASSERT_EQ(vb != nullptr, va != nullptr);
            if (va) {
                EXPECT_EQ(vb->Version.GetAsString(), va->Version.GetAsString());
                EXPECT_EQ(vb->Storage, va->Storage);
                EXPECT_EQ(vb->Patch, va->Patch);
                EXPECT_EQ(vb->FileName, va->FileName);
            }
            const auto* sa = dynamic_cast<const TScriptUpdateItem*>(&a);
            const auto* sb = dynamic_cast<const TScriptUpdateItem*>(&b);
            ASSERT_EQ(sb != nullptr, sa != nullptr);
            if (sa) {
                EXPECT_EQ(sb->FileName, sa->FileName);
            }
        }
    }
}

} // namespace
