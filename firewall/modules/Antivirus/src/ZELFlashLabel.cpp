/*
 * Blinks a label by switching a painted flag from a single-shot-like chain of phases: each timer
 * event flips the phase and restarts the timer with that phase's length.
 */
#include "firewall/modules/Antivirus/src/ZELFlashLabel.h"

#include <QTimerEvent>

TFlashLabel::TFlashLabel(QWidget* parent)
    : QLabel(parent)
{
}

void TFlashLabel::SetFlash(bool value)
{
    flash_ = value;
    textShown_ = true;
    waitingToShow_ = true;
    timer_.stop();
    // With the defaults the text first stays for 200 + 1000 ms, then is hidden for 200.
    if (flash_ && isVisible())
        StartPhase();
    update();
    if (OnFlashStateChange)
        OnFlashStateChange(value, FlashParams, text());
}

void TFlashLabel::StartPhase()
{
    timer_.start(waitingToShow_ ? FlashParams.Hide : FlashParams.Visible, this);
}

void TFlashLabel::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != timer_.timerId()) {
        QLabel::timerEvent(event);
        return;
    }
    // A hidden wait ends with the text shown, a shown one with it hidden;
    // the durations are read anew for each phase.
    textShown_ = waitingToShow_;
    waitingToShow_ = !waitingToShow_;
    update();
    StartPhase();
}

void TFlashLabel::paintEvent(QPaintEvent* event)
{
    if (textShown_)
        QLabel::paintEvent(event);
}

void TFlashLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    // Resumes the interrupted phase at its full length.
    if (flash_ && !timer_.isActive())
        StartPhase();
}

void TFlashLabel::hideEvent(QHideEvent* event)
{
    timer_.stop();
    QLabel::hideEvent(event);
}
