// The general options dialog: every setting written by OK and shown again,
// the default web pages, the address-book location, the cache and the grid font.

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "logdesk/views/FGeneralOptions.h"
#include "logdesk/views/FGridFiles.h"
#include "logdesk/views/dmFwTraduction.h"

#include "commonlib/ZelConfig.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/LogdeskFolders.h"
#include "logdesk/data/dmBddFwLogsPgSql.h"
#include "logdesk/data/tests/ModalAnswers.h"
#include "logdesk/views/tests/ViewShots.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// Answers the question with Yes (or No); other boxes are closed. The texts shown.
QStringList Answered(bool yes, const std::function<void()>& action)
{
    // The list grows inside the callback while the action runs, so it is complete only once
    // Answering returns.
    QStringList shown;
    Answering(
        [&](QWidget* box) {
            // A box without a LabMessage child adds no text, yet it is still answered or closed
            // below.
            if (auto* text = box->findChild<QTextEdit*>("LabMessage"))
                shown << text->toPlainText();
            // Buttons are matched by the start of their object name, not by caption, so the
            // interface language does not matter. Hidden ones are passed over. The first match is
            // clicked and ends the callback, so close() is reached only by boxes that offer no
            // such button.
            for (auto* button : box->findChildren<QAbstractButton*>())
                if (button->objectName().startsWith(yes ? "BitYes" : "BitNo") && button->isVisible())
                    return button->click();
            box->close();
        },
        action);
    return shown;
}

// Cases share stored settings but not fixture members: GoogleTest builds a new fixture for each
// case, so loaded_ starts empty while whatever OK wrote would remain without TearDown.
class GeneralOptionsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // TearDown also runs after a failed assertion, so a case that stops halfway still leaves
        // the defaults behind. A case that changes another setting needs a matching line here.
        TLogdeskConfiguration settings;
        settings.WritePath(TLogdeskText::AddressBookFilePath, "");
        settings.Write(TLogdeskFlag::TraceActived, false);
        settings.Suite().SetLanguageISO("");
        settings.SetDirSyslog("");
        // The defaults of what the cases change, for the next tests of the program.
        settings.Write(TLogdeskFlag::OpenOnStart, true);
        settings.Write(TLogdeskFlag::ConnectOnOpen, true);
        settings.Write(TLogdeskFlag::EmptyTraceOnStart, false);
        settings.Write(TLogdeskFlag::KeepLogXMLLocal, true);
        settings.Write(TLogdeskFlag::KeepDownloadedFiles, false);
        settings.Write(TLogdeskFlag::ByPage, true);
        settings.Write(TLogdeskNumber::LimitLinesFw, 10000);
        // OK sets this number to 1, as the first case checks, so it has to be put back too.
        settings.Write(TLogdeskNumber::OptionModified, 0);
        settings.Write(TLogdeskText::UrlSubmitCategUrl, "");
        settings.Write(TLogdeskText::UrlOnlineHelp, TLogdeskConfiguration::DefaultValue(TLogdeskText::UrlOnlineHelp));
        settings.Suite().SetGridsFontSize(8);
        settings.Suite().SetPacketyzerPath("");
    }

    // Builds and shows a dialog whose language callback appends to loaded_ instead of loading a
    // translation. The callback keeps the fixture's this pointer, so the dialog must not outlive
    // the case that asked for it.
    std::unique_ptr<TFSaisieGeneraleOptions> Shown()
    {
        auto dialog = std::make_unique<TFSaisieGeneraleOptions>(nullptr, [this](const std::string& ext) {
            loaded_.push_back(ext);
        });
        dialog->show();
        return dialog;
    }

    // The arguments received by the language callback, in call order; an empty vector means that
    // no language was loaded.
    std::vector<std::string> loaded_;
};

// Each control gets a value different from the default restored by TearDown, so a setting that OK
// forgot to write would show up as its old value.
TEST_F(GeneralOptionsTest, OkWritesEverySettingAndTheNextShowingReadsThem)
{
    const TPath syslog = QStringToPath(QDir::tempPath() + "/options-syslog");
    {
        auto dialog = Shown();
        // Entry 0 is the automatic language; it is left selected here, which is why no language
        // load is expected further down.
        EXPECT_EQ(dialog->cbInterfaceLanguage->itemText(0), "<auto>");
        dialog->cbOpenOnStart->setChecked(false);
        dialog->cbConnectOnOpen->setChecked(false);
        dialog->cbTraceActive->setChecked(true);
        dialog->cbEmptyOnStart->setChecked(true);
        dialog->cbKeepLogXMLLocal->setChecked(false);
        dialog->cbKeepDownloadFiles->setChecked(true);
        dialog->neLimitLinesFw->setValue(2500);
        dialog->cbByPage->setChecked(false);
        dialog->labDirSyslog->setText(PathToQString(syslog));
        dialog->edPacketAnalyzer->setText("/usr/bin/packet-analyser");
        dialog->edUrlSubmitCateg->setText("https://categories.example/submit");
        dialog->edUrlHelp->setText("https://help.example/kb");
        dialog->editAddressBookLocation->setText("/srv/books/AddrBook.ckp");
        dialog->ediFontSize->setValue(11);
        SaveShot(dialog.get(), "general-options.png");
        // The page is switched before each picture, as a shot of the dialog shows only the current
        // tab.
        dialog->pcOptions->setCurrentIndex(1);
        SaveShot(dialog.get(), "general-options-log.png");
        dialog->pcOptions->setCurrentIndex(2);
        SaveShot(dialog.get(), "general-options-tools.png");
        // The click runs inside the helper because OK opens a message box, whose text is collected
        // for the next check.
        const QStringList boxes = TextsOfBoxesShownBy([&] { dialog->btOk->click(); });
        EXPECT_EQ(boxes, QStringList({"Restart the application to validate the changes"}));
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
    }
    // The first dialog is destroyed by now, so these reads see what was stored and not what its
    // controls held.
    TLogdeskConfiguration settings;
    EXPECT_FALSE(settings.Read(TLogdeskFlag::OpenOnStart));
    EXPECT_FALSE(settings.Read(TLogdeskFlag::ConnectOnOpen));
    EXPECT_TRUE(settings.Read(TLogdeskFlag::TraceActived));
    EXPECT_TRUE(settings.Read(TLogdeskFlag::EmptyTraceOnStart));
    EXPECT_FALSE(settings.Read(TLogdeskFlag::KeepLogXMLLocal));
    EXPECT_TRUE(settings.Read(TLogdeskFlag::KeepDownloadedFiles));
    EXPECT_EQ(settings.Read(TLogdeskNumber::LimitLinesFw), 2500);
    EXPECT_FALSE(settings.Read(TLogdeskFlag::ByPage));
    EXPECT_EQ(settings.GetDirSyslog(), syslog);
    EXPECT_EQ(settings.Suite().ReadString("PacketyzerPath", ""), "/usr/bin/packet-analyser");
    EXPECT_EQ(settings.Read(TLogdeskText::UrlSubmitCategUrl), "https://categories.example/submit");
    EXPECT_EQ(settings.Read(TLogdeskText::UrlOnlineHelp), "https://help.example/kb");
    EXPECT_EQ(settings.ReadPath(TLogdeskText::AddressBookFilePath), TPath("/srv/books/AddrBook.ckp"));
    EXPECT_EQ(settings.Read(TLogdeskNumber::OptionModified), 1);
    EXPECT_EQ(settings.Suite().GetGridsFontSize(), 11);
    EXPECT_EQ(settings.Suite().GetLanguageISO(), "");
    EXPECT_TRUE(loaded_.empty());   // the language did not change

    // Second half of the round trip: a new dialog must fill its controls from the stored values.
    auto again = Shown();
    EXPECT_FALSE(again->cbOpenOnStart->isChecked());
    EXPECT_TRUE(again->cbEmptyOnStart->isChecked());
    EXPECT_EQ(again->neLimitLinesFw->value(), 2500);
    EXPECT_EQ(QStringToPath(again->labDirSyslog->text()), syslog);
    EXPECT_EQ(again->editAddressBookLocation->text(), "/srv/books/AddrBook.ckp");
    EXPECT_EQ(again->ediFontSize->value(), 11);
    // With tracing off the second box is disabled and keeps its value.
    again->cbTraceActive->setChecked(false);
    EXPECT_FALSE(again->cbEmptyOnStart->isEnabled());
    EXPECT_TRUE(again->cbEmptyOnStart->isChecked());
}

TEST_F(GeneralOptionsTest, AutoStoresAnEmptyLanguageAndLoadsItAtOnce)
{
    // Starting from a set language makes entry 0 a real change, unlike in the previous case, so OK
    // must call the callback.
    TLogdeskConfiguration().Suite().SetLanguageISO("FRA");
    auto dialog = Shown();
    dialog->cbInterfaceLanguage->setCurrentIndex(0);
    const QStringList boxes = TextsOfBoxesShownBy([&] { dialog->btOk->click(); });
    EXPECT_EQ(TLogdeskConfiguration().Suite().GetLanguageISO(), "");
    // Comparing the whole vector also proves that the callback ran exactly once.
    EXPECT_EQ(loaded_, std::vector<std::string>{""});
    EXPECT_EQ(boxes, QStringList({"Restart the application to validate the changes"}));
}

TEST_F(GeneralOptionsTest, TheDefaultPagesAreWrittenAtOnceAndTheLocationOnlyByOk)
{
    TLogdeskConfiguration settings;
    settings.Write(TLogdeskText::UrlOnlineHelp, "https://elsewhere.example/");
    settings.WritePath(TLogdeskText::AddressBookFilePath, "/srv/books/AddrBook.ckp");
    auto dialog = Shown();
    // This button stores the default address immediately: the check after Cancel still finds it in
    // the settings.
    dialog->btnDefaultUrlHelp->click();
    EXPECT_EQ(dialog->edUrlHelp->text().toStdString(), TLogdeskConfiguration::DefaultValue(TLogdeskText::UrlOnlineHelp));
    // Yes changes only the text field. The stored location stays as it was until OK, so Cancel
    // drops the reset.
    EXPECT_EQ(Answered(true, [&] { dialog->bResetAddressBookLocation->click(); }),
              QStringList({"Do you really want to reset the address book location?"}));
    EXPECT_EQ(QStringToPath(dialog->editAddressBookLocation->text()), TFSaisieGeneraleOptions::DefaultAddressBookPath());
    dialog->btCancel->click();
    EXPECT_EQ(settings.Read(TLogdeskText::UrlOnlineHelp), TLogdeskConfiguration::DefaultValue(TLogdeskText::UrlOnlineHelp));
    EXPECT_EQ(settings.ReadPath(TLogdeskText::AddressBookFilePath), TPath("/srv/books/AddrBook.ckp"));

    // The new dialog is built before the assignment destroys the cancelled one, and it shows the
    // stored location again.
    dialog = Shown();
    // Answering No must leave the field untouched.
    Answered(false, [&] { dialog->bResetAddressBookLocation->click(); });
    EXPECT_EQ(dialog->editAddressBookLocation->text(), "/srv/books/AddrBook.ckp");
    Answered(true, [&] { dialog->bResetAddressBookLocation->click(); });
    TextsOfBoxesShownBy([&] { dialog->btOk->click(); });
    EXPECT_TRUE(settings.ReadPath(TLogdeskText::AddressBookFilePath).empty());   // the default path stores nothing
}

TEST_F(GeneralOptionsTest, TheCacheSizeAndItsPurgeAndTheGridFont)
{
    // The folder is emptied and recreated first, so the sizes below count only the file written by
    // this case.
    const QString cache = PathToQString(LogdeskFolders().LocalLogCache);
    QDir(cache).removeRecursively();
    QDir().mkpath(cache);
    auto dialog = Shown();
    EXPECT_EQ(dialog->labLogFileTotalSize->text(), "0 Ko space used.");
    // The temporary stream is closed at the end of this statement, so all 3000 bytes are on disk
    // before the next dialog looks. 3000 / 1024 is about 2.9, and the label shows 2: the size is
    // rounded down.
    std::ofstream((cache + "/logs-fw-paris.sqlite").toStdString()) << std::string(3000, 'x');
    dialog->close();
    dialog = Shown();
    EXPECT_EQ(dialog->labLogFileTotalSize->text(), "2 Ko space used.");
    // The purge refreshes the label of the open dialog, with no need to show it again.
    dialog->butPurgeKeepedLog->click();
    EXPECT_EQ(dialog->labLogFileTotalSize->text(), "0 Ko space used.");
    EXPECT_TRUE(QDir(cache).isEmpty());

    // An open grid takes the chosen font.
    TdmLogdeskTraduction translation;
    // The grid is built on source and source on configuration; locals are destroyed in reverse
    // order, so the grid goes first.
    TLogdeskConfiguration configuration;
    TConnectionsConf source(configuration, std::make_unique<TdmBddFwLogsPgSql>());
    TforSimpleFiles grid(nullptr, source);
    dialog->cbFont4Grids->setCurrentFont(QFont("DejaVu Sans"));
    dialog->ediFontSize->setValue(14);
    TextsOfBoxesShownBy([&] { dialog->btOk->click(); });
    EXPECT_EQ(grid.dbgAnalyse->font().pointSize(), 14);
    // The family is compared with what the combo box reports and not with the requested name,
    // since that font may not be installed.
    EXPECT_EQ(grid.dbgAnalyse->font().family(), dialog->cbFont4Grids->currentFont().family());
}

TEST_F(GeneralOptionsTest, CtrlOnTheBottomPanelShowsTheArgumentsWithPasswordsMasked)
{
    // No database address is given, which the expected text shows as <null>.
    TLogdeskCommandLine line;
    line.Address = "10.0.0.1";
    line.Login = "admin";
    line.Password = "s3cret";
    line.PassPhrase = "book";
    line.Appliances = {"fw-paris", "fw-lyon"};
    // Built directly because Shown() passes no command line. The language callback is left empty,
    // as this case never presses OK.
    TFSaisieGeneraleOptions dialog(nullptr, {}, line);
    dialog.show();
    // The handler is called with the modifiers directly, so no mouse event has to be simulated.
    // Without Ctrl it must show nothing.
    dialog.panBoutonBasMouseUp(Qt::NoModifier);
    EXPECT_FALSE(dialog.memArg->isVisible());
    dialog.panBoutonBasMouseUp(Qt::ControlModifier);
    ASSERT_TRUE(dialog.memArg->isVisible());
    // Masks keep the length of the secret: six stars for the login password, four for the address
    // book one. Each firewall name is followed by a space, hence the one before the line break.
    EXPECT_EQ(dialog.memArg->toPlainText(),
              "Logdesk arguments\n\nFirewall direct connection:\nFirewall IP -> a = 10.0.0.1\n"
              "Firewall login -> l = admin\nFirewall password -> p = ******\n\nDatabase:\nIP -> d = <null>\n"
              "Firewall list -> F = fw-paris fw-lyon \n\nAddress book password\npassword -> m = ****");
    // A second Ctrl click toggles back to the option pages.
    dialog.panBoutonBasMouseUp(Qt::ControlModifier);
    EXPECT_FALSE(dialog.memArg->isVisible());
    EXPECT_TRUE(dialog.pcOptions->isVisible());
}

} // namespace
