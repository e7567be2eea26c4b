/*
 * Runs web update tasks in a box and reports success as a bool. The free functions at the end
 * build the box, queue tasks on its manager and show it; showing starts the run, so tasks have to
 * be queued first. While it runs, the manager's callbacks feed the progress bar, the size and
 * speed labels and the text log. The end of the run goes to Finished(), which accepts the box or
 * turns it into a log, unless the user aborted: then MayClose() sees to the closing.
 */
#include "console/dialogs/FWaitingWebUpdate.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/MessageTable.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelConfig.h"
#include "commonlib/ZelUtils.h"
#include "compo/ZelMessageDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

// Lists points into the project and MarkModified captures it by reference, so the project must
// outlive the context and every box given a copy of it.
TWebUpdateContext WebUpdateContextOf(TProject& project)
{
    TWebUpdateContext context;
    context.Settings = project.WebSettings;
    context.UpdateFolder = project.UpdateFolder.Bytes();
    context.ConsoleSerial = TTavrikConfiguration().ReadString("ConsoleSerial", "");
    context.Lists = &project.ResourceLists;
    context.MarkModified = [&project] { project.SetModified(true); };
    return context;
}

namespace {

// QProgressBar takes int while transfer sizes are 64-bit. A negative size becomes 0 and
// 3,000,000,000 becomes 2,147,483,647; with such an expected size the bar looks full once
// 2,147,483,647 bytes are in, while the labels go on showing the real figures.
int Clamped(int64_t value)
{
    return static_cast<int>(std::clamp<int64_t>(value, 0, INT32_MAX));
}

} // namespace

TforWaitingWebUpdate::TforWaitingWebUpdate(TWebUpdateContext context, QWidget* owner)
    : TforBasicWaitingBox(owner)
    , manager_(std::make_unique<TUpdateManager>(std::move(context), 1))
{
    setObjectName("forWaitingWebUpdate");
    setWindowTitle(tr("Web update"));
    Ask = [](const std::string& question) { return ZelConfirm(question, kMessageWarning); };

    panInfo = new QWidget(panGauge);
    panInfo->setObjectName("panInfo");
    LabProgressSize = new QLabel(panInfo);
    LabProgressSize->setObjectName("LabProgressSize");
    LabProgressBandWith = new QLabel(panInfo);
    LabProgressBandWith->setObjectName("LabProgressBandWith");
    LabProgressBandWith->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* info = new QHBoxLayout(panInfo);
    info->setContentsMargins(0, 0, 0, 0);
    info->addWidget(LabProgressSize, 1);
    info->addWidget(LabProgressBandWith, 1);
    panGauge->layout()->addWidget(panInfo);

    memInfo = new QPlainTextEdit(panMessage);
    memInfo->setObjectName("memInfo");
    memInfo->setReadOnly(true);
    memInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memInfo->setMinimumSize(460, 160);
    panMessage->layout()->addWidget(memInfo);

    TUpdateManager& m = *manager_;
    m.OnTaskProgress = [this](TCustomTask*, int32_t maximum, int32_t position) {
        pbProgress->setMaximum(maximum);
        pbProgress->setValue(position);
    };
    m.OnTaskMessage = [this](const std::string& text, int32_t) { AddLine(text); };
    m.OnTransferStatus = [this](int, const std::string& text, int32_t, TUpdateTask*) { AddLine(text); };
    m.OnTransferError = [this](int, const std::string&, int, const std::string& user, TUpdateTask*) {
        AddLine(user);
    };
    m.OnTransferProgress = [this](int32_t job, TUpdateTask*, int64_t expected, int64_t received, int64_t speed) {
        DrawNextActivityFrame();
        pbProgress->setMaximum(Clamped(expected));
        pbProgress->setValue(Clamped(received));
        // The information job shows plain counts and no speed, the other jobs below Report show
        // formatted byte sizes, and from Report on the labels keep their last text while the bar
        // still moves.
        if (job == UpdateJob::Information) {
            LabProgressSize->setText(QString::fromStdString(Format("%d/%d", {received, expected})));
            LabProgressBandWith->clear();
        } else if (job < UpdateJob::Report) {
            LabProgressSize->setText(QString::fromStdString(
                Format("%s/%s", {FormatByteSize(received, 1), FormatByteSize(expected, 1)})));
            LabProgressBandWith->setText(QString::fromStdString(Format("%s/s", {FormatByteSize(speed, 1)})));
        }
    };
    m.OnFinish = [this](TCustomTaskManager*) { Finished(); };
}

TforWaitingWebUpdate::~TforWaitingWebUpdate()
{
    // The callbacks capture this and write to child widgets. Aborting here comes before manager_
    // is destroyed, and the QWidget base deletes the children later still.
    manager_->Abort();
}

void TforWaitingWebUpdate::AddLine(const std::string& text)
{
    // After a user abort the pane holds the notice set by MayClose(), and late task messages must
    // not be appended below it.
    if (manager_->AbortedByUser() || text.empty())
        return;
    memInfo->appendPlainText(AnsiToQString(text));
}

void TforWaitingWebUpdate::showEvent(QShowEvent* event)
{
    TforBasicWaitingBox::showEvent(event);
    panCancel->setVisible(true);
    // BecomeLog() calls show() and so brings a second show event; the state check keeps that from
    // starting the tasks again.
    if (!manager_->IsRunning() && !manager_->IsTerminated())
        manager_->Run();
}

void TforWaitingWebUpdate::Finished()
{
    if (manager_->AllSucceeded()) {
        accept();
        return;
    }
    // MayClose() is then waiting for the tasks to end and lets the box close itself, so no log is
    // wanted.
    if (manager_->AbortedByUser())
        return;
    BecomeLog();
}

void TforWaitingWebUpdate::BecomeLog()
{
    log_ = true;
    timAutoDraw->stop();
    timAutoActivity->stop();
    QPalette palette = memInfo->palette();
    palette.setColor(QPalette::Base, QToolTip::palette().color(QPalette::ToolTipBase));
    memInfo->setPalette(palette);
    memInfo->verticalScrollBar()->setValue(memInfo->verticalScrollBar()->maximum());
    imgActivity->setPixmap(ilActivity[kFinishedPicture]);
    // Qt::Tool contains the Window and Dialog bits, so clearing it takes those away too and
    // Qt::Dialog has to be put back. Changing the flags hides a visible window, which is why the
    // method ends with show().
    setWindowFlags((windowFlags() & ~Qt::Tool) | Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    panInfo->hide();
    panGauge->hide();
    butCancel->setText(tr("&Close"));   // nothing runs any more
    layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    setSizeGripEnabled(true);
    show();
}

bool TforWaitingWebUpdate::MayClose()
{
    // A log or a run that has ended closes without a question.
    if (!manager_->IsRunning() || manager_->IsTerminated())
        return true;
    // The run pauses while the question is open. Resume() comes before the answer is looked at, so
    // a refusal carries on with the run and a cancel reaches Abort() with the manager no longer
    // suspended.
    manager_->Suspend();
    const bool cancel = Ask(GlobalTranslationContainer().GetMessage(1346));
    manager_->Resume();
    if (!cancel)
        return false;
    manager_->Abort();
    memInfo->setPlainText(tr("Aborting, please wait..."));
    QTextCursor cursor(memInfo->document());
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignCenter);
    cursor.mergeBlockFormat(centred);
    // Handling events while waiting keeps the window painted and lets the manager's notifications
    // arrive; the short sleep keeps the loop from using a whole processor core.
    while (!manager_->IsTerminated()) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    manager_->WaitFor(10000);
    return true;
}

void TforWaitingWebUpdate::closeEvent(QCloseEvent* event)
{
    // QDialog's own close handler ends in reject(), so MayClose() can be asked twice for one
    // closing. The second time the manager has terminated and it returns true without another
    // question.
    if (MayClose())
        TforBasicWaitingBox::closeEvent(event);
    else
        event->ignore();
}

void TforWaitingWebUpdate::reject()
{
    if (MayClose())
        TforBasicWaitingBox::reject();
}

namespace {

bool RunBox(const TWebUpdateContext& context, const std::function<void(TUpdateManager&)>& addTasks)
{
    TforWaitingWebUpdate box(context, QApplication::activeWindow());
    // This must precede the show, whose event starts the manager with the tasks queued so far.
    addTasks(box.Manager());
    return box.ShowModalWithActivity() == QDialog::Accepted;
}

} // namespace

bool GetFirewallsBranchFromWeb(TBranchWebUpdate& appliances, const TWebUpdateContext& context)
{
    // The tasks work on groups held in this stack frame, which is enough because RunBox() returns
    // after the box and its manager are gone.
    TBranchWebUpdateList groups(appliances);
    return RunBox(context, [&](TUpdateManager& manager) {
        for (int i = 0; i < groups.Count(); ++i)
            manager.AddTask(new TGetFwBranchUpdateTask(&manager, groups.Group(i)));
    });
}

bool GetUpdateInformationFromWeb(const TWebUpdateContext& context)
{
    return RunBox(context, [](TUpdateManager& manager) {
        manager.AddTask(new TGetInformationUpdateTask(&manager));
        manager.AddTask(new TScanLocalFilesUpdateTask(&manager));
    });
}

bool DownloadResourcesFromWeb(TResourceList* resources, const TWebUpdateContext& context)
{
    if (!resources)
        return false;
    // Each task receives the address of a list element, so the list must not be changed until the
    // box closes.
    return RunBox(context, [resources](TUpdateManager& manager) {
        for (int i = 0; i < resources->Count(); ++i)
            manager.AddTask(new TBinariesDownloadUpdateTask(&manager, &(*resources)[i]));
    });
}
