#pragma once

// The splash window of the log analyser: its picture and version, faded in
// while the main window is created, closed by a click, a key or after a
// while.

#include <QDialog>
#include <QElapsedTimer>

#include <string>

class QFrame;
class QImage;
class QLabel;
class QTimer;
class TZelInfoZone;
struct TVersionInfo;

class TforSplash : public QDialog {
    Q_OBJECT
public:
    explicit TforSplash(const QImage& picture, QWidget* owner = nullptr);

    QFrame* panSplash;
    QLabel* imaSplash;
    QLabel* labVersion;
    TZelInfoZone* ZoneInfo; // kept hidden by this program
    QTimer* timSplash;      // the display time after the fade-in

    // How long the fade-in lasts (500 ms).
    int FadeMs = 500;
    bool ClosedByUser() const { return closedByUser_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FadeStep();
    void CloseSplash();

    QTimer* fade_;
    QElapsedTimer fadeStart_;
    bool closedByUser_ = false;
};

// "Version %d.%d.%d", then a blank and the product version when there is one.
std::string SplashVersionText(const TVersionInfo& info);

// Shows the splash window modally; it is freed when it closes.
void ShowSplash(const QImage& picture);
