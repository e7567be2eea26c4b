#include "commonlib/WaitingLoop.h"

#include <QCoreApplication>
#include <QThread>
#include <QEvent>
#include <QWidget>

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

class InputGate : public QObject {
public:
    explicit InputGate(const QWidget* allowed)
        : allowed_(allowed)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!isUserInput(event->type()))
            return false;
        if (allowed_ && watched->isWidgetType()) {
            const auto* widget = static_cast<const QWidget*>(watched);
            if (widget == allowed_ || allowed_->isAncestorOf(widget))
                return false;
        }
        event->ignore();
        return true;
    }

private:
    const QWidget* allowed_;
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
