/*
 * Gives form contents their defaults: nothing modified, nothing to undo, and the focus on the next
 * field in tab order.
 */
#include "crosspgui/common/BasicDialogWidget.h"

BasicDialogWidget::BasicDialogWidget()
    : QWidget(nullptr)
{
}

bool BasicDialogWidget::isModified()
{
    return false;
}

void BasicDialogWidget::cancel()
{
}

void BasicDialogWidget::setInitialFocus()
{
    focusNextChild();
}
