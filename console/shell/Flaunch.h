#pragma once

// The splash window of the console's start: the product picture, the version
// line, a status text and a progress bar.

#include <QWidget>

#include <string>

class QLabel;
class QProgressBar;

class TdlgLaunch : public QWidget {
    Q_OBJECT
public:
    explicit TdlgLaunch(QWidget* parent = nullptr);

    QWidget* panLaunch;
    QLabel* imaSplash;
    QLabel* lblVersion;
    QWidget* panLoadInfo;
    QLabel* labInfo;
    QWidget* panGauge;
    QProgressBar* pbMain;

    // Shows the window centred on the screen (fading in when asked), then waits the seconds.
    void ShowSplash(int waitSeconds, int gaugeMin, int gaugeMax, bool fadeIn);
    // One step of the progress bar with its text, then the seconds of wait.
    void Step(const std::string& text, int waitSeconds);
    // The two modules the console loads at start; a missing one is logged and the start goes on.
    void LoadCoreModules();
};

// The product's title, shown as the application title and in the version line.
extern const char* const CockpitTitle;
