/*
 * Lets an administrator edit weekly slot programs as coloured zones on calendars, one page per
 * slot kind, and turns the edited zones back into program lines to send. The constructor builds
 * every page, but a page becomes a tab only when Load finds that the session may see it and its
 * slots and programs can be read. Edits touch only the calendars; each page keeps the lines it
 * loaded, and comparing these with freshly generated lines decides what is sent. Closing with OK
 * runs Save, and a refused command keeps the window open. Load has to run before the window is
 * shown, because showing it picks a tab among the loaded pages.
 */
#include "firewall/modules/Slots/src/FSlotScheduler.h"

#include "firewall/modules/Slots/src/FSlotAddProg.h"
#include "firewall/modules/Slots/src/FSlotColors.h"
#include "firewall/modules/Slots/src/SlotPrograms.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/SessionUi.h"
#include "firewall/modules/src/bind/DEFGlobal.h"
#include "firewall/modules/src/rules/OSlotCmd.h"

#include "commonlib/StringList.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelSection.h"
#include "compo/IRes.h"
#include "compo/WeekCalendar.h"
#include "compo/ZelMessageDlg.h"

#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Bits tested against the session level: the first one enables OK, the others decide which pages
// are loaded.
constexpr uint32_t kModifyRight = 0x1;
constexpr uint32_t kFilterRight = 0x10;
constexpr uint32_t kVpnRight = 0x20;
constexpr uint32_t kUrlRight = 0x200;
constexpr uint32_t kGlobalRight = 0x20000;

QColor FromStored(TColor color)
{
    return QColor::fromRgb(ColorToRgb(color));
}

} // namespace

// Builds all the widgets without contacting the firewall. The five pages are created whatever the
// rights are, so code that walks pages_ can use every Calendar pointer even when the page was
// never loaded.
TforSlotScheduler::TforSlotScheduler(TFirewallSession* session, TSlotKind kind, TSlotScope scope, QWidget* owner)
    : TforBasic(owner)
    , session_(session)
    , kind_(kind)
    , scope_(scope)
{
    setObjectName(QStringLiteral("forSlotScheduler"));
    setWindowTitle(tr("Slot scheduler"));
    colors_.Load();
    auto* layout = new QVBoxLayout(ClientArea());
    auto* tools = new QHBoxLayout;
    auto* labSlot = new QLabel(tr("Pick a slot :"), ClientArea());
    labSlot->setObjectName(QStringLiteral("labSlot"));
    tools->addWidget(labSlot);
    cbSlot = new QComboBox(ClientArea());
    cbSlot->setObjectName(QStringLiteral("cbSlot"));
    cbSlot->setMinimumWidth(220);
    tools->addWidget(cbSlot);
    bCreate = new QToolButton(ClientArea());
    bCreate->setObjectName(QStringLiteral("bCreate"));
    bCreate->setText(tr("Create"));
    bCreate->setCheckable(true);
    bCreate->setChecked(true);
    // Auto-exclusive buttons with the same parent exclude each other, so Create and Select act as
    // a two-way switch that starts on Create.
    bCreate->setAutoExclusive(true);
    bSelect = new QToolButton(ClientArea());
    bSelect->setObjectName(QStringLiteral("bSelect"));
    bSelect->setText(tr("Select"));
    bSelect->setCheckable(true);
    bSelect->setAutoExclusive(true);
    tools->addWidget(bCreate);
    tools->addWidget(bSelect);
    tools->addSpacing(12);
    bAdd = new QPushButton(tr("Add..."), ClientArea());
    bAdd->setObjectName(QStringLiteral("bAdd"));
    bClearAll = new QPushButton(tr("Clear all"), ClientArea());
    bClearAll->setObjectName(QStringLiteral("bClearAll"));
    bClearSlot = new QPushButton(tr("Clear a slot"), ClientArea());
    bClearSlot->setObjectName(QStringLiteral("bClearSlot"));
    bColors = new QPushButton(tr("Customize colors..."), ClientArea());
    bColors->setObjectName(QStringLiteral("bColors"));
    for (QPushButton* button : {bAdd, bClearAll, bClearSlot, bColors})
        tools->addWidget(button);
    tools->addStretch();
    layout->addLayout(tools);
    pcPages = new QTabWidget(ClientArea());
    pcPages->setObjectName(QStringLiteral("pcPages"));
    layout->addWidget(pcPages, 1);

    pmCalendar = new QMenu(this);
    miDelete = pmCalendar->addAction(tr("Delete"));
    miCopyDay = pmCalendar->addAction(tr("Copy day"));
    miPasteDay = pmCalendar->addAction(tr("Paste day"));

    // The last flag tells whether the page offers slot 0, the deactivated state. The local filter
    // page is the one that does not, so its programs are compared and sent from slot 1 instead of
    // 0.
    BuildPage(pgGlobalFilter, tr("Filter (Global)"), TSlotKind::Filter, true, true);
    BuildPage(pgFilter, tr("Filter"), TSlotKind::Filter, false, false);
    BuildPage(pgNat, tr("Nat"), TSlotKind::Nat, false, true);
    BuildPage(pgVpn, tr("Vpn"), TSlotKind::Vpn, false, true);
    BuildPage(pgUrl, tr("Url"), TSlotKind::Url, false, true);

    connect(pcPages, &QTabWidget::currentChanged, this, [this] { PageChanged(); });
    connect(cbSlot, qOverload<int>(&QComboBox::activated), this, [this](int item) { ChooseSlotItem(item); });
    // The picked slot is applied again before drawing starts, so new zones carry the number shown
    // in the combo box.
    connect(bCreate, &QToolButton::clicked, this, [this] {
        ChooseSlotItem(cbSlot->currentIndex());
        if (TPage* page = CurrentPage())
            page->Calendar->SetEditMode(TCustomWeekCalendar::emCreate);
    });
    connect(bSelect, &QToolButton::clicked, this, [this] {
        if (TPage* page = CurrentPage())
            page->Calendar->SetEditMode(TCustomWeekCalendar::emHandle);
    });
    connect(bAdd, &QPushButton::clicked, this, [this] { AddPeriod(); });
    connect(bClearAll, &QPushButton::clicked, this, [this] { ClearAll(); });
    connect(bClearSlot, &QPushButton::clicked, this, [this] { ClearSlot(); });
    connect(bColors, &QPushButton::clicked, this, [this] {
        if (!TdlgSlotColors::Execute(this))
            return;
        // The calendars ask for a zone's colour through a callback that reads colors_, so
        // reloading it and repainting is enough; no zone has to change.
        colors_.Load();
        for (TPage& page : pages_)
            page.Calendar->update();
    });
    connect(miDelete, &QAction::triggered, this, [this] {
        if (TPage* page = CurrentPage())
            page->Calendar->DeleteSelectedZones();
    });
    // Copies the day under the mouse when the menu was opened. A zone belongs to the day it starts
    // in: one that began the day before and runs into this day is not copied. Only the start
    // minute and the slot are kept, not the end. With 1440 minutes to a day, a zone starting at
    // 3390 is on day 2 at minute 510, which is 08:30.
    connect(miCopyDay, &QAction::triggered, this, [this] {
        TPage* page = CurrentPage();
        if (!page || popupDay_ < 0)
            return;
        std::vector<TCopiedZone> copied;
        const TWeekZoneList& zones = page->Calendar->Zones();
        for (int i = 0; i < zones.Count(); ++i)
            if (zones.Item(i)->FirstTime / kDayMinutes == popupDay_)
                copied.push_back({zones.Item(i)->FirstTime % kDayMinutes, zones.Item(i)->Tag});
        // Copying a day without zones still stores a list, an empty one. Paste is then enabled and
        // simply empties the target day.
        copiedDay_ = std::move(copied);
    });
    connect(miPasteDay, &QAction::triggered, this, [this] {
        TPage* page = CurrentPage();
        if (!page || popupDay_ < 0 || !copiedDay_)
            return;
        TCustomWeekCalendar* calendar = page->Calendar;
        // The target day is emptied first, so pasting replaces its zones instead of mixing both
        // sets. The loop runs backwards because removing a zone shifts the ones after it.
        for (int i = calendar->Zones().Count() - 1; i >= 0; --i)
            if (calendar->Zones().Item(i)->FirstTime / kDayMinutes == popupDay_)
                calendar->RemoveZone(calendar->Zones().Item(i));
        // Each start is moved to the target day: minute 510 pasted on day 4 gives 4 * 1440 + 510 =
        // 6270. The -1 means no end is given, as in AddPeriod.
        for (const TCopiedZone& zone : *copiedDay_)
            AddSlotPeriod(*calendar, zone.Slot, popupDay_ * kDayMinutes + zone.MinuteOfDay, -1);
    });
    resize(980, 560);
}

TforSlotScheduler::~TforSlotScheduler() = default;

// Fills one entry of pages_ and wires its calendar. The sheet stays outside the tab control until
// Load adds it.
void TforSlotScheduler::BuildPage(
    TPageIndex index, const QString& caption, TSlotKind kind, bool global, bool offersDeactivated)
{
    // The callbacks below keep this reference. It stays valid because pages_ is an array inside
    // the form and its elements never move.
    TPage& page = pages_[index];
    page.Kind = kind;
    page.Global = global;
    page.OffersDeactivated = offersDeactivated;
    page.Sheet = new QWidget(this);
    // The object name doubles as the tab title: Load reads it back when it adds the sheet.
    page.Sheet->setObjectName(caption);
    auto* layout = new QVBoxLayout(page.Sheet);
    page.Bar = new QWidget(page.Sheet);
    auto* bar = new QHBoxLayout(page.Bar);
    bar->setContentsMargins(0, 0, 0, 0);
    page.cbEnabled = new QCheckBox(tr("Enabled"), page.Bar);
    page.cbEnabled->setObjectName(QStringLiteral("cbEnabled"));
    bar->addWidget(page.cbEnabled);
    bar->addStretch();
    layout->addWidget(page.Bar);
    TCustomWeekCalendar* calendar = new TCustomWeekCalendar(page.Sheet);
    page.Calendar = calendar;
    calendar->SetBehaviorMode(wbmTickLength);
    calendar->SetGranularity(5);
    calendar->SetTopScaleGranularity(15);
    calendar->SetLeftScaleWidth(100);
    calendar->SetTopScaleHeight(30);
    calendar->Colors().Background = FromStored(16761024);
    calendar->Colors().FocusedDay = FromStored(16763080);
    // No fusion: each switch time of a slot counts (it takes the slot back
    // after a change by hand), so two starts of one slot never become one.
    uint32_t options = wcoAllowCrossCreation | wcoAllowZoneResizing | wcoUseFillOnCreation | wcoCreateOnClick
        | wcoAllowMultiDay;
    // Zones on the global page can be created and resized, but not moved.
    if (!global)
        options |= wcoAllowZoneMoving;
    calendar->SetOptions(options);
    calendar->OnGetZoneColor = [this](TWeekZone* zone, QColor& color) { color = colors_.At(zone->Tag); };
    calendar->OnGetZoneCaption = [this, &page](TWeekZone* zone, std::string& text) {
        ZoneCaption(page, zone->Tag, text);
    };
    // A zone whose tag is not in the slot list is described as slot 0, deactivated. The lookup
    // happens at each call, so it uses the list LoadPage read later.
    calendar->OnGetZoneHint = [&page](TWeekZone* zone, std::string& text) {
        const TSlot* slot = page.Slots.FindSlot(zone->Tag);
        text = QStringToAnsi(slot ? SlotMsg(330) + QString::number(zone->Tag) + QStringLiteral(" - ") + SlotQ(slot->Name)
                                  : SlotMsg(330) + QStringLiteral("0 (") + SlotMsg(2096) + QStringLiteral(")"));
    };
    if (global)
        calendar->OnDrawBackgroundBand = [calendar](QPainter& painter, int, const QRect& band) {
            painter.fillRect(band, calendar->Colors().Background);
        };
    calendar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(calendar, &QWidget::customContextMenuRequested, this, [this, calendar](const QPoint& at) {
        // The day is remembered now because the copy and paste actions run later, when the mouse
        // is over the menu and no longer over the day.
        popupDay_ = calendar->HoverDay();
        miDelete->setEnabled(!calendar->Selection().empty());
        miPasteDay->setEnabled(copiedDay_.has_value());
        pmCalendar->popup(calendar->mapToGlobal(at));
    });
    // The widget context limits the Delete key to the calendar that has the focus, so the
    // shortcuts of the five pages do not compete.
    auto* remove = new QShortcut(QKeySequence(Qt::Key_Delete), calendar, nullptr, nullptr, Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, calendar, [calendar] { calendar->DeleteSelectedZones(); });
    layout->addWidget(calendar, 1);
    page.Sheet->hide();
}

// Gives the number and name of a known slot, for example "3 - Night", and a fixed message for any
// tag missing from the list.
void TforSlotScheduler::ZoneCaption(const TPage& page, int32_t slot, std::string& text) const
{
    const TSlot* found = page.Slots.FindSlot(slot);
    text = found ? std::to_string(slot) + " - " + found->Name : GlobalTranslationContainer().GetMessage(1207);
}

QString TforSlotScheduler::TypeWord(const TPage& page) const
{
    return SlotQ(GetSlotTypeName(page.Kind, page.Global ? kScopeGlobal : kScopeLocal, kScopeLocal));
}

// Tells whether the session may see a page. NAT shares the filter right. The global page needs its
// own right and, in addition, global configuration either forced by the module or switched on in
// the settings.
bool TforSlotScheduler::Allowed(TPageIndex index) const
{
    const uint32_t level = session_->GetSessionLevel();
    switch (index) {
    case pgGlobalFilter:
        return (level & kGlobalRight)
            && (ThisModuleLibrary().ForceGlobalConfiguration() || TTavrikConfiguration().GetShowGlobalConfiguration());
    case pgFilter:
    case pgNat:
        return level & kFilterRight;
    case pgVpn:
        return level & kVpnRight;
    case pgUrl:
        return level & kUrlRight;
    default:
        return false;
    }
}

// Reads the program state, the slots and the programs, in that order. Loaded is set only at the
// very end, so a page that failed halfway is ignored by CurrentPage, IsChanged and Save.
bool TforSlotScheduler::LoadPage(TPage& page)
{
    TSlotCmd command(session_, page.Global ? kScopeGlobal : kScopeLocal);
    // A failed state query does not reject the page: State and the check box both stay off, so
    // they agree and no change is reported.
    if (session_->GetCommandVersion() >= 6) {
        bool state = false;
        if (command.GetProgramState(page.Kind, kScopeDefault, state)) {
            page.State = state;
            page.cbEnabled->setChecked(state);
        }
    }
    if (!command.ListSlots(page.Slots, page.Kind, kScopeDefault))
        return false;
    TStringList answer;
    if (!command.ListPrograms(page.Kind, kScopeDefault, answer))
        return false;
    // The answer is put under a section header of its own so that the section reader can split it
    // into lines.
    TSections sections;
    sections.Add("[Slots]");
    sections.AddStrings(answer);
    const TStringList lines = sections.ReadSectionLines("Slots");
    // Eleven entries, for slot numbers 0 to 10; the position of a line in the answer is its slot
    // number. A number the answer does not reach stays empty, which differs from any generated
    // line and so counts as changed.
    page.Lines.assign(11, std::nullopt);
    TCustomWeekCalendar* calendar = page.Calendar;
    calendar->SetOptions(calendar->Options() & ~uint32_t(wcoCreateOnClick));
    for (int i = 0; i < lines.Count() && i <= 10; ++i) {
        page.Lines[size_t(i)] = lines[i];
        LoadSlotProgramLine(*calendar, lines[i], i);
    }
    calendar->SetOptions(calendar->Options() | wcoCreateOnClick);
    const int32_t active = page.Slots.ActiveSlot;
    // New zones start with the active slot. Active slot 0 is accepted only where the page offers
    // it; otherwise the calendar keeps its own tag and PageChanged settles the choice.
    if (page.OffersDeactivated ? active >= 0 : active > 0)
        calendar->NewZoneTag = active;
    page.Loaded = true;
    return true;
}

// Loads the permitted pages and adds a tab for each one that succeeds. A page that cannot be read
// is left out without stopping the others, so the result is false only when no page loaded. The
// Enabled bar is shown from command set 6, the first for which the state is read and sent.
bool TforSlotScheduler::Load()
{
    const TWaitScope wait(session_->WaitForm(), std::nullopt);
    const bool bars = session_->GetCommandVersion() >= 6;
    bool any = false;
    for (int i = 0; i < kPageCount; ++i) {
        TPage& page = pages_[i];
        page.Bar->setVisible(bars);
        if (!Allowed(TPageIndex(i)) || !LoadPage(page))
            continue;
        pcPages->addTab(page.Sheet, page.Sheet->objectName());
        any = true;
    }
    return any;
}

// Matches by sheet and not by tab index, because omitted pages make tab positions differ from
// TPageIndex. With only NAT and VPN loaded, tab 0 is pgNat, whose index is 2.
TforSlotScheduler::TPage* TforSlotScheduler::CurrentPage()
{
    for (TPage& page : pages_)
        if (page.Loaded && page.Sheet == pcPages->currentWidget())
            return &page;
    return nullptr;
}

void TforSlotScheduler::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimized window is
    // restored. They must not reset the tab and the drawing mode.
    if (event->spontaneous())
        return;
    bOK->setEnabled(session_->GetSessionLevel() & kModifyRight);
    TPageIndex asked = pgFilter;
    switch (kind_) {
    case TSlotKind::Nat:
        asked = pgNat;
        break;
    case TSlotKind::Filter:
        // The global page is opened only when that scope was asked for and the page loaded;
        // otherwise the local filter page is tried.
        asked = pages_[pgGlobalFilter].Loaded && scope_ == kScopeGlobal ? pgGlobalFilter : pgFilter;
        break;
    case TSlotKind::Vpn:
        asked = pgVpn;
        break;
    case TSlotKind::Url:
        asked = pgUrl;
        break;
    }
    // The first tab is the fallback when the requested page was not loaded.
    if (pcPages->count() > 0)
        pcPages->setCurrentIndex(0);
    if (pages_[asked].Loaded)
        pcPages->setCurrentWidget(pages_[asked].Sheet);
    // Called directly because the tab control sends no change signal when the wanted tab is
    // already current.
    PageChanged();
    for (TPage& page : pages_)
        page.Calendar->SetEditMode(TCustomWeekCalendar::emCreate);
}

// Refills the slot list for the page now in front. The choice is taken from the calendar's
// NewZoneTag, so each page keeps its own picked slot across tab changes; if that number is not
// listed, the first item is used.
void TforSlotScheduler::PageChanged()
{
    cbSlot->clear();
    TPage* page = CurrentPage();
    if (!page)
        return;
    if (page->OffersDeactivated)
        cbSlot->addItem(SlotMsg(330) + QStringLiteral("0 (") + SlotMsg(2096) + QStringLiteral(")"), 0);
    for (int i = 0; i < page->Slots.Slots.Count(); ++i) {
        const TSlot* slot = page->Slots.Slots.GetItem(i);
        cbSlot->addItem(
            SlotMsg(330) + QString::number(slot->Number) + QStringLiteral(" - ") + SlotQ(slot->Name), slot->Number);
    }
    const int item = cbSlot->findData(page->Calendar->NewZoneTag);
    cbSlot->setCurrentIndex(item >= 0 ? item : 0);
    // Setting the index from code does not emit activated, so the choice has to be applied here.
    // An empty list gives -1, which ChooseSlotItem ignores.
    ChooseSlotItem(cbSlot->currentIndex());
}

void TforSlotScheduler::ChooseSlotItem(int item)
{
    TPage* page = CurrentPage();
    if (!page || item < 0)
        return;
    const int32_t number = cbSlot->itemData(item).toInt();
    TCustomWeekCalendar* calendar = page->Calendar;
    calendar->NewZoneTag = number;
    const int32_t active = page->Slots.ActiveSlot;
    // NewZoneTag is the picked slot, while FillZoneTag prefers the active slot if it exists.
    // Picking 5 with slot 3 active gives 5 and 3. When the active slot is not in the list, the
    // fill tag is 0 on a page that offers it, else 5 as well.
    if (page->Slots.FindSlot(active))
        calendar->FillZoneTag = active;
    else
        calendar->FillZoneTag = page->OffersDeactivated ? 0 : number;
    bClearSlot->setText(SlotQ(GlobalTranslationContainer().GetMessageFmt(1206, {std::to_string(number)})));
}

void TforSlotScheduler::AddPeriod()
{
    TPage* page = CurrentPage();
    if (!page)
        return;
    TSlotPeriod period;
    const bool deactivatedItem = page->Kind != TSlotKind::Filter;
    if (!TforSlotAddProg::Execute(page->Slots, deactivatedItem, period, this))
        return;
    // Times are minutes from the start of the week: day 1 at 08:30 gives 1440 + 510 = 1950. A
    // negative end day means that the period has no end and is passed on as -1.
    const int from = period.FromDay * kDayMinutes + period.FromTime.hour() * 60 + period.FromTime.minute();
    const int to = period.ToDay < 0 ? -1 : period.ToDay * kDayMinutes + period.ToTime.hour() * 60 + period.ToTime.minute();
    AddSlotPeriod(*page->Calendar, period.Slot, from, to);
}

// Asks for confirmation, but only when there is something to clear. The firewall keeps its
// programs until OK is pressed.
void TforSlotScheduler::ClearAll()
{
    TPage* page = CurrentPage();
    if (!page || page->Calendar->Zones().Count() == 0)
        return;
    if (ZelConfirm(GlobalTranslationContainer().GetMessageFmt(323, {QStringToAnsi(TypeWord(*page))})))
        page->Calendar->ClearZones();
}

// Removes the zones of the slot picked in the combo box, which is the number shown on the button.
// It walks backwards so that removals do not make it skip a zone.
void TforSlotScheduler::ClearSlot()
{
    TPage* page = CurrentPage();
    if (!page)
        return;
    const int32_t number = page->Calendar->NewZoneTag;
    TCustomWeekCalendar* calendar = page->Calendar;
    for (int i = calendar->Zones().Count() - 1; i >= 0; --i)
        if (calendar->Zones().Item(i)->Tag == number)
            calendar->RemoveZone(calendar->Zones().Item(i));
}

// Slot 0 has no need of an entry in the slot list, so its line always comes from the zones. Any
// other number missing from the list yields the empty program, so Save clears a program left on a
// slot that does not exist.
std::string TforSlotScheduler::NewLine(const TPage& page, int32_t slot) const
{
    if (slot == 0 || page.Slots.FindSlot(slot))
        return SlotProgramLine(page.Calendar->Zones(), slot);
    return kEmptySlotProgram;
}

bool TforSlotScheduler::IsChanged() const
{
    const bool states = session_->GetCommandVersion() >= 6;
    for (const TPage& page : pages_) {
        if (!page.Loaded)
            continue;
        // The range must match the one Save passes to SavePrograms, or a change could be reported
        // and never sent. The comparison is on text, so drawing a zone and removing it again
        // leaves nothing to send.
        for (int32_t n = page.OffersDeactivated ? 0 : 1; n <= 10; ++n)
            if (page.Lines[size_t(n)] != NewLine(page, n))
                return true;
        if (states && page.cbEnabled->isChecked() != page.State)
            return true;
    }
    return false;
}

// Sends the differing lines in slot order and stops at the first refusal. Each accepted line is
// recorded at once: if slots 2, 5 and 7 changed and 5 is refused, the next attempt starts at 5 and
// does not repeat 2.
bool TforSlotScheduler::SavePrograms(TSlotCmd& command, TPage& page, int32_t firstSlot)
{
    for (int32_t n = firstSlot; n <= 10; ++n) {
        const std::string line = NewLine(page, n);
        if (page.Lines[size_t(n)] == line)
            continue;
        // An empty program is sent as a clear command, not as a line.
        const bool sent = line == kEmptySlotProgram ? command.ClearPrograms(page.Kind, n, kScopeDefault)
                                                    : command.AddProgram(page.Kind, n, kScopeDefault, line);
        if (!sent)
            return false;
        page.Lines[size_t(n)] = line;
    }
    return true;
}

// Below command set 6 there is no state to send, which counts as success. An enabled state that
// did not change is skipped, while a cleared box is sent each time this is reached.
bool TforSlotScheduler::SaveState(TSlotCmd& command, TPage& page)
{
    if (session_->GetCommandVersion() < 6)
        return true;
    const bool state = page.cbEnabled->isChecked();
    if (state == page.State && state)
        return true;
    if (!command.SetProgramState(state, page.Kind, kScopeDefault))
        return false;
    page.State = state;
    return true;
}

// Sends the global filter page first, then the local pages, each with its programs before its
// state. With no change at all it succeeds without a single command.
bool TforSlotScheduler::Save()
{
    if (!IsChanged())
        return true;
    const TWaitScope wait(session_->WaitForm(), std::nullopt);
    TSlotCmd global(session_, kScopeGlobal);
    TPage& globalFilter = pages_[pgGlobalFilter];
    if (globalFilter.Loaded && !(SavePrograms(global, globalFilter, 0) && SaveState(global, globalFilter)))
        return false;
    TSlotCmd local(session_, kScopeLocal);
    for (TPageIndex index : {pgFilter, pgNat, pgVpn, pgUrl}) {
        TPage& page = pages_[index];
        if (page.Loaded && !(SavePrograms(local, page, page.OffersDeactivated ? 0 : 1) && SaveState(local, page)))
            return false;
    }
    // Activation comes last, once every changed program and state was accepted, and its result is
    // the result of the save.
    return local.ActivatePrograms();
}

// Saves only when closing with OK; any other way of closing drops the edits. Returning false keeps
// the window open.
bool TforSlotScheduler::CloseQuery(int result)
{
    if (result == mrOk && !Save())
        return false;
    return TforBasic::CloseQuery(result);
}

// The result is false both when no page could be loaded, in which case no window appears, and when
// the window was closed without OK.
bool TforSlotScheduler::Execute(TFirewallSession* session, TSlotKind kind, TSlotScope scope)
{
    TforSlotScheduler form(session, kind, scope, QApplication::activeWindow());
    if (!form.Load())
        return false;
    return form.exec() == mrOk;
}
