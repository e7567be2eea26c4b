#pragma once

#include <functional>

class QApplication;
class QWidget;

// The one application object of the test program (offscreen).
QApplication& TestApp();

// Hands the next modal window to answer as soon as it is shown.
void AnswerNextModal(std::function<void(QWidget*)> answer);
