#pragma once

// The period selector of an analysis window: the choice of a period (or of
// the last lines), its start and end, the active filter of the log family,
// the refresh and disconnect buttons. It asks its analysis window to reload
// (message 1224) or to disconnect (1225) by queued signals.

#include "logdesk/data/FilterLog.h"
#include "logdesk/data/LogModel.h"
#include "logdesk/data/LogSource.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <string>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;
class TCustomConnectionsConf;
class TTranslator;

class TforSelectTime : public QWidget {
    Q_OBJECT
public:
    // The choices, in the order of the selection box.
    enum TSelection {
        stManual, stLastHour, stLastSixHours, stToday, stYesterday, stThisWeek, stThisMonth, stThisYear,
        stLastWeek, stLastMonth, stLastYear, stAll, stLastLines
    };

    TforSelectTime(QWidget* owner, TCustomConnectionsConf& source);

    void SetLogKind(TLog kind) { kind_ = kind; }
    TLog LogKind() const { return kind_; }
    // The period from the selection (Manual keeps the edits' values).
    void ApplySelection();
    void SetSelection(TSelection selection);
    TSelection Selection() const;
    // Manual: the edits take the period.
    void SetPeriod(const QDateTime& start, const QDateTime& end);
    QDateTime PeriodStart() const;
    QDateTime PeriodEnd() const;
    bool IsLastLines() const { return Selection() == stLastLines; }
    // The period as the log source takes it.
    TLogPeriod Period() const { return {PeriodStart(), PeriodEnd(), IsLastLines()}; }
    // "Last lines" is refused for the database source ("Last hour" instead,
    // with a message); "All" is applied again.
    void CheckLastLinesForDatabase();
    // The active filter of the family for the database source, else "No data filter".
    void ShowFilterText(TLog kind);
    void SetCached(bool cached);
    bool IsCached() const { return cached_; }
    void ShowDataSourceNeeded(bool needed);
    void ShowTitle(const std::string& title, const std::string& explanation);

    // The filters whose active entry the database requests apply (owned).
    TFilterLogList& Filters() { return filters_; }
    // The station's current time (tests set their own).
    void SetClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }

    // Asks the analysis window to disconnect its source (message 1225), queued.
    void PostDisconnect();
    // The disconnect action: asks "Please, confirm disconnection", then
    // disconnects the database or the session and sets the matching flag.
    void DisconnectClick();
    bool DisconnectRefused() const { return disconnectRefused_; }

    QLabel* labCaption;
    QLabel* labTitle;
    QLabel* labExplanation;
    QLabel* labSourceNeeded;
    QComboBox* cbSelection;
    QDateEdit* dtpStartDate;
    QTimeEdit* dtpStartTime;
    QDateEdit* dtpEndDate;
    QTimeEdit* dtpEndTime;
    QLabel* labFilter;
    QPushButton* butRefresh;
    QPushButton* butDisconnect;
    TTranslator* transSelectTime;

signals:
    // Message 1224: reload the current view.
    void ReloadRequested();
    // Message 1225: disconnect the current source.
    void DisconnectRequested();
    // The period changed (a new choice, or edits of a manual period).
    void PeriodChanged();

private:
    void SetEditsEnabled();
    void UpdateCaption();

    TCustomConnectionsConf& source_;
    TLog kind_ = tlNone;
    bool cached_ = false;
    bool disconnectRefused_ = false;
    TFilterLogList filters_;
    std::function<QDateTime()> clock_;
};
