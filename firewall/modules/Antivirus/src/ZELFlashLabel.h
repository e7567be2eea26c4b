#pragma once

// A text label that can blink: while Flash is on, its text is hidden and
// shown again in turn (Hide then Visible milliseconds), driven by a timer of
// the user-interface thread. Every change of the flash state is reported.
// The blinking pauses while the label is hidden and ends with it.

#include <QBasicTimer>
#include <QLabel>
#include <functional>

struct TFlashParams {
    int Visible = 1000; // milliseconds the text stays shown in each cycle
    int Hide = 200;     // milliseconds it stays hidden
};

class TFlashLabel : public QLabel {
    Q_OBJECT
public:
    using TOnFlashStateChange = std::function<void(bool state, const TFlashParams& params, const QString& caption)>;

    explicit TFlashLabel(QWidget* parent = nullptr);

    bool Flash() const { return flash_; }
    // On: the text is shown now and the cycle starts with a hidden phase
    // once Hide has passed; off: the cycle stops with the text shown.
    void SetFlash(bool value);
    // Whether the text is painted now.
    bool TextShown() const { return textShown_; }
    bool Running() const { return timer_.isActive(); }
    int TimerId() const { return timer_.timerId(); }

    TFlashParams FlashParams;
    TOnFlashStateChange OnFlashStateChange;

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void StartPhase();

    QBasicTimer timer_;
    bool flash_ = false;
    bool textShown_ = true;
    // The phase the timer ends: the hidden wait before the text shows.
    bool waitingToShow_ = true;
};
