#pragma once

// A read-only window of an appliance's answers: for each show command its
// line and the answer as the appliance gave it, under a caption and a line
// of explanation. It changes nothing on the appliance; Close is its only
// button (the modal result is Cancel).

#include "compo/BasicForm.h"

#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class TFirewallSession;

class TforAnswerView : public TforBasic {
    Q_OBJECT
public:
    TforAnswerView(const std::string& caption, const std::string& explanation, QWidget* owner = nullptr);
    // Appends one command's line and its answer lines.
    void AddAnswer(const std::string& command, const std::vector<std::string>& lines);

    QLabel* lblExplanation;
    QPlainTextEdit* mmAnswers;

    // Sends each command and shows the answers modally (without commands, the
    // explanation alone); false when a command fails (its error is shown, no
    // window), else the window's modal result.
    static bool Launch(TFirewallSession* session, const std::string& caption, const std::string& explanation,
        const std::vector<std::string>& commands);
};
