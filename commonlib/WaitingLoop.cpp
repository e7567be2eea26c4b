#include "commonlib/WaitingLoop.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Close:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// The modal window on top; none in a program without windows.
QWidget* ActiveModalWindow()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::activeModalWidget() : nullptr;
}

class InputGate : public QObject {
public:
    explicit InputGate(const QWidget* allowed)
        : allowed_(allowed)
        , modalBefore_(ActiveModalWindow())
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!isUserInput(event->type()))
            return false;
        if (allowed_ && watched->isWidgetType() && Within(watched, allowed_))
            return false;
        // A modal window that one of the pending events opened (a message
        // box) waits for the user's answer inside this wait: it takes it.
        const QWidget* modal = ActiveModalWindow();
        if (modal && modal != modalBefore_ && Within(watched, modal))
            return false;
        event->ignore();
        return true;
    }

private:
    // Whether watched is the window, one of its widgets or its handle (which
    // takes the window's close request before the window does).
    static bool Within(const QObject* watched, const QWidget* window)
    {
        if (watched->isWidgetType()) {
            const auto* widget = static_cast<const QWidget*>(watched);
            return widget == window || window->isAncestorOf(widget);
        }
        return watched->isWindowType() && watched == window->window()->windowHandle();
    }

    const QWidget* allowed_;
    QPointer<QWidget> modalBefore_;
};

} // namespace

void ProcessPendingEvents(const QWidget* allowed)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return;   // a worker thread has no window messages
    InputGate gate(allowed);
    app->installEventFilter(&gate);
    QCoreApplication::processEvents();
    app->removeEventFilter(&gate);
}
