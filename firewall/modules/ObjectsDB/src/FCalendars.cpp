/*
 * Provides the calendar windows: two edit forms, two small previews and the manager that lists the
 * calendars and sends what changed. An edit form keeps a pointer to the caller's calendar, fills
 * its controls when shown and writes back on an accepted OK. The manager downloads into working_,
 * copies that to reference_ when shown and edits its rows alone. On OK it rebuilds working_ from
 * the rows, and SendChanges compares the two lists by name. So the download must come before
 * exec() and the sending after it.
 */
#include "firewall/modules/ObjectsDB/src/FCalendars.h"

#include "firewall/modules/ObjectsDB/src/CalendarGrid.h"
#include "firewall/modules/ObjectsDB/src/OCalendarCmd.h"
#include "firewall/modules/ObjectsDB/src/ObjectsText.h"
#include "firewall/modules/src/SessionScopes.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/model/OFWObjectCmd.h"
#include "firewall/modules/src/model/OLdap.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"
#include "compo/Translator.h"
#include "compo/WeekCalendar.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace objectsui;

namespace {

constexpr int kHelpContext = 23;
// The bit of the session level that lets the manager's OK button be used.
constexpr uint32_t kModifyRight = 0x1;

void ShowError(const std::string& text, int kind = 1)
{
    // Without a session UI the message is dropped.
    if (ISessionUi* ui = SessionUi())
        ui->ShowMessage(text, kind, 0);
}

// Swallows the double quote typed into the watched controls.
bool IsQuoteKey(QEvent* event)
{
    // Compares the text the key produces, not its code, so the keyboard layout does not matter.
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == "\"";
}

bool ContainsName(const TStringList& names, const std::string& name)
{
    // Letter case is ignored: "Office" and "OFFICE" count as the same name.
    for (const std::string& other : names)
        if (SameText(other, name))
            return true;
    return false;
}

// The look of the edit forms' colours and the week's behaviour.
void SetUpWeek(TCustomWeekCalendar& week, bool preview)
{
    week.SetBehaviorMode(wbmDefinedLength);
    week.SetGranularity(5);
    week.SetLeftScaleWidth(100);
    week.SetTopScaleHeight(30);
    TWeekCalendarColors colors;
    colors.Background = QColor(0xE8, 0xE8, 0xE8);
    colors.FocusedDay = QColor(0xF0, 0xF0, 0xF0);
    week.SetColors(colors);
    // The preview gets drawing options alone; the options for creating, moving and resizing zones
    // are set for the edit form.
    if (preview) {
        week.SetDrawOptions(wcdoDrawGrip | wcdoDontDrawMinutesOnTopScale);
    } else {
        week.SetOptions(wcoAllowCrossCreation | wcoAllowZoneMoving | wcoAllowZoneResizing | wcoAllowFusion
                        | wcoAllowMultiSelection | wcoCreateOnClick);
        week.SetDrawOptions(wcdoDrawGrip);
        week.SetTopScaleGranularity(15);
    }
    week.OnGetZoneColor = [](TWeekZone*, QColor& color) { color = QColor(0x00, 0x00, 0xFF); };
    week.OnZonesFusion = [](TWeekZone*, TWeekZone*, bool& allowed) { allowed = true; };
    week.OnGetZoneHint = [](TWeekZone* zone, std::string& hint) {
        // LastTime belongs to the zone, hence the + 1: 480 to 719 is 240 minutes and shows as
        // 04:00.
        const int length = zone->LastTime - zone->FirstTime + 1;
        hint.clear();
        // A zone that wraps, or is longer than a day, keeps an empty hint.
        if (!zone->Wraps() && length <= kDayMinutes)
            hint = Message(1926) + QString::asprintf("%.2d:%.2d", length / 60, length % 60).toStdString();
    };
}

void SetUpGrid(TCustomTavrikCalendarGrid& grid)
{
    grid.SetOffColor(Qt::black);
    grid.SetOnColor(QColor(0x00, 0xFF, 0x00));
    grid.SetOnContourColor(QColor(0x00, 0x80, 0x00));
}

// Read-only fields lose their frame and take the button colour, so they look like labels. The
// colours come from the application's palette, not the edit's own, so switching back to editable
// restores the normal background.
void SetEditable(QLineEdit* edit, bool editable)
{
    edit->setReadOnly(!editable);
    edit->setFrame(editable);
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, QApplication::palette().color(editable ? QPalette::Base : QPalette::Button));
    edit->setPalette(palette);
}

// The in-place editor of the manager's rows: the description alone, without
// double quotes when asked.
class TDescriptionDelegate : public QStyledItemDelegate {
public:
    TDescriptionDelegate(bool noQuotes, QObject* parent) : QStyledItemDelegate(parent), noQuotes_(noQuotes) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // No editor means no editing. AddRow marks the whole row editable, so this test is what
        // limits it to the description.
        if (index.column() != 2)
            return nullptr;
        auto* editor = new QLineEdit(parent);
        // The pattern also matches an empty text, so a description can be cleared. The validator
        // belongs to the editor and goes with it.
        if (noQuotes_)
            editor->setValidator(new QRegularExpressionValidator(QRegularExpression("[^\"]*"), editor));
        return editor;
    }

private:
    bool noQuotes_;
};

// The one preview of each kind the exports keep open.
QPointer<QWidget>& OpenPreview(bool firmware5)
{
    // A QPointer turns null when its window is destroyed, so a preview that closed by itself
    // leaves no dangling pointer here.
    static QPointer<QWidget> main, v5;
    return firmware5 ? v5 : main;
}

} // namespace

std::string CleanCalendarName(const std::string& typed)
{
    // Trims first, so that outer blanks do not become underscores: " Work hours " gives
    // "Work_hours".
    return ReplaceCharsInSet(Trim(typed), {" "}, '_', true);
}

// ---- The edit forms

namespace {

// The frame both edit forms share: their names, title and help, and the grid
// of the client area.
QGridLayout* CalendarEditGrid(TforBasic& form, const char* name)
{
    form.setObjectName(name);
    form.setWindowTitle("Calendar edit");
    form.setProperty("HelpContext", kHelpContext);
    auto* grid = new QGridLayout(form.ClientArea());
    grid->setContentsMargins(8, 8, 8, 4);
    return grid;
}

// A caption and its line edit on a row of the grid.
QLineEdit* AddEditRow(QGridLayout* grid, int row, const char* labelName, const char* caption, const char* name)
{
    // The grid must already be installed on its widget, as CalendarEditGrid does; the controls
    // take that widget as parent.
    QWidget* area = grid->parentWidget();
    auto* edit = new QLineEdit(area);
    edit->setObjectName(name);
    auto* label = new QLabel(caption, area);
    label->setObjectName(labelName);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

// The name refused: focused, the message shown; false.
bool RefuseName(QLineEdit* edName, int32_t message)
{
    edName->setFocus();
    ShowError(Message(message));
    return false;
}

} // namespace

TforCalendarEdit::TforCalendarEdit(QWidget* owner) : TforBasic(owner)
{
    QGridLayout* grid = CalendarEditGrid(*this, "forCalendarEdit");
    edName = AddEditRow(grid, 0, "lblName", "Name :", "edName");
    edDescription = AddEditRow(grid, 1, "lblDescription", "Description :", "edDescription");
    WeekCalendar = new TCustomWeekCalendar(ClientArea());
    WeekCalendar->setObjectName("WeekCalendar");
    WeekCalendar->setMinimumSize(760, 220);
    SetUpWeek(*WeekCalendar, false);
    WeekCalendar->NewZoneTag = 0;
    grid->addWidget(WeekCalendar, 2, 0, 1, 2);
    grid->setRowStretch(2, 1);
    auto* buttons = new QHBoxLayout();
    SpeedButton1 = new QToolButton(ClientArea());
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setText("Handle");
    SpeedButton2 = new QToolButton(ClientArea());
    SpeedButton2->setObjectName("SpeedButton2");
    SpeedButton2->setText("Create");
    // The group is exclusive by default: checking one button releases the other, in step with the
    // edit mode.
    auto* group = new QButtonGroup(this);
    for (QToolButton* button : {SpeedButton1, SpeedButton2}) {
        button->setCheckable(true);
        button->setMinimumWidth(80);
        group->addButton(button);
        buttons->addWidget(button);
    }
    // setChecked() emits no clicked(), so this does not call SetEditMode.
    SpeedButton1->setChecked(true);
    buttons->addStretch(1);
    grid->addLayout(buttons, 3, 0, 1, 2);
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { WeekCalendar->SetEditMode(0); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { WeekCalendar->SetEditMode(1); });

    pmCalendar = new QMenu(this);
    pmCalendar->setObjectName("pmCalendar");
    miDelete = pmCalendar->addAction("Delete");
    miDelete->setObjectName("miDelete");
    pmCalendar->addSeparator();
    miCalendarReplicateOnOtherDays = pmCalendar->addAction("Replicate on other days");
    miCalendarReplicateOnOtherDays->setObjectName("miCalendarReplicateOnOtherDays");
    // This policy makes the widget emit customContextMenuRequested, which the next connection
    // relies on.
    WeekCalendar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(WeekCalendar, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Remembered while the pointer is still over the week; when the action is triggered it is
        // over the menu.
        popupDay_ = WeekCalendar->HoverDay();
        miDelete->setEnabled(!WeekCalendar->Selection().empty());
        pmCalendar->popup(WeekCalendar->mapToGlobal(at));
    });
    connect(miDelete, &QAction::triggered, this, [this] { WeekCalendar->DeleteSelectedZones(); });
    connect(miCalendarReplicateOnOtherDays, &QAction::triggered, this, [this] {
        // A negative day replicates nothing; otherwise the target range 0 to 6 is the whole week.
        if (popupDay_ >= 0)
            WeekCalendar->ReplicateDay(popupDay_, 0, 6);
    });
    for (QObject* watched : {static_cast<QObject*>(edName), static_cast<QObject*>(edDescription),
                             static_cast<QObject*>(WeekCalendar)})
        watched->installEventFilter(this);

    Translator = AttachTranslator(this, "Translator");
    SetConfirmOnCancel(true);
    resize(792, 352);
}

TforCalendarEdit::~TforCalendarEdit() = default;

// Keeps the address of the calendar, which must outlive the form, but copies the names. With null
// names the list stays empty and no name is refused as a duplicate.
void TforCalendarEdit::Setup(TCalendar& calendar, bool readOnly, const TStringList* otherNames)
{
    calendar_ = &calendar;
    if (otherNames)
        otherNames_ = *otherNames;
    SetEditable(edName, !readOnly);
    SetEditable(edDescription, !readOnly);
}

// True means the calendar has already been overwritten by CloseQuery; on any other result it is as
// it was passed.
bool TforCalendarEdit::Execute(TCalendar& calendar, bool readOnly, const TStringList* otherNames)
{
    TforCalendarEdit form(QApplication::activeWindow());
    form.Setup(calendar, readOnly, otherNames);
    return form.exec() == mrOk;
}

void TforCalendarEdit::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    // Spontaneous shows come from the window system, for example on restoring a minimised window.
    // Loading again then would throw away the user's edits.
    if (!calendar_ || event->spontaneous())
        return;
    // The snapshot IsModified compares with.
    working_.Assign(*calendar_);
    edName->setText(Q(calendar_->Name));
    edDescription->setText(Q(calendar_->Description));
    WeekCalendar->LoadFromHoursText(calendar_->Hours, 0);
    edName->setFocus();
}

bool TforCalendarEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event here, so the quote does not reach the field.
    if ((watched == edName || watched == edDescription) && IsQuoteKey(event))
        return true;
    if (watched == WeekCalendar && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        WeekCalendar->DeleteSelectedZones();
        return true;
    }
    return TforBasic::eventFilter(watched, event);
}

TCalendar TforCalendarEdit::Stored() const
{
    // Starts from a copy of the caller's calendar, so members without a control here, such as Dn,
    // keep their value.
    TCalendar stored = calendar_ ? *calendar_ : TCalendar::Empty();
    stored.Name = CleanCalendarName(Text(edName));
    stored.Description = Trim(Text(edDescription));
    stored.Hours = WeekCalendar->SaveToHoursText(0);
    return stored;
}

bool TforCalendarEdit::CloseQuery(int result)
{
    if (result == mrOk && calendar_) {
        // Emptiness is tested on the typed text, duplicates on the cleaned one: "Work hours" is
        // refused when another calendar is called "Work_hours". The calendar is overwritten after
        // both tests passed.
        const std::string cleaned = CleanCalendarName(Text(edName));
        if (Trim(Text(edName)).empty())
            return RefuseName(edName, 99);
        if (ContainsName(otherNames_, cleaned))
            return RefuseName(edName, 2084);
        *calendar_ = Stored();
        return true;
    }
    return TforBasic::CloseQuery(result);
}

void TforCalendarEdit::IsModified(bool& modified)
{
    // Compares what OK would store, so a blank typed after the name does not count as a change.
    modified = calendar_ && !Stored().Equals(working_);
}

// ---- The firmware-5 edit form

TforCalendarEditV5::TforCalendarEditV5(QWidget* owner) : TforBasic(owner)
{
    QGridLayout* grid = CalendarEditGrid(*this, "forCalendarEditV5");
    edName = AddEditRow(grid, 0, "lblName", "Name :", "edName");
    auto* calendarLabel = new QLabel("Calendar :", ClientArea());
    calendarLabel->setObjectName("lblCalendar");
    Calendar = new TCustomTavrikCalendarGrid(ClientArea());
    Calendar->setObjectName("Calendar");
    SetUpGrid(*Calendar);
    grid->addWidget(calendarLabel, 1, 0, 1, 2);
    grid->addWidget(Calendar, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    Translator = AttachTranslator(this, "Translator");
    // The grid has a fixed size that grows with the longest day name, so the form takes its size
    // hint when that exceeds 712.
    resize(std::max(712, sizeHint().width()), 318);
}

bool TforCalendarEditV5::Execute(TFirewallSession*, TCalendar& calendar, bool readOnly)
{
    TforCalendarEditV5 form(QApplication::activeWindow());
    // CloseQuery writes through this pointer, so the calendar has to outlive the form.
    form.calendar_ = &calendar;
    SetEditable(form.edName, !readOnly);
    return form.exec() == mrOk;
}

void TforCalendarEditV5::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    // As in the other form, a show by the window system must not reload the controls over the
    // edits.
    if (!calendar_ || event->spontaneous())
        return;
    edName->setText(Q(calendar_->Name));
    Calendar->LoadFromHoursText(calendar_->Hours);
    edName->setFocus();
}

bool TforCalendarEditV5::CloseQuery(int result)
{
    if (result != mrOk || !calendar_)
        return TforBasic::CloseQuery(result);
    if (Trim(Text(edName)).empty())
        return RefuseName(edName, 99);
    // Name and hours are the two members replaced; description and identifier keep what the caller
    // passed.
    calendar_->Name = CleanCalendarName(Text(edName));
    calendar_->Hours = Calendar->SaveToHoursText();
    return true;
}

// ---- Previews

TforCalendarPreview::TforCalendarPreview(QWidget* owner) : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName("forCalendarPreview");
    resize(582, 165);
    auto* layout = new QVBoxLayout(this);
    // The margin of one pixel lets the black background show as a frame around the week.
    layout->setContentsMargins(1, 1, 1, 1);
    setStyleSheet("#forCalendarPreview { background: black; }");
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    WeekCalendar = new TCustomWeekCalendar(this);
    WeekCalendar->setObjectName("WeekCalendar");
    SetUpWeek(*WeekCalendar, true);
    layout->addWidget(WeekCalendar);
}

void TforCalendarPreview::Load(const TCalendar& calendar)
{
    WeekCalendar->LoadFromHoursText(calendar.Hours, 0);
}

TforCalendarPreviewV5::TforCalendarPreviewV5(QWidget* owner) : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setObjectName("forCalendarPreviewV5");
    resize(461, 114);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    grid = new TCustomTavrikCalendarGrid(this);
    grid->setObjectName("grid");
    SetUpGrid(*grid);
    // A small font, so that the hour labels fit cells of 17 by 12 pixels.
    QFont small = grid->font();
    small.setPixelSize(8);
    grid->setFont(small);
    grid->SetCellSizes(17, 17, 12, 12);
    // The initials keep column 0 at 17 pixels, where full names would widen it. The grid then
    // measures 17 + 17 * 24 + 25 + 3 = 453 by 12 + 12 * 7 + 8 + 3 = 107, which fits the window
    // with its margins of 2.
    grid->SetDayShortCut(true);
    layout->addWidget(grid);
}

void TforCalendarPreviewV5::Load(const TCalendar& calendar)
{
    grid->LoadFromHoursText(calendar.Hours);
}

// Puts the window above the anchor with right edges aligned, below it when the top would be
// negative, and with left edges aligned when the left would be. For an anchor at 600,100 of 80 by
// 20 and a window of 582 by 165, 100 - 165 is negative, so the top is 121 and the left 600 + 80 -
// 582 = 98.
void PlaceBesideAnchor(QWidget& window, const QWidget& anchor)
{
    const QPoint corner = anchor.mapToGlobal(QPoint(0, 0));
    const int top = corner.y() - window.height() < 0 ? corner.y() + anchor.height() + 1
                                                     : corner.y() - window.height() - 1;
    int left = corner.x() + anchor.width() - window.width();
    if (left < 0)
        left = corner.x();
    window.move(left, top);
}

void ShowCalendarPreviewBeside(QWidget* anchor, const TCalendar* calendar, bool firmware5)
{
    QPointer<QWidget>& open = OpenPreview(firmware5);
    // While a preview of this kind is open a further request is ignored, even for another
    // calendar; it has to be hidden first.
    if (!calendar || !anchor || open)
        return;
    QWidget* preview = nullptr;
    if (firmware5) {
        auto* made = new TforCalendarPreviewV5();
        made->Load(*calendar);
        preview = made;
    } else {
        auto* made = new TforCalendarPreview();
        made->Load(*calendar);
        preview = made;
    }
    // The preview has no parent, so closing it is what frees it.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    // Placing uses the window's size, which the constructor has already set, so it can come before
    // show().
    PlaceBesideAnchor(*preview, *anchor);
    preview->show();
    open = preview;
}

void HideCalendarPreviewOf(bool firmware5)
{
    QPointer<QWidget>& open = OpenPreview(firmware5);
    if (open) {
        open->close();
        // Deletion on close is deferred to the event loop, so the pointer would stay set for a
        // while and the next preview would be refused. With nothing open the call does nothing.
        open = nullptr;
    }
}

// ---- The managers

TforCalendars::TforCalendars(TFirewallSession* session, bool firmware5, QWidget* owner)
    : TforBasic(owner), session_(session), firmware5_(firmware5), cmd_(std::make_unique<TCalendarCmd>(session))
{
    setObjectName(firmware5 ? "forCalendarsV5" : "forCalendars");
    setWindowTitle("Calendars manager");
    setProperty("HelpContext", kHelpContext);
    auto* layout = new QHBoxLayout(ClientArea());
    layout->setContentsMargins(8, 8, 8, 4);
    grCalendars = new QTreeWidget(ClientArea());
    grCalendars->setObjectName("grCalendars");
    grCalendars->setRootIsDecorated(false);
    grCalendars->setColumnCount(4);
    grCalendars->setHeaderLabels({"Calendars", "Value", "Description", "InternalName"});
    // The hidden columns hold the hours text and the identifier, so that a row carries the whole
    // calendar and RowCalendar can rebuild it.
    grCalendars->setColumnHidden(1, true);
    grCalendars->setColumnHidden(3, true);
    grCalendars->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                 | QAbstractItemView::SelectedClicked);
    grCalendars->header()->setStretchLastSection(false);
    grCalendars->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    grCalendars->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    grCalendars->setColumnWidth(0, 140);
    grCalendars->setItemDelegate(new TDescriptionDelegate(!firmware5, grCalendars));
    // An item view gets its mouse events on the viewport, not on the tree itself.
    grCalendars->viewport()->installEventFilter(this);
    layout->addWidget(grCalendars, 1);
    auto* buttons = new QVBoxLayout();
    bAdd = new QPushButton("&Add", ClientArea());
    bAdd->setObjectName("bAdd");
    bModify = new QPushButton("&Modify", ClientArea());
    bModify->setObjectName("bModify");
    bRemove = new QPushButton("&Remove", ClientArea());
    bRemove->setObjectName("bRemove");
    for (QPushButton* button : {bAdd, bModify, bRemove})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(bAdd, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(bModify, &QPushButton::clicked, this, [this] { ModifyClick(); });
    connect(bRemove, &QPushButton::clicked, this, [this] { RemoveClick(); });
    connect(grCalendars, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int column) {
        // A double click on the name opens the form; on the description it starts the editor in
        // the row.
        if (column == 0)
            ModifyClick();
    });
    Translator = AttachTranslator(this, "Translator");
    TranslateColumnTitles(*Translator, *grCalendars);
    SetSendMode(true);
    SetConfirmOnCancel(!firmware5);
    resize(540, 320);
}

TforCalendars::~TforCalendars()
{
    // The row preview is created without a parent, so nothing else frees it if the manager goes
    // while the button is held.
    delete rowPreview_;
}

bool TforCalendars::Download()
{
    // A named local, so it lives until the download has returned.
    TWaitShown wait(session_->WaitForm(), true, Message(708));
    return cmd_->DownloadCalendars(working_);
}

bool TforCalendars::Execute(TFirewallSession* session, bool firmware5)
{
    // For the main family the directory must be both enabled and readable; otherwise a message is
    // shown and no window opens.
    if (!firmware5) {
        const TLdapInfo& directory = session->GetLdapInfo();
        if (!directory.Read || !directory.Enabled) {
            session->ShowMessage(Message(2200), 0, 0);
            return false;
        }
    }
    TforCalendars form(session, firmware5, QApplication::activeWindow());
    // Must come before exec(): showing the form fills the rows from the downloaded list. False is
    // the answer to a failed download, a cancelled form and a failed sending alike.
    if (!form.Download())
        return false;
    if (form.exec() != mrOk)
        return false;
    TWaitShown wait(session->WaitForm(), true, Message(709));
    return form.SendChanges();
}

void TforCalendars::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    if (event->spontaneous())
        return;
    // The state before any edit, which IsModified and SendChanges compare with.
    reference_.Assign(working_);
    FillRows();
    // Without the modify right the calendars can be looked at, but OK stays disabled.
    bOK->setEnabled(session_->GetSessionLevel() & kModifyRight);
}

void TforCalendars::FillRows()
{
    grCalendars->clear();
    for (int i = 0; i < working_.Count(); ++i)
        AddRow(*working_.GetItem(i));
    // AddRow makes each new row current, so the selection goes back to the first one. For an empty
    // list the item is null and no row is current.
    grCalendars->setCurrentItem(grCalendars->topLevelItem(0));
}

void TforCalendars::AddRow(const TCalendar& calendar)
{
    auto* row = new QTreeWidgetItem(grCalendars);
    row->setText(0, Q(calendar.Name));
    row->setText(1, Q(calendar.Hours));
    row->setText(2, Q(calendar.Description));
    if (!firmware5_)
        row->setText(3, Q(calendar.Dn));
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    grCalendars->setCurrentItem(row);
}

TCalendar TforCalendars::RowCalendar(const QTreeWidgetItem* row) const
{
    // The reverse of AddRow. The constructor takes name, identifier, hours and description, which
    // is not the order of the columns.
    return TCalendar(QStringToAnsi(row->text(0)), firmware5_ ? std::string() : QStringToAnsi(row->text(3)),
                     QStringToAnsi(row->text(1)), QStringToAnsi(row->text(2)));
}

void TforCalendars::RebuildWorking(TCalendarList& list) const
{
    // Touches its argument alone, so IsModified can use it on a scratch list while CloseQuery
    // passes working_.
    list.Clear();
    for (int i = 0; i < grCalendars->topLevelItemCount(); ++i)
        list.Add(RowCalendar(grCalendars->topLevelItem(i)));
}

TStringList TforCalendars::RowNames(const QTreeWidgetItem* except) const
{
    TStringList names;
    for (int i = 0; i < grCalendars->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = grCalendars->topLevelItem(i);
        // The row being edited is left out, or keeping its own name would count as a duplicate.
        if (row != except)
            names.Add(QStringToAnsi(row->text(0)));
    }
    return names;
}

bool TforCalendars::CanAdd() const
{
    const TLdapInfo& directory = session_->GetLdapInfo();
    // An external directory needs a configuration DN before a calendar can be added; with any
    // other directory this is not asked.
    if (!directory.External || !directory.ExternalDirectory.ConfigurationDN.empty())
        return true;
    session_->ShowMessage(Message(235), 0, 0);
    return false;
}

void TforCalendars::AddClick()
{
    if (!CanAdd())
        return;
    TCalendar calendar = TCalendar::Empty();
    const TStringList names = RowNames(nullptr);
    // Adds a row and sends nothing; the appliance hears of it after OK, through SendChanges.
    if (TforCalendarEdit::Execute(calendar, false, firmware5_ ? nullptr : &names))
        AddRow(calendar);
}

void TforCalendars::ModifyClick()
{
    QTreeWidgetItem* row = grCalendars->currentItem();
    if (!row)
        return;
    TCalendar calendar = RowCalendar(row);
    // Names are collected without this row, so that its unchanged name is accepted.
    const TStringList names = RowNames(row);
    if (!TforCalendarEdit::Execute(calendar, false, firmware5_ ? nullptr : &names))
        return;
    // The identifier column is left as it is. A changed name makes SendChanges create a calendar
    // under the new name and remove the old one.
    row->setText(0, Q(calendar.Name));
    row->setText(1, Q(calendar.Hours));
    row->setText(2, Q(calendar.Description));
}

void TforCalendars::RemoveClick()
{
    // Deleting an item takes it out of the tree; with no current row this deletes null, which does
    // nothing.
    delete grCalendars->currentItem();
}

bool TforCalendars::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (watched == grCalendars->viewport() && (press || event->type() == QEvent::MouseButtonRelease)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The preview lasts as long as the right button is held: the press opens it over the row
        // and the release destroys it.
        if (press && mouse->button() == Qt::RightButton) {
            if (QTreeWidgetItem* row = grCalendars->itemAt(mouse->position().toPoint())) {
                delete rowPreview_;
                auto* preview = new TforCalendarPreview();
                preview->Load(RowCalendar(row));
                const QRect cell = grCalendars->visualItemRect(row);
                preview->move(grCalendars->viewport()->mapToGlobal(cell.topLeft()));
                preview->show();
                rowPreview_ = preview;
            }
            // Right presses end here even off the rows, so the tree does not act on them.
            return true;
        }
        if (!press && mouse->button() == Qt::RightButton) {
            delete rowPreview_;
            rowPreview_ = nullptr;
            return true;
        }
    }
    return TforBasic::eventFilter(watched, event);
}

bool TforCalendars::CloseQuery(int result)
{
    if (result == mrOk) {
        // Takes the rows over before the form closes; SendChanges reads working_, not the tree.
        RebuildWorking(working_);
        return true;
    }
    return TforBasic::CloseQuery(result);
}

void TforCalendars::IsModified(bool& modified)
{
    TCalendarList rows;
    RebuildWorking(rows);
    modified = !rows.Equals(reference_);
}

// Creates, then updates, then removes, matching calendars by name. With A and B downloaded and
// rows B, with new hours, and C, it creates C, updates the hours of B and removes A. The first
// failure ends it with false, and what was sent before stays done.
bool TforCalendars::SendChanges()
{
    for (int i = 0; i < working_.Count(); ++i) {
        TCalendar& edited = *working_.GetItem(i);
        if (!reference_.FindByName(edited.Name) && !cmd_->CreateCalendar(edited))
            return false;
    }
    for (int i = 0; i < reference_.Count(); ++i) {
        const TCalendar& before = *reference_.GetItem(i);
        if (TCalendar* edited = working_.FindByName(before.Name)) {
            // The identifier is the appliance's: the one it had when downloaded.
            TCalendar sent = *edited;
            sent.Dn = before.Dn;
            // Each changed member is a command of its own, so a calendar with new hours and a new
            // description is sent twice, and an unchanged one not at all.
            if (edited->Hours != before.Hours && !cmd_->UpdateCalendar(sent, cfHours))
                return false;
            if (edited->Description != before.Description && !cmd_->UpdateCalendar(sent, cfDescription))
                return false;
        }
    }
    // Removal comes last, so a renamed calendar exists under its new name before the old one goes.
    for (int i = 0; i < reference_.Count(); ++i) {
        const TCalendar& before = *reference_.GetItem(i);
        if (!working_.FindByName(before.Name) && !cmd_->RemoveCalendar(before))
            return false;
    }
    return true;
}
