/*
 * Gives the manager frames their common behaviour: the session entry, control state and timer
 * state are passed down a tree of sub-frames by recursion. Two counters carry the state of each
 * frame, DisableCount for its controls and TimerLockCount for its timers, so nested locks take
 * effect once and end with the last release. Handlers made by AddTimer read AllowTimer before they
 * work. The banner is a plain frame outside this scheme, while the hint frame turns a control's
 * tag and caption into a title and a message.
 */
#include "console/manager/frManagerBasic.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/MessageTable.h"
#include "compo/ZelControls.h"
#include "firewall/modules/src/OFirewallSession.h"
#include "firewall/modules/src/OSessionPool.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr const char* kTagProperty = "Tag";

} // namespace

int ControlTag(const QWidget* control)
{
    // A control that never got a tag has no such property, and toInt on the invalid value gives 0.
    // ShowHintFor treats 0 as no hint.
    return control != nullptr ? control->property(kTagProperty).toInt() : 0;
}

void SetControlTag(QWidget* control, int tag)
{
    control->setProperty(kTagProperty, tag);
}

TfrmManagerBasic::TfrmManagerBasic(QWidget* parent, uint8_t ownerKind)
    : QFrame(parent)
    , OwnerKind(ownerKind)
{
}

void TfrmManagerBasic::Lock()
{
    // Two timer locks are taken here and Unlock gives two back, so the calls must stay paired. An
    // UpdateControls between them moves the count from 2 to 3 and back to 2, and the timers stay
    // suspended.
    EnableControls(false);
    SetAllowTimer(false, true);
    SetAllowTimer(false, true);
}

void TfrmManagerBasic::Unlock()
{
    SetAllowTimer(true, false);
    SetAllowTimer(true, false);
    EnableControls(true);
}

void TfrmManagerBasic::UpdateControls(TSessionItem* item, bool wait)
{
    SetAllowTimer(false, wait);
    // The destructor gives the timer lock back even when a sub-frame's update throws; otherwise
    // the count would stay above 0 and the timers of this frame would not work again.
    struct TRelease {
        TfrmManagerBasic* frame;
        ~TRelease() { frame->SetAllowTimer(true, false); }
    } release{this};
    SessionItem = item;
    for (TfrmManagerBasic* frame : SubFrames)
        frame->UpdateControls(item, wait);
}

void TfrmManagerBasic::EnableControls(bool enable)
{
    // A frame without an object name keeps no count and leaves its own controls alone, but still
    // passes the call on. For a named one, two disables and two enables apply only the outer pair:
    // the count goes 0, 1, 2, 1, 0, and controls change at the first step and the last.
    if (!objectName().isEmpty()) {
        if (enable) {
            DisableCount = std::max(DisableCount - 1, 0);
            ApplyEnable = DisableCount == 0;
        } else {
            ApplyEnable = DisableCount == 0;
            ++DisableCount;
        }
        if (ApplyEnable)
            ApplyEnabled(enable);
    }
    for (TfrmManagerBasic* frame : SubFrames)
        frame->EnableControls(enable);
}

void TfrmManagerBasic::ApplyEnabled(bool enabled)
{
    // Sub-frames are left out because each keeps its own count in EnableControls; changing their
    // controls from here would bypass it.
    std::vector<QWidget*> excluded(SubFrames.begin(), SubFrames.end());
    EnableChildControls(this, enabled, 8, excluded);
    setEnabled(true);   // the frame itself stays usable for its sub-frames
}

void TfrmManagerBasic::SetAllowTimer(bool allow, bool wait)
{
    // The count stops at 0, so a surplus release is harmless and does not cancel a later lock. A
    // new frame has count 0 with AllowTimer false; its first release leaves the count at 0 and
    // turns AllowTimer on.
    TimerLockCount = allow ? std::max(TimerLockCount - 1, 0) : TimerLockCount + 1;
    AllowTimer = TimerLockCount == 0;
    // Timer handlers run in this thread: one that runs while a suspension
    // asks to wait is below this call on the stack and cannot end first. It
    // reads AllowTimer before each step and stops; its command in progress and
    // the caller's commands go one after the other through the session.
    for (TfrmManagerBasic* frame : SubFrames)
        frame->SetAllowTimer(allow, wait);
}

void TfrmManagerBasic::AfterShow()
{
    for (TfrmManagerBasic* frame : SubFrames)
        frame->AfterShow();
}

void TfrmManagerBasic::ForgetSessionItem()
{
    SessionItem = nullptr;
    for (TfrmManagerBasic* frame : SubFrames)
        frame->ForgetSessionItem();
}

void TfrmManagerBasic::Translate()
{
    for (TfrmManagerBasic* frame : SubFrames)
        frame->Translate();
}

QWidget* TfrmManagerBasic::GetOwnerView() const
{
    // Both kinds must agree: the one given to the constructor and the one the class answers with.
    // The base class answers okNone, so a frame that does not override GetOwnerKind gets null
    // here.
    if (OwnerKind == okNone || OwnerKind != GetOwnerKind())
        return nullptr;
    for (QWidget* owner = parentWidget(); owner != nullptr; owner = owner->parentWidget()) {
        // inherits compares class names through the meta-object, so the owner classes need not be
        // included here.
        const char* wanted = OwnerKind == okView ? "TforManagerView"
            : OwnerKind == okConnected          ? "TfrmManagerConnected"
                                                : "TfrmManagerDisconnect";
        if (owner->inherits(wanted))
            return owner;
    }
    return nullptr;
}

TFirewallSession* TfrmManagerBasic::GetSession() const
{
    return SessionItem != nullptr ? SessionItem->GetSession() : nullptr;
}

bool TfrmManagerBasic::IsConnected() const
{
    return SessionItem != nullptr && SessionItem->IsConnected();
}

QTimer* TfrmManagerBasic::AddTimer(int intervalMs, const char* name, std::function<void()> work)
{
    auto* timer = new QTimer(this);
    timer->setObjectName(name);
    timer->setInterval(intervalMs);
    connect(timer, &QTimer::timeout, this, [this, timer, work = std::move(work)] {
        // The timer is stopped during the work, so an event loop run inside the work cannot start
        // the same handler again. It restarts even when AllowTimer was false, so work resumes by
        // itself after the release, and the interval counts from the end of the handler.
        timer->stop();
        InTimer = true;
        try {
            if (AllowTimer)
                work();
        } catch (const std::exception& e) {
            DebugTraceFmt("%s: %s", {objectName().toStdString() + "." + timer->objectName().toStdString(), e.what()}, 0,
                          false);
        }
        InTimer = false;
        timer->start();
    });
    return timer;
}

TfrmManagerHeader::TfrmManagerHeader(QWidget* parent)
    : QFrame(parent)
{
    setObjectName("frmMngHeader");
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    panBorder = new QFrame(this);
    panBorder->setObjectName("panBorder");
    panBorder->setFrameShape(QFrame::Box);
    panBorder->setStyleSheet("#panBorder { background: white; border: 1px solid #b8b8b8; }");
    outer->addWidget(panBorder);
    auto* inner = new QVBoxLayout(panBorder);
    inner->setContentsMargins(1, 1, 1, 1);
    panBgColor = new QFrame(panBorder);
    panBgColor->setObjectName("panBgColor");
    panBgColor->setStyleSheet("#panBgColor { background: #ececec; }");
    inner->addWidget(panBgColor);
    auto* row = new QHBoxLayout(panBgColor);
    row->setContentsMargins(12, 6, 12, 6);
    auto* title = new QLabel(QStringLiteral("Firewall management"), panBgColor);
    QFont big = title->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    title->setStyleSheet("color: #40506a;");
    row->addWidget(title);
    row->addStretch(1);
    imgHeader = new QLabel(panBgColor);
    imgHeader->setObjectName("imgHeader");
    // A drawn shield stands for the picture of the banner.
    QPixmap picture(40, 40);
    picture.fill(Qt::transparent);
    {
        // The inner block ends the painter before the picture is handed to the label.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shield;
        shield.moveTo(20, 3);
        shield.lineTo(36, 9);
        shield.cubicTo(36, 24, 30, 32, 20, 37);
        shield.cubicTo(10, 32, 4, 24, 4, 9);
        shield.closeSubpath();
        painter.fillPath(shield, QColor(0x3d, 0x6f, 0xb0));
        painter.setPen(QPen(Qt::white, 3));
        painter.drawLine(13, 20, 18, 26);
        painter.drawLine(18, 26, 28, 13);
    }
    imgHeader->setPixmap(picture);
    row->addWidget(imgHeader, 0, Qt::AlignRight);
}

TfrmManagerHint::TfrmManagerHint(QWidget* parent)
    : TfrmManagerBasic(parent, okNone)
{
    setObjectName("frmMngHint");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = NewManagerPanel<QHBoxLayout>(panTitle, this, "panTitle");
    imgTitle = new QLabel(panTitle);
    imgTitle->setObjectName("imgTitle");
    imgTitle->setFixedSize(22, 22);
    imgTitle->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(22, 22));
    lbTitle = new QLabel(panTitle);
    lbTitle->setObjectName("lbTitle");
    QFont bold = lbTitle->font();
    bold.setBold(true);
    lbTitle->setFont(bold);
    row->addWidget(imgTitle);
    row->addWidget(lbTitle, 1);
    lbMessage = new QLabel(this);
    lbMessage->setObjectName("lbMessage");
    lbMessage->setWordWrap(true);
    lbMessage->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    column->addWidget(panTitle);
    column->addWidget(lbMessage, 1);
    ShowHint(std::string(), std::string());
}

void TfrmManagerHint::ShowHint(const std::string& title, const std::string& message)
{
    // One non-empty text is enough to show both labels; with both empty the whole hint disappears.
    const bool shown = !title.empty() || !message.empty();
    lbTitle->setText(AnsiToQString(title));
    lbMessage->setText(AnsiToQString(message).replace("\r\n", "\n"));
    panTitle->setVisible(shown);
    lbMessage->setVisible(shown);
}

std::string TfrmManagerHint::HintTitle(const QString& caption)
{
    // "&Read only :" becomes "Read only": the end marks are chopped, the space before them is
    // trimmed, then the accelerator marks go. Every ampersand is removed, a doubled one too.
    QString title = caption.trimmed();
    while (title.endsWith(':') || title.endsWith('.'))
        title.chop(1);
    title = title.trimmed();
    title.remove('&');
    return QStringToAnsi(title);
}

void TfrmManagerHint::ShowHintFor(QWidget* control)
{
    const int tag = ControlTag(control);
    // A null control has tag 0 and clears the hint as well. Tags 2, 3 and 4 have their own
    // message; 1 and 5 to 9 share 1615.
    if (tag < 1 || tag > 9) {
        ShowHint(std::string(), std::string());
        return;
    }
    const int message = tag == 2 ? 1618 : tag == 3 ? 1620 : tag == 4 ? 1621 : 1615;
    std::string title;
    if (auto* box = qobject_cast<QCheckBox*>(control))
        title = HintTitle(box->text());
    else if (auto* label = qobject_cast<QLabel*>(control))
        title = HintTitle(label->text());
    ShowHint(title, GlobalTranslationContainer().GetMessage(message));
}
