#pragma once

#include "compo/TavrikButtons.h"

#include <functional>
#include <string>

class TTranslatorRepository;

// Asks for a password in the password entry and keeps what the user confirmed
// in Password; the associate's text is left alone.
class TZELPasswordButton : public TCustomZELButton {
public:
    explicit TZELPasswordButton(QWidget* parent = nullptr);

    // Asks twice.
    bool DoubleInput = false;
    std::string Password;
    // The caption of the entry; empty: its own.
    std::string Title;
    // Minimum length; 0: none.
    int PasswordLength = 0;
    // Where the entry finds its texts; forms hand it their own.
    TTranslatorRepository* Repository = nullptr;
    std::string HelpToDisplay;
    // Whether the last entry was confirmed.
    bool Accepted() const { return accepted_; }

    // OnClick, then the entry; OnChange once the user confirmed a password.
    void Click();
    std::function<void(QObject* sender)> OnClick;
    std::function<void(QObject* sender)> OnChange;

private:
    bool accepted_ = false;
};
