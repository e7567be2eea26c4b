/*
 * Carries the window layout between three places: the project's XML, the records registered by
 * name, and the live Qt widgets. Opening runs ReadFromXml and then Apply: the first fills the
 * records but sets the main window directly, the second moves the tool bars and dock windows.
 * Saving runs the other way, TakeDockSides copying the widgets' places into the records and
 * WriteToXml writing them out. Records must be registered before reading, because an XML entry
 * without a registered widget is skipped. The widgets are reached through plain pointers, and a
 * record may have none.
 */
#include "console/shell/ODesktop.h"

#include "console/shell/FrTopoToolbar.h"
#include "console/project/OObjects.h"

#include "console/project/OViewData.h"

#include "commonlib/ZelString.h"
#include "commonlib/ZelXML.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QToolBar>

#include <algorithm>
#include <climits>
#include <set>
#include <tuple>

namespace {

constexpr int kFloating = 0, kLeft = 1, kRight = 2, kTop = 3;

template <typename Record>
Record* FindByName(const std::vector<std::unique_ptr<Record>>& list, const std::string& name)
{
    for (const auto& record : list)
        if (SameText(record->Name, name))
            return record.get();
    return nullptr;
}

Qt::ToolBarArea ToolBarArea(int side)
{
    // Any side other than left or right, floating included, gives the top area.
    switch (side) {
    case kLeft: return Qt::LeftToolBarArea;
    case kRight: return Qt::RightToolBarArea;
    default: return Qt::TopToolBarArea;
    }
}

TViewWindowState WindowStateOf(const QMainWindow& window)
{
    // Maximized is tested first, because Qt can report a window as minimized and maximized at
    // once; such a window is saved as maximized.
    if (window.isMaximized())
        return wsMaximized;
    return window.isMinimized() ? wsMinimized : wsNormal;
}

// Docked: place along the dock and row; floating: the floating position.
template <typename Record>
void ReadPlace(const TZelXmlNode& node, Record& record)
{
    // A value missing from the node leaves the record's own value, so callers set DockSide to
    // floating first and a node without a side reads as floating.
    record.DockSide = node.ReadInteger("DockSide", record.DockSide);
    if (record.DockSide == kFloating) {
        record.Left = node.ReadInteger("Left", record.Left);
        record.Top = node.ReadInteger("Top", record.Top);
    } else {
        record.Top = node.ReadInteger("Top", record.Top);
        record.DockRow = node.ReadInteger("DockRow", record.DockRow);
    }
}

template <typename Record>
void WritePlace(TZelXmlNode& node, const Record& record)
{
    node.WriteInteger("DockSide", record.DockSide);
    if (record.DockSide == kFloating)
        node.WriteInteger("Left", record.Left);
    node.WriteInteger("Top", record.Top);
    if (record.DockSide != kFloating)
        node.WriteInteger("DockRow", record.DockRow);
}

void ClearChildren(TZelXmlNode& list, const std::string& name)
{
    // The children are collected before the first is removed, so the list is not walked while it
    // changes.
    std::vector<TZelXmlNode*> children;
    list.GetChildren(name, children);
    for (TZelXmlNode* child : children)
        list.RemoveChild(child);
}

} // namespace

TDesktop::TDesktop(QMainWindow& mainForm)
    : TProjectSettings(1)
    , main_(mainForm)
{
}

bool TDesktop::RegisterToolBar(std::unique_ptr<TToolBarData> record)
{
    // A refused record is destroyed with the parameter, while the one registered first stays, so
    // names remain unique without regard to case.
    if (FindToolBar(record->Name) != nullptr)
        return false;
    toolBars_.push_back(std::move(record));
    return true;
}

bool TDesktop::RegisterToolWindow(std::unique_ptr<TToolWindowData> record)
{
    if (FindToolWindow(record->Name) != nullptr)
        return false;
    toolWindows_.push_back(std::move(record));
    return true;
}

TToolBarData* TDesktop::FindToolBar(const std::string& name) const
{
    return FindByName(toolBars_, name);
}

TToolWindowData* TDesktop::FindToolWindow(const std::string& name) const
{
    return FindByName(toolWindows_, name);
}

void TDesktop::ReadFromXml(TZelXmlFiller& xml)
{
    TZelXmlNode& root = *xml.Root();
    TZelXmlNode& mainForm = *root.FindChild("MainForm", true);
    // A main window that is already maximized ignores both the saved state and the saved bounds.
    if (!main_.isMaximized()) {
        const TViewWindowState state = StrToWindowState(mainForm.ReadString("WindowState", "wsNormal"));
        if (state == wsMaximized)
            main_.showMaximized();
        else if (state == wsMinimized)
            main_.showMinimized();
        // Bounds are set for a normal or minimized state only. Each missing number falls back to
        // the present geometry, so a partly filled node moves only what it names.
        if (!main_.isMaximized() && state != wsMaximized) {
            const QRect now = main_.geometry();
            main_.setGeometry(mainForm.ReadInteger("Left", now.x()), mainForm.ReadInteger("Top", now.y()),
                              mainForm.ReadInteger("Width", now.width()), mainForm.ReadInteger("Height", now.height()));
        }
    }
    std::vector<TZelXmlNode*> nodes;
    root.FindChild("ToolWindows", true)->GetChildren("ToolWindow", nodes);
    for (const TZelXmlNode* node : nodes) {
        TToolWindowData* record = FindToolWindow(node->ReadString("Name", std::string()));
        // An entry whose window is not registered, or whose record has no window, is passed over.
        if (record == nullptr || record->Window == nullptr)
            continue;
        record->DockSide = kFloating;
        ReadPlace(*node, *record);
        // A missing size becomes 0, which tells Apply to move the floating window without resizing
        // it.
        record->Width = node->ReadInteger("Width", 0);
        record->Height = node->ReadInteger("Height", 0);
        record->Visible = node->ReadBool("Visible", true);
    }
    nodes.clear();
    root.FindChild("ToolBars", true)->GetChildren("ToolBar", nodes);
    for (const TZelXmlNode* node : nodes) {
        TToolBarData* record = FindToolBar(node->ReadString("Name", std::string()));
        if (record == nullptr || record->ToolBar == nullptr)
            continue;
        // Replaces the record's default side, top: a bar entry without DockSide counts as
        // floating, which Apply turns into the last row of the top dock.
        record->DockSide = kFloating;
        ReadPlace(*node, *record);
    }
}

void TDesktop::WriteToXml(TZelXmlFiller& xml) const
{
    TZelXmlNode& root = *xml.Root();
    TZelXmlNode& mainForm = *root.FindChild("MainForm", true);
    // The normal geometry is the restored rectangle, so a maximized window does not save its
    // full-screen size; the current geometry serves while Qt has no valid normal one.
    const QRect bounds = main_.normalGeometry().isValid() ? main_.normalGeometry() : main_.geometry();
    mainForm.WriteInteger("Left", bounds.x());
    mainForm.WriteInteger("Top", bounds.y());
    mainForm.WriteInteger("Width", bounds.width());
    mainForm.WriteInteger("Height", bounds.height());
    mainForm.WriteString("WindowState", WindowStateToStr(WindowStateOf(main_)));

    TZelXmlNode& windows = *root.FindChild("ToolWindows", true);
    // The list is rebuilt from the records, so entries for names no longer registered disappear
    // from the XML.
    ClearChildren(windows, "ToolWindow");
    for (const auto& record : toolWindows_) {
        TZelXmlNode& node = *windows.AddChild("ToolWindow");
        node.WriteString("Name", record->Name);
        if (record->Window == nullptr)
            continue;
        // Side, place and row come from the record, not the widget; without a TakeDockSides
        // beforehand the old ones are written again.
        WritePlace(node, *record);
        // Size and visibility are read from the live window, not from the record's Width, Height
        // and Visible.
        node.WriteInteger("Width", record->Window->width());
        node.WriteInteger("Height", record->Window->height());
        // Asked relative to the main window, so a tool window does not count as hidden merely
        // because the main window is not shown.
        node.WriteBool("Visible", record->Window->isVisibleTo(&main_));
    }
    TZelXmlNode& bars = *root.FindChild("ToolBars", true);
    ClearChildren(bars, "ToolBar");
    for (const auto& record : toolBars_) {
        TZelXmlNode& node = *bars.AddChild("ToolBar");
        node.WriteString("Name", record->Name);
        if (record->ToolBar != nullptr)
            WritePlace(node, *record);
    }
}

void TDesktop::TakeDockSides()
{
    // Along the dock: x in the top dock, y in the side docks; the rows lie across it.
    auto along = [](const TToolBarData& record) {
        const QRect place = record.ToolBar->geometry();
        return record.DockSide == kTop ? place.x() : place.y();
    };
    auto across = [](const TToolBarData& record) {
        const QRect place = record.ToolBar->geometry();
        return record.DockSide == kTop ? place.y() : place.x();
    };
    // This pass settles the DockSide of all bars before the next one starts, because the row count
    // compares bars by side and picks the axis from it.
    for (const auto& record : toolBars_) {
        if (record->ToolBar == nullptr)
            continue;
        if (record->ToolBar->isFloating()) {
            record->DockSide = kFloating;
            record->Left = record->ToolBar->x();
            record->Top = record->ToolBar->y();
            continue;
        }
        switch (main_.toolBarArea(record->ToolBar)) {
        case Qt::LeftToolBarArea: record->DockSide = kLeft; break;
        case Qt::RightToolBarArea: record->DockSide = kRight; break;
        case Qt::TopToolBarArea: record->DockSide = kTop; break;
        // The bottom area, or none at all, has no side number here and is recorded as floating.
        default: record->DockSide = kFloating; break;
        }
        record->Top = along(*record);
    }
    // The row of a docked bar: how many rows of its dock lie before it.
    for (const auto& record : toolBars_) {
        if (record->ToolBar == nullptr || record->DockSide == kFloating)
            continue;
        // A set of positions, so bars sharing a row count once. With top bars at y 0, 0 and 30,
        // the first two get row 0 and the third finds only {0} before it and gets row 1.
        std::set<int> before;
        for (const auto& other : toolBars_)
            if (other->ToolBar != nullptr && other->DockSide == record->DockSide && across(*other) < across(*record))
                before.insert(across(*other));
        record->DockRow = int(before.size());
    }
    for (const auto& record : toolWindows_) {
        QDockWidget* window = record->Window;
        if (window == nullptr)
            continue;
        if (window->isFloating()) {
            record->DockSide = kFloating;
            record->Left = window->x();
            record->Top = window->y();
            continue;
        }
        const Qt::DockWidgetArea area = main_.dockWidgetArea(window);
        // A window docked at the top or bottom is also recorded as floating.
        record->DockSide = area == Qt::LeftDockWidgetArea ? kLeft : area == Qt::RightDockWidgetArea ? kRight : kFloating;
        record->Top = window->y();
    }
}

void TDesktop::Apply() const
{
    // Each dock's bars row by row, each row in its order along the dock. Qt floats a
    // tool bar only when the user drags it out: a bar saved floating comes back in
    // the last row of the top dock.
    std::vector<const TToolBarData*> bars;
    // Qt appends a bar at the end of its area, so the order of the addToolBar calls decides the
    // layout and the bars are sorted first.
    for (const auto& record : toolBars_)
        if (record->ToolBar != nullptr)
            bars.push_back(record.get());
    auto dockOf = [](const TToolBarData* record) { return record->DockSide == kFloating ? kTop : record->DockSide; };
    // INT_MAX sorts the floating bars behind the saved rows of the top dock and gives them one row
    // in common.
    auto rowOf = [](const TToolBarData* record) { return record->DockSide == kFloating ? INT_MAX : record->DockRow; };
    // Compares dock, then row, then place along the dock. Floating bars all compare with place 0,
    // so the stable sort leaves them in order of registration.
    std::stable_sort(bars.begin(), bars.end(), [&](const TToolBarData* a, const TToolBarData* b) {
        return std::tuple(dockOf(a), rowOf(a), a->DockSide == kFloating ? 0 : a->Top) <
               std::tuple(dockOf(b), rowOf(b), b->DockSide == kFloating ? 0 : b->Top);
    });
    for (size_t i = 0; i < bars.size(); ++i) {
        const Qt::ToolBarArea area = ToolBarArea(dockOf(bars[i]));
        // A break is needed only between two rows of the same dock. Top bars with rows 0, 0, 1 get
        // one break, before the third; the first bar of a dock gets none.
        if (i > 0 && dockOf(bars[i - 1]) == dockOf(bars[i]) && rowOf(bars[i - 1]) != rowOf(bars[i]))
            main_.addToolBarBreak(area);
        main_.addToolBar(area, bars[i]->ToolBar);
    }
    for (const auto& record : toolWindows_) {
        QDockWidget* window = record->Window;
        if (window == nullptr)
            continue;
        if (record->DockSide == kLeft || record->DockSide == kRight) {
            window->setFloating(false);
            main_.addDockWidget(record->DockSide == kLeft ? Qt::LeftDockWidgetArea : Qt::RightDockWidgetArea, window);
        } else {
            window->setFloating(true);
            // Both sizes must be positive; otherwise the window keeps its present size and only
            // its position is restored.
            if (record->Width > 0 && record->Height > 0)
                window->setGeometry(record->Left, record->Top, record->Width, record->Height);
            else
                window->move(record->Left, record->Top);
        }
        window->setVisible(record->Visible);
    }
}

uint8_t TTopoToolbar::GetSelectedKind() const
{
    return Window && Frame ? Frame->SelectedKind() : kKindNone;
}

void TTopoToolbar::SelectKind(uint8_t kind)
{
    if (Frame)
        Frame->SelectKind(kind);
}
