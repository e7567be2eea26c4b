/*
 * A band of widgets lets the user choose the analysed period, either by hand or as a named span,
 * and ask for a reload or a disconnection. The four date and time edits are the only store of the
 * period: ApplySelection writes a span into them and PeriodStart and PeriodEnd read them back.
 * Times are station wall-clock times tagged as UTC throughout, so they must not be taken for real
 * GMT instants. User actions are reported by signals, whereas changes made through the methods are
 * silent, apart from the disconnection request.
 */
#include "logdesk/views/FSelectTime.h"

#include "commonlib/AnsiText.h"
#include "compo/Translator.h"
#include "compo/ZelMessageDlg.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "logdesk/data/ConnectionsConf.h"
#include "logdesk/data/dmCustomBddFwLogs.h"
#include "logdesk/views/dmFwTraduction.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

// Station time as the periods read it (no time zone attached).
QDateTime StationNow()
{
    // The digits of the local clock are kept and only the tag is UTC: 14:05:09.730 becomes
    // 14:05:09 UTC whatever the station's zone. Adding or subtracting hours thus never meets a
    // daylight saving jump.
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()), Qt::UTC);
}

QDateTime DayStart(const QDate& day)
{
    return QDateTime(day, QTime(0, 0, 0), Qt::UTC);
}

// The last second belongs to the day, so a period's end is meant inclusively, to the second.
QDateTime DayEnd(const QDate& day)
{
    return QDateTime(day, QTime(23, 59, 59), Qt::UTC);
}

QString Message(std::string_view english)
{
    return AnsiToQString(TdmLogdeskTraduction::Message(english));
}

} // namespace

TforSelectTime::TforSelectTime(QWidget* owner, TCustomConnectionsConf& source)
    : QWidget(owner)
    , source_(source)
    , clock_(StationNow)
{
    setObjectName("forSelectTime");
    labCaption = new QLabel("Period", this);
    labCaption->setObjectName("labCaption");
    QFont bold = labCaption->font();
    bold.setBold(true);
    labCaption->setFont(bold);
    labTitle = new QLabel(this);
    labTitle->setObjectName("labTitle");
    labTitle->setFont(bold);
    labTitle->hide();
    labExplanation = new QLabel(this);
    labExplanation->setObjectName("labExplanation");
    labExplanation->setWordWrap(true);
    labExplanation->hide();
    labSourceNeeded = new QLabel(Message("To download logs and other information, you must choose a <b>data source</b>."),
                                 this);
    labSourceNeeded->setObjectName("labSourceNeeded");
    labSourceNeeded->setWordWrap(true);
    labSourceNeeded->hide();

    cbSelection = new QComboBox(this);
    cbSelection->setObjectName("cbSelection");
    // The position in this list is the value of TSelection, as Selection casts the index. A new
    // entry needs the same place in both; the text itself is never compared.
    cbSelection->addItems({"Manual", "Last hour", "Last six hours", "Today", "Yesterday", "This Week", "This Month",
                           "This Year", "Last Week", "Last Month", "Last Year", "All", "Last lines"});
    auto makeDate = [this](const char* name) {
        auto* edit = new QDateEdit(this);
        edit->setObjectName(name);
        edit->setDisplayFormat("dd/MM/yyyy");
        edit->setCalendarPopup(true);
        // With local time, an edit could refuse or shift an hour skipped by a daylight saving
        // change; UTC accepts every wall-clock time.
        edit->setTimeSpec(Qt::UTC);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance("00/00/0000") + 48);
        return edit;
    };
    auto makeTime = [this](const char* name) {
        auto* edit = new QTimeEdit(this);
        edit->setObjectName(name);
        edit->setDisplayFormat("hh:mm:ss");
        edit->setTimeSpec(Qt::UTC);
        return edit;
    };
    dtpStartDate = makeDate("dtpStartDate");
    dtpStartTime = makeTime("dtpStartTime");
    dtpEndDate = makeDate("dtpEndDate");
    dtpEndTime = makeTime("dtpEndTime");
    labFilter = new QLabel(this);
    labFilter->setObjectName("labFilter");
    labFilter->setWordWrap(true);
    butRefresh = new QPushButton("&Refresh", this);
    butRefresh->setObjectName("butRefresh");
    butDisconnect = new QPushButton("&Disconnect", this);
    butDisconnect->setObjectName("butDisconnect");

    auto* period = new QGridLayout;
    period->addWidget(new QLabel("From", this), 0, 0);
    period->addWidget(dtpStartDate, 0, 1);
    period->addWidget(dtpStartTime, 0, 2);
    period->addWidget(new QLabel("To", this), 1, 0);
    period->addWidget(dtpEndDate, 1, 1);
    period->addWidget(dtpEndTime, 1, 2);
    // One band above the analysis window's views: what is watched, the
    // choice and its filter, the period, the buttons.
    auto* watched = new QVBoxLayout;
    watched->addWidget(labCaption);
    watched->addWidget(labTitle);
    watched->addWidget(labExplanation);
    watched->addWidget(labSourceNeeded);
    watched->addStretch();
    auto* choice = new QVBoxLayout;
    choice->addWidget(cbSelection);
    choice->addWidget(labFilter);
    choice->addStretch();
    period->setRowStretch(2, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(butRefresh);
    buttons->addWidget(butDisconnect);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(watched, 1);
    layout->addLayout(choice);
    layout->addLayout(period);
    layout->addLayout(buttons);

    transSelectTime = new TTranslator(this);
    transSelectTime->setObjectName("transSelectTime");
    transSelectTime->Translate();

    // The first period is set before the signals are connected, so building the widget reports no
    // change.
    cbSelection->setCurrentIndex(stToday);
    ApplySelection();
    // activated comes only from the user. A selection set by code goes through SetSelection and
    // does not emit PeriodChanged.
    connect(cbSelection, &QComboBox::activated, this, [this] {
        ApplySelection();
        emit PeriodChanged();
    });
    for (QDateTimeEdit* edit : {static_cast<QDateTimeEdit*>(dtpStartDate), static_cast<QDateTimeEdit*>(dtpStartTime),
                                static_cast<QDateTimeEdit*>(dtpEndDate), static_cast<QDateTimeEdit*>(dtpEndTime)})
        connect(edit, &QDateTimeEdit::editingFinished, this, [this] {
            // editingFinished also comes when an edit merely loses the focus, so it counts only
            // while the period is the user's own.
            if (Selection() == stManual)
                emit PeriodChanged();
        });
    connect(butRefresh, &QPushButton::clicked, this, [this] {
        // The request is queued, so it goes out after the button's click handling has returned. It
        // is dropped if this widget is destroyed before then.
        QMetaObject::invokeMethod(this, [this] { emit ReloadRequested(); }, Qt::QueuedConnection);
    });
    connect(butDisconnect, &QPushButton::clicked, this, [this] { DisconnectClick(); });
    ShowFilterText(kind_);
}

TforSelectTime::TSelection TforSelectTime::Selection() const
{
    return static_cast<TSelection>(cbSelection->currentIndex());
}

// The period is computed again even when the selection is already the current one, which brings a
// relative span up to the present. No signal follows, so a caller that wants new data must ask for
// it itself.
void TforSelectTime::SetSelection(TSelection selection)
{
    cbSelection->setCurrentIndex(selection);
    ApplySelection();
}

void TforSelectTime::SetPeriod(const QDateTime& start, const QDateTime& end)
{
    dtpStartDate->setDate(start.date());
    dtpStartTime->setTime(start.time());
    dtpEndDate->setDate(end.date());
    dtpEndTime->setTime(end.time());
}

QDateTime TforSelectTime::PeriodStart() const
{
    return QDateTime(dtpStartDate->date(), dtpStartTime->time(), Qt::UTC);
}

QDateTime TforSelectTime::PeriodEnd() const
{
    return QDateTime(dtpEndDate->date(), dtpEndTime->time(), Qt::UTC);
}

// A relative span is fixed at the moment of this call and does not move with the clock. Manual and
// last lines leave the dates as they were; only the state of the edits is updated.
void TforSelectTime::ApplySelection()
{
    const QDateTime now = clock_();
    const QDate today = now.date();
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday goes back 2 days, a Sunday
    // 6 and a Monday none.
    const QDate monday = today.addDays(1 - today.dayOfWeek());
    const QDate firstOfMonth(today.year(), today.month(), 1);
    switch (Selection()) {
    case stManual:
    case stLastLines:
        break;
    case stLastHour:
        SetPeriod(now.addSecs(-3600), now);
        break;
    case stLastSixHours:
        SetPeriod(now.addSecs(-6 * 3600), now);
        break;
    case stToday:
        SetPeriod(DayStart(today), DayEnd(today));
        break;
    case stYesterday:
        SetPeriod(DayStart(today.addDays(-1)), DayEnd(today.addDays(-1)));
        break;
    case stThisWeek:
        // The current week, month and year end with today, not with the end of the calendar span.
        SetPeriod(DayStart(monday), DayEnd(today));
        break;
    case stThisMonth:
        SetPeriod(DayStart(firstOfMonth), DayEnd(today));
        break;
    case stThisYear:
        SetPeriod(DayStart(QDate(today.year(), 1, 1)), DayEnd(today));
        break;
    case stLastWeek:
        // Seven days ending the day before this week's Monday: on Wednesday the 12th, monday is
        // the 10th and the period runs from the 3rd to the 9th.
        SetPeriod(DayStart(monday.addDays(-7)), DayEnd(monday.addDays(-1)));
        break;
    case stLastMonth:
        // The day before the first of this month is the last of the previous one, whatever its
        // length. In January, addMonths also steps back to December of the year before.
        SetPeriod(DayStart(firstOfMonth.addMonths(-1)), DayEnd(firstOfMonth.addDays(-1)));
        break;
    case stLastYear:
        SetPeriod(DayStart(QDate(today.year() - 1, 1, 1)), DayEnd(QDate(today.year() - 1, 12, 31)));
        break;
    case stAll:
        SetPeriod(DayStart(QDate(1970, 1, 1)), DayEnd(today));
        break;
    }
    SetEditsEnabled();
}

// The edits are open only for a manual period; for last lines they stay disabled too, although
// their dates were not computed for it.
void TforSelectTime::SetEditsEnabled()
{
    const bool manual = Selection() == stManual;
    for (QWidget* edit : {static_cast<QWidget*>(dtpStartDate), static_cast<QWidget*>(dtpStartTime),
                          static_cast<QWidget*>(dtpEndDate), static_cast<QWidget*>(dtpEndTime)})
        edit->setEnabled(manual);
}

// Meant to be called once the kind of source is known. A database cannot serve last lines, so the
// last hour replaces it, and this is done before the message so that the period already fits the
// source while the text is shown. PeriodChanged is not emitted.
void TforSelectTime::CheckLastLinesForDatabase()
{
    if (Selection() == stLastLines && source_.Kind == skDatabase) {
        SetSelection(stLastHour);
        ZelShowMessage(TdmLogdeskTraduction::Message("Last lines feature is only available on Firewall connection and Syslog."),
                       kMessageInformation);
    } else if (Selection() == stAll) {
        // The end of "All" is the end of today as it was when applied, so it is computed again to
        // take in a day that has begun since.
        ApplySelection();
    }
}

// Filters are looked up only for a database; any other source shows the same text as a database
// without an active filter for this kind.
void TforSelectTime::ShowFilterText(TLog kind)
{
    const TFilterLog* filter = source_.Kind == skDatabase ? filters_.Active(kind) : nullptr;
    labFilter->setText(filter ? AnsiToQString(filter->Name + ": " + filter->Text()) : Message("No data filter"));
}

void TforSelectTime::SetCached(bool cached)
{
    cached_ = cached;
    UpdateCaption();
}

void TforSelectTime::UpdateCaption()
{
    labCaption->setText(cached_ ? QStringLiteral("Period (cached data)") : QStringLiteral("Period"));
}

void TforSelectTime::ShowDataSourceNeeded(bool needed)
{
    labSourceNeeded->setVisible(needed);
}

// An empty text hides its label, so it takes no room in the band.
void TforSelectTime::ShowTitle(const std::string& title, const std::string& explanation)
{
    labTitle->setText(AnsiToQString(title));
    labTitle->setVisible(!title.empty());
    labExplanation->setText(AnsiToQString(explanation));
    labExplanation->setVisible(!explanation.empty());
}

// Queued so that the receivers run after the current click handler has ended, and not in the
// middle of DisconnectClick.
void TforSelectTime::PostDisconnect()
{
    QMetaObject::invokeMethod(this, [this] { emit DisconnectRequested(); }, Qt::QueuedConnection);
}

void TforSelectTime::DisconnectClick()
{
    // The answer is remembered as well as acted on. A refusal leaves the connection and its flags
    // untouched and sends no request.
    disconnectRefused_ = !ZelConfirm(TdmLogdeskTraduction::Message("Please, confirm disconnection"), kMessageWarning);
    if (disconnectRefused_)
        return;
    if (source_.Kind == skDatabase) {
        source_.Database().Disconnect();
        // The connected bit is exchanged for the failure bit; the other flags are kept. The
        // appliance branch does the same with its own pair.
        source_.Flags = (source_.Flags & ~cfDatabaseConnected) | cfDatabaseFailure;
    } else if (source_.Session()) {
        source_.Session()->Disconnect();
        source_.Flags = (source_.Flags & ~cfApplianceConnected) | cfApplianceFailure;
    }
    // Reached after any confirmed answer, even for an appliance source without a session, where
    // there was nothing to close and the flags stay as they were.
    PostDisconnect();
}
