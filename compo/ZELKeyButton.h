#pragma once

// The key button: one secret key (a static key of a manually keyed tunnel,
// a pre-shared key) asked for in the key window, kept as text and as its
// hexadecimal form. The key is never shown in the button's caption.

#include "compo/BasicForm.h"
#include "compo/TavrikButtons.h"

#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// How the key window takes the key: as characters or hexadecimal digits.
enum TZELKeyFormat { kfASCII, kfHEX };
enum TZELKeyMode { kmStatic, kmPSK };

class TZELKeyItem {
public:
    // The hexadecimal form, and the text it decodes to.
    void SetPasswordHex(const std::string& hex);
    // The text, and its hexadecimal form (two lower-case digits per character).
    void SetPassword(const std::string& text);
    const std::string& Password() const { return password_; }
    const std::string& PasswordHex() const { return passwordHex_; }

    int BitStrength = 0;
    TZELKeyMode Mode = kmStatic;
    // The number of bytes a typed key must have; 0: any.
    int ForcedLength = 0;

private:
    std::string password_;
    std::string passwordHex_;
};

// The key window: the key masked unless "Show the key" is ticked; OK only
// for a key of the forced length.
class TZELKeyForm : public TforBasic {
    Q_OBJECT
public:
    TZELKeyForm(const TZELKeyItem& key, TZELKeyFormat format, QWidget* owner = nullptr);

    // The key as typed, as text (hexadecimal input decoded).
    std::string KeyText() const;

    QLabel* labKey;
    QLineEdit* edKey;
    QComboBox* cbFormat;
    QCheckBox* cbShowKey;
    QLabel* labLength;

private:
    void UpdateState();
    int forcedLength_;
};

class TZELKeyButton : public TCustomZELButton {
public:
    explicit TZELKeyButton(QWidget* parent = nullptr);

    TZELKeyItem Key;
    TZELKeyFormat Format = kfASCII;

    // OnClick (which may set the strength and forced length), then the key
    // window; on OK the key and OnChange.
    void Click();
    std::function<void(QObject* sender)> OnClick;
    std::function<void(QObject* sender)> OnChange;
};
