#pragma once

// The log window: a script run's result file followed while it grows. The
// update manager keeps one hidden window and hands it each file to show.

#include <QDialog>

class TfraFileSynMemo;

class TforLogReader : public QDialog {
    Q_OBJECT
public:
    explicit TforLogReader(QWidget* parent = nullptr);

    TfraFileSynMemo* Reader() const { return reader_; }

protected:
    // Closing hides the window (result OK).
    void closeEvent(QCloseEvent* event) override;

private:
    TfraFileSynMemo* reader_;
};
