#pragma once

// The desktop layout: where the main window, its tool bars and its tool
// windows stand, kept in the project's ".dsk" entry and applied when the
// project is opened. Dock sides: 0 floating, 1 left, 2 right, 3 top (tool
// windows dock left or right only).

#include "console/project/OProjectSettings.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QDockWidget;
class QMainWindow;
class QToolBar;
class TZelXmlNode;

struct TToolBarData {
    std::string Name;
    QToolBar* ToolBar = nullptr;   // not owned
    int DockSide = 3;
    int Top = 0, DockRow = 0, Left = 0;
};

struct TToolWindowData {
    TToolWindowData(std::string name) : Name(std::move(name)) {}
    virtual ~TToolWindowData() = default;
    std::string Name;
    QDockWidget* Window = nullptr;   // owned by the main window
    int DockSide = 0;
    int Top = 0, DockRow = 0, Left = 0, Width = 0, Height = 0;
    bool Visible = true;
};

// The item selector's record.
struct TTopoToolbar : TToolWindowData {
    TTopoToolbar() : TToolWindowData("TopologyTools") {}
    class TfrmTopoToolbar* Frame = nullptr;   // not owned
    // 59 without a window, a frame or a selection.
    uint8_t GetSelectedKind() const;
    void SelectKind(uint8_t kind);
};

class TDesktop : public TProjectSettings {
public:
    explicit TDesktop(QMainWindow& mainForm);

    // False when a record of that name (without regard to case) is there already.
    bool RegisterToolBar(std::unique_ptr<TToolBarData> record);
    bool RegisterToolWindow(std::unique_ptr<TToolWindowData> record);
    TToolBarData* FindToolBar(const std::string& name) const;
    TToolWindowData* FindToolWindow(const std::string& name) const;

    void ReadFromXml(TZelXmlFiller& xml) override;
    void WriteToXml(TZelXmlFiller& xml) const override;
    // Docks or floats the tool bars and tool windows as their records say.
    void Apply() const;
    // The records take the sides and places the windows have now.
    void TakeDockSides();

private:
    QMainWindow& main_;
    std::vector<std::unique_ptr<TToolBarData>> toolBars_;
    std::vector<std::unique_ptr<TToolWindowData>> toolWindows_;
};
