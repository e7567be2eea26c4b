/*
 * Keeps track of the main form and of the order in which forms were activated, and sends close
 * requests. An application-wide event filter moves a form to the front of the list when it is
 * activated; ScreenForms reads that list and adds the rest.
 */
#include "compo/FormList.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>

namespace {

QPointer<QWidget>& mainForm()
{
    // A QPointer turns null when the form is destroyed, so no stale main form is returned.
    static QPointer<QWidget> form;
    return form;
}

bool isForm(const QWidget* widget)
{
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool);
}

// Remembers the order in which forms were activated, the latest first.
class ActivationTracker : public QObject {
public:
    using QObject::QObject;

    static ActivationTracker& Instance()
    {
        static ActivationTracker* tracker = [] {
            // Made on first use and owned by the application object, which must exist by then.
            auto* made = new ActivationTracker(QCoreApplication::instance());
            QCoreApplication::instance()->installEventFilter(made);
            return made;
        }();
        return *tracker;
    }
    std::vector<QPointer<QWidget>> order;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (isForm(widget)) {
                // The old entry goes before the new one is added, so a form is listed once;
                // entries of destroyed forms go too.
                std::erase_if(order, [widget](const QPointer<QWidget>& w) { return !w || w == widget; });
                order.insert(order.begin(), widget);
            }
        }
        return false;
    }
};

} // namespace

QWidget* MainForm()
{
    return mainForm();
}

void SetMainForm(QWidget* form)
{
    mainForm() = form;
    // Starts the tracking early, as activations before it are not recorded.
    if (QCoreApplication::instance())
        ActivationTracker::Instance();
}

std::vector<QWidget*> ScreenForms()
{
    std::vector<QWidget*> forms;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return forms;
    for (const QPointer<QWidget>& form : ActivationTracker::Instance().order)
        if (form && isForm(form))
            forms.push_back(form);
    // Forms not yet recorded as activated come last.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (isForm(widget) && std::find(forms.begin(), forms.end(), widget) == forms.end())
            forms.push_back(widget);
    return forms;
}

const QEvent::Type TCloseRequestEvent::kType = static_cast<QEvent::Type>(QEvent::registerEventType());

void SendCloseRequest(QWidget* form, int parameter)
{
    TCloseRequestEvent request(parameter);
    QCoreApplication::sendEvent(form, &request);
    // sendEvent returns after delivery, so the answer is already in the request.
    if (!request.isAccepted())
        form->close();
}
