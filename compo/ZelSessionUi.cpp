/*
 * Connects the session layer's user interface calls to the dialogs and the wait window of this
 * library. InstallZelSessionUi registers one shared object; its methods translate the session's
 * plain numbers for kind and alignment into the library's types and pass the call on.
 * CreateWaitForm hands out a separate wait window object per call, which the caller owns and which
 * forwards to its own controller. Only the progress values are changed on the way, to fit the
 * range of int.
 */
#include "compo/ZelSessionUi.h"

#include "compo/ZelMessageDlg.h"
#include "compo/ZelMessageDlgHtml.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// The session's kinds: 0 warning, 1 error, any other value information.
uint8_t messageKind(int kind)
{
    return kind == 0 ? kMessageWarning : kind == 1 ? kMessageError : kMessageInformation;
}

// The session's alignments: 0 left, 1 right, any other value centred.
TAlignment textAlignment(int alignment)
{
    return alignment == 0 ? taLeftJustify : alignment == 1 ? taRightJustify : taCenter;
}

} // namespace

TZelSessionWait::TZelSessionWait(bool enabled)
    : controller_(nullptr, enabled)
{
}

void TZelSessionWait::ShowWait(const std::optional<std::string>& text)
{
    controller_.ShowWait(text);
}

void TZelSessionWait::HideWait(bool force)
{
    controller_.HideWait(force);
}

void TZelSessionWait::SetText(const std::string& text)
{
    controller_.SetText(text);
}

void TZelSessionWait::SetProgress(int64_t position, int64_t minimum, int64_t maximum)
{
    // The three values are divided by one common divisor, so the bar keeps its proportions. With a
    // maximum of 6,000,000,000 the divisor is 6,000,000,000 / 2,147,483,647 + 1 = 3: the maximum
    // becomes 2,000,000,000, and a position of 3,000,000,000 becomes 1,000,000,000. Without the +
    // 1 the divisor 2 would leave 3,000,000,000, still too large for int.
    constexpr int64_t limit = std::numeric_limits<int>::max();
    const int64_t largest = std::max({ std::llabs(position), std::llabs(minimum), std::llabs(maximum) });
    const int64_t divisor = largest > limit ? largest / limit + 1 : 1;
    controller_.SetProgress(
        static_cast<int>(position / divisor), static_cast<int>(minimum / divisor), static_cast<int>(maximum / divisor));
}

void TZelSessionWait::SetProgressVisible(bool visible)
{
    controller_.SetProgressVisible(visible);
}

bool TZelSessionWait::IsVisible() const
{
    return controller_.IsVisible();
}

void TZelSessionWait::SetCancelOffered(bool offered)
{
    controller_.SetShowCancelButton(offered);
}

bool TZelSessionWait::CancelRequested() const
{
    return controller_.IsCancelRequested();
}

TZelSessionUi::~TZelSessionUi()
{
    // Clears the registration only when it still points here, so that another object installed
    // since then stays in use.
    if (SessionUi() == this)
        SetSessionUi(nullptr);
}

void TZelSessionUi::ShowMessage(const std::string& text, int kind, int alignment)
{
    ZelShowMessage(text, messageKind(kind), textAlignment(alignment));
}

bool TZelSessionUi::Confirm(
    const std::string& text, int kind, int alignment, const std::string& caption, bool yesIsDefault)
{
    return ZelConfirm(text, messageKind(kind), textAlignment(alignment), caption, yesIsDefault);
}

void TZelSessionUi::MessageDlgHtml(const std::string& html, int kind, int width, int height, bool centreVertically)
{
    ZelMessageDlgHtml(html, messageKind(kind), width, height, centreVertically);
}

std::unique_ptr<IWaitForm> TZelSessionUi::CreateWaitForm(bool enabled)
{
    return std::make_unique<TZelSessionWait>(enabled);
}

void InstallZelSessionUi()
{
    // Static, because only its address is registered and it must outlive this call. A second call
    // registers the same object again.
    static TZelSessionUi ui;
    SetSessionUi(&ui);
}
