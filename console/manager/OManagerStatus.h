#pragma once

// The main window's status bar while the manager view works on one appliance:
// a connection icon with a text (the login), and the connection state.

#include <cstdint>
#include <string>

class QLabel;
class QStatusBar;
class QWidget;

class TManagerStatus {
public:
    enum TIcon : uint8_t { siNotConnected, siBusy, siConnected };

    explicit TManagerStatus(QStatusBar* bar = nullptr);
    ~TManagerStatus();
    TManagerStatus(const TManagerStatus&) = delete;
    TManagerStatus& operator=(const TManagerStatus&) = delete;

    // Takes the bar's first two places; none: the texts are kept, nothing shows.
    void SetStatusBar(QStatusBar* bar);
    uint8_t Icon() const { return icon_; }
    void SetIcon(uint8_t icon);
    const std::string& PanelText(int index) const { return texts_[index == 0 ? 0 : 1]; }
    // Panel 1's text is the bar's hint as well.
    void SetPanelText(int index, const std::string& text);
    // A number above 0 shows that message, 0 empties the panel, below 0 keeps it.
    void SetPanelMessage(int index, int number);
    void SetTexts(const std::string& text0, const std::string& text1);
    void SetMessages(int number0, int number1);
    // "Welcome to the <trade mark> Firewall - Not connected".
    void ShowWelcome();
    void Refresh();

private:
    void Detach();
    QStatusBar* bar_ = nullptr;
    QWidget* panel0_ = nullptr;
    QLabel *image_ = nullptr, *text0_ = nullptr, *text1_ = nullptr;
    uint8_t icon_ = siNotConnected;
    std::string texts_[2];
};
