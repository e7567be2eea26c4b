/*
 * Places one widget inside another and keeps it filling that control through an event filter on
 * the control's resizes.
 */
#include "compo/FormEmbedding.h"

#include <QEvent>
#include <QWidget>

namespace {

// Keeps an embedded form filling its control.
class EmbeddedFormFitter : public QObject {
public:
    EmbeddedFormFitter(QWidget* form, QWidget* control)
        : QObject(form)
        , form_(form)
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The parent is checked each time, so a form moved elsewhere no longer follows this
        // control.
        if (event->type() == QEvent::Resize && watched == form_->parentWidget())
            form_->setGeometry(form_->parentWidget()->rect());
        return false;
    }

private:
    QWidget* form_;
};

} // namespace

void EmbedFormInControl(QWidget* form, QWidget* control)
{
    form->setParent(control, Qt::Widget);
    form->setGeometry(control->rect());
    control->setMinimumSize(form->minimumSize());
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, control->palette().color(QPalette::Window));
    form->setPalette(palette);
    new EmbeddedFormFitter(form, control);
    form->show();
    // Taking over the minimum size may have enlarged the control before the fitter watched it.
    form->setGeometry(control->rect());
}
