#pragma once

// The script editor: a memo with line numbers and the colours of the script
// language, "Close", "Save" and "Save as", and a status line with the file
// name, "*" while modified and "(Read only)" when switched so. The update
// manager keeps one hidden window and opens the chosen script in it.

#include "commonlib/FileSystemName.h"
#include <QDialog>
#include <QWidget>

#include <functional>
#include <string>

class QAction;
class QLabel;
class TLineNumberMemo;
class TSynHighlighter;

class TfraScripEdit : public QWidget {
    Q_OBJECT
public:
    explicit TfraScripEdit(QWidget* parent = nullptr);

    // Saves pending changes after asking, loads the file when it exists (the
    // memo keeps its text otherwise) and takes its name.
    void Open(const TPath& fileName);
    // When the memo holds text: pending changes saved after asking.
    void CheckSave();
    // Pending changes saved without asking.
    void SaveNow();
    // Writes the memo to another file; the editor keeps its own file name and
    // modified flag. False (OnError told) when it cannot be written.
    bool SaveAs(const TPath& fileName);
    void SetReadOnly(bool readOnly);

    const TPath& FileName() const { return fileName_; }
    bool IsModified() const { return modified_; }
    TLineNumberMemo* Memo() const { return memo_; }
    QString StatusText() const;

    // Asked before pending changes are saved: answer (true on entry) and the file name.
    std::function<void(bool& answer, const TPath& fileName)> OnSaveQuestion;
    // A file that could not be written.
    std::function<void(const std::string& text)> OnError;
    // "Close".
    std::function<void()> OnClose;

private:
    // Pending changes: asked when ask, then written. A declined change is
    // dropped (not asked for again); a failed write keeps it.
    void SaveIfModified(bool ask);
    bool Write(const TPath& fileName);
    void UpdateStatus();

    TLineNumberMemo* memo_;
    TSynHighlighter* highlighter_;
    QAction* save_;
    QAction* saveAs_;
    QLabel* status_;
    TPath fileName_;
    bool modified_ = false;
    bool readOnly_ = false;
};

class TforScriptEditor : public QDialog {
    Q_OBJECT
public:
    explicit TforScriptEditor(QWidget* parent = nullptr);

    void SetReadOnly(bool readOnly);
    TfraScripEdit* Editor() const { return editor_; }

protected:
    // Closing hides the window (result OK) after the save question.
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TfraScripEdit* editor_;
};
