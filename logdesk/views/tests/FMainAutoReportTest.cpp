// The main window's link to the automatic-report service, against the
// service emulator on its port.

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "logdesk/views/FMain.h"

#include "commonlib/TranslatorRepository.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelVersion.h"
#include "compo/FNewWaitForm.h"
#include "logdesk/data/LogdeskAddressBook.h"
#include "logdesk/data/LogdeskConfiguration.h"
#include "logdesk/data/tests/ModalAnswers.h"
#include "logdesk/reports/ConnAutoReport.h"
#include "logdesk/reports/FFilterManager.h"
#include "logdesk/reports/DeliveryPages.h"
#include "logdesk/reports/fASectionDef.h"
#include "logdesk/reports/fConfService.h"
#include "logdesk/reports/fReportDef.h"
#include "logdesk/reports/fReportList.h"
#include "logdesk/reports/fSectionList.h"
#include "logdesk/views/FGeneralOptions.h"
#include "logdesk/views/dmFwTraduction.h"
#include "tests/autoreport/AutoReportEmulator.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QTreeWidget>
#include <QPushButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextEdit>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include "logdesk/views/tests/ViewShots.h"
#include "tests/support/RunUntil.h"
#include "tests/support/TypedTexts.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Removing a file that does not exist merely returns false, so this may run whether or not a test
// has left a book or its .bak copy.
void RemoveDefaultAddressBook()
{
    const QString book = PathToQString(GetDefaultAddressBookFileName(2));
    QFile::remove(book);
    QFile::remove(book + ".bak");
}

// The texts of the message boxes the action shows, each rendered, then closed.
QStringList BoxesShownBy(const std::function<void()>& action, const char* shotName)
{
    QStringList shown;
    Answering(
        [&](QWidget* box) {
            // A modal window without this child is no message box; it is neither recorded nor
            // closed here, so the action must not open one that waits for an answer.
            auto* text = box->findChild<QTextEdit*>("LabMessage");
            if (!text)
                return;
            shown << text->toPlainText();
            SaveShot(box, shotName);
            box->close();
        },
        action);
    return shown;
}

// Gives each test a main window whose address book points at the test's own service address. The
// emulator is prepared but not started: a test first changes config_ to shape the service, then
// calls Start, or leaves Start out to have a service that cannot be reached.
class MainWindowAutoReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The emulator reports the version of the running test program, which the window accepts
        // as compatible; the incompatibility test only has to add 1 to the minor number.
        TVersionInfo own;
        ReadFileVersionInfo(GetProgramFileName(), own);
        config_.port = TConnAutoReport::kServicePort;
        config_.major = own.Major;
        config_.minor = own.Minor;
        config_.documents.definitions = {"[Report_N1]", "Name=Weekly"};
        translation_ = std::make_unique<TdmLogdeskTraduction>();
        translation_->TranslatorRepository().SaveIfModified = false;
        window_ = std::make_unique<TforMain>(*translation_, TLogdeskCommandLine{});
        window_->Configuration().Write(TLogdeskText::SrvAutoReport, "127.0.0.2");   // the book's entry says another
        ASSERT_TRUE(window_->PrepareAddressBook());   // the three local entries, one automatic-report server
        // The service always listens on port 4000: each test's server has an address of its own.
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // The remainder lies between 0 and 249, so the last part of the address runs from 1 to
        // 250: a hash of 503 leaves 3 and gives 127.0.40.4. The collector test uses 251, which
        // this formula cannot produce.
        config_.address = "127.0.40." + std::to_string(1 + std::hash<std::string>{}(test) % 250);
        TABItem* entry = window_->AddressBook().GetItemOfType(acAutoreport, 0);
        ASSERT_TRUE(entry);
        entry->SetText(abfAddress, config_.address);
        // The address is written to the file as well, so that it is still there when the book is
        // read again.
        ASSERT_TRUE(window_->AddressBook().SaveWith(""));
    }
    void TearDown() override
    {
        // The window was built on a reference to the translation and must go before it. The
        // emulator is a member that is released after TearDown, so the window's link closes while
        // its service still exists.
        window_.reset();
        translation_.reset();
        RemoveDefaultAddressBook();   // the other tests of the program start without one
    }

    // Starts the service with config_ as it stands now; tests therefore set the version and the
    // documents before this call.
    void Start()
    {
        emulator_ = std::make_unique<autoreport::AutoReportEmulator>(config_);
        std::string error;
        ASSERT_TRUE(emulator_->start(&error)) << error;
    }

    autoreport::Config config_;
    std::unique_ptr<TdmLogdeskTraduction> translation_;
    std::unique_ptr<TforMain> window_;
    std::unique_ptr<autoreport::AutoReportEmulator> emulator_;
};

TEST_F(MainWindowAutoReport, ConnectsThroughTheBooksServerReusesTheLinkAndOffersToResendDamagedUploads)
{
    Start();
    // DoConnect_AR does not return until the link is open or has failed, so the wait window can
    // only be caught from a timer that fires meanwhile. It looks every 5 ms and stops after the
    // first picture.
    QTimer shot;   // the wait window while the link opens
    QObject::connect(&shot, &QTimer::timeout, [&] {
        if (window_->WaitController().IsVisible()) {
            SaveShot(window_->WaitController().Window(), "autoreport-connecting.png");
            shot.stop();
        }
    });
    shot.start(5);
    ASSERT_TRUE(window_->DoConnect_AR());
    EXPECT_EQ(window_->Configuration().Read(TLogdeskText::SrvAutoReport), config_.address);
    TConnAutoReport* link = window_->AutoReportLink();
    ASSERT_TRUE(link);
    EXPECT_EQ(link->DefinitionsDocument().Lines(), TStringList({"[Report_N1]", "Name=Weekly"}));
    // A second connection request must find the open link: the same object comes back and the
    // service still counts one accepted connection.
    ASSERT_TRUE(window_->DoConnect_AR());
    EXPECT_EQ(window_->AutoReportLink(), link);
    EXPECT_EQ(emulator_->connectionsAccepted(), 1);

    // The service finds an upload damaged: the supervision timer asks, Yes sends again.
    link->DefinitionsDocument().WriteString("Report_N1", "Name", "Renamed");
    ASSERT_TRUE(link->Client().SendCommand("CRCSHAREPORT 0000000000000000000000000000000000000000"));
    QStringList questions;
    // The question comes from a timer, not from a call made here, so the action is a wait: it ends
    // when the service holds the renamed definition. The size is tested before line [1] is read,
    // because the document may be shorter while it is being replaced.
    Answering(
        [&](QWidget* box) {
            if (auto* text = box->findChild<QTextEdit*>("LabMessage"))
                questions << text->toPlainText();
            SaveShot(box, "autoreport-resend-question.png");
            // The button is found by the start of its object name, and only a visible one counts.
            // Returning with the click ends the search, since the click can close the box that
            // owns the remaining buttons.
            for (auto* button : box->findChildren<QAbstractButton*>())
                if (button->objectName().startsWith("BitYes") && button->isVisible())
                    return button->click();
        },
        [&] { ASSERT_TRUE(RunUntil([&] { return emulator_->documents().definitions.size() == 2 &&
                                                emulator_->documents().definitions[1] == "Name=Renamed"; })); });
    // Stops the test unless there was exactly one question, as the next line reads the first.
    ASSERT_EQ(questions.size(), 1) << questions.join("|").toStdString();
    EXPECT_TRUE(questions[0].contains(QString::fromStdString("correctly sended to Autoreport on " + config_.address)));
}

TEST_F(MainWindowAutoReport, AnIncompatibleServiceIsToldAndTheLinkFreed)
{
    // Must precede Start, which hands the version to the emulator.
    config_.minor += 1;
    Start();
    // Starts as true, so that the false expected below can only come from DoConnect_AR.
    bool connected = true;
    const QStringList shown =
        BoxesShownBy([&] { connected = window_->DoConnect_AR(); }, "autoreport-versions.png");
    EXPECT_FALSE(connected);
    EXPECT_EQ(shown, QStringList{"Versions incompatibility"});
    EXPECT_FALSE(window_->AutoReportLink());
}

TEST_F(MainWindowAutoReport, AServiceThatCannotBeReachedIsToldWithTheReason)
{
    // Start is left out on purpose: nothing listens at the address in the book, so the connection
    // fails.
    bool connected = true;
    const QStringList shown =
        BoxesShownBy([&] { connected = window_->DoConnect_AR(); }, "autoreport-unreachable.png");
    EXPECT_FALSE(connected);
    ASSERT_EQ(shown.size(), 1);
    // The start and the end of the message are checked apart; both have to carry the address taken
    // from the book.
    EXPECT_TRUE(shown[0].startsWith(QString::fromStdString("Impossible to contact AutoReport service on " + config_.address)));
    EXPECT_TRUE(shown[0].endsWith(QString::fromStdString("Could not connect to server " + config_.address)))
        << shown[0].toStdString();
    EXPECT_FALSE(window_->AutoReportLink());
}

} // namespace

namespace {

TEST_F(MainWindowAutoReport, ABooksOnlyCollectorEntryIsTakenWithoutAskingAndPortZeroStoresTheDefault)
{
    TABItem* collector = window_->AddressBook().GetItemOfType(acCollector, 0);
    ASSERT_TRUE(collector);
    collector->SetText(abfAddress, "127.0.40.251");
    collector->SetInteger(abfPort, 0);
    // Read before the save, because the entry is no longer valid after it.
    const std::string password = collector->GetText(abfPassword);
    ASSERT_TRUE(window_->AddressBook().SaveWith(""));   // the book is read again: the entry goes
    // Runs without an answering callback: with one collector in the book no choice is to be shown,
    // and a window opened here would wait for an answer.
    ASSERT_TRUE(window_->SelectServer(acCollector));
    TLogdeskConfiguration& settings = window_->Configuration();
    EXPECT_EQ(settings.Read(TLogdeskText::LogCollectorIP), "127.0.40.251");
    // The entry's port was 0, which stands for no port given; the settings must receive the
    // default and not the 0.
    EXPECT_EQ(settings.GetLogCollectorPort(), TLogdeskConfiguration::DefaultCollectorPort);
    EXPECT_EQ(settings.GetLogCollectorPassword(), password);
}

} // namespace

namespace {

TEST_F(MainWindowAutoReport, ConfigureServiceSendsTheDocumentsAfterTheDialog)
{
    config_.documents.configuration = {"[Configuration]", "ShowMasterIndex=1", "[Firewalls]", "FWList=fw-paris"};
    Start();
    bool shown = false;
    Answering(
        [&](QWidget* modal) {
            // The callback may see the same dialog more than once, so shown limits the answer to
            // one click on OK.
            auto* dialog = qobject_cast<TforConfService*>(modal);
            if (!dialog || shown)
                return;
            shown = true;
            dialog->cbCreateMasterIndex->setChecked(false);
            dialog->bOK->click();
        },
        [&] { window_->Configureservice1->trigger(); });
    EXPECT_TRUE(shown);
    // The command returns before the document has reached the service, hence the wait. The lines
    // are held in a local so that begin and end belong to the same vector.
    ASSERT_TRUE(RunUntil([&] {
        const auto lines = emulator_->documents().configuration;
        return std::find(lines.begin(), lines.end(), "ShowMasterIndex=0") != lines.end();
    }));
}

} // namespace

namespace {

TEST_F(MainWindowAutoReport, ReportsAndSectionsNeedAppliancesInTheServicesDatabase)
{
    // There is no FWList line here, unlike in the tests where the lists open.
    config_.documents.configuration = {"[Configuration]", "IpDatabase=127.0.0.1"};
    Start();
    for (QAction* command : {window_->Reports1, window_->Sections1}) {
        SCOPED_TRACE(command->text().toStdString());
        EXPECT_EQ(BoxesShownBy([&] { command->trigger(); }, "autoreport-no-firewall.png"),
                  QStringList{"There is a problem with the database. It cannot be reached.\n"
                              "You don't have any firewall in database, please collect before."});
    }
}

TEST_F(MainWindowAutoReport, TheListsAndTheFilterManagerOpenOnTheServicesDocuments)
{
    config_.documents.configuration = {"[Firewalls]", "FWList=fw-paris"};
    config_.documents.definitions = {"[Report_N1]", "Name=Weekly", "[Section_N1]", "Name=Top web sites"};
    Start();
    QStringList rows;
    Answering(
        [&](QWidget* modal) {
            // Both lists derive from TforBasicList, so one cast serves the two commands. An empty
            // list is cancelled too and then shows as a missing row in the comparison, instead of
            // leaving the command waiting.
            if (auto* list = qobject_cast<TforBasicList*>(modal); list && list->isVisible()) {
                if (list->dxtList->topLevelItemCount() > 0)
                    rows << list->windowTitle() + ":" + list->dxtList->topLevelItem(0)->text(1);
                list->bCancel->click();
            }
        },
        [&] {
            window_->Reports1->trigger();
            window_->Sections1->trigger();
        });
    EXPECT_EQ(rows, (QStringList{"Reports list:Weekly", "Sections list:Top web sites"}));

    bool adding = false;
    Answering(
        [&](QWidget* modal) {
            // The filter takes three turns: the empty manager posts a click on Add, the editor
            // gets its name and OK, and the manager, now with one row, is confirmed. adding keeps
            // a further turn of the still empty manager from opening a second editor.
            if (auto* editor = qobject_cast<TforFilterEdit*>(modal)) {
                editor->edName->setText("Blocked only");
                editor->bOK->click();
            } else if (auto* manager = qobject_cast<TforFilterManager*>(modal)) {
                if (manager->dxtList->topLevelItemCount() > 0)
                    manager->bOK->click();
                else if (!adding) {
                    adding = true;   // the filter's window opens once this answer returns
                    QTimer::singleShot(0, manager->bAdd, &QPushButton::click);
                }
            }
        },
        [&] { window_->Filters1->trigger(); });
    ASSERT_TRUE(RunUntil([&] {
        const auto lines = emulator_->documents().filters;
        return std::find(lines.begin(), lines.end(), "Name=Blocked only") != lines.end();
    }));
}

} // namespace

namespace {

// The texts of the boxes shown while the action runs, each closed; every
// other modal window goes to answer.
QStringList BoxesAnsweredAround(const std::function<void(QWidget*)>& answer, const std::function<void()>& action)
{
    QStringList boxes;
    Answering(
        [&](QWidget* modal) {
            // Tested before anything else, so a message box that opens over an editor or a list is
            // closed here and does not reach answer.
            if (auto* text = modal->findChild<QTextEdit*>("LabMessage")) {
                boxes << text->toPlainText();
                modal->close();
            } else {
                answer(modal);
            }
        },
        action);
    return boxes;
}

// The window's text typed and its OK pressed once (posted, so that the
// answer returns before the box it may show); shown again after that click,
// it was refused and is closed; shown again before it, it is left to it.
enum class TConfirmed { No, Posted, Clicked };
void ConfirmOnce(TConfirmed& state, QDialog* window, const std::function<void()>& type, QAbstractButton* ok)
{
    // The call names QDialog::done explicitly, which bypasses any override in the window: the
    // refused text is still in its field, and a check made on closing could refuse again.
    if (state == TConfirmed::Clicked) {
        window->QDialog::done(QDialog::Rejected);
        return;
    }
    if (state == TConfirmed::Posted)
        return;
    // The state moves on before typing, so a turn that arrives while the text is being set finds
    // Posted and leaves the window alone.
    state = TConfirmed::Posted;
    type();
    // Clicked is set before the click because the click itself can open the refusal box and bring
    // the next turns. The state is held by reference and must outlive this posted call; both
    // callers keep it in a local until their Answering call has returned. With ok as the context,
    // the call is dropped if the button has been destroyed.
    QTimer::singleShot(0, ok, [ok, &state] {
        state = TConfirmed::Clicked;
        ok->click();
    });
}

// The window of that type that the action opens, typed into at one edit and confirmed; the boxes shown.
template <typename Window>
QStringList TypedInto(QAction* action, const QString& typed, QLineEdit* (*edit)(Window&),
                      QPushButton* (*ok)(Window&))
{
    TConfirmed typedIn = TConfirmed::No;
    return BoxesAnsweredAround(
        [&](QWidget* modal) {
            if (auto* window = qobject_cast<Window*>(modal))
                ConfirmOnce(typedIn, window, [&] { edit(*window)->setText(typed); }, ok(*window));
        },
        [&] { action->trigger(); });
}

// Through the list window that the action opens: open (a button of the list)
// shows the editor, whose edit is typed into and confirmed once; every later
// turn of the list goes to leave, which closes it once the editor is done.
// The boxes shown.
template <typename List, typename Editor>
QStringList TypedThroughList(QAction* action, const QString& typed, QAbstractButton* (*open)(List&),
                             QLineEdit* Editor::*edit,
                             const std::function<void(List&, TConfirmed, const QPointer<Editor>&)>& leave)
{
    TConfirmed typedIn = TConfirmed::No;
    bool opened = false;
    // Becomes null when the editor is destroyed, which tells leave that the editor is gone without
    // touching a dead window.
    QPointer<Editor> shownEditor;
    return BoxesAnsweredAround(
        [&](QWidget* modal) {
            if (auto* editor = qobject_cast<Editor*>(modal)) {
                shownEditor = editor;
                ConfirmOnce(typedIn, editor, [&] { (editor->*edit)->setText(typed); }, editor->bOK);
            } else if (auto* list = qobject_cast<List*>(modal)) {
                if (!opened) {
                    opened = true;
                    // Posted rather than clicked here: the click opens the editor and would not
                    // return until it closes, holding up the very callback that has to answer it.
                    QTimer::singleShot(0, open(*list), &QAbstractButton::click);
                } else {
                    leave(*list, typedIn, shownEditor);
                }
            }
        },
        [&] { action->trigger(); });
}

// A list of the service's definitions: its first row to be modified.
QAbstractButton* FirstRowModified(TforDefinitionList& list)
{
    // The row has to be current before Modify is clicked. The button is only returned;
    // TypedThroughList posts the click.
    list.dxtList->setCurrentItem(list.dxtList->topLevelItem(0));
    return list.bModify;
}

// The list closed once its editor has gone (the list sends what it edited itself).
template <typename Editor>
void LeftOnceEdited(TforDefinitionList& list, TConfirmed typedIn, const QPointer<Editor>& editor)
{
    // Both conditions are needed: before the click the editor may not have opened yet, and while
    // its pointer is set the list may still be taking over the edited text.
    if (typedIn == TConfirmed::Clicked && !editor)
        list.QDialog::done(QDialog::Rejected);
}

// The log analyser's windows whose typed text goes to the service (its
// documents are 8-bit text) or into the settings refuse a letter the page
// (Windows-1252) lacks at OK, naming the field, and nothing is sent or
// written; the page's letters go on, as the page's bytes.
TEST_F(MainWindowAutoReport, TypedLettersThePageLacksAreRefusedWhereTheyAreConfirmed)
{
    // The appliance is needed for the report and section rows, whose commands otherwise stop at
    // the message that no firewall is in the database.
    config_.documents.configuration = {"[Firewalls]", "FWList=fw-paris"};
    config_.documents.definitions = {
        "[Report_N1]", "Name=Weekly", "PeriodeAnalysed=1", "MultiplePeriode=1", "Frequency=1", "DayFrequency=1",
        "TimeToExecute=0.25", "Enabled=1", "HowToSendRep=0", "Firewall1=fw-paris", "SectionBelong=1",
        "[Section_N1]", "Name=Top web sites", "WhatData=1", "LogProfil=2", "SortBy=3", "NumberItems=10",
        "StyleGraph=0", "Version=VERSION2", "WhatLog1=web", "WhatFilter1=<Any>"};
    Start();
    using namespace typedtexts;
    // One window under test. The same field name is expected in the refusal, and kept is read
    // before and after each attempt to see whether anything went through.
    struct Row {
        const char* window;
        const char* field;
        std::function<QStringList(const QString& typed)> confirm;   // the boxes shown
        std::function<std::vector<std::string>()> kept;              // what the service or the settings hold
    };
    const Row rows[] = {
        {"filter", "Name",
         [&](const QString& typed) {
             return TypedThroughList<TforFilterManager, TforFilterEdit>(
                 window_->Filters1, typed, [](TforFilterManager& manager) -> QAbstractButton* { return manager.bAdd; },
                 &TforFilterEdit::edName,
                 [](TforFilterManager& manager, TConfirmed typedIn, const QPointer<TforFilterEdit>& editor) {
                     // A row in the manager means that the editor was accepted, so OK keeps the
                     // filter.
                     if (manager.dxtList->topLevelItemCount() > 0) {
                         manager.bOK->click();
                     } else if (typedIn == TConfirmed::Clicked && (!editor || editor->result() != QDialog::Accepted)) {
                         // The editor was refused and closed: nothing to keep. Before, the
                         // manager waits for its editor to open, or to hand it the new filter.
                         manager.QDialog::done(QDialog::Rejected);
                     }
                 });
         },
         [&] { return emulator_->documents().filters; }},
        {"service configuration", "Directory",
         [&](const QString& typed) {
             return TypedInto<TforConfService>(
                 window_->Configureservice1, typed,
                 [](TforConfService& w) { return w.pcMethodeSending->edDirectory; },
                 [](TforConfService& w) { return w.bOK; });
         },
         [&] { return emulator_->documents().configuration; }},
        {"general options", "Url for online help",
         [&](const QString& typed) {
             // This row ends in the settings and not in the service; its single value is wrapped
             // in a vector so that the loop can treat it like a document.
             return TypedInto<TFSaisieGeneraleOptions>(
                 window_->miOptions, typed, [](TFSaisieGeneraleOptions& w) { return w.edUrlHelp; },
                 [](TFSaisieGeneraleOptions& w) { return w.btOk; });
         },
         [&] { return std::vector<std::string>{window_->Configuration().Read(TLogdeskText::UrlOnlineHelp)}; }},
        {"report", "Title",
         [&](const QString& typed) {
             return TypedThroughList<TforDefinitionList, TforReportDef>(
                 window_->Reports1, typed, FirstRowModified, &TforReportDef::edTitle, LeftOnceEdited<TforReportDef>);
         },
         [&] { return emulator_->documents().definitions; }},
        {"section", "Title",
         [&](const QString& typed) {
             return TypedThroughList<TforDefinitionList, TforSectionDef>(
                 window_->Sections1, typed, FirstRowModified, &TforSectionDef::edTitle, LeftOnceEdited<TforSectionDef>);
         },
         [&] { return emulator_->documents().definitions; }},
    };
    // Each window is tried twice. The foreign text must bring one refusal naming the field and
    // leave what is kept as it was; the page's text must bring no box and then turn up as the
    // page's bytes. The second check waits, since a document reaches the service after the window
    // has closed.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        const std::vector<std::string> before = row.kept();
        EXPECT_EQ(row.confirm(Foreign()), QStringList{Refusal(row.field)});
        EXPECT_EQ(row.kept(), before);
        EXPECT_EQ(row.confirm(Page()), QStringList{});
        ASSERT_TRUE(RunUntil([&] {
            const auto lines = row.kept();
            return std::any_of(lines.begin(), lines.end(),
                               [&](const std::string& line) { return line.find(kPageBytes) != std::string::npos; });
        })) << ::testing::PrintToString(row.kept());
    }
    // Settings outlast the test, so the typed address is replaced by the default for the tests
    // that follow.
    window_->Configuration().Write(TLogdeskText::UrlOnlineHelp,
                                   TLogdeskConfiguration::DefaultValue(TLogdeskText::UrlOnlineHelp));
}

} // namespace
