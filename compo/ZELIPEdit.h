#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <functional>
#include <string>

class QAction;
class TZELIPEdit;

// One octet field of the address editor.
class TZELIPEditMask : public QLineEdit {
public:
    TZELIPEditMask(TZELIPEdit* editor, int index);
    int Index() const { return index_; }
    // Makes the next text change not notify the editor.
    bool Suppress = false;
    // The Paste entry of the octet's context menu.
    static bool IsPasteEntry(const QAction& entry);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    // The menu's Paste and a text dropped go through InsertText.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void SelfOnChange();
    // The digit typed, or false when it is refused.
    bool SelfOnKeyPressDigit(QChar digit);
    // A text pasted or dropped: one with a dot is a whole address (as
    // Ctrl+V pastes it); another takes the selection's or the caret's place
    // when the octet stays a number from 0 to 255, else it is refused with a
    // message and the octet kept.
    void InsertText(const QString& text);

    TZELIPEdit* editor_;
    int index_;
};

// The dot between two octets.
class TZELIPEditPoint : public QLabel {
public:
    explicit TZELIPEditPoint(QWidget* parent);
};

// Octets that cannot be edited; DisableOctet1 is the rightmost octet.
struct TDisableOctets {
    bool DisableOctet1 = false, DisableOctet2 = false, DisableOctet3 = false, DisableOctet4 = false;
};

// An IPv4 address as four octet fields in one flat box that behaves like one
// edit: three digits or a dot move to the next octet, Backspace and the arrows
// move between octets, Ctrl+C copies and Ctrl+V pastes the whole address.
class TZELIPEdit : public QFrame {
public:
    explicit TZELIPEdit(QWidget* parent = nullptr);

    std::string GetIpAddress() const;
    // Sets the address; an invalid one is refused with a message box and the
    // previous address stays.
    void SetIpAddress(const std::string& text);
    const TDisableOctets& IpOctets() const { return disabled_; }
    void SetIpOctets(const TDisableOctets& octets);
    bool FillEmptyOctets() const { return fill_; }
    void SetFillEmptyOctets(bool value);
    bool FontAutosize() const { return fontAutosize_; }
    void SetFontAutosize(bool value);
    bool ReadOnly = false;

    void CopyToClipboard() const;
    void PasteFromClipboard();

    std::function<void(QObject* sender)> OnChange;
    std::function<void(QObject* sender)> OnExit;

    TZELIPEditMask* Octet(int index) const { return octets_[static_cast<size_t>(index)]; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TZELIPEditMask;
    void FillEmptyOctetsNow();
    void AdjustHeight();
    void UpdateOctetHeights();
    void LayoutOctets();
    void FocusFirstOctet();
    void DoChange();
    // Moves the focus from current to the previous or next control of the
    // containing form.
    void MoveFocus(QWidget* current, bool next);
    void SetOctetQuietly(int index, const QString& text);
    void ShowError(const std::string& text) const;

    std::array<TZELIPEditMask*, 4> octets_ {};
    std::array<TZELIPEditPoint*, 3> points_ {};
    TDisableOctets disabled_;
    bool fill_ = false;
    bool fontAutosize_ = false;
    int octetHeight_ = 0;
};
