#pragma once

#include "logdesk/data/tests/ModalAnswers.h"
#include "logdesk/views/tests/ViewShots.h"

#include <QCoreApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>

// What the print preview showed.
struct TPreviewShown {
    QString Title;
    int Pages = 0;
};

// Runs the action and closes the print preview it shows, once its title and
// page count are noted (and, with a shot name, once it is rendered for the eye).
inline TPreviewShown AnswerPrintPreview(const std::function<void()>& action, const char* shot = nullptr)
{
    TPreviewShown shown;
    Answering(
        [&](QWidget* modal) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
            if (!preview)
                return;
            shown.Title = preview->windowTitle();
            if (auto* widget = preview->findChild<QPrintPreviewWidget*>())
                shown.Pages = widget->pageCount();
            if (shot) {
                QCoreApplication::processEvents();
                SaveShot(preview, shot);
            }
            preview->reject();
        },
        action);
    return shown;
}
