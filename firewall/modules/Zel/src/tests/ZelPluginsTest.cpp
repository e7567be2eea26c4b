// The plugins page of the intrusion-prevention window on an emulated
// appliance: the plugin nodes, each plugin's option rows and parameter
// editors, the services of a plugin, the SSL choices, the plugins' default
// configuration and what Send sends of the edits. With ZEL_PICTURES set the
// page and its dialogs are saved there (scripts/render.sh zel-window).

#include "firewall/modules/Zel/src/FSSLCiphers.h"
#include "firewall/modules/Zel/src/FSSLDataLevel.h"
#include "firewall/modules/Zel/src/ImgListBox.h"
#include "firewall/modules/Zel/src/OPluginPropDataSource.h"
#include "firewall/modules/Zel/src/tests/ZelWindowFixture.h"
#include "compo/ZELModify.h"
#include "firewall/modules/frames/src/frProfiles.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>

#include <gmock/gmock.h>

namespace {

using namespace OZEL;
using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using zeltest::Node;
using zeltest::Texts;
using zeltest::TreeText;

// What the default configuration restores of every plugin of profile 01.
const char* const kEveryPluginDefault = R"(
[plugindefault FTP]
LineBuffer=1024
[plugindefault DNS]
NameBuffer=1024
[plugindefault SSL]
CipherLevel=16
[plugindefault RTP]
AllowCodec=PCMU
)";

// ZelPluginsTest adds these to the appliance's objects. The HTTP plugin of profile 01 already
// holds http and http-alt, so a choice of http-alt for FTP must be turned down. The FTP plugin
// holds ftp, ftp-data belongs to no plugin, and imaps serves only for a choice that is cancelled.
const char* const kServices = R"(
[service http]
port=80
proto=tcp
[service http-alt]
port=8080
proto=tcp
[service ftp]
port=21
proto=tcp
[service ftp-data]
port=20
proto=tcp
[service imaps]
port=993
proto=tcp
)";

// Drives the page through its widgets and turns what it shows into short strings that the tests
// compare whole. An ASSERT in one of the void helpers ends only that helper and the test goes on,
// so a failed ChoosePlugin is usually followed by further failures that merely follow from it.
class ZelPluginsTest : public zeltest::ZelWindowTest {
protected:
    // The window on profile 01, whose plugins carry their settings.
    void OpenPlugins(int version = 7)
    {
        // Appended before Open is called, as the tests do with their additions to zelText, so that
        // the window starts with these names in place.
        objectsText += kServices;
        Open(version, {}, 1);
    }
    void ChoosePlugin(const char* name)
    {
        // There is no branch while data tracking is off, so a test that starts without it has to
        // switch it on first.
        ASSERT_NE(form->PluginsNode(), nullptr);
        QTreeWidgetItem* node = nullptr;
        for (QTreeWidgetItem* plugin : form->PluginNodes())
            if (plugin->text(0) == name)
                node = plugin;
        ASSERT_NE(node, nullptr) << name;
        // Making the node current is what brings up the plugin's page; the check of pcDetails
        // waits until Settle has run.
        form->tvRubrik->setCurrentItem(node);
        Settle();
        ASSERT_EQ(form->pcDetails->currentWidget(), form->tsPlugins);
    }
    std::vector<std::string> PluginNodeTexts() const
    {
        std::vector<std::string> texts;
        // Each text is the node's name and its picture number. Picture 4 goes with an enabled
        // plugin and 5 with a disabled one: SSL has State=0 in profile 01 and reads "SSL:5", and
        // HTTP changes from "HTTP:4" to "HTTP:5" when its box is cleared.
        for (const QTreeWidgetItem* node : form->PluginNodes())
            texts.push_back(node->text(0).toStdString() + ":" + node->data(0, kRubricImageRole).toString().toStdString());
        return texts;
    }
    // The option rows shown, top to bottom.
    std::vector<std::string> OptionRows() const
    {
        std::vector<std::string> rows;
        // The order is that of this list, not of positions measured on the form. isHidden looks at
        // the row's own flag, so a row counts even while another tab covers it; isVisible would be
        // false for every row then. The height is added to show that a row has its full size.
        for (QWidget* row : {form->panPluginAutoAttach, form->panPluginLog, form->panPluginPassOnFail,
                             form->panPluginShoutcast, form->panPluginWebdav, form->panPluginRFC775,
                             form->panPluginSSLAuth, form->panPluginNoAuth, form->panPluginKazaa})
            if (!row->isHidden())
                rows.push_back(row->objectName().toStdString() + ":" + std::to_string(row->height()));
        return rows;
    }
    // The grid's rows as "name=value", in the grid's order.
    std::vector<std::string> GridRows() const
    {
        std::vector<std::string> rows;
        // The model is taken from the view, so rows come in the order the user sees, and the
        // indexes can be handed back to the view or to the same model.
        const QAbstractItemModel* grid = form->cxPluginProperties->model();
        for (int row = 0; row < grid->rowCount(); ++row) {
            const QModelIndex value = grid->index(row, TPluginPropDataSource::ColumnValue);
            // Only on/off parameters answer with a check state. They are written as a box, such as
            // "BlockSkype=[ ]", and the others by their display text, such as "CipherLevel=Common,
            // Strong".
            const QVariant check = grid->data(value, Qt::CheckStateRole);
            rows.push_back(grid->index(row, TPluginPropDataSource::ColumnName).data().toString().toStdString() + "="
                           + (check.isValid() ? (check.toInt() == Qt::Checked ? "[x]" : "[ ]")
                                              : value.data().toString().toStdString()));
        }
        return rows;
    }
    // Looks the row up by the hidden ID column instead of the displayed name or a row number, so
    // it does not depend on the sort order. The index is invalid when no row matches; Type checks
    // for that before it uses the cell.
    QModelIndex ValueCell(const char* name) const
    {
        const QAbstractItemModel* grid = form->cxPluginProperties->model();
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->index(row, TPluginPropDataSource::ColumnID).data().toString() == name)
                return grid->index(row, TPluginPropDataSource::ColumnValue);
        return {};
    }
    // Gives the parameter inside the window's own configuration, so a test can read what an edit
    // stored or write a value behind the grid's back. The plugin must exist, because the result of
    // its Find is used at once. The check is an EXPECT since ASSERT cannot be used in a function
    // that returns a value.
    TPluginParamItem& Param(const char* plugin, const char* name, const char* transport = "")
    {
        TPluginParamItem* param = form->Config().Plugins.Find(plugin)->Params.Find(name, transport);
        EXPECT_NE(param, nullptr) << plugin << " " << name;
        return *param;
    }
    // Types text into the Value cell of a parameter and commits it with Enter.
    void Type(const char* name, const QString& text)
    {
        const QModelIndex cell = ValueCell(name);
        ASSERT_TRUE(cell.isValid()) << name;
        form->cxPluginProperties->setCurrentIndex(cell); // which opens the cell's editor
        Settle();
        // The editor may be the line edit itself or a widget that contains one, so both are tried.
        QWidget* editor = form->cxPluginProperties->indexWidget(cell);
        ASSERT_NE(editor, nullptr);
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line)
            line = editor->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        // The old value is selected so that the first key replaces it; otherwise the typed text
        // would be joined to the old one.
        line->selectAll();
        // Keys are sent one by one, so the text passes through the editor like a user's typing and
        // not through a setter that could skip its handling.
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Return);
        Settle();
    }
    std::vector<std::string> PluginLines()
    {
        // Keeps the plugin commands in the order sent. The text has to stand at position 0, so a
        // line that merely contains it further on is not taken.
        std::vector<std::string> lines;
        for (const std::string& line : Changes())
            if (line.find("CONFIG ZEL PLUGIN") == 0)
                lines.push_back(line);
        return lines;
    }
};

// Clicking the box removes the whole branch, and clicking it again builds a new one from the
// profile shown at that moment. The nodes after the second click therefore differ from those at
// the start.
TEST_F(ZelPluginsTest, DataTrackingAddsAndRemovesThePluginBranch)
{
    OpenPlugins();
    // SIP is one node here although its parameters come per transport.
    EXPECT_THAT(PluginNodeTexts(), ElementsAre("HTTP:4", "FTP:4", "DNS:4", "SSL:5", "SIP:4", "RTP:4"));
    EXPECT_THAT(TreeText(form->tvRubrik), HasSubstr("Probe\nPlugins\n  HTTP\n  FTP\n"));

    // Data tracking is global: edited with the first profile.
    form->fraProfiles->cbProfiles->setCurrentIndex(0);
    Settle();
    ASSERT_TRUE(form->cbDataTracking->isEnabled());
    // A plugin is made current first, so that the branch is removed while its own page is open.
    // ShownPlugin must then be null, or the page would go on pointing at a plugin that has no
    // node.
    ChoosePlugin("HTTP");
    form->cbDataTracking->click();
    EXPECT_EQ(form->PluginsNode(), nullptr);
    EXPECT_THAT(TreeText(form->tvRubrik), Not(HasSubstr("Plugins")));
    EXPECT_EQ(form->ShownPlugin(), nullptr);
    EXPECT_NE(form->pcDetails->currentWidget(), form->tsPlugins) << "the removed plugin's page is left";
    EXPECT_FALSE(form->bZELPluginDefaultConfig->isEnabled());
    form->cbDataTracking->click();
    // Those of profile 00, which are all off.
    EXPECT_THAT(PluginNodeTexts(), ElementsAre("HTTP:5", "FTP:5", "DNS:5", "SIP:5")) << "a fresh branch";
    EXPECT_TRUE(form->bZELPluginDefaultConfig->isEnabled());
}

// Walks through plugins with different sets of option rows, then looks closely at HTTP and SIP.
// The loop changes plugin without resetting the page, so a row left over from the plugin before
// would show up in the next comparison.
TEST_F(ZelPluginsTest, EachPluginShowsItsOptionRowsAndItsHelp)
{
    struct Case {
        const char* plugin;
        std::vector<std::string> rows;
        bool optionsTab;
        const char* help;
    };
    // RTP and DNS have no option rows. For them the Options tab is hidden and the properties tab
    // comes to the front, which is what optionsTab=false stands for.
    const Case cases[] = {
        {"HTTP", {"panPluginAutoAttach:48", "panPluginLog:24", "panPluginShoutcast:24", "panPluginWebdav:24"}, true,
         "Buffer values below will provide protection against buffer overflows."},
        {"FTP", {"panPluginRFC775:24"}, true, "Buffer values below will provide protection"},
        {"SSL", {"panPluginSSLAuth:24", "panPluginNoAuth:24"}, true,
         "Sorry, there's no help available for this plugin."},
        {"RTP", {}, false, "Sorry, there's no help available for this plugin."},
        {"DNS", {}, false, "The <b>DNS</b> plugin"},
    };
    OpenPlugins();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plugin);
        ChoosePlugin(c.plugin);
        // The addresses are compared, not the contents: the page works on the entry inside the
        // configuration and not on a copy, so its edits are there when the configuration is sent.
        EXPECT_EQ(form->ShownPlugin(), form->Config().Plugins.Find(c.plugin));
        EXPECT_THAT(OptionRows(), ElementsAreArray(c.rows));
        EXPECT_EQ(form->pcPlugins->isTabVisible(form->pcPlugins->indexOf(form->tsPluginOption)), c.optionsTab);
        EXPECT_EQ(form->pcPlugins->currentWidget(),
                  c.optionsTab ? form->tsPluginOption : form->tsPluginStandardProperties);
        // Qt writes its own markup from toHtml, so the tags of the source text cannot be expected
        // back. They are taken out of the expected text, "The <b>DNS</b> plugin" becoming "The DNS
        // plugin", which the plain-text half can match.
        EXPECT_THAT(form->htmlPluginHelp->toHtml().toStdString() + form->htmlPluginHelp->toPlainText().toStdString(),
                    HasSubstr(QString(c.help).remove("<b>").remove("</b>").toStdString()));
    }
    ChoosePlugin("HTTP");
    EXPECT_TRUE(form->cbState->isChecked());
    EXPECT_TRUE(form->cbPluginAutoAttach->isChecked());
    EXPECT_TRUE(form->cbPluginProbeClose->isChecked());
    EXPECT_TRUE(form->cbPluginShoutcast->isChecked());
    EXPECT_FALSE(form->cbPluginWebdav->isChecked());
    EXPECT_THAT(GridRows(), ElementsAre("AllowOp=GET,POST", "ArgumentBuffer=512", "AuthorizationBuffer=128",
                                        "BodyBuffer=512", "ContentTypeBuffer=128", "CookieBuffer=100000",
                                        "DefaultPort=http,http-alt", "DenyOp=", "HostBuffer=128", "QueryBuffer=1024",
                                        "UrlBuffer=2048"))
        << "sorted by name";
    // The category tells transports apart. HTTP has a single list, so the column stays hidden; SIP
    // below shows it.
    EXPECT_TRUE(form->cxPluginProperties->isColumnHidden(TPluginPropDataSource::ColumnCategory));
    EXPECT_TRUE(form->cxPluginProperties->isColumnHidden(TPluginPropDataSource::ColumnID));
    Picture("zel-plugins-http.png");
    form->pcPlugins->setCurrentWidget(form->tsPluginStandardProperties);
    EXPECT_EQ(form->cxPluginProperties->rowHeight(0), 24);
    Picture("zel-plugins-http-properties.png");
    ChoosePlugin("SIP");
    EXPECT_FALSE(form->cxPluginProperties->isColumnHidden(TPluginPropDataSource::ColumnCategory))
        << "a list per transport";
    // Each SIP parameter has a row per transport, so this asks only that at least one Messenger
    // row is ticked.
    EXPECT_THAT(GridRows(), Contains("Messenger=[x]"));
}

// At command version 1 the Kazaa row is offered and the box for closing after a probe is hidden.
TEST_F(ZelPluginsTest, TheOlderEngineOffersKazaaAndNoProbeClosing)
{
    Open(1);
    // This appliance starts with data tracking off, so the click is needed to create the branch
    // that ChoosePlugin looks in.
    form->cbDataTracking->click();
    ChoosePlugin("HTTP");
    EXPECT_THAT(OptionRows(), Contains("panPluginKazaa:24"));
    EXPECT_TRUE(form->cbPluginKazaa->isChecked());
    form->cbPluginKazaa->click();
    // The flag belongs to the plugin list as a whole and not to the HTTP entry, although it is
    // edited on the HTTP page.
    EXPECT_FALSE(form->Config().Plugins.Kazaa);
    EXPECT_TRUE(form->cbPluginProbeClose->isHidden());
}

// Goes down two levels of dependence: the state box governs all the options and the grid, and the
// auto-attach box in turn governs the box for closing. Each click is checked in the configuration
// or on the controls it affects.
TEST_F(ZelPluginsTest, DisablingAPluginGreysItsOptionsAndGridAndItsNode)
{
    OpenPlugins();
    ChoosePlugin("HTTP");
    form->cbState->click();
    TPluginProperty* http = form->Config().Plugins.Find("HTTP");
    EXPECT_FALSE(http->State);
    // The list's type is written out because it mixes check boxes and a panel, for which the
    // compiler could not deduce one type. cbState is not in it: it has to stay usable, or the
    // plugin could not be enabled again.
    for (QWidget* control : std::initializer_list<QWidget*>{form->cbPluginAutoAttach, form->cbPluginProbeClose,
                                                            form->cbPluginLog, form->cbPluginShoutcast,
                                                            form->cbPluginWebdav, form->panPluginPropGrid})
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_THAT(PluginNodeTexts(), Contains("HTTP:5"));
    Picture("zel-plugins-disabled.png");
    form->cbState->click();
    EXPECT_TRUE(form->panPluginPropGrid->isEnabled());
    form->cbPluginAutoAttach->click();
    EXPECT_FALSE(http->Probe);
    EXPECT_FALSE(form->cbPluginProbeClose->isEnabled()) << "closing goes with auto-attach";
    // Log is stored with the HTTP plugin and WebDav with the list of plugins, so the two clicks
    // are looked up in different places.
    form->cbPluginLog->click();
    form->cbPluginWebdav->click();
    EXPECT_TRUE(http->Log);
    EXPECT_TRUE(form->Config().Plugins.WebDav);
    // SSL starts disabled, so the first click enables it. Without that cbPluginNoAuth would be
    // greyed, and Qt ignores click() on a disabled button.
    ChoosePlugin("SSL");
    form->cbState->click();
    form->cbPluginNoAuth->click();
    EXPECT_TRUE(form->Config().Plugins.Find("SSL")->NoAuth);
    // Starts with the opposite of the expected answer, so the test fails if IsModified leaves the
    // argument untouched.
    bool modified = false;
    form->IsModified(modified);
    EXPECT_TRUE(modified);
}

// Follows typed text from the cell to the command: the stored value is read from the configuration
// after each entry, and one Send at the end shows the same values on the wire.
TEST_F(ZelPluginsTest, TypedValuesAreCleanedAndBoundedBeforeTheyAreStored)
{
    OpenPlugins();
    ChoosePlugin("FTP");
    // The grid's tab has to be in front before an editor can be opened and typed into.
    form->pcPlugins->setCurrentWidget(form->tsPluginStandardProperties);
    Settle();
    struct Case {
        const char* param;
        QString typed;
        const char* stored;
    };
    // For numbers, non-digits are dropped and the rest is held between 10 and 2048: "12ab3" gives
    // 123 and 99999 gives 2048. For lists of operations the blank, the semicolon, the quote and
    // the carriage return go; a quote or line end left in the value would break the quoted text
    // AllowOp="USERDELE" in the command.
    const Case cases[] = {
        {"LineBuffer", "12ab3", "123"},
        {"PassBuffer", "x", "10"},       // no digits: the minimum
        {"PathBuffer", "99999", "2048"}, // the maximum
        {"AllowOp", "USER; DELE\"\r", "USERDELE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        Type(c.param, c.typed);
        EXPECT_EQ(Param("FTP", c.param).Value, c.stored);
    }
    ASSERT_TRUE(form->SendConfiguration(form->CurrentProfile())) << Trace();
    // FTP is the only plugin edited, so it has the only plugin line. That line carries all its
    // parameters, also untouched ones such as SiteBuffer, in the order they were read and not in
    // the grid's order by name. The two blanks after Config=01 belong to the expected text.
    EXPECT_THAT(PluginLines(), ElementsAre("CONFIG ZEL PLUGIN FTP Config=01  State=1 rfc775=1 PassOnFail=1 "
                                           "DefaultPort=\"ftp\" LineBuffer=\"123\" PassBuffer=\"10\" "
                                           "PathBuffer=\"2048\" SiteBuffer=\"512\" UserBuffer=\"32\" "
                                           "AllowOp=\"USERDELE\" DenyOp=\"\""));
}

// Changing the profile sends pending edits by itself; no Send is called here. The order matters,
// because once profile 00 is loaded the edit and its key 01 would no longer be at hand.
TEST_F(ZelPluginsTest, APluginEditIsSentToTheProfileBeingLeft)
{
    OpenPlugins();
    ChoosePlugin("FTP");
    form->pcPlugins->setCurrentWidget(form->tsPluginStandardProperties);
    Settle();
    Type("LineBuffer", "123");
    // The result is dropped on purpose: what was sent up to here is not part of the check.
    Changes();
    form->fraProfiles->cbProfiles->setCurrentIndex(0);
    Settle();
    ASSERT_NE(form->CurrentProfile(), nullptr);
    EXPECT_EQ(form->CurrentProfile()->Key, "00") << Trace();
    std::vector<std::string> plugins;
    // The activation is kept beside the plugin lines, so that the comparison also shows it comes
    // after the edit.
    for (const std::string& line : Changes())
        if (line.find("CONFIG ZEL PLUGIN") == 0 || line == "CONFIG ZEL ACTIVATE")
            plugins.push_back(line);
    EXPECT_THAT(plugins, ElementsAre(HasSubstr("CONFIG ZEL PLUGIN FTP Config=01 "), "CONFIG ZEL ACTIVATE"))
        << "the edit goes to profile 01 before profile 00 is shown";
}

// A port can be attached to one plugin only. The test goes through a partly refused choice, a
// cancelled one and a clearing, and compares the stored value with the text in the grid's cell.
TEST_F(ZelPluginsTest, AServiceOfAnotherPluginIsLeftOut)
{
    OpenPlugins();
    ChoosePlugin("FTP");
    TPluginParamItem& ports = Param("FTP", "DefaultPort");
    std::vector<std::string> preselected;
    // Stands in for the object-selection dialog: it notes what was preselected, puts the named
    // services into the request and returns ok as the user's OK or Cancel. The request's Objects
    // carry the old choice in and the new one out, so they are noted before they are cleared.
    const auto choose = [&](std::vector<const char*> names, bool ok) {
        form->SelectObjects = [&, names, ok](TFWObjectV2Select& request) {
            preselected.clear();
            for (TFWObjectV2* object : request.Objects)
                preselected.push_back(object->GetName());
            EXPECT_EQ(request.Operators, 3);
            EXPECT_EQ(request.BehaviorOptions, 0u);
            request.Objects.clear();
            for (const char* name : names)
                request.Objects.push_back(Object(name));
            return ok;
        };
        form->ChoosePluginServices(ports);
    };
    {
        TMessageBoxAnswers answers;
        // http-alt is refused because HTTP holds it, ftp passes because FTP itself holds it, and
        // ftp-data is free. One refused service does not undo the others, which gives "ftp,
        // ftp-data".
        choose({"http-alt", "ftp", "ftp-data"}, true);
        EXPECT_THAT(Texts(answers), ElementsAre("A plugin (HTTP) is already attached to this port (http-alt)."));
    }
    EXPECT_THAT(preselected, ElementsAre("ftp"));
    EXPECT_EQ(ports.Value, "ftp, ftp-data") << "its own service stays";
    EXPECT_EQ(form->cxPluginProperties->model()->data(ValueCell("DefaultPort")).toString(), "ftp, ftp-data");

    choose({"imaps"}, false);
    EXPECT_THAT(preselected, ElementsAre("ftp", "ftp-data"));
    EXPECT_EQ(ports.Value, "ftp, ftp-data") << "a cancelled choice changes nothing";
    form->ClearPluginServices(ports);
    EXPECT_EQ(ports.Value, "");
    EXPECT_EQ(form->cxPluginProperties->model()->data(ValueCell("DefaultPort")).toString(), "");
}

// Shows the same choices in three forms: words in the grid, items in the dialogs and numbers in
// the command. The grid is compared before and after, so a wrong mapping shows up on either side.
TEST_F(ZelPluginsTest, TheSslChoicesComeFromTheirDialogsAndAreSent)
{
    OpenPlugins();
    ChoosePlugin("SSL");
    form->pcPlugins->setCurrentWidget(form->tsPluginStandardProperties);
    EXPECT_THAT(GridRows(), ElementsAre("BlockSkype=[ ]", "CipherLevel=Common, Strong", "DefaultPort=https",
                                        "PlainData=No data analysis"));
    Picture("zel-plugins-ssl.png");
    // Set up before EditPluginValue, because that call does not return until the modal dialog is
    // closed; the dialog has to be answered from inside it.
    AnswerNextModal([this](QWidget* modal) {
        auto* dialog = dynamic_cast<TforSSLCipher*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The levels are bits: Common and Strong together are 8+16=24. Item 2 adds 1<<2=4, so the
        // command below carries CipherLevel="28" and the grid reads "Weak, Common, Strong".
        dialog->lbSSLCiphers->SetChecked(2, true);
        dialog->lbSSLCiphers->setEnabled(true);
        if (const char* folder = std::getenv("ZEL_PICTURES")) {
            EXPECT_TRUE(dialog->grab().save(QDir(folder).filePath("zel-ssl-ciphers.png"), "PNG"));
        }
        dialog->bOK->click();
    });
    form->EditPluginValue(Param("SSL", "CipherLevel"));
    AnswerNextModal([](QWidget* modal) {
        auto* dialog = dynamic_cast<TforSSLDataLevel*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The stored number is the item's index plus one: index 2 is sent as PlainData="3".
        dialog->SetItemIndex(2);
        if (const char* folder = std::getenv("ZEL_PICTURES")) {
            EXPECT_TRUE(dialog->grab().save(QDir(folder).filePath("zel-ssl-data-level.png"), "PNG"));
        }
        dialog->bOK->click();
    });
    form->EditPluginValue(Param("SSL", "PlainData"));
    EXPECT_THAT(GridRows(), ElementsAre("BlockSkype=[ ]", "CipherLevel=Weak, Common, Strong", "DefaultPort=https",
                                        "PlainData=Fixed amount of data is analysed"));
    // An on/off cell has no dialog or text editor; setting its check state in the model does what
    // a click on its box does.
    form->cxPluginProperties->model()->setData(ValueCell("BlockSkype"), Qt::Checked, Qt::CheckStateRole);
    ASSERT_TRUE(form->SendConfiguration(form->CurrentProfile())) << Trace();
    // SSL is still disabled, and its edits are sent all the same with State=0.
    EXPECT_THAT(PluginLines(), ElementsAre("CONFIG ZEL PLUGIN SSL Config=01  State=0 AuthSSL=1 NoAuth=0 "
                                           "DefaultPort=\"https\" CipherLevel=\"28\" PlainData=\"3\" BlockSkype=1"));
}

// The restore happens on the appliance, not in the window: one command per plugin, an activation,
// then a fresh read of the profile. At the end the window must agree with the appliance and have
// nothing left to send.
TEST_F(ZelPluginsTest, TheDefaultConfigurationRestoresEveryPluginThenActivates)
{
    zelText += kEveryPluginDefault;
    OpenPlugins();
    // The branch itself is chosen and not one of its plugins; it is the page of the branch that
    // has the button for the defaults.
    Choose("Plugins");
    EXPECT_TRUE(form->panPluginsDefaultConfig->isVisible());
    // A local edit that the fresh read must overwrite: the value has to come back as 1024, not
    // stay at 3000.
    Param("HTTP", "UrlBuffer").Value = "3000";
    {
        TMessageBoxAnswers answers;
        form->bZELPluginDefaultConfig->click();
        // The first box asks for consent and the second reports the result, so a further or
        // missing message fails the test.
        EXPECT_THAT(Texts(answers), ElementsAre(HasSubstr("The default config will be apply"),
                                                "The default configuration was applied successfully."));
    }
    const std::vector<std::string> sent = Since();
    // Eight lines are seven restores and one activation. SIP is a single node but is restored as
    // SIP_TCP and SIP_UDP, which makes seven commands out of six nodes.
    const std::vector<std::string> restores(sent.begin(), sent.begin() + 8);
    EXPECT_THAT(restores, ElementsAre("CONFIG ZEL PLUGIN DEFAULT Config=01 Restore=\"HTTP\"",
                                      "CONFIG ZEL PLUGIN DEFAULT Config=01 Restore=\"FTP\"",
                                      "CONFIG ZEL PLUGIN DEFAULT Config=01 Restore=\"DNS\"",
                                      "CONFIG ZEL PLUGIN DEFAULT Config=01 Restore=\"SSL\"",
                                      "CONFIG ZEL PLUGIN DEFAULT Config=01 Restore=\"SIP_TCP\"",
                                      "CONFIG ZEL PLUGIN DEFAULT Config=01 Restore=\"SIP_UDP\"",
                                      "CONFIG ZEL PLUGIN DEFAULT Config=01 Restore=\"RTP\"", "CONFIG ZEL ACTIVATE"));
    // The reading starts straight after the activation, so the values shown are those the
    // appliance now uses.
    EXPECT_EQ(sent[8], "CONFIG ZEL PLUGIN SHOW Config=01");
    EXPECT_THAT(sent, Contains("CONFIG ZEL SHOW Config=01")) << "the profile read again";
    EXPECT_EQ(Param("HTTP", "UrlBuffer").Value, "1024");
    EXPECT_EQ(Param("SSL", "CipherLevel").Value, "16");
    bool modified = true;
    form->IsModified(modified);
    EXPECT_FALSE(form->Config().Changed);
    // The reference copy must be renewed along with the configuration. If only one of them were
    // read again, the restored values would count as edits and IsModified would answer true.
    EXPECT_TRUE(form->Config().Plugins.Equals(form->Command().Reference.Plugins));
    EXPECT_FALSE(form->ZELModify->HasChanged());
    EXPECT_FALSE(modified);
    EXPECT_THAT(PluginNodeTexts(), ElementsAre("HTTP:4", "FTP:4", "DNS:4", "SSL:5", "SIP:4", "RTP:4"));
}

// The appliance refuses the second restore. HTTP has been restored by then, but the plugins after
// FTP are not tried and no activation follows.
TEST_F(ZelPluginsTest, AFailedRestoreNamesThePluginAndActivatesNothing)
{
    OpenPlugins(); // the appliance has no defaults for FTP
    Choose("Plugins");
    {
        TMessageBoxAnswers answers(true, true);
        form->bZELPluginDefaultConfig->click();
        EXPECT_THAT(Texts(answers), Contains("FTP: An error occurred during the application of the configuration!"));
    }
    EXPECT_THAT(Since(), ElementsAre("CONFIG ZEL PLUGIN DEFAULT Config=01 Restore=\"HTTP\"",
                                     "CONFIG ZEL PLUGIN DEFAULT Config=01 Restore=\"FTP\""));
    // Answers the question with No. Since gives only what was sent after its last call, so an
    // empty list means this second click sent nothing.
    TMessageBoxAnswers no(false);
    form->bZELPluginDefaultConfig->click();
    EXPECT_THAT(Since(), IsEmpty()) << "No sends nothing";
}

} // namespace
