/*
 * Shows a tooltip-style label at a point of the screen and hides it when a single-shot timer runs
 * out or HideInfo is called.
 */
#include "compo/ZELControlInfo.h"

#include <QLabel>
#include <QTimer>

TZELControlInfo::TZELControlInfo(QObject* owner)
    : QObject(owner)
    , balloon_(new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint))
    , timer_(new QTimer(this))
{
    balloon_->setObjectName("ZELControlInfo");
    balloon_->setMargin(6);
    balloon_->setStyleSheet("QLabel { background: #ffffe1; color: black; border: 1px solid #767676; }");
    timer_->setSingleShot(true);
    connect(timer_, &QTimer::timeout, this, [this] { HideInfo(); });
}

TZELControlInfo::~TZELControlInfo()
{
    // The balloon has no parent widget to delete it, while the timer is a child of this object.
    delete balloon_;
}

void TZELControlInfo::ShowInfo(int displayMs)
{
    // The guarded pointer turns null when the control is destroyed.
    if (!control_)
        return;
    ShowInfoAt(control_->mapToGlobal(QPoint(control_->width() / 2, control_->height())), displayMs);
}

void TZELControlInfo::ShowInfoAt(const QPoint& screenPoint, int displayMs)
{
    balloon_->setText(caption_);
    balloon_->adjustSize();
    balloon_->move(screenPoint);
    balloon_->show();
    // The time left from an earlier balloon must not hide this one.
    timer_->stop();
    if (displayMs > 0)
        timer_->start(displayMs);
}

void TZELControlInfo::HideInfo()
{
    timer_->stop();
    balloon_->hide();
}

bool TZELControlInfo::IsShown() const
{
    return balloon_->isVisible();
}
