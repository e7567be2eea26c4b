#pragma once

#include <QDialog>

class BasicDialogWidget;
class QHBoxLayout;
class QPushButton;
class QShortcut;
class QVBoxLayout;

// Base of the monitor's modal forms: a content widget above OK and Cancel.
// OK validates then applies the content; Cancel, Escape and the close button
// ask before modifications are discarded; F1 opens the local help page.
class BasicDialog : public QDialog
{
    Q_OBJECT
public:
    explicit BasicDialog(QWidget* parent = nullptr);

    void setWidget(BasicDialogWidget* widget);
    BasicDialogWidget* widget() const { return content; }
    // The BasicDialog that is the widget's window, or null.
    static BasicDialog* fromWidget(QWidget* widget);

    // Button 0 is Cancel, 1 is OK.
    void setButtonText(int button, const QString& text);
    void setOkButtonDisabled(bool disabled);
    void setButtonsDisabled(bool disabled);

    // Documents/Help/help_<ENG|FRA>.htm beside the program, for the current language.
    static QString helpPagePath();

public slots:
    void accept() override;
    void reject() override;
    void on_helpShortcut_activated();

protected:
    // Derived dialogs insert their own buttons at position 0.
    QHBoxLayout* buttonLayout;

private:
    bool confirmCancel = true;
    QShortcut* helpShortcut;
    BasicDialogWidget* content = nullptr;
    QVBoxLayout* mainLayout;
    QPushButton* okButton;
    QPushButton* cancelButton;
};
