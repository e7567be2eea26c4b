#pragma once

// What the session layer asks of the user interface: message boxes, yes/no
// questions, HTML result boxes and the session's wait window. The component
// library installs its implementation at start-up; tests install their own
// to answer. Every call is made in the user-interface thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The wait window of one session. Showing nests: every ShowWait needs a HideWait.
class IWaitForm {
public:
    virtual ~IWaitForm() = default;
    // One level deeper; none shows the default text.
    virtual void ShowWait(const std::optional<std::string>& text) = 0;
    // One level less (force: straight to 0); hidden at 0.
    virtual void HideWait(bool force) = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetProgress(int64_t position, int64_t minimum, int64_t maximum) = 0;
    virtual void SetProgressVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    // Shows a Cancel button whose press calls onCancel (none: no button). A
    // wait window that has no Cancel button leaves it out.
    virtual void SetCancelHandler(std::function<void()> onCancel) { (void)onCancel; }
};

// Shows a wait window one level deeper with a text (none: the default one)
// and takes that level back however the scope ends (a null window: nothing).
class TWaitScope {
public:
    TWaitScope(IWaitForm* wait, const std::optional<std::string>& text);
    ~TWaitScope();
    TWaitScope(const TWaitScope&) = delete;
    TWaitScope& operator=(const TWaitScope&) = delete;

private:
    IWaitForm* wait_;
};

class ISessionUi {
public:
    virtual ~ISessionUi() = default;
    // kind: 0 warning, 1 error, other information; a modal box with an OK button.
    virtual void ShowMessage(const std::string& text, int kind, int alignment) = 0;
    // A yes/no question; yesIsDefault picks the default answer.
    virtual bool Confirm(const std::string& text, int kind, int alignment, const std::string& caption,
                         bool yesIsDefault) = 0;
    // A modal HTML box; kind 0 "Warning", 1 "Error", other "Information".
    virtual void MessageDlgHtml(const std::string& html, int kind, int width, int height, bool centreVertically) = 0;
    // A wait window; disabled, every call of it does nothing.
    virtual std::unique_ptr<IWaitForm> CreateWaitForm(bool enabled) = 0;
};

// The installed user interface (not owned); none until one is installed.
ISessionUi* SessionUi();
void SetSessionUi(ISessionUi* ui);
