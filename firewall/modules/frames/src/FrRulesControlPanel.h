#pragma once

// The column of buttons beside a rules grid: the normal / expanded mode
// switch, the rule moves (up, insert, down, remove the selected rules) and
// the new separator, each calling the rules-edition frame it drives. It
// holds no rule data: the visible mode button is the one that leads to the
// other mode, so bNormalMode is shown exactly while the frame is expanded.

#include <QWidget>

class QFrame;
class QToolButton;
class TfrmRulesEdition;

class TfrmRulesControlPanel : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRulesControlPanel(QWidget* parent = nullptr);

    // Drives frame from now on, with the mode and separator panels shown or
    // hidden; a mode change made in the grid shows on the buttons.
    void Setup(TfrmRulesEdition* frame, bool showModePanel, bool showSeparatorPanel);
    // Brings the buttons and the frame to that mode; nothing when they are in it.
    void SyncMode(bool expanded);

    QWidget* panMode;
    QToolButton* bNormalMode;
    QToolButton* bExpandedMode;
    QWidget* panMain;
    QToolButton* bUp;
    QToolButton* bInsertAfter;
    QToolButton* bDown;
    QToolButton* bDelete;
    QWidget* panSeparator;
    QToolButton* bAddSep;

private:
    void SetMode(bool expanded);

    TfrmRulesEdition* frame_ = nullptr;
};
