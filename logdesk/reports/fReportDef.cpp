/*
 * Edits one automatic report, keeping an in-memory TReportCriteria and the dialog's widgets in
 * step. The first show loads the report into the widgets; from then on a schedule change runs
 * ChangeRule, which copies the widgets into the report and then recomputes the dates shown.
 * Section changes go to the report first and the grid is refilled from it, except for a drag,
 * where the grid leads. The loaded_ flag holds back these reactions while widgets are being
 * filled. The report is saved when the dialog closes with OK.
 */
#include "logdesk/reports/fReportDef.h"

#include "logdesk/reports/ConnAutoReport.h"
#include "logdesk/reports/DeliveryPages.h"
#include "logdesk/reports/ReportLists.h"
#include "logdesk/reports/fASectionDef.h"
#include "logdesk/reports/fSectionList.h"
#include "logdesk/reports/oReportCtnrs.h"

#include "logdesk/data/LogdeskConfiguration.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelString.h"
#include "compo/CONFIGURATOR.h"
#include "compo/ZelMessageDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// These match the entry order of cbFrequency; another index is handled as monthly.
constexpr int kDaily = 0;
constexpr int kWeekly = 1;

std::string Tr(const char* text)
{
    return TranslateResourceString(text);
}

std::string S(const QString& text)
{
    return QStringToAnsi(text);
}

QString Q(const std::string& text)
{
    return AnsiToQString(text);
}

void SetText(QLineEdit* edit, const std::string& text)
{
    edit->setText(Q(text));
}

// "Wednesday 10/06/2026".
std::string DayText(TDateTime value)
{
    // The C locale keeps the day name in English whatever the system language is.
    return QStringToAnsi(QLocale::c().toString(DateTimeToQDateTime(value).date(), "dddd dd/MM/yyyy"));
}

// A TDateTime counts days, with the time of day as its fraction: 46000.75 gives 46000 here and
// 0.75, that is 18:00, in TimeOnly.
TDateTime DateOnly(TDateTime value)
{
    return std::floor(value);
}

TDateTime TimeOnly(TDateTime value)
{
    return value - std::floor(value);
}

QLabel* Label(const char* text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// The appliance names are copied, but link and settings are kept as references and must outlive
// the dialog. Only the widgets are built here; the report is not read until the first show, so a
// caller can still set Today before that.
TforReportDef::TforReportDef(TConnAutoReport& link, const TStringList& appliances, TLogdeskConfiguration& settings,
                             int32_t number, QWidget* owner)
    : TforBasic(owner)
    , Today(DateOnly(Now()))
    , link_(link)
    , appliances_(appliances)
    , settings_(settings)
    , number_(number)
{
    setObjectName("forReportDef");
    setWindowTitle("Report definition");
    caption_ = windowTitle();
    resize(700, 520);
    auto* layout = new QVBoxLayout(ClientArea());

    auto* title = new QGridLayout;
    title->addWidget(Label("N°", "labNumberCaption", ClientArea()), 0, 0);
    labNumber = Label("", "labNumber", ClientArea());
    QFont bold = labNumber->font();
    bold.setBold(true);
    labNumber->setFont(bold);
    title->addWidget(labNumber, 0, 1);
    title->addWidget(Label("Report number", "labReportNumber", ClientArea()), 0, 2);
    title->addWidget(Label("Title", "labTitle", ClientArea()), 1, 0);
    edTitle = new QLineEdit(ClientArea());
    edTitle->setObjectName("edTitle");
    title->addWidget(edTitle, 1, 1, 1, 3);
    title->setColumnStretch(3, 1);
    layout->addLayout(title);

    pcReport = new QTabWidget(ClientArea());
    pcReport->setObjectName("pcReport");
    layout->addWidget(pcReport, 1);

    tsGeneral = new QWidget(pcReport);
    tsGeneral->setObjectName("tsGeneral");
    {
        auto* page = new QGridLayout(tsGeneral);
        page->addWidget(Label("Period analyzed : last ", "labPeriod", tsGeneral), 0, 0);
        seMultiPeriode = new QSpinBox(tsGeneral);
        seMultiPeriode->setObjectName("seMultiPeriode");
        // FormShow clamps the loaded count to this same range.
        seMultiPeriode->setRange(1, 100);
        cbPeriodeAnalysed = new QComboBox(tsGeneral);
        cbPeriodeAnalysed->setObjectName("cbPeriodeAnalysed");
        // The entry's index is what the report stores as periodUnit, so reordering the entries
        // would change the meaning of saved reports. The same holds for cbFrequency and its
        // frequency.
        cbPeriodeAnalysed->addItems({"day(s)", "Week(s)", "Month(s)"});
        auto* period = new QHBoxLayout;
        period->addWidget(seMultiPeriode);
        period->addWidget(cbPeriodeAnalysed);
        period->addStretch();
        page->addLayout(period, 0, 1);

        page->addWidget(Label("Execute every", "labExecute", tsGeneral), 1, 0);
        cbFrequency = new QComboBox(tsGeneral);
        cbFrequency->setObjectName("cbFrequency");
        cbFrequency->addItems({"day(s)", "Week(s)", "Month(s)"});
        labThe = Label("the", "labThe", tsGeneral);
        seDayFrequency = new QSpinBox(tsGeneral);
        seDayFrequency->setObjectName("seDayFrequency");
        seDayFrequency->setRange(1, 31);
        cbWeekDayName = new QComboBox(tsGeneral);
        cbWeekDayName->setObjectName("cbWeekDayName");
        // Seven consecutive messages fill the box, so index + 1 is the day number, 1 to 7, that
        // the report keeps in dayFrequency.
        for (int message = 986; message <= 992; ++message)
            cbWeekDayName->addItem(Q(GlobalTranslationContainer().GetMessage(message)));
        cbWeekDayName->setCurrentIndex(0);
        dtpFrequency = new QTimeEdit(tsGeneral);
        dtpFrequency->setObjectName("dtpFrequency");
        dtpFrequency->setDisplayFormat("HH:mm");
        auto* schedule = new QHBoxLayout;
        schedule->addWidget(cbFrequency);
        schedule->addWidget(labThe);
        schedule->addWidget(seDayFrequency);
        schedule->addWidget(cbWeekDayName);   // at the day field's place
        schedule->addWidget(Label("at", "labAt", tsGeneral));
        schedule->addWidget(dtpFrequency);
        schedule->addStretch();
        page->addLayout(schedule, 1, 1);

        page->addWidget(Label("Firewalls analysed", "labFirewalls", tsGeneral), 2, 0, Qt::AlignTop);
        lbFirewall = new QListWidget(tsGeneral);
        lbFirewall->setObjectName("lbFirewall");
        page->addWidget(lbFirewall, 2, 1);
        labNextExecute = Label("next execute", "labNextExecute", tsGeneral);
        labPeriodComputed = Label("periode computed", "labPeriodComputed", tsGeneral);
        page->addWidget(labNextExecute, 3, 1);
        page->addWidget(labPeriodComputed, 4, 1);
        auto* last = new QGroupBox("Last programmed execution", tsGeneral);
        last->setObjectName("gbLastExecution");
        auto* lastLayout = new QHBoxLayout(last);
        labLastExecute = Label("last execute", "labLastExecute", last);
        bResetDate = new QPushButton("&Reset date", last);
        bResetDate->setObjectName("bResetDate");
        lastLayout->addWidget(labLastExecute, 1);
        lastLayout->addWidget(bResetDate);
        page->addWidget(last, 5, 0, 1, 2);
        page->setColumnStretch(1, 1);
        page->setRowStretch(2, 1);
    }
    pcReport->addTab(tsGeneral, "General");

    tsComment = new QWidget(pcReport);
    tsComment->setObjectName("tsComment");
    {
        auto* page = new QVBoxLayout(tsComment);
        page->addWidget(new QLabel("This comments appear on the report", tsComment));
        memComment = new QPlainTextEdit(tsComment);
        memComment->setObjectName("memComment");
        page->addWidget(memComment);
    }
    pcReport->addTab(tsComment, "Comment");

    tsSections = new QWidget(pcReport);
    tsSections->setObjectName("tsSections");
    {
        auto* page = new QVBoxLayout(tsSections);
        auto* row = new QHBoxLayout;
        dtlSections = new QTreeWidget(tsSections);
        dtlSections->setObjectName("dtlSections");
        dtlSections->setHeaderLabels({"N°", "Name"});
        dtlSections->setRootIsDecorated(false);
        dtlSections->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        dtlSections->setDragDropMode(QAbstractItemView::InternalMove);
        dtlSections->setDefaultDropAction(Qt::MoveAction);
        // Lets eventFilter see the grid's key presses before the grid does.
        dtlSections->installEventFilter(this);
        row->addWidget(dtlSections, 1);
        auto* buttons = new QVBoxLayout;
        bAddSection = new QPushButton("Add", tsSections);
        bAddSection->setObjectName("bAddSection");
        bDeleteSection = new QPushButton("Delete", tsSections);
        bDeleteSection->setObjectName("bDeleteSection");
        bModifySection = new QPushButton("&Modify...", tsSections);
        bModifySection->setObjectName("bModifySection");
        for (QPushButton* button : {bAddSection, bDeleteSection, bModifySection})
            buttons->addWidget(button);
        buttons->addStretch();
        row->addLayout(buttons);
        page->addLayout(row, 1);
        page->addWidget(ConfiguratorHelpZone("Simply drag & drop sections to reorder.", tsSections));
    }
    pcReport->addTab(tsSections, "Sections");

    tsSend = new QWidget(pcReport);
    tsSend->setObjectName("tsSend");
    {
        auto* page = new QVBoxLayout(tsSend);
        // The order of the choices must follow TDelivery and the pages of pcMethodeSending,
        // because one index serves for all three.
        rgHowToSend = new TDeliveryChoice({"Global configuration", "Locally files", "By mail", "By FTP"}, tsSend);
        page->addWidget(rgHowToSend);
        pcMethodeSending = new TDeliveryPages(true, tsSend);
        page->addWidget(pcMethodeSending, 1);
    }
    pcReport->addTab(tsSend, "Send");

    // Connected after the boxes have been given their entries, so building the dialog does not
    // trigger ChangeRule. Signals that come later, during loading, are stopped by loaded_.
    for (QComboBox* box : {cbPeriodeAnalysed, cbFrequency, cbWeekDayName})
        connect(box, &QComboBox::currentIndexChanged, this, &TforReportDef::ChangeRule);
    // The hidden day field carries the weekday: choosing the third entry sets it to 3. The
    // activated signal comes from a user's choice, not from setCurrentIndex in code.
    connect(cbWeekDayName, &QComboBox::activated, this, [this](int index) { seDayFrequency->setValue(index + 1); });
    for (QSpinBox* spin : {seMultiPeriode, seDayFrequency})
        connect(spin, &QSpinBox::valueChanged, this, &TforReportDef::ChangeRule);
    connect(dtpFrequency, &QTimeEdit::timeChanged, this, &TforReportDef::ChangeRule);
    // Title, appliance ticks and delivery fields only re-check the OK button. Their values reach
    // the report at the next Store, at the latest when OK closes the dialog.
    connect(edTitle, &QLineEdit::textChanged, this, &TforReportDef::OkRule);
    connect(lbFirewall, &QListWidget::itemChanged, this, &TforReportDef::OkRule);
    connect(rgHowToSend, &TDeliveryChoice::Chosen, this, &TforReportDef::rgHowToSendClick);
    connect(pcMethodeSending, &TDeliveryPages::Edited, this, [this] {
        pcMethodeSending->MailFieldRule();
        pcMethodeSending->FtpFieldRule();
        OkRule();
    });
    connect(bResetDate, &QPushButton::clicked, this, &TforReportDef::bResetDateClick);
    connect(bAddSection, &QPushButton::clicked, this, &TforReportDef::bAddSectionClick);
    connect(bModifySection, &QPushButton::clicked, this, &TforReportDef::bModifySectionClick);
    connect(bDeleteSection, &QPushButton::clicked, this, &TforReportDef::bDeleteSectionClick);
    connect(dtlSections, &QTreeWidget::itemDoubleClicked, this, &TforReportDef::bModifySectionClick);
    connect(dtlSections, &QTreeWidget::currentItemChanged, this, &TforReportDef::Refresh);
    // A drop moves the row: the report takes the grid's new order.
    connect(dtlSections->model(), &QAbstractItemModel::rowsInserted, this, [this] {
        // FillSections inserts rows too, and clears loaded_ meanwhile. Without this test the
        // report's sections would be cleared while the loop there is still reading them.
        if (loaded_)
            SectionsFromGrid();
    });
}

TforReportDef::~TforReportDef() = default;

void TforReportDef::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    // Loads once only: a later show, after a hide for instance, must not overwrite what the user
    // has edited.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

bool TforReportDef::eventFilter(QObject* watched, QEvent* event)
{
    // The Delete key acts as the Delete button. Returning true ends the key press here, so the
    // grid does not handle it as well.
    if (watched == dtlSections && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        bDeleteSectionClick();
        return true;
    }
    return TforBasic::eventFilter(watched, event);
}

void TforReportDef::FormShow()
{
    report_ = std::make_unique<TReportCriteria>(link_.DefinitionsDocument());
    // On failure loaded_ stays false, so ChangeRule and Refresh do nothing, and the Cancel result
    // keeps CloseQuery from storing empty widgets over the report.
    if (!report_->Load(number_, false)) {
        ZelShowMessage(Format(Tr("An error occurs while loading %s."), {report_->name}), kMessageError);
        done(mrCancel);
        return;
    }
    const TReportCriteria& r = *report_;
    setWindowTitle(caption_ + " *");
    labNumber->setText(QString::number(r.number));
    SetText(edTitle, r.name);
    // One character is cut from the end of a non-empty comment list's text; an empty list has none
    // to cut.
    memComment->setPlainText(Q(r.comments.Text()).chopped(r.comments.Empty() ? 0 : 1));
    // A stored value outside the list is brought to the nearest entry, for example 5 to 2, rather
    // than leaving the box without a selection.
    cbPeriodeAnalysed->setCurrentIndex(std::clamp(r.periodUnit, 0, 2));
    seMultiPeriode->setValue(std::clamp(r.periodCount, 1, 100));
    cbFrequency->setCurrentIndex(std::clamp(r.frequency, 0, 2));
    seDayFrequency->setMaximum(31);
    // The same number feeds both day controls: 3 shows as day 3 in the spin box and as index 2 in
    // the weekday box. Zero or less becomes day 1, and the weekday index stops at 6.
    seDayFrequency->setValue(std::max(r.dayFrequency, 1));
    cbWeekDayName->setCurrentIndex(std::clamp(r.dayFrequency - 1, 0, 6));
    // Only the time part is used; the added 1 just gives the fraction a whole day to stand on.
    // Seconds are dropped on the next line, as the field shows hours and minutes.
    const QTime time = DateTimeToQDateTime(1 + TimeOnly(r.timeToExecute)).time();
    dtpFrequency->setTime(QTime(time.hour(), time.minute()));
    rgHowToSend->SetItemIndex(std::min<int>(r.delivery, ByFtp));
    pcMethodeSending->setCurrentIndex(std::min<int>(r.delivery, ByFtp));
    TDeliveryPages& p = *pcMethodeSending;
    SetText(p.edDirectory, r.folder);
    SetText(p.edSendTo, r.mailTo);
    SetText(p.edAccompte, r.mailAccount);
    SetText(p.edSmtpServer, r.smtpServer);
    SetText(p.edAdressFTP, r.ftpServer);
    SetText(p.edUserFTP, r.ftpUser);
    SetText(p.edPassFTP, r.ftpPassword);
    SetText(p.edRemoteDir, r.ftpFolder);
    p.SetArchiveBoxes(r.sendAsArchive);
    {
        // Setting flags and ticks would emit itemChanged for each row and run OkRule on a
        // half-filled list.
        QSignalBlocker blocker(lbFirewall);
        // Rows come from the service's appliances, not from the report. A name the report holds
        // but this list lacks gets no row, and Store then leaves it out of the report.
        for (const std::string& name : appliances_) {
            auto* item = new QListWidgetItem(Q(name), lbFirewall);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(r.firewalls.IndexOf(name) >= 0 ? Qt::Checked : Qt::Unchecked);
        }
    }
    FillSections();
    p.ShowFolderButton(settings_.Read(TLogdeskText::SrvAutoReport) == "127.0.0.1", 305, 335);
    p.MailFieldRule();
    p.FtpFieldRule();
    // Must follow the filling of the widgets. Set earlier, the first change signal would make
    // Store copy fields not yet filled over the loaded values. ChangeRule below then does the
    // first full pass.
    loaded_ = true;
    pcReport->setCurrentWidget(tsGeneral);
    ChangeRule();
}

void TforReportDef::FillSections()
{
    // The earlier value is restored rather than true, because FormShow also calls this before
    // loading has finished.
    const bool loaded = loaded_;
    loaded_ = false;   // refilling is no reordering
    dtlSections->clear();
    for (int i = 0; i < report_->SectionCount(); ++i) {
        TSectionCriteria& section = report_->Sections(i);
        auto* item = new QTreeWidgetItem(dtlSections);
        // This text is the row's key: SectionsFromGrid and the modify and delete handlers read the
        // section number back from it.
        item->setText(0, QString::number(section.number));
        item->setText(1, Q(section.name));
        // Without the drop flag a row cannot be dropped onto another and become its child, where
        // SectionsFromGrid, which reads top-level rows only, would miss it.
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
    }
    loaded_ = loaded;
}

void TforReportDef::SectionsFromGrid()
{
    // The sections are dropped and loaded again by number, row by row: a grid showing 3, 1, 2
    // loads them in that order. Changes held only in the section objects do not survive this.
    report_->ClearSections();
    for (int i = 0; i < dtlSections->topLevelItemCount(); ++i) {
        bool ok = false;
        const int32_t number = dtlSections->topLevelItem(i)->text(0).toInt(&ok);
        // toInt returns 0 for unreadable text, so ok is needed to tell that from a real section 0.
        if (ok && number >= 0)
            report_->SectionByNumber(number).Load(number);
    }
}

// Shows the day control that fits the frequency and limits seDayFrequency to match, since Store
// reads the day from that field whichever control is visible.
void TforReportDef::ScheduleControls()
{
    const int frequency = cbFrequency->currentIndex();
    // Changing the maximum or the value would emit valueChanged and call ChangeRule again from
    // inside itself.
    QSignalBlocker blocker(seDayFrequency);
    if (frequency == kDaily) {
        labThe->hide();
        seDayFrequency->hide();
        cbWeekDayName->hide();
        // With a minimum of 1 this forces the day to 1. The earlier day is not kept: monthly on
        // 15, switched to daily and back to monthly, gives day 1.
        seDayFrequency->setMaximum(1);
    } else if (frequency == kWeekly) {
        labThe->show();
        seDayFrequency->hide();
        cbWeekDayName->show();
        seDayFrequency->setMaximum(7);
        // Takes the day from the weekday box, so a monthly 20 does not end up as a 7 clipped by
        // the new maximum. With no weekday selected the result is 0, which the spin box raises to
        // 1.
        seDayFrequency->setValue(std::min(cbWeekDayName->currentIndex() + 1, 7));
    } else {
        cbWeekDayName->hide();
        labThe->show();
        seDayFrequency->show();
        seDayFrequency->setMaximum(31);
    }
}

// The order matters: ScheduleControls corrects the day that Store reads, and Refresh computes its
// dates from what Store has written.
void TforReportDef::ChangeRule()
{
    if (!loaded_)
        return;
    ScheduleControls();
    Store();
    Refresh();
}

// Copies the widgets into the report in memory; writing it out is left to CloseQuery. Needs
// report_ to be loaded.
void TforReportDef::Store()
{
    TReportCriteria& r = *report_;
    const TDeliveryPages& p = *pcMethodeSending;
    r.name = S(edTitle->text());
    r.comments.SetTextStr(S(memComment->toPlainText()));
    r.periodUnit = cbPeriodeAnalysed->currentIndex();
    r.periodCount = seMultiPeriode->value();
    r.frequency = cbFrequency->currentIndex();
    r.dayFrequency = seDayFrequency->value();
    const QTime time = dtpFrequency->time();
    TryEncodeTime(time.hour(), time.minute(), 0, 0, r.timeToExecute);
    // An index of -1, no choice made, is stored as GlobalConfiguration.
    r.delivery = static_cast<uint8_t>(std::max(rgHowToSend->ItemIndex(), 0));
    r.folder = S(p.edDirectory->text());
    r.mailTo = S(p.edSendTo->text());
    r.mailAccount = S(p.edAccompte->text());
    r.smtpServer = S(p.edSmtpServer->text());
    r.ftpServer = S(p.edAdressFTP->text());
    r.ftpUser = S(p.edUserFTP->text());
    r.ftpPassword = S(p.edPassFTP->text());
    r.ftpFolder = S(p.edRemoteDir->text());
    // When no archive box is shown for the current delivery, the report keeps the setting it had.
    if (const QCheckBox* archive = p.ShownArchiveBox())
        r.sendAsArchive = archive->isChecked();
    // The grid decides which sections remain, so a section added to or removed from the report
    // must reach the grid through FillSections before the next Store.
    SectionsFromGrid();
    r.firewalls.Clear();
    for (int i = 0; i < lbFirewall->count(); ++i)
        if (lbFirewall->item(i)->checkState() == Qt::Checked)
            r.firewalls.Add(S(lbFirewall->item(i)->text()));
    // Comes after the fields above so that the period follows the new settings. Refresh computes
    // it again, possibly from the day after.
    r.ComputePeriod(false, Today);
}

void TforReportDef::Refresh()
{
    if (!loaded_)
        return;
    ScheduleControls();
    TReportCriteria& r = *report_;
    TDateTime neverBefore = 0;
    // A last execution before 1990 counts as none. bResetDateClick relies on this by writing a
    // date in 1980.
    TryEncodeDate(1990, 1, 1, neverBefore);
    std::string last = Tr("Never executed");
    if (r.lastExecuted >= neverBefore) {
        last = DayText(r.lastExecuted) + " " + Tr("at") + " " + QStringToAnsi(DateTimeToQDateTime(r.lastExecuted).time().toString("HH:mm:ss"));
        if (r.status != "executed")
            last += " " + Tr("Computed now");
    }
    labLastExecute->setText(Q(last));
    const TDateTime time = TimeOnly(r.timeToExecute);
    TDateTime next = r.NextExecutionDate(Today) + time;
    // A planned time already covered by the last run is skipped. If the next date is 10/06/2026 at
    // 06:00 and the last run was that day at 08:00, the search restarts from Today + 1. An equal
    // time still counts as next.
    if (next >= r.lastExecuted) {
        r.ComputePeriod(false, Today);
    } else {
        next = r.NextExecutionDate(Today + 1) + time;
        r.ComputePeriod(false, Today + 1);
    }
    labNextExecute->setText(Q(Tr("Next") + " " + DayText(next) + " " + Tr("at") + " " + TimeToHourMinute(time)));
    // PeriodStart and PeriodEnd give the result of the ComputePeriod call just made, so the labels
    // must be set after it.
    labPeriodComputed->setText(
        Q(Tr("from") + " " + DayText(r.PeriodStart()) + " " + Tr("to") + " " + DayText(r.PeriodEnd())));
    // Modify and Delete act on the current row, and refilling the grid leaves none.
    const bool focused = dtlSections->currentItem() != nullptr;
    bDeleteSection->setEnabled(focused);
    bModifySection->setEnabled(focused);
    OkRule();
}

// OK needs a title, at least one ticked appliance, at least one section and the fields of the
// chosen delivery. Only widgets are read, so it can run before the report is loaded.
void TforReportDef::OkRule()
{
    const TDeliveryPages& p = *pcMethodeSending;
    bool ok = true;
    switch (rgHowToSend->ItemIndex()) {
    case ByMail:
        ok = !p.edSmtpServer->text().isEmpty() && !p.edAccompte->text().isEmpty() && !p.edSendTo->text().isEmpty();
        break;
    case ByFtp:
        ok = !p.edAdressFTP->text().isEmpty() && !p.edUserFTP->text().isEmpty() && !p.edPassFTP->text().isEmpty();
        break;
    // The global configuration and local files require no field; even an empty folder is accepted.
    default: break;
    }
    bool ticked = false;
    for (int i = 0; i < lbFirewall->count(); ++i)
        ticked = ticked || lbFirewall->item(i)->checkState() == Qt::Checked;
    bOK->setEnabled(ok && ticked && !edTitle->text().isEmpty() && dtlSections->topLevelItemCount() > 0);
}

// Shows the page for the choice and applies its field rules. The choice itself enters the report
// at the next Store.
void TforReportDef::rgHowToSendClick(int index)
{
    pcMethodeSending->setCurrentIndex(index);
    bOK->setEnabled(true);
    pcMethodeSending->MailFieldRule();
    pcMethodeSending->FtpFieldRule();
    OkRule();
}

void TforReportDef::bResetDateClick()
{
    if (!ZelConfirm(Tr("When this date is reseted the report will be recomputed"), kMessageWarning))
        return;
    // Any date before the 1990 limit in Refresh would do: the label turns to "Never executed", and
    // the next execution is no longer pushed past Today by an earlier run. The change stays in
    // report_ until OK saves it.
    TryEncodeDate(1980, 1, 1, report_->lastExecuted);
    report_->status = "executed";
    Refresh();
}

void TforReportDef::bAddSectionClick()
{
    TforSectionList list(link_, this);
    if (list.exec() != mrOk)
        return;
    for (int32_t number : SelectedNumbers(*list.dxtList))
        report_->SectionByNumber(number).Load(number);
    // Sections deleted inside the list window must leave this report too. This runs after the
    // additions, so a number both selected and deleted ends up removed. Items that are not numbers
    // are skipped.
    TStringList deleted;
    deleted.SetCommaText(list.DeletedText());
    for (const std::string& item : deleted)
        if (int32_t number = 0; TryStrToInt(item, number))
            report_->RemoveSection(number);
    // The refill hides its own signals, so Refresh has to be called to update the buttons and the
    // OK rule.
    FillSections();
    Refresh();
}

void TforReportDef::bModifySectionClick()
{
    QTreeWidgetItem* item = dtlSections->currentItem();
    if (!item) {
        ZelShowMessage(Tr("Please select a section"));
        return;
    }
    // Kept because FillSections destroys the items, after which the item pointer must not be used.
    const int position = dtlSections->indexOfTopLevelItem(item);
    ShowSectionEditor(link_, item->text(0).toInt(), this);
    // Loads the sections again so that a name changed in the editor appears in the grid. The
    // editor's outcome is not looked at, so this also happens after a cancel.
    SectionsFromGrid();
    FillSections();
    Refresh();
    // Selecting the row again fires currentItemChanged, whose Refresh enables Modify and Delete
    // once more. A position past the end gives null and selects nothing.
    if (QTreeWidgetItem* again = dtlSections->topLevelItem(position))
        dtlSections->setCurrentItem(again);
}

// Also reached by the Delete key, which works even when the button is disabled; hence the test for
// a current row. No confirmation is asked.
void TforReportDef::bDeleteSectionClick()
{
    QTreeWidgetItem* item = dtlSections->currentItem();
    if (!item) {
        ZelShowMessage(Tr("Please select a section"));
        return;
    }
    report_->RemoveSection(item->text(0).toInt());
    FillSections();
    Refresh();
}

bool TforReportDef::CloseQuery(int result)
{
    // Store is needed even after earlier changes, because the title, comment, ticks and delivery
    // fields do not pass through ChangeRule. report_ is null if the dialog was never shown.
    if (result == mrOk && report_) {
        Store();
        report_->Save();
    }
    return TforBasic::CloseQuery(result);
}
