#pragma once

// The MAC address dialog: six two-digit hexadecimal fields that the cursor
// walks through as one edit, filled from a text or the clipboard
// ("02-00-5E-AB-CD-EF" or "02:00:5e:ab:cd:ef"); OK needs all six.

#include <QDialog>

#include <array>
#include <string>

class QLineEdit;
class QPushButton;

class TforMacAddress : public QDialog {
    Q_OBJECT
public:
    explicit TforMacAddress(QWidget* owner = nullptr);

    // Fills the fields from a text, when it reads as a MAC address.
    void SetText(const std::string& text);
    // "XX:XX:XX:XX:XX:XX", an empty field written as "00".
    std::string Address() const;
    // The clipboard's text in place of the fields (what Ctrl+V does).
    void Paste();

    std::array<QLineEdit*, 6> edFields;
    QPushButton* bOK;
    QPushButton* bCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OkClick();
};

// Opens the dialog on text: its address on OK, text itself otherwise.
std::string EditMacAddress(const std::string& text, QWidget* owner);
