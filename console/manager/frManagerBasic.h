#pragma once

// The frames the two pages of the manager view are made of. Every frame knows
// the pool entry of the managed appliance, hands each operation on to its
// sub-frames, counts nested disabling of its controls and nested suspension
// of its timers, so that no timer of a page talks to the appliance while the
// view connects, disconnects or runs a module.

#include <QFrame>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QTimer;
class TFirewallSession;
class TSessionItem;
class TforManagerView;

// A panel of a frame, named for the translator, and its new layout with the
// same margin on every side.
template <class TLayout>
TLayout* NewManagerPanel(QWidget*& panel, QWidget* parent, const char* name, int margin = 0)
{
    panel = new QWidget(parent);
    panel->setObjectName(name);
    auto* layout = new TLayout(panel);
    layout->setContentsMargins(margin, margin, margin, margin);
    return layout;
}

class TfrmManagerBasic : public QFrame {
    Q_OBJECT
public:
    // Owner kinds: what the frame belongs to.
    enum TOwnerKind : uint8_t { okNone = 0, okView = 1, okConnected = 2, okDisconnect = 3 };

    TfrmManagerBasic(QWidget* parent, uint8_t ownerKind);

    std::vector<TfrmManagerBasic*> SubFrames;   // filled once, frames not owned
    const uint8_t OwnerKind;
    TSessionItem* SessionItem = nullptr;
    int TimerLockCount = 0;
    bool AllowTimer = false;   // until the first SetAllowTimer
    bool InTimer = false;
    int DisableCount = 0;
    bool ApplyEnable = true;

    virtual uint8_t GetOwnerKind() const { return okNone; }
    void Lock();
    void Unlock();
    virtual void UpdateControls(TSessionItem* item, bool wait);
    virtual void EnableControls(bool enable);
    // wait: the caller needs the handlers to have ended (see the body).
    void SetAllowTimer(bool allow, bool wait);
    virtual void AfterShow();
    // The pool entry is gone: this frame and its sub-frames hold none until the next update.
    void ForgetSessionItem();
    virtual void Translate();

    // The frame's owner when the frame belongs to the kind it answers for.
    QWidget* GetOwnerView() const;
    TFirewallSession* GetSession() const;
    bool IsConnected() const;

protected:
    // Fills SubFrames; called once by the frame that made them.
    void SetSubFrames(std::vector<TfrmManagerBasic*> frames) { SubFrames = std::move(frames); }
    // A timer whose handler follows the common pattern: stopped, InTimer set,
    // the work done only while timers are allowed, then started again. An
    // error of the work is logged and the timer goes on.
    QTimer* AddTimer(int intervalMs, const char* name, std::function<void()> work);
    // The controls this frame enables and disables itself (the sub-frames excluded).
    virtual void ApplyEnabled(bool enabled);

};

// The fixed banner of both pages.
class TfrmManagerHeader : public QFrame {
    Q_OBJECT
public:
    explicit TfrmManagerHeader(QWidget* parent);
    QFrame *panBorder, *panBgColor;
    QLabel* imgHeader;
};

// The title and the hint of the control that has the focus.
class TfrmManagerHint : public TfrmManagerBasic {
    Q_OBJECT
public:
    explicit TfrmManagerHint(QWidget* parent);
    QWidget* panTitle;
    QLabel *imgTitle, *lbTitle, *lbMessage;

    void ShowHint(const std::string& title, const std::string& message);
    // By the control's tag (the integer property "Tag").
    void ShowHintFor(QWidget* control);
    static std::string HintTitle(const QString& caption);
};

// The integer tag of a control.
int ControlTag(const QWidget* control);
void SetControlTag(QWidget* control, int tag);
