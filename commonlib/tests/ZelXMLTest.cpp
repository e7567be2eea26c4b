/*
 * Checks that a configuration tree survives the trip from memory to disk and back, down to the
 * exact bytes. The typical path is to fill a TZelXmlFiller, save it into a TempFolder, compare the
 * file's bytes or Qt's reading of it, then load it with a second filler so that nothing left in
 * memory can stand in for the file. Other tests work in memory on keyed paths, the cursor and
 * single nodes. Strings given to WriteValue and WriteString are 8-bit text of the Windows-1252
 * page, while WritePath and ReadPath deal in UTF-8; the escapes in the expectations follow from
 * that.
 */
#include "commonlib/ZelXML.h"

#include "commonlib/FileSystemName.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

namespace {

// The text of each leaf element below the root, as Qt's XML reader reads the
// file (by the encoding it declares).
std::map<QString, QString> LeafTexts(const TPath& path)
{
    QFile file(PathToQString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&file);
    // Keyed by element name alone, without its parents: two leaves of the same name would leave
    // the text of the later one.
    std::map<QString, QString> texts;
    QString name, text;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            name = reader.name().toString();
            // Drops the line breaks and indentation gathered since the previous tag, so a leaf
            // starts with its own text.
            text.clear();
            break;
        case QXmlStreamReader::Characters:
            // Appended, not assigned, as the reader may hand over one text in several pieces.
            text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            // A name is pending just between a start tag and the next end tag. For
            // <General><Home>x</Home></General> the end of Home stores "x" and clears the name, so
            // the end of General finds it empty and stores nothing.
            if (!name.isEmpty())
                texts[name] = text;
            name.clear();
            break;
        default:
            break;
        }
    }
    // atEnd() is also true after a parse error, so without this check a broken file would pass as
    // a short one.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return texts;
}

// The head is 98 bytes: 60 of declaration and 34 of comment, each followed by CR LF.
// RecognisesItsFiles cuts it at fixed offsets, so a change of wording here moves those offsets.
const QByteArray kHead = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?>\r\n"
                         "<!-- Tavrik configuration file -->\r\n";

TEST(ZelXML, WritesThePlainFormAndReadsItBack)
{
    TempFolder dir;
    TZelXmlFiller xml;
    xml.SetFilename(dir.Path("config.xml"));
    xml.WriteValue("General", "Name", "a<b>&c");
    // Blanks and the line break go to the file untouched; the collapsing to "x y z" expected
    // further down happens on reading.
    xml.WriteValue("General/Window", "Left", "  x  y \r\n z ");
    // With the cursor at the root, "/General" and "General" name the same node, so Count lands
    // beside Name instead of in a second General.
    xml.WriteInteger("/General", "Count", 42);
    xml.WriteValue("General", "Euro", "\x80 caf\xE9");
    xml.Save();
    // Pins the layout byte for byte: two blanks per level, CR LF, children in the order they were
    // first written, and markup characters as decimal references. Byte 80 is the euro sign in
    // Windows-1252 but not in the declared ISO-8859-1, so it becomes &#8364;, while E9 means the
    // same letter in both and stays one byte.
    EXPECT_EQ(TempFolder::Read(dir.Path("config.xml")),
              kHead + "\r\n<Tavrik>\r\n  <General>\r\n    <Name>a&#60;b&#62;&#38;c</Name>\r\n"
                      "    <Window>\r\n      <Left>  x  y \r\n z </Left>\r\n    </Window>\r\n"
                      "    <Count>42</Count>\r\n    <Euro>&#8364; caf\xE9</Euro>\r\n  </General>\r\n</Tavrik>\r\n");
    EXPECT_TRUE(IsTavrikXmlFile(dir.Path("config.xml")));

    TZelXmlFiller back;
    back.SetFilename(dir.Path("config.xml"));
    ASSERT_TRUE(back.Reload());
    EXPECT_EQ(back.ReadValue("General", "Name", ""), "a<b>&c");
    // Element names are matched without regard to case, on the path as well as on the value.
    EXPECT_EQ(back.ReadValue("/general/WINDOW", "left", ""), "x y z");
    EXPECT_EQ(back.ReadInteger("General", "Count", 0), 42);
    EXPECT_EQ(back.ReadValue("General", "Euro", ""), "\x80 caf\xE9");
    EXPECT_EQ(back.ReadValue("General", "Missing", "dflt"), "dflt");
    // Name holds "a<b>&c", which is no number, so the caller's default comes back just as for a
    // missing value.
    EXPECT_EQ(back.ReadInteger("General", "Name", 7), 7);
    EXPECT_EQ(back.ReadValue("Nowhere/Deep", "Name", "dflt"), "dflt");
}

// A file declares ISO-8859-1 and holds it: a name with letters outside it
// reads whole in any XML reader, and back as the same file system name.
TEST(ZelXML, PathsAreWrittenSoThatAnyXmlReaderReadsThemWhole)
{
    TempFolder dir;
    struct Case {
        const char* element;
        std::string path;
    };
    // The paths are spelled as UTF-8 bytes. In the Polish one the plain letter d is written \x64,
    // because a d straight after \xb3 would be read as one more hex digit of that escape.
    const Case cases[] = {
        {"Home", (QStringToPath(QDir::homePath()) / "projets/r\xc3\xa9seau.ckp").Bytes()},
        {"Latin1", "/srv/caf\xc3\xa9 cr\xc3\xa8me/"},
        {"Page", "/srv/\xe2\x82\xac\xc5\x92uvre/"},   // letters of Windows-1252 outside Latin-1
        {"Cyrillic", "/srv/\xd0\x94\xd0\xbc\xd0\xb8\xd1\x82\xd1\x80\xd0\xb8\xd0\xb9 & <co>/"},
        {"Polish", "/srv/\xc5\x81\xc3\xb3\x64\xc5\xba/"},
        {"Cjk", "/srv/\xe7\x8e\x8b\xe4\xbc\x9f/\xf0\x9f\x93\x81.txt"},   // and one beyond the basic plane
    };
    TZelXmlFiller xml;
    xml.SetFilename(dir.Path("paths.xml"));
    // The tree is still empty here: the second argument asks for the child to be created, which is
    // what lets the result be dereferenced.
    TZelXmlNode& general = *xml.Root()->FindChild("General", true);
    for (const Case& c : cases)
        general.WritePath(c.element, c.path);
    // The same accented letter and euro sign as in the paths, but given as 8-bit text: E9 and 80
    // are one byte each here.
    general.WriteString("Text", "caf\xE9 \x80");
    xml.Save();

    // Qt's reader serves as the outside judge: an error made alike by the class's writer and its
    // own reader would cancel out in the second filler, but not here.
    const std::map<QString, QString> texts = LeafTexts(xml.Filename());
    TZelXmlFiller back;
    back.SetFilename(xml.Filename());
    ASSERT_TRUE(back.Reload());
    const TZelXmlNode& read = *back.Root()->FindChild("General", true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        const auto text = texts.find(QString::fromLatin1(c.element));
        // Fatal, since the next line dereferences the iterator.
        ASSERT_NE(text, texts.end());
        EXPECT_EQ(text->second, QString::fromUtf8(c.path));
        EXPECT_EQ(read.ReadPath(c.element, ""), c.path);
    }
    EXPECT_EQ(texts.at(QStringLiteral("Text")), QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac"));
    // The check after this one counts letters, not bytes: the seven Cyrillic letters take fourteen
    // bytes in UTF-8 and come back as seven question marks.
    EXPECT_EQ(read.ReadString("Text", ""), "caf\xE9 \x80");
    // An 8-bit text holds "?" for a letter the page lacks.
    EXPECT_EQ(read.ReadString("Cyrillic", ""), "/srv/??????? & <co>/");
}

// Files written before held a name as the 8-bit text where the page had its
// letters, as the file system's bytes otherwise: both read as they did.
TEST(ZelXML, NamesInFilesWrittenBeforeReadAsBefore)
{
    TempFolder dir;
    // Both values sit raw under the same ISO-8859-1 declaration. E9 followed by a blank cannot be
    // UTF-8, whereas D0 94 and the pairs after it can, so the bytes themselves tell the two kinds
    // apart.
    const TPath path = dir.Write("old.xml",
        kHead + "\r\n<Tavrik>\r\n  <General>\r\n    <Ansi>/srv/caf\xE9 \x80</Ansi>\r\n"
                "    <Utf8>/srv/\xd0\x94\xd0\xbc \xc5\x81\xc3\xb3\x64\xc5\xba</Utf8>\r\n  </General>\r\n</Tavrik>\r\n");
    TZelXmlFiller xml;
    xml.SetFilename(path);
    ASSERT_TRUE(xml.Reload());
    const TZelXmlNode& general = *xml.Root()->FindChild("General", true);
    // The 8-bit bytes come back as UTF-8: E9 becomes C3 A9 and 80 becomes E2 82 AC. The other
    // value already is UTF-8 and passes unchanged.
    EXPECT_EQ(general.ReadPath("Ansi", ""), "/srv/caf\xc3\xa9 \xe2\x82\xac");
    EXPECT_EQ(general.ReadPath("Utf8", ""), "/srv/\xd0\x94\xd0\xbc \xc5\x81\xc3\xb3\x64\xc5\xba");
    // What such a tree holds is written back so that it reads as it did.
    xml.Save();
    // A third look through a fresh filler, since Save has just replaced the file under the same
    // name.
    TZelXmlFiller again;
    again.SetFilename(path);
    ASSERT_TRUE(again.Reload());
    EXPECT_EQ(again.Root()->FindChild("General", true)->ReadPath("Utf8", ""),
              "/srv/\xd0\x94\xd0\xbc \xc5\x81\xc3\xb3\x64\xc5\xba");
    EXPECT_EQ(again.Root()->FindChild("General", true)->ReadPath("Ansi", ""), "/srv/caf\xc3\xa9 \xe2\x82\xac");
}

TEST(ZelXML, ReadsWhatTheTagsBuild)
{
    TempFolder dir;
    struct Case {
        const char* name;
        QByteArray text;
        // The result expected of Reload; LastError must be empty exactly when this is true.
        bool ok;
        // Also checked when Reload fails: what was parsed before the error stays readable, such as
        // the "1" of the truncated case.
        std::string value;   // of A/B
    };
    // The root may have any name, R as well as Tavrik. In the second case &#x41;&lt; gives "A<"
    // and the CDATA section adds nothing; two control characters in a row read as one blank. A
    // file that does not exist counts as an empty tree, not as a failure.
    const Case cases[] = {
        {"plain", "<Tavrik><A><B>1</B></A></Tavrik>", true, "1"},
        {"attributes and empty tags", "<?xml version=\"1.0\"?><!-- c --><R x=\"1\"><A><E/><B y=\"2\">&#x41;&lt;<![CDATA[z]]></B></A></R>", true, "A<"},
        {"character references", "<R><A><B>&#8364;&#233;</B></A></R>", true, "\x80\xE9"},
        {"control characters", "<R><A><B>a\x01\x02" "b</B></A></R>", true, "a b"},
        {"missing", "", true, ""},
        {"truncated", "<R><A><B>1</B></A><C>", false, "1"},
        {"not xml", "hello, world", false, ""},
        {"mismatched", "<R><A><B>2</B></X></R>", false, "2"},
        // The files are written in Latin-1: such a name could not be read again.
        {"name outside Latin-1", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><R><A><B>3</B><\xC4\x80/></A></R>", false, "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // "none" is not created by any case, while the others overwrite the same f.xml, each with
        // a new filler.
        const TPath file = std::string(c.name) == "missing" ? dir.Path("none") : dir.Write("f.xml", c.text);
        TZelXmlFiller xml;
        xml.SetFilename(file);
        EXPECT_EQ(xml.Reload(), c.ok);
        EXPECT_EQ(xml.LastError().empty(), c.ok);
        EXPECT_EQ(xml.ReadValue("A", "B", ""), c.value);
        // The second case does contain an empty <E/>, yet the default comes back: an empty element
        // reads like a missing one.
        EXPECT_EQ(xml.ReadValue("A", "E", "none"), "none");
        if (!c.ok) {   // reading never writes, nor does saving what was read in part
            EXPECT_EQ(TempFolder::Read(file), c.text);
            // Changing the partly read tree does not make it fit for saving; both ways of saving
            // still refuse, and the file keeps its bytes.
            xml.WriteValue("A", "Added", "x");
            EXPECT_THROW(xml.Save(), std::runtime_error);
            EXPECT_THROW(xml.SaveEncrypted("pw"), std::runtime_error);
            EXPECT_EQ(TempFolder::Read(file), c.text);
            xml.Clear();   // a tree made anew may be saved
            xml.WriteValue("A", "B", "new");
            EXPECT_NO_THROW(xml.Save());
            EXPECT_NE(TempFolder::Read(file), c.text);
        }
    }
}

TEST(ZelXML, KeyedPathsAndLists)
{
    TZelXmlFiller xml;
    // The last two arguments select a View by the value of one of its children. The first call
    // creates the View of type 2, the second finds it again and replaces 10 with 20, and the third
    // finds no type 3 and adds a second View.
    xml.WriteValue("Views/View", "Width", "10", "Type", "2");
    xml.WriteValue("Views/View", "Width", "20", "Type", "2");
    xml.WriteValue("Views/View", "Width", "30", "type", "3");
    std::vector<TZelXmlNode*> views;
    xml.Root()->FindChild("Views", false)->GetChildren("view", views);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(xml.ReadValue("Views/View", "Width", "", "Type", "2"), "20");
    EXPECT_EQ(xml.ReadValue("Views/View", "Width", "", "TYPE", "3"), "30");
    // No View has type 4, so the default is returned rather than the value of some other View.
    EXPECT_EQ(xml.ReadValue("Views/View", "Width", "-", "Type", "4"), "-");
    // One entry for each View, in tree order; the key reads like any other value.
    EXPECT_EQ(xml.ReadList("Views/View", "Width").Lines(), (std::vector<std::string>{"20", "30"}));
    EXPECT_EQ(xml.ReadList("Views/View", "Type").Lines(), (std::vector<std::string>{"2", "3"}));
    // An empty list results whether the parent or the last element of the path is missing.
    EXPECT_EQ(xml.ReadList("Missing/View", "Width").Count(), 0);
    EXPECT_EQ(xml.ReadList("Views/None", "Width").Count(), 0);
}

TEST(ZelXML, CursorMovesByPath)
{
    TZelXmlFiller xml;
    // Without the create flag a missing path is refused and the cursor stays where it was.
    EXPECT_FALSE(xml.SelectPath("A/B", "", "", false));
    EXPECT_EQ(xml.CurrentNode(), xml.Root());
    ASSERT_TRUE(xml.SelectPath("A/B", "", "", true));
    // Paths are reported with backslashes and without the root's name, though they are given with
    // slashes.
    EXPECT_EQ(xml.GetCurrentPath(), "A\\B");
    // An empty path means the node at the cursor. The next write goes to A/B/C and leaves the
    // cursor on A/B, as the read of "Here" shows.
    xml.WriteValue("", "Here", "1");
    xml.WriteValue("C", "Deeper", "2");
    EXPECT_EQ(xml.ReadValue("", "Here", ""), "1");
    EXPECT_EQ(xml.ReadValue("/A/B/C", "Deeper", ""), "2");   // "/" starts at the root
    // PushNode remembers A/B, so the cursor may wander to the root and PopNode brings it back.
    xml.PushNode();
    xml.GoToRoot();
    EXPECT_EQ(xml.GetCurrentPath(), "");
    EXPECT_EQ(xml.ReadValue("A/B", "Here", ""), "1");
    xml.PopNode();
    EXPECT_EQ(xml.GetCurrentPath(), "A\\B");
    // One push allows one pop; popping the empty stack throws.
    EXPECT_THROW(xml.PopNode(), std::out_of_range);
    EXPECT_FALSE(xml.SelectPath("X", "", "", false));
    EXPECT_EQ(xml.GetCurrentPath(), "A\\B");
    EXPECT_TRUE(xml.SelectPath("/A", "", "", false));
    EXPECT_EQ(xml.GetCurrentPath(), "A");
    // Clear empties the root but keeps the node and its name, so the tree can be filled again at
    // once.
    xml.Clear();
    EXPECT_EQ(xml.Root()->Children.size(), 0u);
    EXPECT_EQ(xml.Root()->Name, "Tavrik");
}

TEST(ZelXML, Nodes)
{
    TZelXmlNode root("Tavrik");
    root.WriteString("flag", "5");
    // A number other than zero counts as true; WriteBool itself stores false as "0".
    EXPECT_TRUE(root.ReadBool("FLAG", false));
    EXPECT_TRUE(root.ReadBool("missing", true));
    EXPECT_FALSE(root.ReadBool("missing", false));
    root.WriteBool("Flag", false);
    EXPECT_EQ(root.Children.size(), 1u);
    EXPECT_EQ(root.Children[0]->Name, "Flag");   // renamed to the case written last
    EXPECT_EQ(root.ReadString("flag", ""), "0");
    EXPECT_EQ(root.ReadInteger("flag", 9), 0);

    // One Host child per line. The closing CR LF adds no third, empty one, and ReadLines joins the
    // lines without it.
    root.WriteLines("Hosts", "Host", "a\r\nb\r\n");
    TZelXmlNode* hosts = root.FindChild("Hosts", false);
    ASSERT_EQ(hosts->Children.size(), 2u);
    EXPECT_EQ(hosts->ReadLines("Host"), "a\r\nb");
    // Replaces the earlier Host children instead of adding to them, and keeps the Hosts node, so
    // the pointer taken above is still good.
    root.WriteLines("Hosts", "Host", "c");
    EXPECT_EQ(hosts->ReadLines("host"), "c");

    TZelXmlNode other("Other");
    // The source comes first, the new parent second. The pointer returned is the copy, which
    // belongs to the other tree.
    TZelXmlNode* copy = CopyXmlSubtree(root, other);
    EXPECT_EQ(copy->Parent, &other);
    EXPECT_EQ(copy->FindChild("Hosts", false)->ReadLines("Host"), "c");
    // Ownership passes to the caller: the node keeps its address and lives on in the unique_ptr
    // after root has let go of it.
    std::unique_ptr<TZelXmlNode> taken = root.RemoveChild(hosts);
    EXPECT_EQ(taken.get(), hosts);
    EXPECT_EQ(root.FindChild("Hosts", false), nullptr);
    EXPECT_EQ(copy->FindChild("Hosts", false)->ReadLines("Host"), "c");   // the copy stands alone
}

TEST(ZelXML, RecognisesItsFiles)
{
    TempFolder dir;
    // Just the head, with no root element after it: recognition rests on the head and ignores
    // case.
    QByteArray upper = kHead.toUpper();
    struct Case {
        const char* name;
        QByteArray text;
        bool ours;
    };
    // The first 95 bytes end before the ">" that closes the comment. The first 62 are the
    // declaration with its line end, so the last case differs in the comment alone.
    const Case cases[] = {
        {"exact", kHead + "<Tavrik/>", true},
        {"other case", upper, true},
        {"95 bytes", kHead.left(95), false},
        {"other comment", kHead.left(62) + "<!-- other configuration file -->\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsTavrikXmlFile(dir.Write("f.xml", c.text)), c.ours);
    }
    EXPECT_FALSE(IsTavrikXmlFile(dir.Path("missing.xml")));
}

TEST(ZelXML, EncipheredFiles)
{
    TempFolder dir;
    const TPath file = dir.Path("project.ckp");
    TZelXmlFiller xml;
    xml.SetFilename(file);
    // The results told apart here are -2 for a file that does not exist, -1 for one that the
    // password does not open, and 0 for success.
    EXPECT_EQ(xml.LoadEncrypted("secret"), -2);
    xml.WriteValue("Project", "Name", "Main & <branch>");
    xml.SaveEncrypted("secret");
    const QByteArray stored = TempFolder::Read(file);
    // The marker stays readable in front; neither the element name nor the ordinary XML head can
    // be found in the stored bytes.
    EXPECT_TRUE(stored.startsWith("!ENCRYPT=\x04"));
    EXPECT_FALSE(stored.contains("Project"));
    EXPECT_FALSE(IsTavrikXmlFile(file));

    TZelXmlFiller back;
    back.SetFilename(file);
    // Something for the failed load to destroy, if it touched the tree before knowing the password
    // to be right.
    back.WriteValue("Old", "Value", "kept");
    EXPECT_EQ(back.LoadEncrypted("wrong"), -1);
    // The file named as the 8-bit text shows a path.
    EXPECT_EQ(back.LastError(), "Wrong password, or not a configuration file: " + PathToAnsi(file));
    EXPECT_EQ(back.ReadValue("Old", "Value", ""), "kept");   // the tree is unchanged
    EXPECT_EQ(TempFolder::Read(file), stored);                // and so is the file
    ASSERT_EQ(back.LoadEncrypted("secret"), 0);
    EXPECT_EQ(back.ReadValue("Project", "Name", ""), "Main & <branch>");
    // A successful load replaces the whole tree instead of merging into it.
    EXPECT_EQ(back.ReadValue("Old", "Value", "gone"), "gone");
    back.WriteValue("Project", "Name", "changed");
    // Takes no password and drops the change made in memory.
    ASSERT_TRUE(back.Reload());   // the deciphered text is read again
    EXPECT_EQ(back.ReadValue("Project", "Name", ""), "Main & <branch>");

    // A plain file offered with a password is refused like a wrong password.
    xml.SetFilename(dir.Path("plain.xml"));
    xml.Save();
    EXPECT_EQ(xml.LoadEncrypted("secret"), -1);
}

} // namespace

// Another program's attributes are written back as they were read, also on an
// element closed inside its own tag.
TEST(ZelXML, AttributesAreWrittenBackAsTheyWereRead)
{
    TempFolder dir;
    // Covers both quote styles, a reference inside an attribute, a namespace prefix, and empty
    // elements with and without an attribute.
    const TPath path = dir.Write("attributes.xml",
        kHead + "<Tavrik>\r\n  <Unknown kind=\"console\" note='a \"b\" &amp; c'>\r\n    <Kept>value</Kept>\r\n"
                "  </Unknown>\r\n  <Marker id=\"7\"/>\r\n  <Gone/>\r\n"
                "  <Other xmlns:t=\"urn:t\" t:mode=\"x\">y</Other>\r\n</Tavrik>\r\n");
    TZelXmlFiller xml;
    xml.SetFilename(path);
    ASSERT_TRUE(xml.Reload());
    xml.Save();
    // Attributes come back in their order, in double quotes, so the inner quotes turn into &#34;.
    // Marker is kept for its attribute and gets a separate end tag; Gone has neither attribute nor
    // content and is dropped.
    EXPECT_EQ(TempFolder::Read(path),
              kHead + "\r\n<Tavrik>\r\n  <Unknown kind=\"console\" note=\"a &#34;b&#34; &#38; c\">\r\n"
                      "    <Kept>value</Kept>\r\n  </Unknown>\r\n  <Marker id=\"7\"></Marker>\r\n"
                      "  <Other xmlns:t=\"urn:t\" t:mode=\"x\">y</Other>\r\n</Tavrik>\r\n");
    TZelXmlFiller back;
    back.SetFilename(path);
    ASSERT_TRUE(back.Reload());
    EXPECT_EQ(back.Root()->ReadString("Other", ""), "y");
    const TZelXmlNode* unknown = back.Root()->FindChild("Unknown");
    ASSERT_NE(unknown, nullptr);
    // In memory the values are decoded; references exist just in the file.
    const std::vector<std::pair<std::string, std::string>> attributes{{"kind", "console"}, {"note", "a \"b\" & c"}};
    EXPECT_EQ(unknown->Attributes, attributes);
}
