/*
 * Keeps a widget and its view record in step and reports the widget's life to a listener. In the
 * normal state, caption, window state and z-order are read from and written to the record; in
 * other states caption and window state act on the widget itself. Creation, caption changes,
 * activation and closing pass through Signal, which picks one receiver. Update calls nest by a
 * counter and switch the state, and closing ends in vfsClosed.
 */
#include "console/shell/FViewForm.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TransConsts.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

// One handler serves all forms. It is created empty on the first call and returned by reference,
// so that it can be assigned.
std::function<void(TforViewForm&, uint8_t)>& TforViewForm::ContextHandler()
{
    static std::function<void(TforViewForm&, uint8_t)> handler;
    return handler;
}

TforViewForm::TforViewForm(TView* view, QWidget* parent)
    : QWidget(parent)
    , View(view)
{
    // Qt deletes the form once a close is accepted, so a pointer to it must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    auto* bevel = new QFrame(this);
    bevel->setObjectName("bvlBottom");
    bevel->setFrameShape(QFrame::HLine);
    layout->addWidget(bevel);
    panBottom = new QWidget(this);
    panBottom->setObjectName("panBottom");
    auto* bottom = new QHBoxLayout(panBottom);
    bottom->addStretch(1);
    bClose = new QPushButton(AnsiToQString(CommonText("&Close")), panBottom);
    bClose->setObjectName("bClose");
    bottom->addWidget(bClose);
    layout->addWidget(panBottom);
    connect(bClose, &QPushButton::clicked, this, &QWidget::close);
    if (View)
        View->Form = this;
    // Set before the caption is applied, so a handler that asks for the caption during the signals
    // below gets it from the view.
    state_ = vfsNormal;
    if (View) {
        ApplyCaption(View->Caption());
        // Also a maximized or minimized window gets its bounds: they are where it is restored to.
        if (View->GetBound(0) >= 0 && View->GetBound(1) >= 0)
            move(View->GetBound(0), View->GetBound(1));
        // A negative value in bound 0 or 1 skips the move as a whole; the size is applied
        // regardless.
        resize(View->GetBound(2), View->GetBound(3));
        ApplyWindowState(View->WindowState());
    }
    // With a view, veCaptionChanged has already gone out before veCreated. OnViewEvent cannot be
    // set yet, so both go to the shared handler. A derived class is not constructed at this point,
    // so virtual calls from the handler run this class's versions.
    Signal(veCreated);
}

TforViewForm::~TforViewForm()
{
    // The view may have been linked to another form meanwhile; that link is kept.
    if (View && View->Form == this)
        View->Form = nullptr;
}

void TforViewForm::Signal(uint8_t events)
{
    if (OnViewEvent)
        OnViewEvent(*this, events);
    else if (ContextHandler())
        ContextHandler()(*this, events);
}

std::string TforViewForm::GetCaption() const
{
    return state_ == vfsNormal && View ? View->Caption() : QStringToAnsi(windowTitle());
}

void TforViewForm::SetCaption(const std::string& value)
{
    if (state_ == vfsNormal && View)
        View->SetCaption(value);
    else
        ApplyCaption(value);
}

void TforViewForm::ApplyCaption(const std::string& value)
{
    setWindowTitle(AnsiToQString(value));
    Signal(veCaptionChanged);
}

TViewWindowState TforViewForm::GetWindowState() const
{
    if (state_ == vfsNormal && View)
        return View->WindowState();
    return isMaximized() ? wsMaximized : isMinimized() ? wsMinimized : wsNormal;
}

void TforViewForm::SetWindowState(TViewWindowState value)
{
    if (state_ == vfsNormal && View)
        View->SetWindowState(value);
    else
        ApplyWindowState(value);
}

void TforViewForm::ApplyWindowState(TViewWindowState value)
{
    // Indexed by the enum's value, so the order here must match that of TViewWindowState.
    const Qt::WindowStates states[] = {Qt::WindowNoState, Qt::WindowMinimized, Qt::WindowMaximized};
    setWindowState(states[value]);
}

int32_t TforViewForm::GetZOrder() const
{
    return state_ == vfsNormal && View ? View->ZOrder : -1;
}

void TforViewForm::SetZOrder(int32_t value)
{
    // There is no fallback to the widget: outside the normal state the value is dropped, and
    // GetZOrder answers -1.
    if (state_ == vfsNormal && View)
        View->ZOrder = value;
}

void TforViewForm::IncBusy()
{
    if (busy_++ == 0)
        SetBusy(true);
}

void TforViewForm::DecBusy()
{
    if (busy_ == 0)
        return;
    // Calls nest: after two IncBusy calls the first DecBusy leaves the count at 1, and the second
    // ends the busy state.
    if (--busy_ == 0)
        SetBusy(false);
}

void TforViewForm::CloseByContext()
{
    // Set before close(), so that the receiver of veClosed can tell from State() that the context
    // asked for it.
    state_ = vfsClosingByContext;
    close();
}

void TforViewForm::BeginViewUpdate()
{
    // A form that is closing or closed keeps its state, so an update cannot bring it back to
    // normal.
    if (state_ != vfsNormal && state_ != vfsUpdating)
        return;
    if (updates_ == 0)
        state_ = vfsUpdating;
    ++updates_;
}

void TforViewForm::EndViewUpdate()
{
    if (state_ != vfsNormal && state_ != vfsUpdating)
        return;
    // Only the outermost end restores the normal state: two begins give a count of 2, the first
    // end leaves 1 and vfsUpdating, the second gives 0 and vfsNormal.
    if (updates_ == 1)
        state_ = vfsNormal;
    updates_ = std::max(0, updates_ - 1);
}

void TforViewForm::closeEvent(QCloseEvent* event)
{
    // Sent before the state changes, so the receiver still sees how the close began.
    Signal(veClosed);
    state_ = vfsClosed;
    QWidget::closeEvent(event);
}

void TforViewForm::FollowFrameWindow()
{
    // Dropped first, or a form moved to another frame would go on reporting the old frame's
    // activation.
    disconnect(frameActivation_);
    auto* window = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (window == nullptr)
        return;
    // The frame keeps its active window while the main window or a box over
    // it is activated and deactivated: only a switch between windows counts.
    frameActivation_ = connect(window, &QMdiSubWindow::windowStateChanged, this,
                               [this](Qt::WindowStates before, Qt::WindowStates now) {
                                   const bool was = before.testFlag(Qt::WindowActive);
                                   const bool is = now.testFlag(Qt::WindowActive);
                                   if (is && !was)
                                       Signal(veActivated);
                                   else if (was && !is)
                                       Signal(veDeactivated);
                               });
}

bool TforViewForm::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange)
        FollowFrameWindow();
    const bool handled = QWidget::event(event);
    // Content that needs more room than the window gives it (a page shown
    // later) widens the window rather than being cut.
    auto* window = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (event->type() == QEvent::LayoutRequest && window && !window->isMaximized() && !window->isMinimized()) {
        // The larger of both sizes in each direction, so the window never shrinks here. At 300x200
        // with a hint of 340x180 the result is 340x200, and the frame window grows by 40x0.
        const QSize needed = size().expandedTo(minimumSizeHint());
        if (needed != size())
            window->resize(window->size() + needed - size());
    }
    return handled;
}
