/*
 * Edits one report section: the logs it queries with their filters, the contents of its graph and
 * its comments. The constructor builds the controls and loads the filters; the first show loads
 * the section into them, and OK validates and stores it back. The chosen profile steers the rest:
 * ProfileRules sets the rows and decides whether they can be edited, BuildCriteria derives the
 * offered criteria from profile and rows, and DrawPreview paints sample data. While filling_ is
 * set, control changes trigger neither a rebuild nor a drawing, so loading must set it first and
 * draw once at the end.
 */
#include "logdesk/reports/fASectionDef.h"

#include "logdesk/reports/ConnAutoReport.h"
#include "logdesk/reports/FFilterManager.h"
#include "logdesk/reports/oReportCtnrs.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"
#include "compo/CONFIGURATOR.h"
#include "compo/ZelMessageDlg.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPieSeries>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <map>

namespace {

QString T(const char* text)
{
    return AnsiToQString(TranslateResourceString(text));
}

std::string S(const QString& text)
{
    return QStringToAnsi(text);
}

QComboBox* Choice(const char* name, const QStringList& items, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    return box;
}

// The criteria each profile offers: the alarm profiles add the alarm identifier.
int CriteriaCountOf(int profile)
{
    // The count is a prefix length of CriteriaNames: five entries reach up to the numbered message
    // 2337, four stop before it.
    return profile == TforSectionDef::MajorAlarm || profile == TforSectionDef::MinorAlarm ? 5 : 4;
}

// The order matters, because the position in this list is what Store saves as whatData and what
// SampleLabels takes as criterion.
QStringList CriteriaNames()
{
    return {T("Hosts source IPs"), T("Hosts destination IPs"), T("Users"), T("Protocols"),
            AnsiToQString(GlobalTranslationContainer().GetMessage(2337)), T("Virus"), T("Spam")};
}

// Sample labels of the preview, per criterion.
const QStringList& SampleLabels(int criterion)
{
    static const std::vector<QStringList> labels = {
        {"srv-files", "pc-accounting", "srv-mail", "pc-reception", "srv-web", "pc-direction", "nas-backup",
         "pc-sales-2", "printer-1", "srv-db", "pc-lab"},
        {"192.0.2.10", "192.0.2.25", "198.51.100.7", "203.0.113.44", "192.0.2.80", "198.51.100.12",
         "203.0.113.9", "192.0.2.131", "198.51.100.200", "203.0.113.77", "192.0.2.3"},
        {"amartin", "bdupont", "cleroy", "dmoreau", "egarcia", "fbernard", "gpetit", "hrobert", "irichard",
         "jdurand", "kdubois"},
        {"http", "https", "smtp", "pop3", "dns", "ftp", "ssh", "imap", "ntp", "snmp", "ldap"},
        {"1001", "1023", "1107", "1150", "1203", "1254", "1302", "1377", "1410", "1466", "1502"},
    };
    // There are samples for criteria 0 to 4 only; a higher one gets the last list instead of
    // reading past the end. Each list has eleven labels, which bounds the number of items the
    // preview may draw.
    return labels[static_cast<size_t>(std::clamp(criterion, 0, 4))];
}

const QColor& PaletteColour(int index)
{
    static const QColor colours[] = {
        {0x1f, 0x77, 0xb4}, {0xff, 0x7f, 0x0e}, {0x2c, 0xa0, 0x2c}, {0xd6, 0x27, 0x28}, {0x94, 0x67, 0xbd},
        {0x8c, 0x56, 0x4b}, {0xe3, 0x77, 0xc2}, {0x7f, 0x7f, 0x7f}, {0xbc, 0xbd, 0x22}, {0x17, 0xbe, 0xcf},
        {0x39, 0x3b, 0x79}, {0x63, 0x79, 0x39}, {0x8c, 0x6d, 0x31}, {0x84, 0x3c, 0x39}, {0x7b, 0x41, 0x73},
        {0x52, 0x54, 0xa3}, {0xb5, 0xcf, 0x6b}, {0xe7, 0xba, 0x52},
    };
    // Colours repeat after eighteen: index 18 gets the first one again. The index must not be
    // negative.
    return colours[index % 18];
}

// The seven labels of a bar graph's points for a grouping.
QStringList GroupingLabels(int grouping)
{
    QStringList labels;
    const QLocale locale;
    const QDate today = QDate::currentDate();
    // The number of labels has to match the seven points DrawPreview gives each bar set. Grouping
    // 0 runs from today to six days ahead, grouping 2 from 9h to 15h, and any grouping outside 0
    // to 3 shows the first seven months.
    for (int i = 0; i < 7; ++i) {
        switch (grouping) {
        case 0: labels << today.addDays(i).toString("dd/MM"); break;
        case 1: labels << locale.dayName(i + 1, QLocale::ShortFormat); break;
        case 2: labels << QString("%1h").arg(9 + i); break;
        case 3: labels << QString::number(i + 1); break;
        default: labels << locale.monthName(i + 1, QLocale::ShortFormat); break;
        }
    }
    return labels;
}

// A plain enum, so its values can be passed directly as the integer column numbers of the grid.
enum TColumn { colLog = 0, colFilter = 1, colPicture = 2 };

} // namespace

// Names come translated and in the order of the TLog values. Types the model does not offer or has
// no display name for are left out, by the same two tests LogTypeOfDisplayName applies.
std::vector<std::string> OfferedLogNames(const TListOfLogDef& model)
{
    std::vector<std::string> names;
    for (int type = 0; type < tlNone; ++type)
        if (model.IsOffered(static_cast<TLog>(type)) && !model.DisplayName(static_cast<TLog>(type)).empty())
            names.push_back(TranslateResourceString(model.DisplayName(static_cast<TLog>(type))));
    return names;
}

// The way back from a name in the grid to its type. It compares with the translated names, since
// those are what OfferedLogNames puts into the boxes. A text that matches none gives tlNone, which
// callers treat as "no known log".
TLog LogTypeOfDisplayName(const TListOfLogDef& model, const std::string& name)
{
    const std::string trimmed = Trim(name);
    for (int type = 0; type < tlNone; ++type) {
        const std::string display = model.DisplayName(static_cast<TLog>(type));
        if (!display.empty() && model.IsOffered(static_cast<TLog>(type))
            && SameText(TranslateResourceString(display), trimmed))
            return static_cast<TLog>(type);
    }
    return tlNone;
}

// Builds the pages and loads the filters but not the section, which FormShow does on the first
// show. The handlers are connected last, so filling the boxes here sets nothing off.
TforSectionDef::TforSectionDef(TConnAutoReport& link, int32_t number, QWidget* owner)
    : TforBasic(owner)
    , link_(link)
    , number_(number)
{
    setObjectName("forSectionDef");
    setWindowTitle("Section definition");
    resize(820, 560);
    auto* layout = new QVBoxLayout(ClientArea());

    auto* title = new QGridLayout;
    auto* numberCaption = new QLabel("N°", ClientArea());
    numberCaption->setObjectName("labNumberCaption");
    labNumber = new QLabel(ClientArea());
    labNumber->setObjectName("labNumber");
    QFont bold = labNumber->font();
    bold.setBold(true);
    labNumber->setFont(bold);
    auto* numberHint = new QLabel("Section number", ClientArea());
    numberHint->setObjectName("labSectionNumber");
    edTitle = new QLineEdit(ClientArea());
    edTitle->setObjectName("edTitle");
    title->addWidget(numberCaption, 0, 0);
    title->addWidget(labNumber, 0, 1);
    title->addWidget(numberHint, 0, 2);
    title->addWidget(new QLabel("Title", ClientArea()), 1, 0);
    title->addWidget(edTitle, 1, 1, 1, 3);
    title->setColumnStretch(3, 1);
    layout->addLayout(title);

    pcSection = new QTabWidget(ClientArea());
    pcSection->setObjectName("pcSection");
    layout->addWidget(pcSection, 1);

    tsDataSource = new QWidget(pcSection);
    tsDataSource->setObjectName("tsDataSource");
    {
        auto* page = new QVBoxLayout(tsDataSource);
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel("Analyzed logs profiles", tsDataSource));
        cbLogProfil = Choice("cbLogProfil", {"Major alarm", "Minor alarm", "Web", "Mails", "FTP", "Custom"},
                             tsDataSource);
        row->addWidget(cbLogProfil);
        row->addStretch();
        page->addLayout(row);
        auto* grid = new QHBoxLayout;
        dxtlLogs = new QTableWidget(0, 3, tsDataSource);
        dxtlLogs->setObjectName("dxtlLogs");
        dxtlLogs->setHorizontalHeaderLabels({"Log", "Filter", ""});
        dxtlLogs->horizontalHeader()->setSectionResizeMode(colLog, QHeaderView::Stretch);
        dxtlLogs->horizontalHeader()->setSectionResizeMode(colFilter, QHeaderView::Stretch);
        dxtlLogs->horizontalHeader()->setSectionResizeMode(colPicture, QHeaderView::Fixed);
        dxtlLogs->setColumnWidth(colPicture, 24);
        dxtlLogs->verticalHeader()->hide();
        dxtlLogs->setSelectionBehavior(QAbstractItemView::SelectRows);
        dxtlLogs->setSelectionMode(QAbstractItemView::SingleSelection);
        // Lets eventFilter see the Delete key pressed in the grid.
        dxtlLogs->installEventFilter(this);
        grid->addWidget(dxtlLogs, 1);
        auto* buttons = new QVBoxLayout;
        bAddLog = new QPushButton("&Add", tsDataSource);
        bAddLog->setObjectName("bAddLog");
        bDeleteLog = new QPushButton("&Delete", tsDataSource);
        bDeleteLog->setObjectName("bDeleteLog");
        bFilters = new QPushButton("Filters...", tsDataSource);
        bFilters->setObjectName("bFilters");
        for (QPushButton* button : {bAddLog, bDeleteLog, bFilters})
            buttons->addWidget(button);
        buttons->addStretch();
        grid->addLayout(buttons);
        page->addLayout(grid, 1);
        page->addWidget(ConfiguratorHelpZone("Choose \"custom\" to have a complete analysis. Put all the logs you "
                                             "need and apply a filter for each log.",
                                             tsDataSource));
    }
    pcSection->addTab(tsDataSource, "Data source");

    tsContents = new QWidget(pcSection);
    tsContents->setObjectName("tsContents");
    {
        auto* page = new QGridLayout(tsContents);
        cbStyleGraph = Choice("cbStyleGraph", {"Bar graph", "Pie graph", "None"}, tsContents);
        chPreview = new QChartView(tsContents);
        chPreview->setObjectName("chPreview");
        chPreview->setRenderHint(QPainter::Antialiasing);
        chPreview->setMinimumSize(440, 280);
        cbPeriodePresentation = Choice("cbPeriodePresentation",
                                       {"Each date of the period", "Week day from monday to sunday",
                                        "Day time from midnigth to midnigth", "Week number", "Months"},
                                       tsContents);
        // The criteria boxes start empty: this one is filled at the end of the constructor, the
        // token box by BuildCriteria once rows exist.
        cbWhatData = Choice("cbWhatData", {}, tsContents);
        cbTokenWhatData = Choice("cbTokenWhatData", {}, tsContents);
        seNumberItems = new QSpinBox(tsContents);
        seNumberItems->setObjectName("seNumberItems");
        seNumberItems->setRange(1, 100);
        cbSortBy = Choice("cbSortBy", {"Traffic volume", "Sent volume", "Received volume", "Number of items"},
                          tsContents);
        page->addWidget(new QLabel("Graph", tsContents), 0, 0);
        page->addWidget(cbStyleGraph, 0, 1);
        page->addWidget(new QLabel("Period by", tsContents), 1, 0);
        page->addWidget(cbPeriodePresentation, 1, 1);
        page->addWidget(new QLabel("Analyzed criteria", tsContents), 2, 0);
        page->addWidget(cbWhatData, 2, 1);
        // Two boxes share one cell, so exactly one may be visible; ProfileRules switches them
        // together.
        page->addWidget(cbTokenWhatData, 2, 1);   // at the same place, for the custom profile
        page->addWidget(new QLabel("Number of items", tsContents), 3, 0);
        page->addWidget(seNumberItems, 3, 1);
        page->addWidget(new QLabel("Ordered by ", tsContents), 4, 0);
        page->addWidget(cbSortBy, 4, 1);
        page->addWidget(ConfiguratorHelpZone("Only \"custom\" profile source allows to have all tokens.", tsContents),
                        5, 0, 1, 2);
        page->setRowStretch(6, 1);
        page->addWidget(chPreview, 0, 2, 7, 1);
        page->setColumnStretch(2, 1);
    }
    pcSection->addTab(tsContents, "Contents");

    tsComments = new QWidget(pcSection);
    tsComments->setObjectName("tsComments");
    {
        auto* page = new QVBoxLayout(tsComments);
        page->addWidget(new QLabel("This comments appear on the report", tsComments));
        memComment = new QPlainTextEdit(tsComments);
        memComment->setObjectName("memComment");
        page->addWidget(memComment);
    }
    pcSection->addTab(tsComments, "Comments");

    // All seven names go in for now; BuildCriteria later cuts the list down to what the profile
    // offers.
    cbWhatData->addItems(CriteriaNames());
    filterList_.CurrentLogType = tlNone;
    filterList_.LoadFromDocument(link_.FiltersDocument());

    // The activated signal comes from the user's choice and not from setCurrentIndex. FormShow and
    // ProfileRules can therefore set the profile without having the rows replaced.
    connect(cbLogProfil, &QComboBox::activated, this, [this] { ProfileRules(true); });
    connect(bAddLog, &QPushButton::clicked, this, [this] { AddRow("", kAnyFilter); });
    connect(bDeleteLog, &QPushButton::clicked, this, &TforSectionDef::bDeleteLogClick);
    connect(bFilters, &QPushButton::clicked, this, &TforSectionDef::bFiltersClick);
    // This signal also comes when code changes the index, so filling_ has to hold the drawing back
    // while a section is loaded.
    for (QComboBox* box : {cbStyleGraph, cbPeriodePresentation, cbWhatData, cbTokenWhatData, cbSortBy})
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            if (!filling_)
                DrawPreview();
        });
    // The preview draws at most kPreviewItems items. A change above that limit leaves the picture
    // the same, and skipping it also keeps the random bars from jumping.
    connect(seNumberItems, &QSpinBox::valueChanged, this, [this] {
        if (!filling_ && PreviewCount() != lastPreviewCount_)
            DrawPreview();
    });
}

// The object owned by section_ must be of a complete type where the destructor is defined, which
// is the case in this file.
TforSectionDef::~TforSectionDef() = default;

void TforSectionDef::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    if (!shown_) {
        FormShow();
        // Set after FormShow, so that everything FormShow calls still sees the form as not shown
        // and ProfileRules cannot replace the loaded rows.
        shown_ = true;
    }
}

bool TforSectionDef::eventFilter(QObject* watched, QEvent* event)
{
    // The grid is enabled for the custom profile only, so the key follows the same rule as the
    // Delete button.
    if (watched == dxtlLogs && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && dxtlLogs->isEnabled()) {
        bDeleteLogClick();
        return true;
    }
    return TforBasic::eventFilter(watched, event);
}

// Loads the section into the controls. The order counts: rows and profile come before
// BuildCriteria, which reads both, and the stored criterion and token are selected only after it
// has filled their boxes.
void TforSectionDef::FormShow()
{
    filling_ = true;
    pcSection->setCurrentWidget(tsDataSource);
    // Kept as a member because Store later writes the edited values into this same object and
    // saves it.
    section_ = std::make_unique<TSectionCriteria>(link_.DefinitionsDocument());
    section_->Load(number_);
    const TSectionCriteria& s = *section_;
    labNumber->setText(QString::number(s.number));
    edTitle->setText(AnsiToQString(s.name));
    memComment->setPlainText(AnsiToQString(s.comments.Text()).chopped(s.comments.Empty() ? 0 : 1));
    // Stored numbers beyond the end of a box are brought back to its last entry: a period
    // presentation of 9 shows entry 4.
    cbPeriodePresentation->setCurrentIndex(std::min<int>(s.periodPresentation, 4));
    previousProfile_ = std::min<int>(s.logProfile, Custom);
    for (int i = 0; i < s.logs.Count(); ++i) {
        const TLog type = LogTypeOfKey(s.logs[i]);
        // A key that belongs to no known type is shown as it is stored, so the user still sees the
        // row.
        const std::string name = type == tlNone ? s.logs[i] : TranslateResourceString(LogDisplayName(type));
        // The filters list may be shorter than the logs list; rows without a counterpart get the
        // "any" filter.
        AddRow(name, i < s.filters.Count() ? s.filters[i] : kAnyFilter);
    }
    cbLogProfil->setCurrentIndex(previousProfile_);
    BuildCriteria();
    // The limit is taken from the box after BuildCriteria has cut it: with the Web profile's four
    // entries, a stored 5 selects entry 3.
    cbWhatData->setCurrentIndex(std::min<int>(s.whatData, cbWhatData->count() - 1));
    // Tokens are found by the field name kept as item data, because the visible captions are
    // translated. Without a match the box stays without a choice.
    for (int i = 0; i < cbTokenWhatData->count(); ++i)
        if (SameText(S(cbTokenWhatData->itemData(i).toString()), s.token))
            cbTokenWhatData->setCurrentIndex(i);
    cbSortBy->setCurrentIndex(std::min<int>(s.sortBy, 3));
    cbStyleGraph->setCurrentIndex(std::min<int>(s.styleGraph, NoGraph));
    seNumberItems->setValue(std::clamp<int>(s.numberItems, 1, 100));
    setWindowTitle(windowTitle() + (s.isNew ? " (creation)" : " (modification)"));
    // With false the loaded rows stay; the call just enables the controls and shows the right
    // criteria box. It runs BuildCriteria again, which preserves the choices made above.
    ProfileRules(false);
    filling_ = false;
    DrawPreview();
}

// Appends a row with its two boxes and its picture item. The order matters: the filter box is
// filled according to the log text, and UpdatePicture needs the boxes and the item in place.
void TforSectionDef::AddRow(const std::string& log, const std::string& filter)
{
    const int row = dxtlLogs->rowCount();
    dxtlLogs->insertRow(row);
    auto* logBox = new QComboBox(dxtlLogs);
    // Editable, so that a log name missing from the offered ones can still be shown;
    // setCurrentText would ignore it otherwise.
    logBox->setEditable(true);
    for (const std::string& name : OfferedLogNames(logModel_))
        logBox->addItem(AnsiToQString(name));
    logBox->setCurrentText(AnsiToQString(log));
    dxtlLogs->setCellWidget(row, colLog, logBox);
    auto* filterBox = new QComboBox(dxtlLogs);
    dxtlLogs->setCellWidget(row, colFilter, filterBox);
    dxtlLogs->setItem(row, colPicture, new QTableWidgetItem);
    FillFilterChoices(row);
    filterBox->setCurrentText(AnsiToQString(filter.empty() ? kAnyFilter : filter));
    // The filter box is not editable, so setCurrentText has no effect for a name it lacks. The
    // difference shows that, and the name is then added to this row's box.
    if (filterBox->currentText() != AnsiToQString(filter.empty() ? kAnyFilter : filter)) {
        filterBox->addItem(AnsiToQString(filter));   // a filter the filters document lacks
        filterBox->setCurrentIndex(filterBox->count() - 1);
    }
    UpdatePicture(row);
    // Connected after the set-up above, so building a row does not run LogChanged. The row is
    // looked up by its box at the time of the change, because deleting a row moves those below it
    // up and a captured number would go stale.
    connect(logBox, &QComboBox::currentTextChanged, this, [this, logBox] {
        for (int r = 0; r < dxtlLogs->rowCount(); ++r)
            if (dxtlLogs->cellWidget(r, colLog) == logBox)
                LogChanged(r);
    });
    connect(filterBox, &QComboBox::currentTextChanged, this, [this, filterBox] {
        for (int r = 0; r < dxtlLogs->rowCount(); ++r)
            if (dxtlLogs->cellWidget(r, colFilter) == filterBox)
                UpdatePicture(r);
    });
    dxtlLogs->setCurrentCell(row, colLog);
}

// Rebuilds the row's filter choices for its log: the "any" entry, then the filters of that log
// type. While the log is unknown all filters are offered.
void TforSectionDef::FillFilterChoices(int row)
{
    auto* logBox = static_cast<QComboBox*>(dxtlLogs->cellWidget(row, colLog));
    auto* filterBox = static_cast<QComboBox*>(dxtlLogs->cellWidget(row, colFilter));
    const QString kept = filterBox->currentText();
    const TLog type = LogTypeOfDisplayName(logModel_, S(logBox->currentText()));
    // Clearing and refilling would report several changes in between. As the final one is silent
    // too, callers have to run UpdatePicture themselves.
    QSignalBlocker blocker(filterBox);
    filterBox->clear();
    filterBox->addItem(kAnyFilter);
    for (const TFilterLog& filter : filterList_.Filters())
        if (type == tlNone || filter.LogType == type)
            filterBox->addItem(AnsiToQString(filter.Name));
    const int index = filterBox->findText(kept);
    // The former choice survives if the new list still has it; otherwise the row falls back to
    // entry 0, the "any" filter.
    filterBox->setCurrentIndex(index < 0 ? 0 : index);
}

// Shows no picture for the "any" filter, a tick for a filter found in filterList_, and a warning
// with a hint for a name that is not there. The picture item must exist already.
void TforSectionDef::UpdatePicture(int row)
{
    const std::string filter = Trim(S(static_cast<QComboBox*>(dxtlLogs->cellWidget(row, colFilter))->currentText()));
    QTableWidgetItem* picture = dxtlLogs->item(row, colPicture);
    if (filter.empty() || filter == kAnyFilter) {
        picture->setIcon(QIcon());
        picture->setToolTip({});
        return;
    }
    const bool known = filterList_.IndexOf(filter) >= 0;
    picture->setIcon(style()->standardIcon(known ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxWarning));
    picture->setToolTip(known ? QString() : T("No data filter"));
}

// Follows each change of a row's log text, typing included. A log chosen twice brings a message
// but is not refused; the row is updated all the same.
void TforSectionDef::LogChanged(int row)
{
    const std::string log = Trim(S(static_cast<QComboBox*>(dxtlLogs->cellWidget(row, colLog))->currentText()));
    // The row itself and empty texts are left out, so several new rows without a log raise no
    // message.
    for (int r = 0; r < dxtlLogs->rowCount(); ++r)
        if (r != row && !log.empty()
            && SameText(Trim(S(static_cast<QComboBox*>(dxtlLogs->cellWidget(r, colLog))->currentText())), log)) {
            ZelShowMessage(TranslateResourceString("Log already selected"));
            break;
        }
    FillFilterChoices(row);
    UpdatePicture(row);
    // The tokens on offer depend on the logs of all rows, so a changed log can add or remove some.
    if (!filling_)
        BuildCriteria();
}

// Returns one log and filter pair per grid row, trimmed. Rows without a log are included, so an
// index here equals the grid row; bDeleteLogClick depends on that.
std::vector<std::pair<std::string, std::string>> TforSectionDef::Rows() const
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (int r = 0; r < dxtlLogs->rowCount(); ++r)
        rows.emplace_back(Trim(S(static_cast<QComboBox*>(dxtlLogs->cellWidget(r, colLog))->currentText())),
                          Trim(S(static_cast<QComboBox*>(dxtlLogs->cellWidget(r, colFilter))->currentText())));
    return rows;
}

// Refills both criteria boxes from the profile and the rows, keeping the user's choices where they
// are still on offer. Signals are blocked meanwhile, so a caller that wants a new preview must
// draw it.
void TforSectionDef::BuildCriteria()
{
    const int profile = cbLogProfil->currentIndex();
    {
        QSignalBlocker blocker(cbWhatData);
        // Read before the box is cleared. Going from Major alarm to Web with entry 4 selected
        // leaves only entries 0 to 3, so the choice returns to entry 0.
        const int kept = cbWhatData->currentIndex();
        cbWhatData->clear();
        cbWhatData->addItems(CriteriaNames().mid(0, CriteriaCountOf(profile)));
        cbWhatData->setCurrentIndex(kept >= 0 && kept < cbWhatData->count() ? kept : 0);
    }
    // The fields of the rows' logs, as name=caption, sorted and without doubles.
    std::map<std::string, std::string> tokens;
    for (const auto& [log, filter] : Rows()) {
        // Rows whose log is empty or unknown contribute no fields.
        const TLog type = LogTypeOfDisplayName(logModel_, log);
        if (type == tlNone)
            continue;
        for (const auto& field : logModel_.Definition(type).Fields()) {
            const int index = LogFieldIndex(field.first);
            // The map key joins name and caption, so a field that two logs share is entered once.
            // A field missing from the field table uses its own name as caption.
            tokens.emplace(field.first + "=" + (index < 0 ? field.first : LogFields()[index].Caption),
                           field.first);
        }
    }
    QSignalBlocker blocker(cbTokenWhatData);
    // The choice is remembered by field name, since its position changes with the number of
    // fields.
    const QString kept = cbTokenWhatData->currentData().toString();
    cbTokenWhatData->clear();
    std::vector<std::pair<QString, QString>> captions;   // caption, field name
    for (const auto& [pair, name] : tokens)
        captions.emplace_back(AnsiToQString(TranslateResourceString(pair.substr(pair.find('=') + 1))),
                              AnsiToQString(name));
    // The map is ordered by field name; the user should find the captions in order after
    // translation, so they are sorted again.
    std::sort(captions.begin(), captions.end());
    for (const auto& [caption, name] : captions)
        cbTokenWhatData->addItem(caption, name);
    // When the former field is gone, findData gives -1 and the box is left without a choice. For
    // the custom profile Validate then asks for a valid criterion.
    cbTokenWhatData->setCurrentIndex(cbTokenWhatData->findData(kept));
}

// Applies the chosen profile. With resetRows the rows are replaced by the profile's defaults;
// without it the rows stay and only the controls are adapted.
void TforSectionDef::ProfileRules(bool resetRows)
{
    int profile = cbLogProfil->currentIndex();
    if (resetRows && shown_) {
        // Rows of the fixed profiles cannot be edited, so they are replaced without asking.
        // Leaving Custom would discard the user's own rows and needs a confirmation.
        const bool reset = previousProfile_ != Custom
                           || ZelConfirm(TranslateResourceString("Do you want to assign default logs for this data source ?"));
        if (reset) {
            dxtlLogs->setRowCount(0);
            const std::string alarm = TranslateResourceString(LogDisplayName(tlAlarm));
            switch (profile) {
            case MajorAlarm: AddRow(alarm, "Major alarms"); break;
            case MinorAlarm: AddRow(alarm, "Minor alarms"); break;
            case Mails:
                AddRow(TranslateResourceString(LogDisplayName(tlSMTP)), kAnyFilter);
                AddRow(TranslateResourceString(LogDisplayName(tlPop)), kAnyFilter);
                break;
            case Custom: AddRow(TranslateResourceString(LogDisplayName(tlConnection)), kAnyFilter); break;
            default: break;
            }
        } else {
            // A refusal goes back to Custom. Setting the box from here raises no activated signal,
            // so the question does not come up again.
            profile = Custom;
            cbLogProfil->setCurrentIndex(Custom);
        }
    }
    const bool custom = profile == Custom;
    // The filters button is not in this list and stays usable with all profiles.
    for (QWidget* control : {static_cast<QWidget*>(dxtlLogs), static_cast<QWidget*>(bAddLog),
                             static_cast<QWidget*>(bDeleteLog)})
        control->setEnabled(custom);
    // Runs after the rows are final, because the tokens are collected from them.
    BuildCriteria();
    cbTokenWhatData->setVisible(custom);
    cbWhatData->setVisible(!custom);
    // Recorded last: the test above needs the profile that was active before this change.
    previousProfile_ = profile;
    if (!filling_)
        DrawPreview();
}

void TforSectionDef::bDeleteLogClick()
{
    const int row = dxtlLogs->currentRow();
    if (row < 0)
        return;
    // Taken before the question so that it can name the log and filter of the row to be removed.
    const auto rows = Rows();
    if (ZelConfirmFmt(TranslateResourceString("Remove %s %s %s ?"),
                      {rows[static_cast<size_t>(row)].first, rows[static_cast<size_t>(row)].second, " "})) {
        dxtlLogs->removeRow(row);
        // Removing a row changes no text in a box, so the criteria have to be rebuilt explicitly.
        BuildCriteria();
    }
}

// Filter changes take effect at once: they are saved and uploaded here, and cancelling the section
// afterwards does not undo them.
void TforSectionDef::bFiltersClick()
{
    if (!ShowFilterManager(filterList_, this))
        return;
    std::string error;
    // The upload follows only when the filters could be saved to the document; otherwise the error
    // is shown and the rows are left untouched.
    if (!filterList_.SaveToDocument(link_.FiltersDocument(), error)) {
        ZelShowMessage(error, kMessageError);
        return;
    }
    link_.UploadFilters();
    // Filters may have been added, renamed or removed, so the choices and the picture of every row
    // are worked out again.
    for (int r = 0; r < dxtlLogs->rowCount(); ++r) {
        FillFilterChoices(r);
        UpdatePicture(r);
    }
}

int TforSectionDef::PreviewCount() const
{
    // The spin box allows up to 100 items, but the sample labels and slices suffice for a few
    // only, so kPreviewItems must not exceed ten.
    return std::min(seNumberItems->value(), kPreviewItems);
}

// Builds a new chart from sample data for the current choices and puts it in place of the old one.
// With style None the chart stays empty.
void TforSectionDef::DrawPreview()
{
    const int style = cbStyleGraph->currentIndex();
    const int count = PreviewCount();
    lastPreviewCount_ = count;
    // The custom profile chooses a token rather than one of these criteria, so the samples of
    // criterion 0 stand in. The lower limit covers a box without a choice.
    const int criterion = cbLogProfil->currentIndex() == Custom ? 0 : std::max(cbWhatData->currentIndex(), 0);
    // The period grouping affects only the axis labels of the bar graph.
    cbPeriodePresentation->setEnabled(style == BarGraph);
    auto* chart = new QChart;
    QFont small = chart->legend()->font();
    small.setPointSize(7);
    chart->legend()->setFont(small);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->setMargins(QMargins(2, 2, 2, 2));
    const QStringList& labels = SampleLabels(criterion);
    if (style == PieGraph) {
        static const int slices[] = {22, 16, 11, 6, 4, 3, 2, 1, 1};   // slices 2 to 10
        auto* pie = new QPieSeries(chart);
        int rest = 100;
        // The first slice takes what the others leave of 100: with three items 100 - 22 - 16 = 62,
        // with ten 34.
        for (int i = 1; i < count; ++i)
            rest -= slices[i - 1];
        for (int i = 0; i < count; ++i) {
            QPieSlice* slice = pie->append(labels[i], i == 0 ? rest : slices[i - 1]);
            slice->setColor(PaletteColour(i));
            slice->setBorderColor(PaletteColour(i));
        }
        chart->setTitle(labels[0]);
        chart->setTitleFont(small);
        chart->addSeries(pie);
    } else if (style == BarGraph) {
        auto* bars = new QBarSeries(chart);
        bars->setBarWidth(0.9);
        for (int i = 0; i < count; ++i) {
            auto* set = new QBarSet(labels[i], bars);
            // The upper bound of bounded is exclusive, so the values run from 2 to 11 and fit the
            // axis range of 0 to 12 set below.
            for (int point = 0; point < 7; ++point)
                *set << QRandomGenerator::global()->bounded(2, 12);
            set->setColor(PaletteColour(i));
            set->setBorderColor(Qt::transparent);
            bars->append(set);
        }
        chart->addSeries(bars);
        auto* axisX = new QBarCategoryAxis(chart);
        axisX->append(GroupingLabels(cbPeriodePresentation->currentIndex()));
        axisX->setLabelsFont(small);
        auto* axisY = new QValueAxis(chart);
        axisY->setLabelsFont(small);
        axisY->setRange(0, 12);
        axisY->setLabelFormat("%d");
        // Both axes and the series have to belong to the chart before they can be attached to each
        // other.
        chart->addAxis(axisX, Qt::AlignBottom);
        chart->addAxis(axisY, Qt::AlignLeft);
        bars->attachAxis(axisX);
        bars->attachAxis(axisY);
    }
    // setChart gives the previous chart back to the caller's care, so it is fetched beforehand and
    // deleted once the view no longer uses it.
    QChart* old = chPreview->chart();
    chPreview->setChart(chart);
    delete old;
}

// Checks what Store relies on and tells the user the first thing missing. One row with a log is
// enough; rows left blank do not count as an error.
bool TforSectionDef::Validate()
{
    bool anyLog = false;
    for (const auto& [log, filter] : Rows())
        anyLog = anyLog || !log.empty();
    if (!anyLog) {
        ZelShowMessage(TranslateResourceString("Please, select a log to query"), kMessageError);
        return false;
    }
    // Only the custom profile works with a token; for the others the token box is hidden and its
    // state does not matter.
    if (cbLogProfil->currentIndex() == Custom && cbTokenWhatData->currentIndex() < 0) {
        ZelShowMessage(TranslateResourceString("Please, select a valid criteria"), kMessageError);
        return false;
    }
    return true;
}

// Copies the controls into the loaded section and saves it. It expects FormShow to have created
// section_ and Validate to have passed.
void TforSectionDef::Store()
{
    TSectionCriteria& s = *section_;
    const bool custom = cbLogProfil->currentIndex() == Custom;
    s.name = S(edTitle->text());
    s.comments.SetTextStr(S(memComment->toPlainText()));
    s.periodPresentation = static_cast<uint8_t>(cbPeriodePresentation->currentIndex());
    // A box without a choice reports -1, which would become 255 in the unsigned byte.
    s.whatData = static_cast<uint8_t>(std::max(cbWhatData->currentIndex(), 0));
    // The token is emptied for the fixed profiles, so a field chosen earlier under Custom does not
    // stay in the section.
    s.token = custom && cbTokenWhatData->currentIndex() >= 0 ? S(cbTokenWhatData->currentData().toString()) : "";
    s.logProfile = static_cast<uint8_t>(cbLogProfil->currentIndex());
    s.sortBy = static_cast<uint8_t>(cbSortBy->currentIndex());
    s.styleGraph = static_cast<uint8_t>(cbStyleGraph->currentIndex());
    s.numberItems = seNumberItems->value();
    s.version = "VERSION2";
    if (s.typeData == 1)
        s.protocols.Clear();
    // Logs and filters are parallel lists: both are emptied and then extended together, since
    // FormShow pairs them again by index. Blank rows are skipped in both.
    s.logs.Clear();
    s.filters.Clear();
    for (const auto& [log, filter] : Rows()) {
        if (log.empty())
            continue;
        const TLog type = LogTypeOfDisplayName(logModel_, log);
        s.logs.Add(type == tlNone ? std::string() : LogKey(type));
        s.filters.Add(filter.empty() ? std::string(kAnyFilter) : filter);
    }
    s.Save();
}

// Only OK validates and stores. Returning false after a failed check keeps the form open, so the
// user can correct the input; any other result leaves the section unsaved.
bool TforSectionDef::CloseQuery(int result)
{
    if (result == mrOk) {
        if (!Validate())
            return false;
        Store();
    }
    return TforBasic::CloseQuery(result);
}

// Runs the editor modally and returns true after OK, when the section has been saved. Nothing here
// uploads the definitions.
bool ShowSectionEditor(TConnAutoReport& link, int32_t number, QWidget* owner)
{
    TforSectionDef editor(link, number, owner);
    return editor.exec() == mrOk;
}
