#pragma once

// The forms of the appliance's time objects: the calendars manager (every
// time object: add, modify, remove, then send the changes), the calendar
// edit form (name, description and week of one time object) and the
// borderless preview other forms show beside a button. The firmware-5 forms
// edit and show the week on the hour grid.

#include "firewall/modules/src/model/OCalendar.h"

#include "commonlib/StringList.h"
#include "compo/BasicForm.h"

#include <memory>
#include <string>

class QLineEdit;
class QMenu;
class QAction;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TCalendarCmd;
class TCustomTavrikCalendarGrid;
class TCustomWeekCalendar;
class TFirewallSession;
class TTranslator;

class TforCalendarEdit : public TforBasic {
    Q_OBJECT
public:
    explicit TforCalendarEdit(QWidget* owner = nullptr);
    ~TforCalendarEdit() override;

    // Edits the time object; on OK it holds the cleaned name, the trimmed
    // description and the week. otherNames (compared without regard to
    // case) are names the time object may not take; none: no check.
    static bool Execute(TCalendar& calendar, bool readOnly, const TStringList* otherNames);

    void IsModified(bool& modified) override;

    QLineEdit* edName;
    QLineEdit* edDescription;
    TCustomWeekCalendar* WeekCalendar;
    QToolButton* SpeedButton1; // "Handle"
    QToolButton* SpeedButton2; // "Create"
    QMenu* pmCalendar;
    QAction* miDelete;
    QAction* miCalendarReplicateOnOtherDays;
    TTranslator* Translator;

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Setup(TCalendar& calendar, bool readOnly, const TStringList* otherNames);
    // The controls' values as OK stores them.
    TCalendar Stored() const;

    TCalendar* calendar_ = nullptr;
    TCalendar working_;
    TStringList otherNames_;
    int popupDay_ = -1;
};

class TforCalendarEditV5 : public TforBasic {
    Q_OBJECT
public:
    explicit TforCalendarEditV5(QWidget* owner = nullptr);
    // Name and week; the description stays as it was.
    static bool Execute(TFirewallSession* session, TCalendar& calendar, bool readOnly);

    QLineEdit* edName;
    TCustomTavrikCalendarGrid* Calendar;
    TTranslator* Translator;

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;

private:
    TCalendar* calendar_ = nullptr;
};

// The week of a time object beside a control, without a frame of its own.
class TforCalendarPreview : public QWidget {
    Q_OBJECT
public:
    explicit TforCalendarPreview(QWidget* owner = nullptr);
    void Load(const TCalendar& calendar);
    TCustomWeekCalendar* WeekCalendar;
};

class TforCalendarPreviewV5 : public QWidget {
    Q_OBJECT
public:
    explicit TforCalendarPreviewV5(QWidget* owner = nullptr);
    void Load(const TCalendar& calendar);
    TCustomTavrikCalendarGrid* grid;
};

// Puts a window of the preview's size beside the anchor: above it, right
// edges lined up, or below it when there is no room above.
void PlaceBesideAnchor(QWidget& window, const QWidget& anchor);

// The previews the exports keep open, one of each kind.
void ShowCalendarPreviewBeside(QWidget* anchor, const TCalendar* calendar, bool firmware5);
void HideCalendarPreviewOf(bool firmware5);

class TforCalendars : public TforBasic {
    Q_OBJECT
public:
    TforCalendars(TFirewallSession* session, bool firmware5, QWidget* owner = nullptr);
    ~TforCalendars() override;

    // Checks the directory (main manager), downloads the time objects under
    // the wait window, shows the manager and, after OK, sends the changes.
    static bool Execute(TFirewallSession* session, bool firmware5);

    void IsModified(bool& modified) override;
    // Sends what differs between the reference list and the working list:
    // creations first, then updates, then removals (a renamed time object is
    // created under its new name before the old one goes); stops at the first
    // refusal. False when something was refused.
    bool SendChanges();

    const TCalendarList& Working() const { return working_; }
    const TCalendarList& Reference() const { return reference_; }

    QTreeWidget* grCalendars;
    QPushButton* bAdd;
    QPushButton* bModify;
    QPushButton* bRemove;
    TTranslator* Translator;

protected:
    void showEvent(QShowEvent* event) override;
    bool CloseQuery(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Download();
    void FillRows();
    void AddRow(const TCalendar& calendar);
    TCalendar RowCalendar(const QTreeWidgetItem* row) const;
    void RebuildWorking(TCalendarList& list) const;
    void AddClick();
    void ModifyClick();
    void RemoveClick();
    // The names of every row but except (none: all).
    TStringList RowNames(const QTreeWidgetItem* except) const;
    bool CanAdd() const;

    TFirewallSession* session_;
    bool firmware5_;
    std::unique_ptr<TCalendarCmd> cmd_;
    TCalendarList working_, reference_;
    QWidget* rowPreview_ = nullptr;
};

// The name a time object is stored under: trimmed, accents folded, every
// character but letters, digits, "-", "_" and "." made "_".
std::string CleanCalendarName(const std::string& typed);
