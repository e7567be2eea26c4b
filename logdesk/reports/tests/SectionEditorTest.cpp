// The section editor and the section list on a link to the service emulator.

#include "logdesk/reports/fASectionDef.h"
#include "logdesk/reports/fSectionList.h"
#include "logdesk/reports/FFilterManager.h"

#include "logdesk/reports/oReportCtnrs.h"
#include "logdesk/reports/tests/ServiceDialogFixture.h"

#include "logdesk/data/FilterLog.h"
#include "logdesk/data/tests/ModalAnswers.h"
#include "logdesk/views/tests/ViewShots.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QLineEdit>
#include <QPieSeries>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include <algorithm>
#include <deque>
#include <fstream>
#include <iterator>

namespace {

// The texts of the boxes shown while the action runs; each question gets the
// next answer (Yes when none is left).
QStringList Answered(std::deque<bool> answers, const std::function<void()>& action)
{
    // Each question box takes its answer from the lambda, so the order of the answers must follow
    // the order in which the action opens its boxes.
    return TextsOfBoxesAnsweredBy(
        [&] {
            // The front is copied before it is popped. An empty queue short-circuits to Yes,
            // because front() on an empty deque is undefined.
            const bool answer = answers.empty() || answers.front();
            if (!answers.empty())
                answers.pop_front();
            return answer;
        },
        action);
}

// Binary mode keeps the "\n" ends as given on every platform. An existing file is truncated, which
// the import test needs when it writes the same path a second time.
void WriteFile(const std::string& path, const std::string& text)
{
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before the dialog reads it.
    std::ofstream(path, std::ios::binary) << text;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that could not be opened gives an empty string, so a later find() returns npos and
    // the check fails there.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Compares whole lines with their case: "Name=Big mails" does not match "Name=Big mails 2".
bool Holds(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Drives the editor through its widgets and not through its data. A test calls Open() before
// Editor(), because Link() dereferences the link that Open() creates.
class SectionEditorTest : public ServiceDialogFixture {
protected:
    std::unique_ptr<TforSectionDef> Editor(int32_t number)
    {
        auto editor = std::make_unique<TforSectionDef>(Link(), number);
        // show() returns at once, unlike a modal exec(), so the test can go on clicking and later
        // read from isVisible() whether OK closed the editor.
        editor->show();
        return editor;
    }

    static void ChooseProfile(TforSectionDef& editor, int profile)
    {
        editor.cbLogProfil->setCurrentIndex(profile);
        // Qt sends activated() for a choice made by the user, not for setCurrentIndex(), so the
        // signal is emitted by hand to run what a real choice would run.
        emit editor.cbLogProfil->activated(profile);
    }

    static void AddLog(TforSectionDef& editor, const char* log)
    {
        editor.bAddLog->click();
        // The added row is the last one. Column 0 holds the log box and column 1 the filter box.
        // The static_cast has no check, so this cell must keep holding a QComboBox.
        auto* box = static_cast<QComboBox*>(editor.dxtlLogs->cellWidget(editor.dxtlLogs->rowCount() - 1, 0));
        box->setCurrentText(log);
    }
};

TEST_F(SectionEditorTest, ProfileChangesSetTheirDefaultLogs)
{
    using Rows = std::vector<std::pair<std::string, std::string>>;
    // One profile change on an editor that already has a "Web" row. profileAfter differs from
    // profile when the answer is No, and rows are the log and filter pairs left in the grid.
    struct Case {
        const char* what;
        int profile;
        std::deque<bool> answers;
        int profileAfter;
        Rows rows;
        bool gridEnabled;
        int criteria;
    };
    // Yes replaces the "Web" row with the profile's own logs: two rows for mails, one filtered row
    // for each alarm profile, none for web. No puts the box back to the custom profile, keeps the
    // row and leaves the grid enabled.
    const Case cases[] = {
        {"mails", TforSectionDef::Mails, {true}, TforSectionDef::Mails, {{"SMTP", "<Any>"}, {"Pop3", "<Any>"}}, false, 4},
        {"major alarms", TforSectionDef::MajorAlarm, {true}, TforSectionDef::MajorAlarm, {{"Alarm", "Major alarms"}},
         false, 5},
        {"minor alarms", TforSectionDef::MinorAlarm, {true}, TforSectionDef::MinorAlarm, {{"Alarm", "Minor alarms"}},
         false, 5},
        {"web, no", TforSectionDef::Web, {false}, TforSectionDef::Custom, {{"Web", "<Any>"}}, true, 4},
        {"web, yes", TforSectionDef::Web, {true}, TforSectionDef::Web, {}, false, 4},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own editor and none is stored with OK, so section 3 is still a new
        // one for the next case.
        auto editor = Editor(3);   // a new section: the custom profile
        EXPECT_TRUE(editor->windowTitle().endsWith(" (creation)"));
        // This row makes the two answers tell apart: Yes must remove it, No must keep it.
        AddLog(*editor, "Web");
        const QStringList shown = Answered(c.answers, [&] { ChooseProfile(*editor, c.profile); });
        // The whole list is compared, so a second box would fail the test as well as a missing
        // one.
        EXPECT_EQ(shown, QStringList{"Do you want to assign default logs for this data source ?"});
        EXPECT_EQ(editor->cbLogProfil->currentIndex(), c.profileAfter);
        EXPECT_EQ(editor->Rows(), c.rows);
        EXPECT_EQ(editor->dxtlLogs->isEnabled(), c.gridEnabled);
        EXPECT_EQ(editor->cbWhatData->count(), c.criteria);
        // The two criteria boxes take turns: the field box belongs to the custom profile, the
        // fixed list to the others. isHidden() is used because isVisible() is also false when a
        // parent, such as a tab page in the background, is not shown.
        EXPECT_EQ(!editor->cbTokenWhatData->isHidden(), c.profileAfter == TforSectionDef::Custom);
        EXPECT_EQ(editor->cbWhatData->isHidden(), c.profileAfter == TforSectionDef::Custom);
    }
    // From a profile other than custom the rows are reset without a question.
    auto editor = Editor(2);   // major alarms
    EXPECT_TRUE(editor->windowTitle().endsWith(" (modification)"));
    // With no answers queued a question would be answered Yes and its text returned, so the empty
    // list proves that nothing was asked.
    EXPECT_TRUE(Answered({}, [&] { ChooseProfile(*editor, TforSectionDef::Mails); }).isEmpty());
    EXPECT_EQ(editor->Rows().size(), 2u);
    ChooseProfile(*editor, TforSectionDef::Web);
    // The web profile has just emptied the grid, so OK finds no log, shows the message and must
    // leave the editor open.
    EXPECT_EQ(Answered({}, [&] { editor->bOK->click(); }), QStringList{"Please, select a log to query"});
    EXPECT_TRUE(editor->isVisible());
}

TEST_F(SectionEditorTest, OkStoresTheSectionAndThePreviewShowsTenItemsAtMost)
{
    Open();
    auto editor = Editor(3);
    editor->edTitle->setText("Mail traffic by user");
    Answered({true}, [&] { ChooseProfile(*editor, TforSectionDef::Mails); });
    editor->cbWhatData->setCurrentIndex(2);
    // More than the preview shows: 25 is what gets stored below, while the chart stops at 10.
    editor->seNumberItems->setValue(25);
    editor->cbPeriodePresentation->setCurrentIndex(1);
    EXPECT_EQ(editor->PreviewCount(), 10);
    // value(0) gives null for a chart without series and qobject_cast gives null for another kind,
    // so both end at the ASSERT and not in a crash.
    auto* bars = qobject_cast<QBarSeries*>(editor->chPreview->chart()->series().value(0));
    ASSERT_TRUE(bars);
    // One bar set per item shown, and seven values in each set with this period presentation.
    EXPECT_EQ(bars->count(), 10);
    EXPECT_EQ(bars->barSets()[0]->count(), 7);
    EXPECT_TRUE(editor->cbPeriodePresentation->isEnabled());
    // The page is brought to the front first, so that the picture shows it.
    editor->pcSection->setCurrentWidget(editor->tsContents);
    SaveShot(editor.get(), "section-editor-contents.png");
    // The change of style rebuilds the chart, so the series is fetched again and the bars pointer
    // is not used from here on.
    editor->cbStyleGraph->setCurrentIndex(TforSectionDef::PieGraph);
    auto* pie = qobject_cast<QPieSeries*>(editor->chPreview->chart()->series().value(0));
    ASSERT_TRUE(pie);
    ASSERT_EQ(pie->count(), 10);
    EXPECT_EQ(pie->slices()[0]->value(), 34);
    EXPECT_EQ(pie->slices()[1]->value(), 22);
    // A pie has no period axis, so the box is disabled. The choice made before is not lost:
    // periodPresentation is still stored as 1.
    EXPECT_FALSE(editor->cbPeriodePresentation->isEnabled());
    editor->bOK->click();
    EXPECT_FALSE(editor->isVisible());

    // A fresh object reads the link's document, so the checks see what OK stored and not what the
    // editor still holds.
    TSectionCriteria stored(Link().DefinitionsDocument());
    stored.Load(3);
    EXPECT_FALSE(stored.isNew);
    EXPECT_EQ(stored.name, "Mail traffic by user");
    // The grid shows "SMTP" and "Pop3", the document keeps the lower-case keys. Logs and filters
    // are parallel lists, so two logs need two filters, even when both are "<Any>".
    EXPECT_EQ(stored.logs, TStringList({"smtp", "pop3"}));
    EXPECT_EQ(stored.filters, TStringList({"<Any>", "<Any>"}));
    EXPECT_EQ(stored.numberItems, 25);
    EXPECT_EQ(stored.whatData, 2);
    EXPECT_EQ(stored.logProfile, TforSectionDef::Mails);
    EXPECT_EQ(stored.styleGraph, TforSectionDef::PieGraph);
    EXPECT_EQ(stored.periodPresentation, 1);
    EXPECT_EQ(stored.version, "VERSION2");
    // The field name belongs to the custom profile; with the mails profile it stays empty and
    // whatData carries the choice.
    EXPECT_TRUE(stored.token.empty());
}

TEST_F(SectionEditorTest, TheCustomProfileOffersTheFieldsOfItsLogsAndNeedsOne)
{
    Open();
    auto editor = Editor(3);
    AddLog(*editor, "Connection");
    ASSERT_GT(editor->cbTokenWhatData->count(), 0);
    // Index -1 clears the choice. The grid has a valid log, so the missing criterion is what OK
    // refuses.
    editor->cbTokenWhatData->setCurrentIndex(-1);
    EXPECT_EQ(Answered({}, [&] { editor->bOK->click(); }), QStringList{"Please, select a valid criteria"});
    // Collects the filter names offered in the first row, to check that "<Any>" heads the list.
    const QStringList filters = [&] {
        QStringList names;
        auto* box = static_cast<QComboBox*>(editor->dxtlLogs->cellWidget(0, 1));
        for (int i = 0; i < box->count(); ++i)
            names << box->itemText(i);
        return names;
    }();
    EXPECT_EQ(filters.front(), "<Any>");
    // A double is the same log with the same filter. The message does not take the new row away:
    // it is still row 1, which the next steps select and delete.
    EXPECT_EQ(Answered({}, [&] { AddLog(*editor, "Connection"); }), QStringList{"Log already selected"});
    editor->dxtlLogs->setCurrentCell(1, 0);
    EXPECT_EQ(Answered({true}, [&] { editor->bDeleteLog->click(); }), QStringList{"Remove Connection <Any>   ?"});
    EXPECT_EQ(editor->dxtlLogs->rowCount(), 1);
    // findData() searches the key stored with the item, not the text shown, and returns -1 when
    // the logs have no such field, hence the ASSERT.
    const int src = editor->cbTokenWhatData->findData("src");
    ASSERT_GE(src, 0);
    editor->cbTokenWhatData->setCurrentIndex(src);
    editor->edTitle->setText("Connections by source");
    SaveShot(editor.get(), "section-editor-data-source.png");
    editor->bOK->click();
    TSectionCriteria stored(Link().DefinitionsDocument());
    stored.Load(3);
    EXPECT_EQ(stored.token, "src");
    EXPECT_EQ(stored.logs, TStringList({"connection"}));
}

TEST_F(SectionEditorTest, FiltersEditedThroughTheEditorAreSentToTheService)
{
    Open();
    auto editor = Editor(3);
    AddLog(*editor, "Alarm");
    // The click on bFilters does not return until the filter manager closes, so the manager has to
    // be driven from this callback. The qobject_cast lets other modal windows pass untouched.
    Answering(
        [&](QWidget* modal) {
            if (auto* manager = qobject_cast<TforFilterManager*>(modal)) {
                // The delete button works on the current item, so the first filter is made current
                // before the click.
                manager->dxtList->setCurrentItem(manager->dxtList->topLevelItem(0));
                TextsOfBoxesAnswered([&] { manager->bDelete->click(); });   // "Major only"
                manager->bOK->click();
            }
        },
        [&] { editor->bFilters->click(); });
    // The link's own copy has changed by the time the manager closes. The emulator gets the change
    // later, so the next line waits for it.
    EXPECT_FALSE(Link().FiltersDocument().SectionExists("Filter1"));
    ASSERT_TRUE(RunUntil([&] { return !Holds(emulator_->documents().filters, "Name=Major only"); }));
    // Row 0 existed before the filter was deleted, so its box must have been refilled.
    auto* filters = static_cast<QComboBox*>(editor->dxtlLogs->cellWidget(0, 1));
    EXPECT_EQ(filters->count(), 1);   // "<Any>" alone
}

// Adds nothing but its own suite name, so that the list's tests can use the editor tests' helpers.
class SectionListTest : public SectionEditorTest {};

TEST_F(SectionListTest, DeletingASectionTakesItOutOfTheReportsAndSendsTheDefinitions)
{
    // The lines go in before Open(), which builds the emulator from config_. Both added reports
    // name section 1, first alone and then after section 2, so its removal is tried in both
    // places.
    config_.documents.definitions.insert(config_.documents.definitions.end(),
                                         {"[Report_N2]", "Name=Daily", "SectionBelong=1", "[Report_N3]",
                                          "Name=Monthly", "SectionBelong=2,1", "[Section_N10]", "Name=Virus found"});
    Open();
    TforSectionList list(Link());
    list.show();
    ASSERT_EQ(list.dxtList->topLevelItemCount(), 3);
    QStringList numbers;   // sorted by their value, not as texts
    for (int i = 0; i < 3; ++i)
        numbers << list.dxtList->topLevelItem(i)->text(0);
    // Sorted as texts the order would be 1, 10, 2.
    EXPECT_EQ(numbers, (QStringList{"1", "2", "10"}));
    EXPECT_EQ(list.dxtList->topLevelItem(0)->text(1), "Top web sites");
    SaveShot(&list, "section-list.png");
    // A row selected by the dialog itself would be deleted too, so the selection is reduced to the
    // first row.
    list.dxtList->clearSelection();
    list.dxtList->topLevelItem(0)->setSelected(true);
    const QStringList shown = Answered({true}, [&] { list.bDelete->click(); });
    EXPECT_EQ(shown, QStringList{"Do you really want to delete section \"1 Top web sites\" ?\n"
                                 "The section Top web sites is include in 3 reports."});
    // The number of each deleted section is followed by a comma, so one deletion leaves a trailing
    // comma.
    EXPECT_EQ(list.DeletedText(), "1,");
    EXPECT_EQ(list.dxtList->topLevelItemCount(), 2);
    ASSERT_TRUE(RunUntil([&] { return !Holds(emulator_->documents().definitions, "[Section_N1]"); }));
    // The reports must still load after the removal, including the one that held section 1 and
    // nothing else.
    for (int32_t number : {1, 2, 3}) {
        TReportCriteria report(Link().DefinitionsDocument());
        ASSERT_TRUE(report.Load(number, false));
        EXPECT_FALSE(report.HasSection(1)) << number;
    }
}

TEST_F(SectionListTest, ImportsNewSectionsAndTheirFiltersLeavesOutUnreadableOnesAndExportsBoth)
{
    Open();
    TforSectionList list(Link());
    list.show();
    // folder_ is the name handed to the dialog, diskFolder_ the one the test opens itself; both
    // lead to the same folder.
    const std::string file = folder_ + "sections.txt", diskFile = diskFolder_ + "sections.txt";
    // "ten" is not a number, so Section_N4 is left out and counted in the second line of the
    // message, while Section_N3 is still imported.
    WriteFile(diskFile, "[Section_N3]\nName=Mail senders\nWhatLog1=smtp\nWhatFilter1=Big mails\n"
                        "[Section_N4]\nName=Broken\nNumberItems=ten\n");
    // The import finds the filters by adding ".filters" to the name of the section file, so the
    // two names must match.
    WriteFile(diskFile + ".filters", "[Filter9]\nName=Big mails\nLogType=3\n");
    QStringList shown = Answered({}, [&] { list.ImportFrom(file); });
    EXPECT_EQ(shown, QStringList{"1 imported section(s).\n1 section(s) left out: their values cannot be read."});
    EXPECT_EQ(list.dxtList->topLevelItemCount(), 3);
    TFilterLogList filters;
    filters.LoadFromDocument(Link().FiltersDocument());
    EXPECT_GE(filters.IndexOf("Big mails"), 0);
    ASSERT_TRUE(RunUntil([&] { return Holds(emulator_->documents().filters, "Name=Big mails"); }));
    ASSERT_TRUE(RunUntil([&] { return Holds(emulator_->documents().definitions, "Name=Mail senders"); }));

    // The same file again: every section is a double; OK, No, No imports nothing.
    WriteFile(diskFile, "[Section_N3]\nName=Mail senders\nWhatLog1=smtp\n");
    // Three answers for four boxes: OK to go on with the doubles, No twice for append and replace.
    // The fourth box just reports the result.
    shown = Answered({true, false, false}, [&] { list.ImportFrom(file); });
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(shown[0], "There are 1 doubles, do you want to continue on a choice for append or replace sections.");
    EXPECT_EQ(shown[3], "Nothing to import.");
    EXPECT_EQ(list.dxtList->topLevelItemCount(), 3);

    const std::string exported = folder_ + "defs.txt";
    shown = Answered({}, [&] { list.ExportTo(exported); });
    // The path holds an accented letter, so the expected text is converted like any other ANSI
    // text and not built from the raw bytes.
    EXPECT_EQ(shown, QStringList{AnsiToQString("Take care, filters have been exported in another file named "
                                               + PathToAnsi(TPath(exported)) + ".filters")});
    // The definitions and the filters are read from disk separately, because the export writes
    // them to two files.
    EXPECT_NE(ReadFile(diskFolder_ + "defs.txt").find("[Section_N3]"), std::string::npos);
    EXPECT_NE(ReadFile(diskFolder_ + "defs.txt.filters").find("Name=Big mails"), std::string::npos);
}

} // namespace
