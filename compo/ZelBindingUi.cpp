/*
 * Answers the binding layer's requests for cursor, enabling and screen with Qt widget calls.
 */
#include "compo/ZelBindingUi.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void TZelBindingUi::SetCursor(TScreenCursor cursor)
{
    // Qt stacks override cursors, so the old one is removed first; asking twice for the hourglass
    // still leaves one to restore.
    if (cursor_ == TScreenCursor::HourGlass)
        QApplication::restoreOverrideCursor();
    if (cursor == TScreenCursor::HourGlass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    cursor_ = cursor;
}

void TZelBindingUi::SetControlEnabled(QObject* control, bool enabled)
{
    if (auto* widget = qobject_cast<QWidget*>(control))
        widget->setEnabled(enabled);
}

QObject* TZelBindingUi::Screen() const
{
    return QGuiApplication::primaryScreen();
}

const QMetaObject* TZelBindingUi::HintWindowClass() const
{
    return &QWidget::staticMetaObject;
}

TZelBindingUi& InstallZelBindingUi()
{
    // Static, so the registered pointer outlives this call.
    static TZelBindingUi ui;
    SetBindingUi(&ui);
    return ui;
}
