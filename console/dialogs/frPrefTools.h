#pragma once

// The administrator's external tools (a name, a program and an option line
// with placeholders of the appliance's fields, at most twelve) and the page
// of the suite's own client tools.

#include "compo/BasicForm.h"
#include "console/dialogs/frPrefBasic.h"
#include "console/project/OConfig.h"

#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QTreeWidget;
class QToolButton;

// The placeholders an option line may hold, in the order they are offered.
extern const std::vector<std::string_view> ExternalToolConstants;

// The tool list: the page's working copy of the tools of the settings, which
// Add, Modify and Remove change at once.
class TfrmPrefToolsGrid : public TfrmPrefBasic {
    Q_OBJECT
public:
    TfrmPrefToolsGrid(TGlobalConfig& global, QWidget* parent = nullptr);
    void LoadSettings(TTavrikConfiguration& config) override;
    void SaveSettings(TTavrikConfiguration& config) override;
    void Retranslate() override;

    const std::vector<TExternalTool>& Tools() const { return tools_; }
    // The selected tool's position in the working copy, -1 for none.
    int SelectedTool() const;
    void SelectTool(int index);

    QTreeWidget* lvTools;
    QPushButton* btAdd;
    QPushButton* btModify;
    QPushButton* btRemove;
    QLabel* labCount;

private:
    void Rebuild();
    void WriteBack();
    void UpdateButtons();
    void AddClick();
    void ModifyClick();
    void RemoveClick();

    TGlobalConfig& global_;
    std::vector<TExternalTool> tools_;
};

class TfrmPrefToolsExternal : public TfrmPrefBasic {
    Q_OBJECT
public:
    TfrmPrefToolsExternal(TGlobalConfig& global, QWidget* parent = nullptr);
    void LoadSettings(TTavrikConfiguration& config) override;
    void SaveSettings(TTavrikConfiguration& config) override;
    void Retranslate() override;

    TfrmPrefToolsGrid* frmToolsGrid;
    QCheckBox* cbWarning;

private:
    TGlobalConfig& global_;
};

// The suite's own client programs, whose versions a window of their own registers.
class TfrmPrefToolsTavrik : public TfrmPrefBasic {
    Q_OBJECT
public:
    explicit TfrmPrefToolsTavrik(TGlobalConfig& global, QWidget* parent = nullptr);

    QToolButton* btFirewall;
    QToolButton* btKeelgate;

private:
    TGlobalConfig& global_;
};

// "External tool config": one tool of the settings' list.
class TforExternalToolConfig : public TforBasic {
    Q_OBJECT
public:
    // name: the tool edited, empty for a new one.
    TforExternalToolConfig(const std::string& name, TGlobalConfig& global, QWidget* owner = nullptr);

    QLineEdit* edName;
    QLineEdit* edPath;
    QToolButton* btPath;
    QLineEdit* edOptions;
    QToolButton* btOptions;
    QLabel* labPasswordWarning;

protected:
    bool CloseQuery(int result) override;

private:
    void UpdateOk();
    void AddConstants();

    std::string name_;
    TGlobalConfig& global_;
    int index_ = -1;   // of the edited tool in the list
};

// "Select constants": the placeholders chosen go to constants, in selection order.
class TforOptionSelect : public QDialog {
    Q_OBJECT
public:
    TforOptionSelect(std::vector<std::string>& constants, QWidget* owner = nullptr);

    QListWidget* lvConstants;
    QPushButton* btAdd;
    QPushButton* btCancel;

private:
    void AddClick();
    std::vector<std::string>& constants_;
};

// True when the window closed with OK; a new tool is refused while the list holds twelve.
bool ShowExternalToolConfig(const std::string& name, TGlobalConfig& global, QWidget* owner = nullptr);
bool ShowConstantsChooser(std::vector<std::string>& constants, QWidget* owner = nullptr);
// Runs of blanks and tabs become one blank and trailing blanks go, except
// between double quotes, where they belong to one argument.
std::string NormalizeToolOptions(const std::string& options);
