// The report editor and the report list on a link to the service emulator.

#include "logdesk/reports/fReportDef.h"
#include "logdesk/reports/fReportList.h"
#include "logdesk/reports/fSectionList.h"

#include "logdesk/reports/DeliveryPages.h"
#include "logdesk/reports/oReportCtnrs.h"
#include "logdesk/reports/tests/ServiceDialogFixture.h"

#include "logdesk/data/FilterLog.h"
#include "logdesk/data/tests/ModalAnswers.h"
#include "logdesk/views/tests/ViewShots.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Gives a whole number of days with no time part; Day(2026, 6, 10) is 46183.
TDateTime Day(int year, int month, int day)
{
    TDateTime value = 0;
    TryEncodeDate(year, month, day, value);
    return value;
}

// Compares whole lines, so a line that merely contains the text does not count.
bool Holds(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Fixture for the editor and, through ReportListTest, for the report list. A test adds its own
// reports and sections to config_ before Open(), because the dialogs work on the link's documents
// and the service starts from config_.
class ReportEditorTest : public ServiceDialogFixture {
protected:
    void SetUp() override
    {
        ServiceDialogFixture::SetUp();
        appliances_ = {"fw-paris", "fw-lyon", "fw-nantes"};
    }

    // The date is fixed so that the texts for the next run and its period do not depend on the
    // clock; it is set before show().
    std::unique_ptr<TforReportDef> Editor(int32_t number, TDateTime today = Day(2026, 6, 10))
    {
        auto editor = std::make_unique<TforReportDef>(Link(), appliances_, settings_, number);
        editor->Today = today;
        editor->show();
        return editor;
    }

    // The order gives the rows of the editor's appliance list: row 0 is fw-paris, row 2 is
    // fw-nantes.
    TStringList appliances_;
};

TEST_F(ReportEditorTest, ShowsTheReportAndItsNextRun)
{
    Open();
    auto editor = Editor(1);   // weekly on Monday at 06:00, never executed
    EXPECT_EQ(editor->windowTitle(), "Report definition *");
    EXPECT_EQ(editor->labNumber->text(), "1");
    EXPECT_EQ(editor->edTitle->text(), "Weekly web activity");
    EXPECT_EQ(editor->cbFrequency->currentIndex(), 1);
    // isHidden() asks whether the control itself was hidden. isVisible() would also be false for a
    // control on a tab page that is not in front.
    EXPECT_TRUE(editor->seDayFrequency->isHidden());
    EXPECT_FALSE(editor->cbWeekDayName->isHidden());
    EXPECT_EQ(editor->cbWeekDayName->currentText(), "Monday");
    EXPECT_EQ(editor->dtpFrequency->time(), QTime(6, 0));
    EXPECT_EQ(editor->lbFirewall->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(editor->lbFirewall->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(editor->dtlSections->topLevelItemCount(), 2);
    EXPECT_EQ(editor->labLastExecute->text(), "Never executed");
    // From Wednesday 10 June the next Monday is the 15th. The period is the seven days that end
    // the day before that run: 8 to 14 June.
    EXPECT_EQ(editor->labNextExecute->text(), "Next Monday 15/06/2026 at 06:00");
    EXPECT_EQ(editor->labPeriodComputed->text(), "from Monday 08/06/2026 to Sunday 14/06/2026");
    EXPECT_TRUE(editor->bOK->isEnabled());
    SaveShot(editor.get(), "report-editor-general.png");
    // Answering the question resets the date of the last run, yet the label must still read "Never
    // executed".
    EXPECT_EQ(TextsOfBoxesAnswered([&] { editor->bResetDate->click(); }),
              QStringList{"When this date is reseted the report will be recomputed"});
    EXPECT_EQ(editor->labLastExecute->text(), "Never executed");   // 1 January 1980 is before 1990
}

TEST_F(ReportEditorTest, ARunLaterTodayThanTheScheduleMovesTheNextRunAWeek)
{
    // The run was due on Wednesday (day 3) at 0.25 of a day, 06:00. The fraction 0.2534722222
    // times 1440 minutes is 365, so it last ran at 06:05 the same day. Today's run is thus done
    // and the next one is seven days later. "Status=running" adds "Computed now" to the label.
    config_.documents.definitions.insert(config_.documents.definitions.end(),
                                         {"[Report_N2]", "Name=Wednesday", "Frequency=1", "DayFrequency=3",
                                          "TimeToExecute=0.25", "LastExecuted=46183.2534722222", "Status=running",
                                          "Firewall1=fw-lyon", "SectionBelong=2"});
    Open();
    auto editor = Editor(2, Day(2026, 6, 10));   // 46183 is Wednesday 10 June 2026, 06:05
    EXPECT_EQ(editor->labNextExecute->text(), "Next Wednesday 17/06/2026 at 06:00");
    EXPECT_EQ(editor->labLastExecute->text(), "Wednesday 10/06/2026 at 06:05:00 Computed now");
}

// The same editor passes through the three frequencies, so each case also checks that the controls
// of the one before are put away again.
TEST_F(ReportEditorTest, TheScheduleControlsFollowTheFrequency)
{
    Open();
    auto editor = Editor(1);
    struct Case {
        int frequency;
        bool dayShown, weekDayShown, theShown;
        int maximum;
    };
    // The order matters for the last check: the monthly day comes first, then the frequency
    // without a day, then the weekly one.
    const Case cases[] = {
        {2, true, false, true, 31},
        {0, false, false, false, 1},
        {1, false, true, true, 7},
    };
    // Both day controls get a value of their own: 20 fits the maximum of 31, and index 6 is
    // Sunday, the seventh day when Monday is 1.
    editor->cbFrequency->setCurrentIndex(2);
    editor->seDayFrequency->setValue(20);
    editor->cbWeekDayName->setCurrentIndex(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        editor->cbFrequency->setCurrentIndex(c.frequency);
        EXPECT_EQ(!editor->seDayFrequency->isHidden(), c.dayShown);
        EXPECT_EQ(!editor->cbWeekDayName->isHidden(), c.weekDayShown);
        EXPECT_EQ(!editor->labThe->isHidden(), c.theShown);
        EXPECT_EQ(editor->seDayFrequency->maximum(), c.maximum);
    }
    // Not a leftover of the 20: the maximum of 1 for frequency 0 had already forced the value down
    // to 1, so the switch to weekly must set it anew.
    EXPECT_EQ(editor->seDayFrequency->value(), 7);   // from the 20th of the month to Sunday
}

// The steps change one editor in turn and are cumulative: each case that turns OK off is followed
// by one that repairs just that point. The final state is then stored and read back.
TEST_F(ReportEditorTest, OkNeedsATitleAnApplianceASectionAndTheDeliverysFields)
{
    Open();
    auto editor = Editor(1);
    TDeliveryPages& pages = *editor->pcMethodeSending;
    editor->findChild<QRadioButton*>("rgHowToSend3")->click();
    EXPECT_EQ(pages.currentWidget(), pages.tsFtp);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool ok;
    };
    const Case cases[] = {
        {"FTP without password", [&] {
             // setText() does not emit textEdited(), so the step emits Edited() itself to make the
             // editor judge the fields again. The title steps below need no such help.
             pages.edAdressFTP->setText("ftp.corp.example");
             pages.edUserFTP->setText("reports");
             emit pages.Edited();
         }, false},
        {"FTP complete", [&] {
             pages.edPassFTP->setText("Ftp-pass-3");
             emit pages.Edited();
         }, true},
        {"no title", [&] { editor->edTitle->clear(); }, false},
        {"title again", [&] { editor->edTitle->setText("Weekly web activity"); }, true},
        {"no appliance", [&] {
             // Row 2 starts unticked, so clearing rows 0 and 1 leaves no appliance. The next step
             // ticks row 2, which is why fw-nantes alone is stored.
             editor->lbFirewall->item(0)->setCheckState(Qt::Unchecked);
             editor->lbFirewall->item(1)->setCheckState(Qt::Unchecked);
         }, false},
        {"an appliance", [&] { editor->lbFirewall->item(2)->setCheckState(Qt::Checked); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(editor->bOK->isEnabled(), c.ok);
    }
    editor->pcReport->setCurrentWidget(editor->tsSend);
    SaveShot(editor.get(), "report-editor-send.png");
    editor->bOK->click();
    // A fresh object reads report 1 from the link's document, so the checks see what OK wrote and
    // not what the editor still holds.
    TReportCriteria stored(Link().DefinitionsDocument());
    ASSERT_TRUE(stored.Load(1, false));
    EXPECT_EQ(stored.delivery, TforReportDef::ByFtp);
    EXPECT_EQ(stored.ftpPassword, "Ftp-pass-3");
    EXPECT_EQ(stored.firewalls, TStringList({"fw-nantes"}));
}

// Follows the section order from the tree to the stored key: one section is added at the end,
// moved to the front, and another one deleted, before OK writes the list.
TEST_F(ReportEditorTest, SectionsAreAddedFromTheListReorderedAndDeleted)
{
    // A third section that report 1 does not use yet; the section list offers all three, while the
    // report starts with two.
    config_.documents.definitions.insert(config_.documents.definitions.end(),
                                         {"[Section_N3]", "Name=Blocked connections", "WhatLog1=connection"});
    Open();
    auto editor = Editor(1);
    editor->pcReport->setCurrentWidget(editor->tsSections);
    Answering(
        [&](QWidget* modal) {
            auto* list = qobject_cast<TforSectionList*>(modal);
            // The count doubles as a check: with another number of sections nothing is picked, and
            // the row count after the click fails.
            if (!list || list->dxtList->topLevelItemCount() != 3)
                return;
            // Clears any selection the list opened with, so that only the third section is added.
            list->dxtList->clearSelection();
            list->dxtList->topLevelItem(2)->setSelected(true);
            list->bOK->click();
        },
        [&] { editor->bAddSection->click(); });
    ASSERT_EQ(editor->dtlSections->topLevelItemCount(), 3);
    EXPECT_EQ(editor->dtlSections->topLevelItem(2)->text(1), "Blocked connections");
    SaveShot(editor.get(), "report-editor-sections.png");

    // A row dropped before the first one.
    QTreeWidgetItem* moved = editor->dtlSections->takeTopLevelItem(2);
    // takeTopLevelItem() leaves the row without an owner until it is inserted again; the pair
    // stands in for a drag and drop.
    editor->dtlSections->insertTopLevelItem(0, moved);
    editor->dtlSections->setCurrentItem(editor->dtlSections->topLevelItem(1));
    // The rows are now section 3 and then the report's own two. Deleting row 1 removes the first
    // of those, which leaves "3,2".
    editor->bDeleteSection->click();
    ASSERT_EQ(editor->dtlSections->topLevelItemCount(), 2);
    editor->bOK->click();
    EXPECT_EQ(Link().DefinitionsDocument().ReadString("Report_N1", "SectionBelong", ""), "3,2");
    // A second editor on the same report, built from what the first one stored.
    editor = Editor(1);
    editor->dtlSections->setCurrentItem(nullptr);
    EXPECT_FALSE(editor->bDeleteSection->isEnabled());
    // Without a current row the button is disabled, but the Delete key still reaches the tree, so
    // that path needs its own message.
    EXPECT_EQ(TextsOfBoxesShownBy([&] { QTest::keyClick(editor->dtlSections, Qt::Key_Delete); }),
              QStringList{"Please select a section"});
}

TEST_F(ReportEditorTest, AReportThatCannotBeLoadedClosesItsEditor)
{
    // "one" is not a section number, which makes the report unreadable although its name can still
    // be shown in the message.
    config_.documents.definitions.insert(config_.documents.definitions.end(),
                                         {"[Report_N2]", "Name=Broken", "SectionBelong=one"});
    Open();
    // Declared outside the lambda so that the editor survives the message and its state can be
    // checked. Editor() calls show() in every case, so the last check proves that the failed load
    // left no window open.
    std::unique_ptr<TforReportDef> editor;
    EXPECT_EQ(TextsOfBoxesShownBy([&] { editor = Editor(2); }), QStringList{"An error occurs while loading Broken."});
    EXPECT_FALSE(editor->isVisible());
}

// Adds nothing to the fixture; it only gives the list tests a suite name of their own.
class ReportListTest : public ReportEditorTest {};

// Report 1 is sound, report 2 cannot be loaded, and report 3 is sound but disabled. Running 2 and
// 3 together must name the broken one and still send the other.
TEST_F(ReportListTest, ExecutesTheReportsThatLoadAndNamesTheOthers)
{
    config_.documents.definitions.insert(config_.documents.definitions.end(),
                                         {"[Report_N2]", "Name=Broken", "SectionBelong=one", "[Report_N3]",
                                          "Name=Monthly summary", "Enabled=0", "SectionBelong=2"});
    Open();
    TforReportList list(Link(), appliances_, settings_);
    list.show();
    ASSERT_EQ(list.dxtList->topLevelItemCount(), 3);
    EXPECT_EQ(list.dxtList->topLevelItem(2)->checkState(TforReportList::kEnabledColumn), Qt::Unchecked);
    EXPECT_TRUE(list.bExecuteNow->isEnabled());
    EXPECT_EQ(list.stItemCount->text(), "3 item(s)");
    SaveShot(&list, "report-list.png");
    list.dxtList->clearSelection();
    list.dxtList->topLevelItem(1)->setSelected(true);
    list.dxtList->topLevelItem(2)->setSelected(true);
    EXPECT_EQ(TextsOfBoxesShownBy([&] { list.bExecuteNow->click(); }),
              QStringList{"An error occurs while loading 2."});
    // The command reaches the emulator only after a while, hence the wait. Comparing the whole
    // list then shows that one command was sent, for report 3: being disabled does not stop an
    // immediate run.
    ASSERT_TRUE(RunUntil([&] { return !Received("IMMEXE").empty(); }));
    EXPECT_EQ(Received("IMMEXE"), std::vector<std::string>{"IMMEXE 3"});

    // OK writes the ticks of the reports that load.
    list.dxtList->topLevelItem(2)->setCheckState(TforReportList::kEnabledColumn, Qt::Checked);
    list.dxtList->topLevelItem(0)->setCheckState(TforReportList::kEnabledColumn, Qt::Unchecked);
    list.bOK->click();
    // Each default is the opposite of the expected value, so a missing key would fail the check
    // instead of passing by chance.
    EXPECT_FALSE(Link().DefinitionsDocument().ReadBool("Report_N1", "Enabled", true));
    EXPECT_TRUE(Link().DefinitionsDocument().ReadBool("Report_N3", "Enabled", false));
}

// Import, deletion and export run on one list in this order: the import brings in the report that
// is then deleted and the filter that the export must contain.
TEST_F(ReportListTest, DeletesImportsAndExportsWithTheFilters)
{
    Open();
    TforReportList list(Link(), appliances_, settings_);
    list.show();
    const std::string file = folder_ + "import.txt";
    {
        TRemoteIniFile source(file);
        // Four sections, one for each outcome: Report_N1 exists already, Report_N5 and Section_N9
        // are new, and Section_N8 has a StyleGraph that cannot be read. Four less one double and
        // one unreadable gives the two imported.
        source.SetLines({"[Report_N1]", "Name=Weekly web activity", "[Report_N5]", "Name=Quarterly",
                         "SectionBelong=1", "[Section_N8]", "Name=Damaged", "StyleGraph=pie", "[Section_N9]",
                         "Name=Top users", "WhatData=2"});
        ASSERT_TRUE(source.WriteLinesToFile(file));
        // Filters travel in a second file beside the definitions, whose name is the first one plus
        // ".filters"; ImportFrom() is given only the first name.
        TRemoteIniFile filters(file + ".filters");
        filters.SetLines({"[Filter7]", "Name=Only admins", "LogType=8"});
        ASSERT_TRUE(filters.WriteLinesToFile(file + ".filters"));
    }
    const QStringList shown = TextsOfBoxesShownBy([&] { list.ImportFrom(file); });
    EXPECT_EQ(shown, (QStringList{"There are 4 reports and sections presents in file.\nThere are 1 doubles.",
                                  "There are 2 reports and sections really imported.\n"
                                  "1 report(s) or section(s) left out: their values cannot be read."}));
    // Only reports have rows: the imported section Top users adds none, so Weekly web activity and
    // Quarterly make two.
    EXPECT_EQ(list.dxtList->topLevelItemCount(), 2);
    EXPECT_FALSE(Link().DefinitionsDocument().SectionExists("Section_N8"));
    // The import is also sent to the service, definitions and filters alike, so both are awaited
    // on the emulator's side.
    ASSERT_TRUE(RunUntil([&] { return Holds(emulator_->documents().definitions, "Name=Quarterly"); }));
    ASSERT_TRUE(RunUntil([&] { return Holds(emulator_->documents().filters, "Name=Only admins"); }));

    list.dxtList->clearSelection();
    list.dxtList->topLevelItem(1)->setSelected(true);
    // The question names the report by number and title; the 5 shows that the import kept the
    // number from the file.
    EXPECT_EQ(TextsOfBoxesAnswered([&] { list.bDelete->click(); }),
              QStringList{"Do you really want to delete report \"5 Quarterly\" ?"});
    EXPECT_EQ(list.dxtList->topLevelItemCount(), 1);
    ASSERT_TRUE(RunUntil([&] { return !Holds(emulator_->documents().definitions, "Name=Quarterly"); }));

    const std::string exported = folder_ + "defs.txt";
    TextsOfBoxesShownBy([&] { list.ExportTo(exported); });
    EXPECT_TRUE(QFile::exists(QString::fromStdString(diskFolder_ + "defs.txt")));
    // The export is the definitions document line for line, without the deleted report.
    EXPECT_EQ(TRemoteIniFile(exported).Lines(), Link().DefinitionsDocument().Lines());
    TFilterLogList exportedFilters;
    exportedFilters.LoadFromDocument(TRemoteIniFile(exported + ".filters"));
    // The index is 0 or more when the name is found, so the filter from the import is part of the
    // export.
    EXPECT_GE(exportedFilters.IndexOf("Only admins"), 0);
    // Replacing an existing file needs a Yes.
    TextsOfBoxesAnswered([&] { list.ExportTo(exported); }, false);
    EXPECT_EQ(TRemoteIniFile(exported).Lines(), Link().DefinitionsDocument().Lines());
}

} // namespace
