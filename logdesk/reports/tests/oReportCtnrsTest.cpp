/*
 * Checks the containers of reports and sections: loading old and new forms, saving, run dates,
 * import and export. A test fills a TRemoteIniFile with lines or from a fixture, runs the
 * containers on it and reads the keys back from the same document. Day(), Text() and Fixture()
 * supply the dates, the readable texts and the file names for this.
 */
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "logdesk/reports/oReportCtnrs.h"
#include "logdesk/reports/tests/PrintLists.h"

#include <QDate>
#include <QDir>
#include <QTime>
#include <gtest/gtest.h>

#include <cmath>

#ifndef REPORTS_FIXTURES
// Used when the build does not define the folder itself.
#define REPORTS_FIXTURES LOGDESK_REPORTS_SOURCE "/tests/fixtures"
#endif

namespace {

// A TDateTime counts days from 30 December 1899, with the time of day as the fraction. Day(1900,
// 1, 1) is 2, and 2.5 is noon of that day.
TDateTime Day(int year, int month, int day)
{
    return static_cast<TDateTime>(QDate(1899, 12, 30).daysTo(QDate(year, month, day)));
}

// "yyyy-mm-dd hh:nn:ss.zzz" of a date-time, for readable failures.
std::string Text(TDateTime value)
{
    QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(value)));
    // Rounding to whole milliseconds absorbs the error of the floating-point fraction. The last
    // millisecond of a day gives 86399999, printed as 23:59:59.999.
    auto ms = static_cast<int>(std::llround((value - std::floor(value)) * 86400000.0));
    return (date.toString("yyyy-MM-dd") + " " + QTime::fromMSecsSinceStartOfDay(ms).toString("hh:mm:ss.zzz"))
        .toStdString();
}

std::string Fixture(const char* name)
{
    return std::string(REPORTS_FIXTURES) + "/" + name;
}

TEST(SectionCriteria, LoadsDefaultsAndOlderFormsAndSavesInKeyOrder)
{
    TRemoteIniFile document("");
    document.SetLines({"[Section_N2]", "TypeData=3", "Comment1=first", "Comment2=second", "Comment4=stray",
                       "SortBy=259", "Custom=kept", "[Section_N5]", "TypeData=1", "Proto1=tcp"});
    TSectionCriteria section(document);
    section.Load(2);
    EXPECT_FALSE(section.isNew);
    EXPECT_EQ(section.logProfile, 2);   // web, from the older data kind
    EXPECT_EQ(section.sortBy, 3);       // the low 8 bits of 259
    // Comment3 is missing, so loading stops there and Comment4 is not taken in.
    EXPECT_EQ(section.comments, (TStringList{"first", "second"}));

    // Going from two comments to one makes Save() rewrite Comment1 and remove Comment2. Comment4,
    // beyond the gap, and the unknown key are left alone.
    section.comments = {"only"};
    section.Save();
    EXPECT_EQ(document.ReadString("Section_N2", "Comment1", ""), "only");
    EXPECT_FALSE(document.ValueExists("Section_N2", "Comment2"));
    EXPECT_EQ(document.ReadString("Section_N2", "Comment4", ""), "stray");
    EXPECT_EQ(document.ReadString("Section_N2", "Custom", ""), "kept");
    // No Name line was loaded, so the name is made from the section's number.
    EXPECT_EQ(document.ReadString("Section_N2", "Name", ""), "Section 2");

    TSectionCriteria traffic(document);
    traffic.Load(5);
    EXPECT_EQ(traffic.logProfile, 5);   // custom
    traffic.Save();
    EXPECT_FALSE(document.ValueExists("Section_N5", "Proto1"));   // the traffic kind keeps no protocols

    TSectionCriteria fresh(document);
    // Loading a number that the document does not have is no error: the section is marked new and
    // keeps its defaults.
    fresh.Load(9);
    EXPECT_TRUE(fresh.isNew);
    fresh.name = "Top users";
    fresh.logs = {"auth"};
    fresh.filters = {"<Any>"};
    // The blanks around the version are dropped on saving.
    fresh.version = " VERSION2 ";
    fresh.Save();
    TStringList keys;
    // Takes the text before "=" on each line, so the comparison covers the order of the keys as
    // well as their presence.
    for (const std::string& line : document.ReadSectionValues("Section_N9"))
        keys.Add(line.substr(0, line.find('=')));
    EXPECT_EQ(keys, (TStringList{"Name", "PeriodePresentation", "WhatData", "TypeData", "LogProfil", "SortBy",
                                 "AlarmMajorMinor", "DataDirection", "NumberItems", "StyleGraph", "TokenWhatData",
                                 "Version", "WhatLog1", "WhatFilter1"}));
    EXPECT_EQ(document.ReadString("Section_N9", "Version", ""), "VERSION2");
}

TEST(ReportCriteria, LoadsSavesAndOwnsItsSections)
{
    TRemoteIniFile document("");
    // The values cover a decimal comma and a decimal point, a blank firewall in the middle,
    // sections out of numeric order and, in the second report, a section number that is not a
    // number.
    document.SetLines({"[Report_N1]", "Name=Weekly", "TimeToExecute=0,5", "LastExecuted=46188.75", "Frequency=0",
                       "DayFrequency=4", "Firewall1=fw-paris", "Firewall2=  ", "Firewall3=fw-lyon",
                       "SectionBelong=3,1", "PassFTPREP=typed", "[Section_N1]", "Name=One", "[Section_N3]",
                       "Name=Three", "[Report_N2]", "SectionBelong=3,x"});
    TReportCriteria report(document);
    ASSERT_TRUE(report.Load(1, false));
    EXPECT_DOUBLE_EQ(report.timeToExecute, 0.5);
    EXPECT_DOUBLE_EQ(report.lastExecuted, 46188.75);
    // The report has no Enabled line, so it counts as enabled.
    EXPECT_TRUE(report.enabled);
    ASSERT_EQ(report.SectionCount(), 2);
    // The sections keep the order of SectionBelong, not that of their numbers.
    EXPECT_EQ(report.Sections(0).name, "Three");
    EXPECT_EQ(report.Sections(1).name, "One");
    EXPECT_TRUE(report.HasSection(3));

    report.RemoveSection(3);
    report.SectionByNumber(7);   // created empty and appended
    report.timeToExecute = 46000.25;
    report.Save();
    // From 3,1 the removal leaves 1, and asking for the unknown number 7 adds it at the end.
    EXPECT_EQ(document.ReadString("Report_N1", "SectionBelong", ""), "1,7");
    EXPECT_EQ(document.ReadString("Report_N1", "DayFrequency", ""), "1");   // daily
    // The day part of 46000.25 is dropped, and the time is written with a point although it was
    // read with a comma.
    EXPECT_EQ(document.ReadString("Report_N1", "TimeToExecute", ""), "0.25");
    // The blank entry was dropped on loading, so fw-lyon moves from 3 to 2 and the old third key
    // is removed.
    EXPECT_EQ(document.ReadString("Report_N1", "Firewall2", ""), "fw-lyon");
    EXPECT_FALSE(document.ValueExists("Report_N1", "Firewall3"));
    EXPECT_EQ(document.ReadString("Report_N1", "PassFTPREP", ""), "typed");

    TReportCriteria broken(document);
    // The "x" in SectionBelong makes the whole load fail; it is not skipped.
    EXPECT_FALSE(broken.Load(2, false));

    struct Number {
        const char* text;
        double value;
    };
    // A comma or a point is accepted once. A text that is not a number gives 0 and no error.
    const Number numbers[] = {{"", 0}, {"0,5", 0.5}, {"0.5", 0.5}, {"12", 12}, {"1.2.3", 0}, {"noon", 0}};
    for (const Number& number : numbers) {
        SCOPED_TRACE(number.text);
        EXPECT_DOUBLE_EQ(TReportCriteria::ParseFloat(number.text), number.value);
    }
}

TEST(ReportCriteria, NextRunAndAnalysedPeriod)
{
    // The last millisecond of a day as a fraction, added to the last day of a weekly or monthly
    // period.
    const TDateTime endOfDay = (86400000.0 - 1) / 86400000.0;
    // reference is the moment the calculation starts from, next the expected run, start and end
    // the period analysed, and dayFrequencyAfter the day kept after an out-of-range one was
    // corrected.
    struct Case {
        const char* what;
        int frequency, dayFrequency, periodUnit, periodCount;
        TDateTime reference, next, start, end;
        int dayFrequencyAfter;
    };
    // Weekly days count from Monday as 1. From Saturday 6 June, day 3 gives Wednesday 10 June, and
    // the period is the full week before that run, 1 to 7 June. Day 9 becomes 7, so the run is
    // Sunday 7 June and the week before it starts on 25 May. In a monthly report day 31 runs on 28
    // February but is kept as 31, while day 0 becomes 1. A daily run on 1 March with 3 days covers
    // 26 to 28 February.
    const Case cases[] = {
        {"daily, last 3 days", 0, 5, 0, 3, Day(2026, 3, 1) + 0.7, Day(2026, 3, 1), Day(2026, 2, 26), Day(2026, 2, 28), 5},
        {"weekly from a Saturday", 1, 3, 1, 1, Day(2026, 6, 6), Day(2026, 6, 10), Day(2026, 6, 1),
         Day(2026, 6, 7) + endOfDay, 3},
        {"weekly on its own day, two weeks", 1, 3, 1, 2, Day(2026, 6, 10), Day(2026, 6, 10), Day(2026, 5, 25),
         Day(2026, 6, 7) + endOfDay, 3},
        {"weekly day above 7", 1, 9, 1, 1, Day(2026, 6, 6), Day(2026, 6, 7), Day(2026, 5, 25),
         Day(2026, 5, 31) + endOfDay, 7},
        {"monthly 31 in February", 2, 31, 2, 1, Day(2026, 2, 10), Day(2026, 2, 28), Day(2026, 1, 1),
         Day(2026, 1, 31) + endOfDay, 31},
        {"monthly 29 in a leap February", 2, 29, 2, 1, Day(2028, 2, 10), Day(2028, 2, 29), Day(2028, 1, 1),
         Day(2028, 1, 31) + endOfDay, 29},
        {"monthly 30, already past", 2, 30, 2, 1, Day(2026, 1, 31), Day(2026, 2, 28), Day(2026, 1, 1),
         Day(2026, 1, 31) + endOfDay, 30},
        {"monthly day 0", 2, 0, 2, 1, Day(2026, 3, 15), Day(2026, 4, 1), Day(2026, 3, 1), Day(2026, 3, 31) + endOfDay, 1},
        {"one previous month", 2, 15, 2, 1, Day(2026, 3, 15), Day(2026, 3, 15), Day(2026, 2, 1),
         Day(2026, 2, 28) + endOfDay, 15},
        {"three months across a year end", 2, 10, 2, 3, Day(2026, 2, 1), Day(2026, 2, 10), Day(2025, 11, 1),
         Day(2026, 1, 31) + endOfDay, 10},
        {"months in a leap year", 2, 1, 2, 2, Day(2024, 4, 1), Day(2024, 4, 1), Day(2024, 2, 1),
         Day(2024, 3, 31) + endOfDay, 1},
        {"unknown unit", 0, 1, 7, 1, Day(2026, 3, 15), Day(2026, 3, 15), Day(2026, 3, 15), Day(2026, 3, 15), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TRemoteIniFile document("");
        TReportCriteria report(document);
        report.frequency = c.frequency;
        report.dayFrequency = c.dayFrequency;
        report.periodUnit = c.periodUnit;
        report.periodCount = c.periodCount;
        EXPECT_EQ(Text(report.NextExecutionDate(c.reference)), Text(c.next));
        // Set again because NextExecutionDate() may have corrected it: ComputePeriod() has to
        // start from the raw value and make the same correction by itself.
        report.dayFrequency = c.dayFrequency;
        report.ComputePeriod(false, c.reference);
        EXPECT_EQ(Text(report.PeriodStart()), Text(c.start));
        EXPECT_EQ(Text(report.PeriodEnd()), Text(c.end));
        EXPECT_EQ(report.dayFrequency, c.dayFrequencyAfter);
    }
}

TEST(ReportLists, ReadNumbersNamesAndDelete)
{
    TRemoteIniFile document(Fixture("local-sections.ini"));
    // The added headings try a lower-case name and a number that cannot be read.
    document.SetLines([&] {
        TStringList lines = document.Lines();
        lines.AddStrings({"[report_n12]", "Name=Monthly", "Enabled=0", "[Report_Nx]"});
        return lines;
    }());
    auto reports = LoadReportList(document);
    ASSERT_EQ(reports->Count(), 3);
    // Items count from 0. The lower-case heading is recognised as report 12, the unreadable number
    // gives -1, and an index past the end gives null.
    EXPECT_EQ(reports->Item(1)->number, 12);
    EXPECT_FALSE(reports->Item(1)->enabled);
    EXPECT_EQ(reports->Item(2)->number, -1);
    EXPECT_EQ(reports->Item(3), nullptr);
    EXPECT_EQ(reports->MaxNumber(), 12);

    TListofSection sections;
    sections.LoadNames(document);
    // Each entry is "number=name", in the order of the document.
    EXPECT_EQ(sections, (TStringList{"1=Top web sites", "3=Blocked hosts"}));
    EXPECT_EQ(sections.MaxNumber(), 3);
    TListofSection::DeleteSection(document, 3);
    // The heading is written "[report_n12]" in the document, so the deletion must not depend on
    // its case.
    TListOfReport::DeleteReport(document, 12);
    EXPECT_FALSE(document.SectionExists("Section_N3"));
    EXPECT_FALSE(document.SectionExists("Report_N12"));
}

TEST(SectionImport, ThreeModesOnFixtureFiles)
{
    // The same import file is applied to the same local document in each mode; names shows the
    // numbers each section ends up with.
    struct Case {
        int mode;
        bool result;
        int imported;
        TStringList names;   // the document's sections afterwards, as LoadNames gives them
    };
    // The import file holds sections 3, 7 and 9. Appending starts after the highest local number,
    // 3, so they become 4, 5 and 6. Replacing keeps their numbers: 3 overwrites "Blocked hosts", 7
    // and 9 are added. Mode 3 is unknown and changes nothing.
    const Case cases[] = {
        // Section_N3 exists (under another name), "Top web sites" too: only N9 is new; it takes number 2.
        {TListofSection::AddNewOnly, true, 1, {"1=Top web sites", "3=Blocked hosts", "2=Virus found"}},
        {TListofSection::AppendRenumbered, true, 3,
         {"1=Top web sites", "3=Blocked hosts", "4=Mail senders", "5=Top web sites", "6=Virus found"}},
        {TListofSection::Replace, true, 3, {"1=Top web sites", "3=Mail senders", "7=Top web sites", "9=Virus found"}},
        {3, false, 0, {"1=Top web sites", "3=Blocked hosts"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TRemoteIniFile document(Fixture("local-sections.ini"));
        // The order of calls matters: the file is loaded, then RefreshCurrent() takes in the local
        // sections, and then the doubles and the highest number can be asked for.
        TListofSection import;
        ASSERT_TRUE(import.LoadImportFile(Fixture("import-sections.ini")));
        import.RefreshCurrent(document);
        // Doubles are found by number. "Top web sites" exists under 1 and comes in as 7, so it is
        // not listed.
        EXPECT_EQ(import.FindDuplicates(), TStringList{"Section_N3"});
        EXPECT_EQ(import.MaxCurrentNumber(), 3);
        // Starts at a value that Import() does not give, so an expected 0 proves that it was
        // written.
        int count = -1;
        EXPECT_EQ(import.Import(document, count, c.mode), c.result);
        EXPECT_EQ(count, c.imported);
        TListofSection names;
        names.LoadNames(document);
        EXPECT_EQ(names, c.names);
        // The reports keep their section numbers in every mode. After a replace, number 3 in this
        // report therefore means "Mail senders".
        EXPECT_EQ(document.ReadString("Report_N1", "SectionBelong", ""), "3,1");
    }

    // Nothing new: mode 0 adds nothing and leaves the document as it was.
    TRemoteIniFile document(Fixture("local-sections.ini"));
    // The file is imported into its own content, so every section is known already; the copy shows
    // that not a line has moved.
    const TStringList before = document.Lines();
    TListofSection again;
    ASSERT_TRUE(again.LoadImportFile(Fixture("local-sections.ini")));
    again.RefreshCurrent(document);
    int count = -1;
    EXPECT_FALSE(again.Import(document, count, TListofSection::AddNewOnly));
    EXPECT_EQ(count, 0);
    EXPECT_EQ(document.Lines(), before);
    // A missing file makes the load return false.
    EXPECT_FALSE(again.LoadImportFile(Fixture("missing.ini")));
}

TEST(SectionImport, ExportWritesOnlySectionsAndReadsBack)
{
    TRemoteIniFile document(Fixture("local-sections.ini"));
    const TPath path = QStringToPath(QDir::tempPath() + "/exported.ini");
    ASSERT_TRUE(TListofSection::ExportToFile(document, path));
    // The exported file is read by a new object, so the checks see what is on disk. The local
    // document also has a report, which must not be in it.
    TRemoteIniFile exported(path);
    EXPECT_EQ(exported.ReadSections(), (std::vector<std::string>{"Section_N1", "Section_N3"}));
    EXPECT_EQ(exported.ReadString("Section_N3", "WhatFilter1", ""), "Blocked");

    // Without a section there is nothing to export: the call returns false and must not leave an
    // empty file behind.
    TRemoteIniFile reportsOnly("");
    reportsOnly.SetLines({"[Report_N1]", "Name=x"});
    EXPECT_FALSE(TListofSection::ExportToFile(reportsOnly, QStringToPath(QDir::tempPath() + "/none.ini")));
    EXPECT_FALSE(QFile::exists(QDir::tempPath() + "/none.ini"));
}

} // namespace
