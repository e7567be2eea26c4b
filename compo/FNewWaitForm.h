#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class TTranslator;

// The "Please wait..." window: a message, an optional progress bar, an
// activity animation that starts after 3 seconds without news, and an optional
// Cancel button whose press the cancel event can veto. Used through
// TWaitObjectForm only.
class TCustomforWait : public QWidget {
public:
    // Receives true on a press of Cancel; setting it false vetoes the cancel.
    using TCancelEvent = std::function<void(bool& cancelled)>;

    TCustomforWait();
    ~TCustomforWait() override;

    void ShowWaitForm();
    void HideWaitForm();
    void SetShowButtonPanel(bool value);
    bool GetShowButtonPanel() const;
    void UpdateLayout();
    bool GetProgressVisible() const;
    void SetProgressVisible(bool value);
    void SetText(const std::string& text);
    const std::string& GetText() const { return text_; }
    void SetProgress(int position, int minimum, int maximum);
    void StepProgress();
    void SetActivity(bool value);
    bool GetActivity() const { return activity_; }
    int FrameIndex() const { return frameIndex_; }
    void RestartInactivityTimer();
    void DoCancel(bool& flag);
    void CenterOnReferenceForm();
    QWidget* FindReferenceForm() const;
    QWidget* ReferenceForm() const { return referenceForm_; }
    bool GetCancelled() const { return cancelled_; }
    // Clearing the cancel flag clears the cancel-requested flag too.
    void SetCancelled(bool value)
    {
        cancelled_ = value;
        cancelRequested_ = cancelRequested_ && value;
    }
    // Whether Cancel was pressed, also when the cancel event vetoed it.
    bool GetCancelRequested() const { return cancelRequested_; }
    void SetOnCancel(TCancelEvent handler) { onCancel_ = std::move(handler); }

    QWidget* panMain;
    QWidget* panMain2;
    QLabel* Image;
    QLabel* labInfo;
    QWidget* panProgressBar;
    QProgressBar* ProgressBar;
    QWidget* panBottom;
    QWidget* panBottomNoButton;
    QWidget* panButton;
    QPushButton* butCancel;
    std::vector<QPixmap> ilActivity;
    QTimer* timActivity;
    QTimer* timInactivity;
    TTranslator* Translator;

protected:
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void DoHide();
    void timActivityTimer();
    void timInactivityTimer();
    void butCancelClick();

    std::string text_;
    bool activity_ = false;
    int frameIndex_ = -1;
    TCancelEvent onCancel_;
    bool cancelled_ = false;
    bool cancelRequested_ = false;
    QPointer<QWidget> referenceForm_;
};

// Counts nested wait requests around long operations: the first shows the
// wait window and disables the form the user works in, the last hides it.
// Main thread only; created elsewhere (or with enabled false) it does nothing.
class TWaitObjectForm {
public:
    TWaitObjectForm(QObject* owner, bool enabled);
    ~TWaitObjectForm();
    TWaitObjectForm(const TWaitObjectForm&) = delete;
    TWaitObjectForm& operator=(const TWaitObjectForm&) = delete;

    // No text: the translated "Wait please...".
    void ShowWait(const std::optional<std::string>& text = std::nullopt);
    void HideWait(bool force);
    void SetText(const std::optional<std::string>& text = std::nullopt);
    void SetProgressVisible(bool value);
    void SetProgress(int position, int minimum, int maximum);
    void StepProgress();
    bool IsVisible() const;
    void SetCancelled(bool value);
    bool GetCancelled() const;
    // Whether the user pressed Cancel since the wait was shown, even when the
    // cancel event kept the window open; false without a wait window.
    bool IsCancelRequested() const;
    void SetOnCancel(TCustomforWait::TCancelEvent handler);
    void SetShowCancelButton(bool value);
    std::string GetText() const;

    int NestingCount() const { return count_; }
    TCustomforWait* Window() const { return window_.get(); }

private:
    bool Active() const { return enabled_ && window_; }
    void RestoreCursor();

    QPointer<QWidget> disabledForm_;
    std::unique_ptr<TCustomforWait> window_;
    int count_ = 0;
    bool enabled_;
    bool cursorSet_ = false;
};
