#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// The monitor's message boxes, modal on their parent, with texts translated
// in the context "MessageDialogs". An empty title gives "Information",
// "Error" or "Question". A box without an Escape button ignores Escape and
// its close button, so the user must choose.
namespace MessageDialogs {

void information(QWidget* parent, const QString& text, const QString& title = QString());
void error(QWidget* parent, const QString& text, const QString& title = QString());
// Yes, No or (when withAbort; also Escape) Abort; "No" is the default.
QMessageBox::StandardButton askYesNo(QWidget* parent, const QString& text, bool withAbort,
                                     const QString& title = QString());
// Yes, No (also Escape) or YesToAll ("All", the default).
QMessageBox::StandardButton askYesNoAll(QWidget* parent, const QString& text, const QString& title = QString());
// True for "Yes"; "No" is the default.
bool question(QWidget* parent, const QString& text, const QString& title = QString());

} // namespace MessageDialogs
