#pragma once

// The wait for an appliance that restarts after a firmware update or a
// reboot: probes its administration port until the appliance answers again,
// shows how long it has been waiting, and lets the administrator stop.

#include <QElapsedTimer>
#include <QFrame>

#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QTimer;
class TZelInfoZone;

class TfrWaitForFirewall : public QFrame {
    Q_OBJECT
public:
    explicit TfrWaitForFirewall(QWidget* parent = nullptr);

    using TFinished = std::function<void(TfrWaitForFirewall& frame, bool cancelled)>;

    std::string Host;
    uint16_t Port = 1300;
    uint8_t Reason = 0;   // 1 firmware update; any other value a reboot
    TFinished OnFinished;
    int Countdown = 0;    // ticks that still pass without a probe
    // The tick in milliseconds; the pauses and countdowns are counted in ticks.
    int IntervalMs = 1000;
    // Ticks and probes since the start (each probe reads the appliance's version answer).
    int Ticks = 0, Probes = 0;

    QLabel* panWaitForFirewallTitle;
    QLabel* iBigFirewall;
    QLabel* labElapsedTime;
    TZelInfoZone* htmlUpdatingHelp;
    QWidget* panWaitForFirewallButtons;
    QPushButton* bStopWait;
    QTimer* timWaitForFirewall;

    void Start(const std::string& host, uint8_t reason, TFinished onFinished);
    void Finish(bool cancelled);
    // True once the appliance accepted a connection and answered "VERSION"
    // with its protocol.
    bool ProbeAppliance();
    void Tick();

    // "%s elapsed" with the whole seconds in long units ("1 m 30 s").
    static std::string ElapsedText(int64_t seconds);

private:
    void ShowPicture(bool working);
    QElapsedTimer started_;
    bool finished_ = true;
};
