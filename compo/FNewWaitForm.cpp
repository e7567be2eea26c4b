/*
 * Shows a small stay-on-top window with a text, an optional progress bar and an optional Cancel
 * button while other code works in the main thread. TWaitObjectForm is the side that callers use:
 * it counts nested ShowWait and HideWait calls, disables the form behind, sets the wait cursor and
 * passes text and progress on to TCustomforWait. Changes to the text, the progress or the button
 * row are followed by ProcessPendingEvents, because the working code does not return to the event
 * loop meanwhile. Two timers run an animation when nothing has been reported for a while.
 */
#include "compo/FNewWaitForm.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/WaitingLoop.h"
#include "compo/FormList.h"
#include "compo/Translator.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr int kClientWidth = 314;
constexpr int kPictureHeight = 55;
constexpr int kInnerBorder = 5;
constexpr int kProgressPanelHeight = 25;
constexpr int kButtonPanelHeight = 36;
constexpr int kNoButtonPanelHeight = 25;
constexpr int kActivityFrames = 8;

QWidget* panel(QWidget* parent, const char* name)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    return widget;
}

// Eight frames of a dot going round, on white.
std::vector<QPixmap> activityFrames()
{
    std::vector<QPixmap> frames;
    for (int i = 0; i < kActivityFrames; ++i) {
        QPixmap frame(32, 32);
        frame.fill(Qt::white);
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0, 84, 166));
        painter.setPen(Qt::NoPen);
        // Frame 2 has an angle of a quarter turn and its centre at (16, 26), below the middle
        // since y grows downwards, so the dot runs clockwise.
        const double angle = i * 2 * M_PI / kActivityFrames;
        painter.drawEllipse(QPointF(16 + 10 * std::cos(angle), 16 + 10 * std::sin(angle)), 4, 4);
        frames.push_back(frame);
    }
    return frames;
}

// Also false while no application object exists.
bool isMainThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Widgets need a QApplication; a plain QCoreApplication, or none at all, counts as a console
// program.
bool isConsoleProgram()
{
    return !qobject_cast<QApplication*>(QCoreApplication::instance());
}

void setFormEnabled(QWidget* form, bool enabled)
{
    if (form)
        form->setEnabled(enabled);
}

} // namespace

// ---- TCustomforWait

TCustomforWait::TCustomforWait()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("forWait");
    setWindowTitle("Please wait...");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    panMain = panel(this, "panMain");
    auto* mainLayout = new QVBoxLayout(panMain);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    panMain2 = panel(panMain, "panMain2");
    auto* innerLayout = new QVBoxLayout(panMain2);
    innerLayout->setContentsMargins(kInnerBorder, kInnerBorder, kInnerBorder, kInnerBorder);
    innerLayout->setSpacing(0);
    Image = new QLabel(panMain2);
    Image->setObjectName("Image");
    Image->setAlignment(Qt::AlignCenter);
    Image->setFixedHeight(kPictureHeight);
    innerLayout->addWidget(Image);
    labInfo = new QLabel(panMain2);
    labInfo->setObjectName("labInfo");
    labInfo->setAlignment(Qt::AlignCenter);
    labInfo->setWordWrap(true);
    innerLayout->addWidget(labInfo);
    mainLayout->addWidget(panMain2);
    panProgressBar = panel(panMain, "panProgressBar");
    panProgressBar->setFixedHeight(kProgressPanelHeight);
    auto* progressLayout = new QVBoxLayout(panProgressBar);
    progressLayout->setContentsMargins(18, 4, 18, 4);
    ProgressBar = new QProgressBar(panProgressBar);
    ProgressBar->setObjectName("ProgressBar");
    ProgressBar->setFixedHeight(17);
    progressLayout->addWidget(ProgressBar);
    mainLayout->addWidget(panProgressBar);
    layout->addWidget(panMain);

    panBottom = panel(this, "panBottom");
    auto* bottomLayout = new QVBoxLayout(panBottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->setSpacing(0);
    panBottomNoButton = panel(panBottom, "panBottomNoButton");
    panBottomNoButton->setFixedHeight(kNoButtonPanelHeight);
    bottomLayout->addWidget(panBottomNoButton);
    panButton = panel(panBottom, "panButton");
    panButton->setFixedHeight(kButtonPanelHeight);
    auto* buttonLayout = new QVBoxLayout(panButton);
    buttonLayout->setContentsMargins(kInnerBorder, kInnerBorder, kInnerBorder, kInnerBorder);
    auto* bevel = new QFrame(panButton);
    bevel->setFrameShape(QFrame::HLine);
    buttonLayout->addWidget(bevel);
    butCancel = new QPushButton("Cancel", panButton);
    butCancel->setObjectName("butCancel");
    butCancel->setFixedSize(75, 25);
    buttonLayout->addWidget(butCancel, 0, Qt::AlignRight | Qt::AlignBottom);
    bottomLayout->addWidget(panButton);
    layout->addWidget(panBottom);

    ilActivity = activityFrames();
    timActivity = new QTimer(this);
    timActivity->setObjectName("timActivity");
    // One second per frame, after three seconds of silence: the first frame appears about four
    // seconds after the last sign of progress, and a full round takes eight more.
    timActivity->setInterval(1000);
    timInactivity = new QTimer(this);
    timInactivity->setObjectName("timInactivity");
    timInactivity->setInterval(3000);
    connect(timActivity, &QTimer::timeout, this, [this] { timActivityTimer(); });
    connect(timInactivity, &QTimer::timeout, this, [this] { timInactivityTimer(); });
    connect(butCancel, &QPushButton::clicked, this, [this] { butCancelClick(); });
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    // Comes last because it uses the widgets, timers and translator made above.
    FormCreate();
}

TCustomforWait::~TCustomforWait() = default;

void TCustomforWait::FormCreate()
{
    // The next tick adds one first, so -1 makes the animation begin at frame 0.
    frameIndex_ = -1;
    panButton->hide(); // the Cancel row and the progress bar start hidden
    panProgressBar->hide();
    // A range of 0 to 0 makes QProgressBar show a busy bar until SetProgress gives it real limits.
    ProgressBar->setRange(0, 0);
    ProgressBar->setValue(0);
    Translator->Translate();
    UpdateLayout();
}

void TCustomforWait::ShowWaitForm()
{
    referenceForm_ = FindReferenceForm();
    // The window is placed before it is shown, so it does not jump on screen.
    CenterOnReferenceForm();
    show();
    RestartInactivityTimer();
    ProcessPendingEvents(this);
}

// Stops both timers itself, since hiding a window that is already hidden sends no hide event and
// DoHide would not run.
void TCustomforWait::HideWaitForm()
{
    timActivity->stop();
    timInactivity->stop();
    hide();
}

void TCustomforWait::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    DoHide();
}

// Reached through the hide event, so the form behind is enabled again however the window came to
// be hidden.
void TCustomforWait::DoHide()
{
    setFormEnabled(referenceForm_, true);
    referenceForm_ = nullptr;
    SetActivity(false);
}

// hide() sends no close event, so HideWaitForm still works although every close request is
// refused.
void TCustomforWait::closeEvent(QCloseEvent* event)
{
    event->ignore(); // the user cannot close the window
}

void TCustomforWait::SetShowButtonPanel(bool value)
{
    if (value == GetShowButtonPanel())
        return;
    panBottomNoButton->setVisible(!value);
    panButton->setVisible(value);
    UpdateLayout();
}

bool TCustomforWait::GetShowButtonPanel() const
{
    // isHidden tells the panel's own setting. isVisible would also be false while the window
    // itself is not shown, and the height worked out before the first show would be wrong.
    return !panButton->isHidden();
}

bool TCustomforWait::GetProgressVisible() const
{
    return !panProgressBar->isHidden();
}

void TCustomforWait::SetProgressVisible(bool value)
{
    panProgressBar->setVisible(value);
    UpdateLayout();
}

// Fixes all heights from the parts that are switched on. With a label 15 pixels high, the upper
// part takes 55 + 15 + 10 = 80, the progress bar raises it to 105, and the bottom adds 25, or 36
// with the Cancel row, giving 130 or 141.
void TCustomforWait::UpdateLayout()
{
    const int labelHeight = labInfo->heightForWidth(kClientWidth - 2 * kInnerBorder);
    // An empty text still gets the height of one line, so the window does not shrink.
    labInfo->setFixedHeight(std::max(labelHeight, labInfo->fontMetrics().height()));
    const int m = kPictureHeight + labInfo->height() + 2 * kInnerBorder;
    const int p = m + (GetProgressVisible() ? kProgressPanelHeight : 0);
    panMain2->setFixedHeight(m);
    panMain->setFixedHeight(p);
    panBottom->setFixedHeight(GetShowButtonPanel() ? kButtonPanelHeight : kNoButtonPanelHeight);
    setFixedSize(kClientWidth, p + panBottom->height());
}

void TCustomforWait::SetText(const std::string& text)
{
    text_ = text;
    labInfo->setText(AnsiToQString(text));
    // A longer text may wrap onto more lines, so the window is measured again.
    UpdateLayout();
    RestartInactivityTimer();
    ProcessPendingEvents(this);
}

void TCustomforWait::SetProgress(int position, int minimum, int maximum)
{
    // The limits go first, because QProgressBar ignores a value outside its current range.
    ProgressBar->setMinimum(minimum);
    ProgressBar->setMaximum(maximum);
    ProgressBar->setValue(position);
    // Progress counts as a sign of life only if the user can see the bar; otherwise the animation
    // is left to start.
    if (GetProgressVisible() && maximum >= minimum)
        RestartInactivityTimer();
}

void TCustomforWait::StepProgress()
{
    // At the maximum, further steps change nothing and do not restart the timer, so the animation
    // can begin.
    if (ProgressBar->value() < ProgressBar->maximum()) {
        ProgressBar->setValue(ProgressBar->value() + 1);
        RestartInactivityTimer();
    }
}

void TCustomforWait::SetActivity(bool value)
{
    activity_ = value;
    if (value) {
        // timInactivity keeps firing every three seconds, so a timer that already runs is left
        // alone and the frames keep their pace.
        if (!timActivity->isActive())
            timActivity->start();
    } else {
        timActivity->stop();
        frameIndex_ = -1;
        Image->clear();
    }
}

// Called at each sign of life: it removes the animation and starts the three seconds of silence
// anew.
void TCustomforWait::RestartInactivityTimer()
{
    timInactivity->stop();
    SetActivity(false);
    timInactivity->start();
}

void TCustomforWait::timInactivityTimer()
{
    SetActivity(true);
}

void TCustomforWait::timActivityTimer()
{
    timActivity->stop();
    // Wraps around after the last frame: (7 + 1) % 8 gives 0.
    frameIndex_ = (frameIndex_ + 1) % static_cast<int>(ilActivity.size());
    Image->setPixmap(ilActivity[static_cast<size_t>(frameIndex_)]);
    if (activity_)
        timActivity->start();
}

// The flag travels through cancelled_, which is read back after the handler has run, so a handler
// can turn the cancel down by leaving it false. Without a handler the flag comes back unchanged.
void TCustomforWait::DoCancel(bool& flag)
{
    cancelled_ = flag;
    if (onCancel_)
        onCancel_(cancelled_);
    flag = cancelled_;
}

void TCustomforWait::butCancelClick()
{
    // Stays set even if the handler refuses, so GetCancelRequested tells that the user pressed the
    // button and GetCancelled whether it took effect.
    cancelRequested_ = true;
    SetActivity(false);
    bool flag = true;
    DoCancel(flag);
    if (flag)
        HideWaitForm();
    else
        RestartInactivityTimer();
}

void TCustomforWait::CenterOnReferenceForm()
{
    if (!referenceForm_)
        return;
    const QRect r = referenceForm_->geometry();
    // For a form at x = 100 with width 800, this window of width 314 starts at 100 + 400 - 157 =
    // 343.
    move(r.left() + r.width() / 2 - width() / 2, r.top() + r.height() / 2 - height() / 2);
}

// Picks the form to centre on and to disable. With an MDI main window it is the first other
// visible form, or else the main window; without one it is the first other form in the list,
// visible or not, or null if there is none.
QWidget* TCustomforWait::FindReferenceForm() const
{
    QWidget* main = MainForm();
    if (!main)
        return nullptr;
    const auto* frame = qobject_cast<QMainWindow*>(main);
    const bool multiDocument = frame && qobject_cast<QMdiArea*>(frame->centralWidget());
    for (QWidget* form : ScreenForms()) {
        if (form == this)
            continue;
        // Document children are no top-level forms: only the visible ones remain to skip.
        if (!multiDocument || form->isVisible())
            return form;
    }
    return multiDocument ? main : nullptr;
}

// ---- TWaitObjectForm

TWaitObjectForm::TWaitObjectForm(QObject*, bool enabled)
    : enabled_(enabled)
{
    // Leaves window_ null, a case that IsVisible, GetCancelled and GetText test for.
    if (!isMainThread() || isConsoleProgram())
        return;
    try {
        window_ = std::make_unique<TCustomforWait>();
    } catch (const std::exception&) {
        // The failure is traced and not passed on, so the caller's work goes on without a wait
        // window.
        DebugTrace("TCustomforWait.Create failed", 2, false);
    }
}

// Undoes the cursor and the disabled form when the object goes away without a matching HideWait.
TWaitObjectForm::~TWaitObjectForm()
{
    RestoreCursor();
    setFormEnabled(disabledForm_, true);
}

// Qt stacks override cursors, so each one set needs exactly one restore; cursorSet_ ensures this,
// also for nested ShowWait calls.
void TWaitObjectForm::RestoreCursor()
{
    if (cursorSet_) {
        QApplication::restoreOverrideCursor();
        cursorSet_ = false;
    }
}

void TWaitObjectForm::ShowWait(const std::optional<std::string>& text)
{
    if (!Active())
        return;
    window_->SetCancelled(false);
    // The form found this time may be another one, so the earlier one is enabled before its
    // pointer is replaced.
    setFormEnabled(disabledForm_, true);
    disabledForm_ = window_->FindReferenceForm();
    setFormEnabled(disabledForm_, false);
    if (!cursorSet_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursorSet_ = true;
    }
    SetText(text);
    ++count_;
    window_->ShowWaitForm();
}

// Two ShowWait calls need two HideWait calls: the first lowers the count to 1 and leaves the
// window up. With force, a visible window goes at once, whatever the count.
void TWaitObjectForm::HideWait(bool force)
{
    if (!Active())
        return;
    if (count_ > 0)
        --count_;
    // An accepted Cancel has hidden the window already while the count still stands, so the form
    // behind is released here before the count reaches zero.
    if (!window_->isVisible()) {
        setFormEnabled(disabledForm_, true);
        disabledForm_ = nullptr;
    } else if (force) {
        count_ = 0;
    }
    if (count_ == 0) {
        // For a visible window this also enables the form behind, through hideEvent and DoHide.
        window_->HideWaitForm();
        RestoreCursor();
    }
}

void TWaitObjectForm::SetText(const std::optional<std::string>& text)
{
    if (!Active())
        return;
    // Only a missing text selects the translated default; an empty string is shown as empty.
    window_->SetText(text ? *text : TranslateResourceString("Wait please..."));
    ProcessPendingEvents(window_.get());
}

void TWaitObjectForm::SetProgressVisible(bool value)
{
    // An unchanged value returns early, which spares the new layout and the event processing.
    if (!Active() || value == window_->GetProgressVisible())
        return;
    window_->SetProgressVisible(value);
    ProcessPendingEvents(window_.get());
}

void TWaitObjectForm::SetProgress(int position, int minimum, int maximum)
{
    // Values sent while the bar is hidden are dropped, not kept for later, so
    // SetProgressVisible(true) must come first.
    if (!Active() || !window_->GetProgressVisible())
        return;
    window_->SetProgress(position, minimum, maximum);
    ProcessPendingEvents(window_.get());
}

void TWaitObjectForm::StepProgress()
{
    if (!Active() || !window_->GetProgressVisible())
        return;
    window_->StepProgress();
    ProcessPendingEvents(window_.get());
}

bool TWaitObjectForm::IsVisible() const
{
    return window_ && window_->isVisible();
}

void TWaitObjectForm::SetCancelled(bool value)
{
    if (Active())
        window_->SetCancelled(value);
}

bool TWaitObjectForm::GetCancelled() const
{
    return window_ && window_->GetCancelled();
}

bool TWaitObjectForm::IsCancelRequested() const
{
    return window_ && window_->GetCancelRequested();
}

// Without a window the handler is discarded, as there is no Cancel button that could call it.
void TWaitObjectForm::SetOnCancel(TCustomforWait::TCancelEvent handler)
{
    if (window_)
        window_->SetOnCancel(std::move(handler));
}

void TWaitObjectForm::SetShowCancelButton(bool value)
{
    if (!Active())
        return;
    window_->SetShowButtonPanel(value);
    ProcessPendingEvents(window_.get());
}

std::string TWaitObjectForm::GetText() const
{
    return window_ ? window_->GetText() : std::string();
}
