#include "crosspgui/common/SubFocusBar.h"

#include "crosspgui/common/MDIChild.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString RefreshIcon = QStringLiteral(":/Resources/16x16/refresh.png");

} // namespace

SubFocusBar::SubFocusBar(QWidget* parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , closeMenu(this)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Plain);
    qApp->installEventFilter(this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &SubFocusBar::myCustomContextMenuRequested);
    closeMenu.addAction(QIcon(QStringLiteral(":/Resources/16x16/cancel.png")), tr("Close"));
    connect(&closeMenu, &QMenu::triggered, this, &SubFocusBar::closeMenuTriggered);
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void SubFocusBar::setIconSize(const QSize& size)
{
    iconSize = size;
}

void SubFocusBar::setMdiChildren(const QList<MDIChild*>& children)
{
    qDeleteAll(buttons.keys());
    buttons.clear();
    savedIcons.clear();
    for (MDIChild* child : children) {
        auto* button = new QToolButton;
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        button->setIconSize(iconSize);
        button->setAutoRaise(true);
        button->setAutoExclusive(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIcon(child->windowIcon());
        button->setText(child->titleText());
        connect(button, &QToolButton::clicked, this, &SubFocusBar::toolButtonClicked);
        buttons.insert(button, child);
        layout->addWidget(button);
        connect(child, &QObject::destroyed, this, &SubFocusBar::mdiChildDestroyed);
    }
}

void SubFocusBar::showUpdating(MDIChild* child)
{
    QToolButton* button = buttons.key(child);
    if (!button || savedIcons.contains(child))
        return;
    savedIcons.insert(child, button->icon());
    button->setIcon(QIcon(RefreshIcon));
}

void SubFocusBar::showUpdated(MDIChild* child)
{
    QToolButton* button = buttons.key(child);
    if (!button || !savedIcons.contains(child))
        return;
    button->setIcon(savedIcons.take(child));
}

void SubFocusBar::scheduleClose()
{
    closing = true;
    QTimer::singleShot(0, this, &QWidget::close);
}

void SubFocusBar::toolButtonClicked()
{
    if (auto* button = qobject_cast<QToolButton*>(sender()))
        emit mdiChildFocused(buttons.value(button));
    QTimer::singleShot(0, this, &QWidget::close);
}

bool SubFocusBar::eventFilter(QObject* watched, QEvent* event)
{
    if (closing || !isVisible())
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        if (press->button() == Qt::LeftButton && !QRect(pos(), size()).contains(press->globalPosition().toPoint()))
            scheduleClose();
    } else if (event->type() == QEvent::Move && qobject_cast<QMainWindow*>(watched)) {
        closing = true;
        close();
    }
    return false;
}

void SubFocusBar::closeEvent(QCloseEvent* event)
{
    QFrame::closeEvent(event);
    emit closed();
}

void SubFocusBar::myCustomContextMenuRequested(const QPoint& position)
{
    contextButton = qobject_cast<QToolButton*>(childAt(position));
    if (contextButton)
        closeMenu.popup(mapToGlobal(position));
}

void SubFocusBar::closeMenuTriggered(QAction*)
{
    if (MDIChild* child = buttons.value(contextButton))
        MDIChild::deleteWithSubWindow(child);
}

void SubFocusBar::mdiChildDestroyed(QObject* object)
{
    for (auto it = buttons.begin(); it != buttons.end(); ++it) {
        if (it.value() == object) {
            QToolButton* button = it.key();
            savedIcons.remove(it.value());
            buttons.erase(it);
            delete button;
            return;
        }
    }
}
