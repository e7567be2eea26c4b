#pragma once

// The wizard "Transform Unix Syslog": splits chosen Unix syslog files into
// the per-family, per-day files of the syslog folder, in a thread of its own,
// with one result row per file.

#include "commonlib/FileSystemName.h"
#include "compo/FCustomWizard.h"

#include <QStringList>
#include <QThread>

#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class TLogdeskConfiguration;
class TSaveSyslog;

// Drives the splitter file by file; reports each file through a queued
// signal and never touches a widget. Interruption is checked between lines
// and between files.
class TTransformThread : public QThread {
    Q_OBJECT
public:
    // files and the folder are copies; sameFolder: each file's output goes
    // beside it instead of into outputFolder.
    TTransformThread(QStringList files, bool sameFolder, TPath outputFolder, QObject* parent = nullptr);
    ~TTransformThread() override;

signals:
    void FileDone(const QString& inputName, const QString& summary, const QStringList& outputs);

protected:
    void run() override;

private:
    QStringList files_;
    bool sameFolder_;
    TPath outputFolder_;
    std::unique_ptr<TSaveSyslog> splitter_;
};

class TfWzTransXSyslog : public TforCustomWizard {
    Q_OBJECT
public:
    enum TPage { pgChoose = 0, pgExecute = 1, pgResult = 2 };

    explicit TfWzTransXSyslog(QWidget* owner = nullptr);
    ~TfWzTransXSyslog() override;

    // The files chosen with "&Choose files"; Next is enabled when there is one.
    void SetFiles(const QStringList& files);
    bool Running() const;
    // Waits for the run's end (at most ms); whether it ended.
    bool WaitForRun(int ms);

    QPushButton* butChooseFiles;
    QCheckBox* cbSameDir;
    QPlainTextEdit* memFiles;
    QLabel* labTakeCare;
    QTreeWidget* dxtlResult;
    QProgressBar* pbFiles;
    QLabel* labCanceled;

protected:
    void PageChanged(int index) override;
    void NextClicked(bool finish) override;
    void done(int result) override;

private:
    void ChooseFilesClick();
    void Run();
    void FileDone(const QString& inputName, const QString& summary, const QStringList& outputs);
    void RunEnded();
    // The syslog folder, asked for when the settings have none; empty: no run.
    TPath OutputFolder();

    std::unique_ptr<TLogdeskConfiguration> configuration_;
    TTransformThread* thread_ = nullptr;   // child of the wizard
    bool cancelled_ = false;
};
