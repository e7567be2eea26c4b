#pragma once

// "Export wizard": exports a grid to a file as text with a chosen separator
// (CSV with the comma), XML, HTML or a spreadsheet. The user picks the
// format, for text the separator, and the bands and columns; the choice of
// columns can be kept per format and comes back by itself ("Auto save").

#include "commonlib/FileSystemName.h"
#include "compo/FCustomWizard.h"
#include "logdesk/views/ExportSelection.h"
#include "logdesk/views/GridTable.h"

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QLabel;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;
class TLogdeskConfiguration;

// What an export writes besides the grid: the first header line, the filter
// line and the groups line, written into the text and HTML files.
struct TExportHeader {
    std::string First;
    std::string Filter;
    std::string Groups;
};

class TforExportWizard : public TforCustomWizard {
    Q_OBJECT
public:
    enum TFormat { efTXT = 0, efXML = 1, efHTML = 2, efXLS = 3 };
    enum TPage { pgFormat = 0, pgText = 1, pgColumns = 2 };
    enum TSeparator { spComma = 0, spSemicolon = 1, spTab = 2, spSpace = 3, spOther = 4 };

    // The grid is read, never changed; it must outlive the wizard.
    explicit TforExportWizard(const TGridTable& grid, QWidget* owner = nullptr);
    ~TforExportWizard() override;

    TFormat Format() const;
    void SetFormat(TFormat format);
    TSeparator SeparatorOption() const;
    std::string Separator() const;
    const TExportSelection& Selection() const { return selection_; }

    // Asks for the file and exports into it; nothing when the dialog is cancelled.
    void DoExport(const std::string& logName, const TExportHeader& header);
    // The export into the chosen file, then the settings (and, with "Auto
    // save", the selection) saved; an unwritable file gives the error box.
    // True when the file was written.
    bool ExportTo(const TPath& fileName, const std::string& logName, const TExportHeader& header);
    // What the last export did, for the grid's status: where it was written
    // (and the characters the text export marked, an HTML page that could not
    // be opened), or that it failed; empty when nothing was exported.
    const std::string& Outcome() const { return outcome_; }

    QLabel* memFormat;
    QGroupBox* gbFormat;
    std::vector<QRadioButton*> rbFormats;
    QLabel* memText;
    QGroupBox* rgSeparator;
    std::vector<QRadioButton*> rbSeparators;
    QLineEdit* edOther;
    QTreeWidget* tvExport;
    QPushButton* bCheckAll;
    QPushButton* bDefault;
    QPushButton* bSave;
    QPushButton* bLoad;
    QCheckBox* cbAutoSave;

protected:
    bool PageChanging(int from, int to) override;
    void PageChanged(int index) override;
    void NextClicked(bool finish) override;

private:
    void CreateFormatPage();
    void CreateTextPage();
    void CreateColumnsPage();
    void ChooseFormat(TFormat format);
    void SeparatorChanged();
    // "Default": the tree from the grid.
    void BuildFromGrid();
    // "Load": the format's saved selection; false when nothing was loaded.
    bool LoadSelection();
    void SaveSelection();
    // The tree's items from the selection.
    void ShowSelection();
    void TreeItemChanged(QTreeWidgetItem* item);
    void CheckAllClick();
    void UpdateCheckButton();
    void SaveSettings();

    const TGridTable& grid_;
    std::unique_ptr<TLogdeskConfiguration> configuration_;
    TExportSelection selection_;
    std::vector<QIcon> images_; // 0 band, 1 column, 2 ticked, 3 clear, 4 partly ticked
    bool showing_ = false;
    std::string outcome_;
};

// Shows the wizard on the grid and, when it ends with Finish, exports; what
// the export did (Outcome), empty when nothing was exported.
std::string ExecuteExportWizard(const TGridTable& grid, const std::string& logName, const TExportHeader& header,
                         QWidget* owner = nullptr);
