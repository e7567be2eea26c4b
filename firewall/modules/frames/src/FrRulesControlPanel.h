#pragma once

// The buttons beside a rules grid: the normal / expanded mode switch and the
// new separator, bound to one rules-edition frame.

#include <QWidget>

class QPushButton;
class TfrmRulesEdition;

class TfrmRulesControlPanel : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRulesControlPanel(QWidget* parent = nullptr);

    // Follows the frame's mode and separator rule from now on.
    void Bind(TfrmRulesEdition* rules);
    // The switch's caption and state as the frame's mode stands.
    void Refresh();

    QPushButton* bExpandedMode;
    QPushButton* bNewSeparator;

private:
    TfrmRulesEdition* rules_ = nullptr;
};
