/*
 * Shows a modal wait window that a job can update and close through one shared form pointer.
 * ShowBasicWait publishes the window in form and blocks in exec, while showEvent queues
 * OnShowHandler to run inside that loop. HideBasicWait ends the loop, and the blocked call then
 * returns. As form is a reference, the caller's pointer must outlive that call.
 */
#include "console/dialogs/FBasicWait.h"

#include "commonlib/AnsiText.h"
#include "compo/Translator.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

TforBasicWait::TforBasicWait(QWidget* owner)
    : QDialog(owner ? owner : QApplication::activeWindow(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)   // no border icons
{
    setObjectName("forBasicWait");
    setWindowTitle("Wait please...");
    auto* layout = new QVBoxLayout(this);
    labMsg = new QLabel("Wait please...", this);
    labMsg->setObjectName("labMsg");
    labMsg->setAlignment(Qt::AlignCenter);
    labMsg->setWordWrap(true);
    QFont bold = labMsg->font();
    bold.setBold(true);
    labMsg->setFont(bold);
    layout->addWidget(labMsg);
    Translator = new TTranslator(this);
    Translator->setObjectName("Translator");
    resize(300, 90);
}

void TforBasicWait::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shown_ || !OnShowHandler)
        return;
    shown_ = true;
    QTimer::singleShot(0, this, [this] { OnShowHandler(); });   // once the modal loop runs
}

void ShowBasicWait(TforBasicWait*& form, const std::string& text, std::function<void()> onShow,
                   TTranslatorRepository* repository)
{
    // With a window already open, onShow and repository are ignored.
    if (form) {
        SetBasicWaitText(form, text);
        return;
    }
    QPointer<TforBasicWait> window = new TforBasicWait();   // released by HideBasicWait, or below
    window->Translator->SetRepository(repository);
    window->Translator->Translate();
    window->labMsg->setText(AnsiToQString(text));
    window->OnShowHandler = std::move(onShow);
    form = window;
    window->exec();
    if (window)   // closed another way than HideBasicWait
        window->deleteLater();
    form = nullptr;
}

void SetBasicWaitText(TforBasicWait* form, const std::string& text)
{
    if (!form)
        return;
    // The lambda holds its own copy of the text and a guarded label pointer, since it runs later,
    // when the caller's string or the window may be gone.
    QMetaObject::invokeMethod(form->labMsg, [label = QPointer<QLabel>(form->labMsg), copy = AnsiToQString(text)] {
        if (label)
            label->setText(copy);
    }, Qt::QueuedConnection);
}

void HideBasicWait(TforBasicWait*& form)
{
    if (!form)
        return;
    TforBasicWait* window = form;
    // Cleared before the loop ends, so a second call finds null and does nothing.
    form = nullptr;
    window->done(QDialog::Accepted);
    window->deleteLater();
}
