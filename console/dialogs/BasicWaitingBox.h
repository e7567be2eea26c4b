#pragma once

// The small modal box that shows background work: an animated activity
// picture, a progress bar, a message area and a cancel button. Without
// progress for three seconds it animates by itself.

#include <QDialog>

#include <functional>
#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;
class TTranslator;

class TforBasicWaitingBox : public QDialog {
    Q_OBJECT
public:
    // Pictures 0 to 7 are the animation, picture 8 the "finished" one.
    static constexpr int kFrames = 8, kFinishedPicture = 8;

    explicit TforBasicWaitingBox(QWidget* owner = nullptr);

    // Draws one picture, lets pending events run, starts the animation timer and shows the box modally.
    int ShowModalWithActivity();
    void DrawNextActivityFrame();
    void CenterOnMainForm();
    void SetIdle(bool idle);
    bool Idle() const { return idle_; }
    int CurrentPicture() const { return picture_; }

    QWidget* panBottom;
    QWidget* panGauge;
    QProgressBar* pbProgress;
    QWidget* panCancel;
    QPushButton* butCancel;
    QWidget* panAllClient;
    QLabel* imgActivity;
    QWidget* panMessage;
    QTimer* timAutoDraw;
    QTimer* timAutoActivity;
    std::vector<QPixmap> ilActivity;
    // Translates the form's caption and the cancel button only.
    TTranslator* Translator;

    int Step = 1;   // when not idle and above 1, pictures change at multiples of it only
    // Called with "cancel" true before the box closes with Cancel; the button
    // stays enabled when the handler clears it.
    std::function<void(bool& cancel)> OnCancel;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void CancelClicked();
    void AutoActivity();

    QWidget* mainForm_ = nullptr;
    int picture_ = 0;
    bool idle_ = false;
    bool shown_ = false;
    qint64 lastDraw_ = 0;
};
