#pragma once

// The small window "Wait please..." shown modally while a background job
// (the backup scan) runs; its text changes through posted calls only, and it
// closes when the job's end handler hides it.

#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class TTranslator;
class TTranslatorRepository;

class TforBasicWait : public QDialog {
    Q_OBJECT
public:
    explicit TforBasicWait(QWidget* owner = nullptr);

    QLabel* labMsg;
    TTranslator* Translator;
    // Runs once the window is shown (and its modal loop runs).
    std::function<void()> OnShowHandler;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool shown_ = false;
};

// With form set, only its text changes. Otherwise a new window with the text
// is shown modally: the call returns once it is closed, and form is cleared then.
void ShowBasicWait(TforBasicWait*& form, const std::string& text, std::function<void()> onShow,
                   TTranslatorRepository* repository);
// Posts the text to the window (from any thread).
void SetBasicWaitText(TforBasicWait* form, const std::string& text);
// Ends the window's modal loop and releases it; form is cleared.
void HideBasicWait(TforBasicWait*& form);
