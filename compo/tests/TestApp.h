#pragma once

#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>

class QApplication;
class QString;
class QWidget;

// The one application object of the test program (offscreen), with the shared
// texts in their built-in English.
QApplication& TestApp();

// Hands the next modal window to answer as soon as it is shown; deleting the
// returned timer withdraws the answer.
QPointer<QTimer> AnswerNextModal(std::function<void(QWidget*)> answer);

// Hands the modal window named name to answer once it is shown (other
// modal windows are left alone); deleting the returned timer withdraws it.
QPointer<QTimer> AnswerModalNamed(const QString& name, std::function<void(QWidget*)> answer);

// Answers the next modal window with OK when it is a message box, whose
// text goes to text; any other modal window is left open.
QPointer<QTimer> AcceptNextMessageBox(QString& text);

// Switches the debug log of the test program on; the text written to it since.
void EnableDebugLog();
std::string DebugLogText();
