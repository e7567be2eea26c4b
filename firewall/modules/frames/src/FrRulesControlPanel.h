#pragma once

// The buttons beside a rules grid: the normal / expanded mode switch, the
// new separator and the rule moves (up, insert, down, remove the selected
// rules), bound to one rules-edition frame.

#include <QWidget>

class QPushButton;
class TfrmRulesEdition;

class TfrmRulesControlPanel : public QWidget {
    Q_OBJECT
public:
    explicit TfrmRulesControlPanel(QWidget* parent = nullptr);

    // Follows the frame's mode and separator rule from now on.
    void Bind(TfrmRulesEdition* rules);
    // Bind, with the mode switch and the separator button shown or hidden.
    void Setup(TfrmRulesEdition* rules, bool modeVisible, bool separatorVisible);
    // The switch's caption and state as the frame's mode stands.
    void Refresh();

    QPushButton* bExpandedMode;
    QPushButton* bNewSeparator;
    QPushButton* bUpRule;
    QPushButton* bInsertRule;
    QPushButton* bDownRule;
    QPushButton* bRemoveRules;

private:
    TfrmRulesEdition* rules_ = nullptr;
    bool modeVisible_ = true;
    bool separatorVisible_ = true;
};
