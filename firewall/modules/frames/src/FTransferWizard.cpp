/*
 * Builds the pages of a file-transfer wizard and drives the transfer on its last page. A derived
 * wizard adds its pages with AddSentFilePage or NewPage and AddFileRow, then AddTransferPage,
 * whose widgets RunTransfer needs. Reaching the last page makes NextClicked call Transfer, where
 * the derived wizard can hand its work to RunTransfer. The session's progress handler is borrowed
 * for the length of that work and then given back.
 */
#include "firewall/modules/frames/src/FTransferWizard.h"

#include "firewall/modules/src/OFirewallSession.h"

#include "commonlib/AnsiEdits.h"
#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/ZelFile.h"
#include "commonlib/ZelSection.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <stdexcept>

TforTransferWizard::TforTransferWizard(TFirewallSession* session, QWidget* owner)
    : TforCustomWizard(owner)
    , session_(session)
{
    SetFinishCaption("&Close");
}

QWidget* TforTransferWizard::NewPage(const char* name, const QString& title, QVBoxLayout*& layout)
{
    auto* page = new QWidget(pcWizard);
    page->setObjectName(name);
    layout = new QVBoxLayout(page);
    auto* heading = new QLabel(title, page);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    return page;
}

QLabel* TforTransferWizard::TextLabel(QWidget* page, const char* name)
{
    auto* label = new QLabel(page);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

void TforTransferWizard::AddFileRow(QWidget* page, QVBoxLayout* layout, bool save, const QString& filter,
    const std::function<void()>& chosen)
{
    auto* row = new QHBoxLayout;
    edFile = new QLineEdit(page);
    SetEditHoldsPath(edFile);   // a file name: it keeps every letter
    edFile->setObjectName("edFile");
    bBrowse = new QPushButton("Browse...", page);
    bBrowse->setObjectName("bBrowse");
    row->addWidget(edFile, 1);
    row->addWidget(bBrowse);
    layout->addLayout(row);
    // The captures are copies because the handler outlives this call. The slot itself reads
    // edFile, so a later AddFileRow would redirect it to the newer field.
    connect(bBrowse, &QPushButton::clicked, this, [this, save, filter, chosen] {
        const QString file = save ? QFileDialog::getSaveFileName(this, windowTitle(), edFile->text(), filter)
                                  : QFileDialog::getOpenFileName(this, windowTitle(), edFile->text(), filter);
        // A cancelled dialog returns an empty name, and the path already in the field stays.
        if (file.isEmpty())
            return;
        edFile->setText(file);
        // Setting the text from code does not raise editingFinished, so chosen must be called here
        // as well.
        if (chosen)
            chosen();
    });
    if (chosen)
        connect(edFile, &QLineEdit::editingFinished, this, chosen);
}

void TforTransferWizard::AddSentFilePage(const QString& title, const QString& filter)
{
    QVBoxLayout* layout = nullptr;
    QWidget* page = NewPage("tsFile", title, layout);
    AddFileRow(page, layout, false, filter, [this] { ReadHeader(); });
    lblHeader = TextLabel(page, "lblHeader");
    layout->addWidget(lblHeader);
    layout->addStretch(1);
    AddPage(page, "File");
}

TSections TforTransferWizard::ChosenFileHeader() const
{
    TSections header;
    try {
        header.SetTextStr(ReadBackupHeader(QStringToPath(edFile->text().trimmed())));
    } catch (const std::runtime_error&) {
        // Clears whatever was stored before the failure, so callers get either a read header or no
        // lines.
        header.Clear();
    }
    return header;
}

void TforTransferWizard::AddTransferPage(const QString& title)
{
    QVBoxLayout* layout = nullptr;
    QWidget* page = NewPage("tsTransfer", title, layout);
    lblTransfer = TextLabel(page, "lblTransfer");
    pbTransfer = new QProgressBar(page);
    pbTransfer->setObjectName("pbTransfer");
    pbTransfer->setRange(0, 100);
    pbTransfer->setValue(0);
    lblResult = TextLabel(page, "lblResult");
    layout->addWidget(lblTransfer);
    layout->addWidget(pbTransfer);
    layout->addWidget(lblResult);
    layout->addStretch(1);
    AddPage(page, "Transfer");
}

bool TforTransferWizard::RunTransfer(
    const QString& what, const std::function<bool(QString& failure)>& work, const QString& success)
{
    // Previous and Cancel stay disabled after the transfer, whatever its result; only Next comes
    // back, to close the wizard.
    bPrevious->setEnabled(false);
    bNext->setEnabled(false);
    bCancel->setEnabled(false);
    lblTransfer->setText(what);
    TProgressHandler former = session_->OnProgress;
    session_->OnProgress = [this](TTcpClientItem*, void*, int64_t position, int64_t maximum) {
        // Position 512 of 2048 gives 25 percent. A maximum of 0 or less shows 0 and avoids the
        // division.
        pbTransfer->setValue(maximum > 0 ? static_cast<int>(position * 100 / maximum) : 0);
    };
    QString failure;
    const bool done = work(failure);
    // The temporary handler points at this wizard, so it must not stay on the session once work
    // has returned.
    session_->OnProgress = former;
    if (done) {
        // Fills the bar even if the last progress report fell short of the end or none came.
        pbTransfer->setValue(100);
        lblResult->setText(success);
    } else {
        const std::string error = session_->GetErrorText();
        // With failure "Sending failed" and error "timeout" the label reads "Sending failed:
        // timeout"; without an error text it reads "Sending failed."
        lblResult->setText(failure + (error.empty() ? QString(".") : ": " + AnsiToQString(error)));
        lblResult->setStyleSheet("color: #c00000;");
    }
    bNext->setEnabled(true);
    return done;
}

void TforTransferWizard::NextClicked(bool finish)
{
    // The closing click arrives with finish set and is tested first, so it ends the wizard instead
    // of starting the transfer again.
    if (finish)
        accept();
    else if (IsLastPage())
        Transfer();
}
