#pragma once

// The console's working folders (updates, backups, scripts). Moving one offers
// to copy the old folder's files into the new one, which a worker thread does
// while the preferences window waits.

#include "console/dialogs/frPrefBasic.h"

#include "commonlib/FileSystemName.h"

#include <QThread>

#include <atomic>
#include <memory>
#include <string>

class QLineEdit;
class QToolButton;
class TGlobalConfig;
class TWaitObjectForm;

// Copies a folder's tree into another folder; the source stays as it is.
// Folder links are not followed and file links are copied only when they
// point inside the source; a destination inside the source is not copied into
// itself. A file the destination already holds is replaced only when the user
// agrees. Progress goes to the wait window, questions and errors to boxes in
// the user-interface thread.
class TThreadCopyAndMoveDirectory : public QThread {
    Q_OBJECT
public:
    // wait: borrowed, may be none.
    TThreadCopyAndMoveDirectory(const TPath& source, const TPath& destination, TWaitObjectForm* wait,
                                QObject* parent = nullptr);

    // True when every file was copied (and the copy was not cancelled).
    bool Result() const { return result_; }
    bool Cancelled() const { return cancelled_; }
    // Any thread: the copy stops before the next file.
    void Cancel() { cancelled_ = true; }

protected:
    void run() override;

private:
    bool CopyTree(const TPath& source, const TPath& destination);
    bool CopyOneFile(const TPath& source, const TPath& destination);
    int CountFiles(const TPath& folder) const;
    void Progress(const TPath& file);
    void ReportError(const TPath& file);

    const TPath source_;        // the folders end with "/"
    const TPath destination_;
    TPath currentFile_;
    bool result_ = true;
    std::atomic<bool> cancelled_ = false;
    bool replaceAll_ = false;
    int total_ = 0;
    int done_ = 0;
    TWaitObjectForm* wait_;
};

class TfrmPrefPaths : public TfrmPrefBasic {
    Q_OBJECT
public:
    TfrmPrefPaths(TGlobalConfig& global, QWidget* parent = nullptr);
    ~TfrmPrefPaths() override;

    bool CheckSettings() override;
    void LoadSettings(TTavrikConfiguration& config) override;
    void SaveSettings(TTavrikConfiguration& config) override;

    // By tag: 0 updates, 1 backups, 2 scripts.
    QLineEdit* edFolders[3];
    QToolButton* btFolders[3];

private:
    TPath& Folder(int tag) const;
    bool ChangeFolder(int tag);
    void ChooseFolder(int tag);

    TGlobalConfig& global_;
    std::unique_ptr<TWaitObjectForm> wait_;
};
