#pragma once

#include <QEvent>
#include <vector>

class QWidget;

// The program's main form (none until the program names it).
QWidget* MainForm();
void SetMainForm(QWidget* form);

// The program's forms (its top-level windows, menus and tool tips left out),
// the most recently active first.
std::vector<QWidget*> ScreenForms();

// A request to close a form, with the parameter of its sender: a form that
// knows it (the base forms) closes without questions when the parameter is not 0.
class TCloseRequestEvent : public QEvent {
public:
    static const QEvent::Type kType;
    explicit TCloseRequestEvent(int parameter)
        : QEvent(kType)
        , Parameter(parameter)
    {
        setAccepted(false);
    }
    const int Parameter;
};

// Asks form to close through the request; a form that does not take it is closed as usual.
void SendCloseRequest(QWidget* form, int parameter);
