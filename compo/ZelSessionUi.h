#pragma once

// The component library's answer to what the session layer asks of the user
// interface: its message boxes, questions and HTML reports are the library's
// dialogs, and each session's wait window is a TWaitObjectForm.

#include "compo/FNewWaitForm.h"
#include "firewall/modules/src/SessionUi.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// One session's wait window.
class TZelSessionWait : public IWaitForm {
public:
    explicit TZelSessionWait(bool enabled);

    void ShowWait(const std::optional<std::string>& text) override;
    void HideWait(bool force) override;
    void SetText(const std::string& text) override;
    // Positions beyond the range of the progress bar are scaled down alike.
    void SetProgress(int64_t position, int64_t minimum, int64_t maximum) override;
    void SetProgressVisible(bool visible) override;
    bool IsVisible() const override;
    void SetCancelOffered(bool offered) override;
    bool CancelRequested() const override;

private:
    TWaitObjectForm controller_;
};

class TZelSessionUi : public ISessionUi {
public:
    ~TZelSessionUi() override;

    void ShowMessage(const std::string& text, int kind, int alignment) override;
    bool Confirm(
        const std::string& text, int kind, int alignment, const std::string& caption, bool yesIsDefault) override;
    void MessageDlgHtml(const std::string& html, int kind, int width, int height, bool centreVertically) override;
    std::unique_ptr<IWaitForm> CreateWaitForm(bool enabled) override;
};

// Called once by a program at start, after its application object exists:
// from then on the sessions talk to the user through this library.
void InstallZelSessionUi();
