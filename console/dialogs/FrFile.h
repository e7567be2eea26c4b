#pragma once

// A view that follows a local text file while it grows (the log reader's
// frame): a tool bar ("Close", "Clear", scanning on or off), the find bar,
// and a status bar with the file's last write time, its size, the caret
// position and the file name. The reader thread's notifications arrive here
// in the user-interface thread.

#include "console/dialogs/OLogReader.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>

class QAction;
class QLabel;
class QToolBar;
class TfraSearch;
class TLineNumberMemo;
class TSynHighlighter;

class TfraFile : public QWidget {
    Q_OBJECT
public:
    explicit TfraFile(QWidget* parent = nullptr);
    ~TfraFile() override;

    // Starts following the file (or moves the reader to it).
    void SetFileName(const TPath& fileName);
    TPath FileName() const;
    void SetScanning(bool scanning);
    bool IsScanning() const;

    TfraSearch* Search() const { return fraSearch_; }
    QToolBar* Tools() const { return tools_; }
    // The status panels: last write, size, caret, file name.
    QLabel* Panel(int index) const { return panels_[index]; }

    // "Close".
    std::function<void()> OnClose;

protected:
    // The descendant's view, under the tool bar and over the find bar.
    void SetMainControl(QWidget* control);
    virtual void Append(int event, const std::string& text) = 0;
    // Empties the view only: the file stays as it is.
    virtual void ClearView() = 0;
    virtual void DoSearch(const QString& text, int flags, int& result) = 0;
    virtual QPoint Caret() const = 0;
    void UpdateCaret();

private:
    void OnReaderNotify(int event, const std::string& text, int64_t size, TDateTime lastWrite);
    void UpdateScanState();

    std::unique_ptr<TLogReader> reader_;
    QToolBar* tools_;
    QAction* scanState_;
    TfraSearch* fraSearch_;
    QLabel* panels_[4];
};

// The file in a read-only memo with line numbers and the colours of the
// script result entries; "Copy" and "Export to file".
class TfraFileSynMemo : public TfraFile {
    Q_OBJECT
public:
    explicit TfraFileSynMemo(QWidget* parent = nullptr);

    TLineNumberMemo* Memo() const { return memo_; }
    // Writes the shown lines to a file; false (the reason in error) when it cannot.
    bool ExportTo(const TPath& fileName, std::string& error) const;

protected:
    void Append(int event, const std::string& text) override;
    void ClearView() override;
    void DoSearch(const QString& text, int flags, int& result) override;
    QPoint Caret() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TLineNumberMemo* memo_;
    TSynHighlighter* highlighter_;
    int searchPosition_ = 0;
    bool wrapped_ = false;   // the last search found nothing
};
