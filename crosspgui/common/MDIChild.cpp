#include "crosspgui/common/MDIChild.h"

#include <QMdiSubWindow>

MDIChild::MDIChild()
    : QWidget(nullptr)
{
}

void MDIChild::setTitle(const QString& text)
{
    title = text;
    setWindowTitle(titleText());
    emit windowTitleChanged();
}

void MDIChild::deleteWithSubWindow(MDIChild* child)
{
    QMdiSubWindow* subWindow = qobject_cast<QMdiSubWindow*>(child->parentWidget());
    delete child;
    delete subWindow;
}
