#pragma once

// The comparison of an appliance's modified configuration files with a
// validated backup: a fresh backup of the appliance and the chosen validated
// one are unpacked side by side in a private temporary folder, each modified
// file is listed as modified, added or deleted, a comparison program can be
// started on a modified file's two versions, and the validated backup can be
// handed to the restore window of the update manager.

#include "console/views/FUpdateManager.h"

#include "compo/BasicForm.h"

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TBackupFile;
class TClient;
class TWaitObjectForm;
class TZelInfoZone;

// The states of a listed file.
enum TModifiedFileState : int { mfModified = 0, mfDeleted = 1, mfAdded = 2 };

// The comparison program's arguments: the parameter text split into
// arguments as a shell would split it, then "%F1" replaced by the validated
// file and "%F2" by the current file inside each argument, so that no path
// ever adds or changes an argument.
std::vector<std::string> ComparisonArguments(const std::string& parameters, const TPath& validatedFile,
                                             const TPath& currentFile);

class TforSuperviseModifiedFiles : public TforBasic {
    Q_OBJECT
public:
    explicit TforSuperviseModifiedFiles(const TUpdateManagerEnvironment& environment, QWidget* owner = nullptr);
    ~TforSuperviseModifiedFiles() override;

    // Prepares the window for the client: the working folders, the caption, the data.
    void Setup(TClient& client);

    // The working folder and its parts.
    TPath WorkFolder() const;
    TPath ValidatedFolder() const;
    TPath OtherFolder() const;
    // The validated backup chosen in the box, or none.
    TBackupFile* SelectedBackup() const;
    // Starts the comparison program on the modified file of a row.
    void CompareRow(int row);
    // Hands the selected backup to the restore window, then closes.
    void RestoreSelected();

    TZelInfoZone* aizInfo;
    QTableWidget* Grid;
    QLabel* lblCompareWithFile;
    QComboBox* cbSelectedBackup;
    QPushButton* btnRestore;

    // The error boxes; tests read them.
    std::function<void(const std::string& text)> ShowError;

private:
    void LoadData();
    // Filters the project's backups for the appliance; refill: the box gets them anew.
    void ReloadBackups(bool refill);
    bool FetchCurrentBackup();
    bool UnpackBackup(const TPath& file, const TPath& destination);
    void FillGrid();
    void FillInfo();
    void SelectedBackupChanged();
    void CloseWithCancel();
    static void EmptyFolder(const TPath& folder);

    TUpdateManagerEnvironment environment_;
    TClient* client_ = nullptr;
    std::unique_ptr<QTemporaryDir> work_;
    std::unique_ptr<TWaitObjectForm> wait_;
    bool loading_ = false;
};

// Shows the comparison window for the client, modally; always true.
bool ShowSupervision(const TUpdateManagerEnvironment& environment, TClient& client);
