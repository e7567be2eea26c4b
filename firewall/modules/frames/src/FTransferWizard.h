#pragma once

// The base of the wizards whose last page carries a file to or from an
// appliance: pages under a bold title, a file row with its Browse button,
// the transfer page (what travels, its progress, the result; the transfer
// starts once the page shows, with no way back) and Finish ("&Close")
// ending the wizard with OK.

#include "compo/FCustomWizard.h"

#include <functional>

class QLabel;
class QLineEdit;
class TSections;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class TFirewallSession;

class TforTransferWizard : public TforCustomWizard {
    Q_OBJECT
public:
    TforTransferWizard(TFirewallSession* session, QWidget* owner = nullptr);

    QLineEdit* edFile = nullptr;
    QPushButton* bBrowse = nullptr;
    QLabel* lblTransfer = nullptr;
    QProgressBar* pbTransfer = nullptr;
    QLabel* lblResult = nullptr;
    QLabel* lblHeader = nullptr;

protected:
    // A new page under its title; layout is the page's layout.
    QWidget* NewPage(const char* name, const QString& title, QVBoxLayout*& layout);
    // A wrapped label of plain text.
    static QLabel* TextLabel(QWidget* page, const char* name);
    // The file row: Browse asks for a file to save or to open with the
    // filter; chosen runs after a choice and after the field was edited.
    void AddFileRow(QWidget* page, QVBoxLayout* layout, bool save, const QString& filter,
        const std::function<void()>& chosen);
    // The first page: the file to send under its title, the row to choose
    // it (ReadHeader runs after each choice) and the label lblHeader.
    void AddSentFilePage(const QString& title, const QString& filter);
    // The header sections of the chosen file (its first 1024 bytes); empty
    // when the file cannot be read.
    TSections ChosenFileHeader() const;
    // Shows what the chosen file's header tells; false for a file of another kind.
    virtual bool ReadHeader() { return true; }
    // The last page, under its title.
    void AddTransferPage(const QString& title);
    // Runs work with its progress shown, then shows success, or the failure
    // work names with the session's error text; work's result.
    bool RunTransfer(const QString& what, const std::function<bool(QString& failure)>& work, const QString& success);
    // The transfer of the last page, once it shows.
    virtual void Transfer() = 0;
    void NextClicked(bool finish) override;
    TFirewallSession* Session() const { return session_; }

private:
    TFirewallSession* session_;
};
