#pragma once

#include "commonlib/StringList.h"
#include "compo/ZELBitBtn.h"

#include <QLineEdit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// What a key may type into a filtered edit, and how its text is checked.
enum TInputFilter {
    ifAny,
    ifAlphabet,
    ifAlphaNumeric,
    ifCustom,
    ifUnsignedInteger,
    ifUnsignedFloat,
    ifSignedInteger,
    ifSignedFloat,
    ifHexadecimal,
    ifMACAddress,
    ifIPv4,
    ifIPV6,
    ifComment,
    ifPassword,
    ifLogin,
    ifUserName,
    ifURL,
    ifMail,
    ifASCII_32_127,
};

enum TOverflowDir { oUnderMinValue, oOverMaxValue };

// The labelled single-line edit of typed values. Its input filter decides, key
// by key and for pasted text, which characters may be typed; leaving it checks
// the text against the filter's format and the bounds, correcting a value out
// of bounds unless OnValueOverflow refuses. Texts are Windows-1252.
class TCustomTavrikEdit : public QLineEdit {
public:
    explicit TCustomTavrikEdit(QWidget* parent = nullptr);

    TZELBoundLabel* EditLabel() const { return label_; }
    bool LabelIsVisible() const { return !label_->isHidden(); }
    void SetLabelIsVisible(bool visible) { label_->setVisible(visible); }
    TLabelPosition LabelPosition() const { return label_->LabelPosition(); }
    void SetLabelPosition(TLabelPosition value) { label_->SetLabelPosition(value); }
    int LabelSpacing() const { return label_->LabelSpacing(); }
    void SetLabelSpacing(int value) { label_->SetLabelSpacing(value); }

    bool BeepOnError = false;
    // Allowed characters of the alphabet and custom filters, one text a line;
    // a line "$hh" stands for the character of that code.
    TStringList CustomFilter;
    TInputFilter InputFilter = ifAny;
    // Limit of typed keys (pasting is not limited); 0 or less: none.
    int MaxLength = 0;
    // Bounds, read by filter kind; equal bounds mean none.
    std::string ValueMax, ValueMin;
    // True allows the correction of a value out of bounds.
    std::function<bool(QObject* sender, TOverflowDir overflow)> OnValueOverflow;
    // Fires when the edit is left with a valid text.
    std::function<void(QObject* sender)> OnExit;

    Qt::Alignment AlignText() const { return alignment(); }
    void SetAlignText(Qt::Alignment alignment) { setAlignment(alignment); }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);

    bool ValidateValue();
    // The accepted character (possibly changed) or 0.
    char FilterChar(char key) const;

    int32_t GetAsInteger() const;
    std::string GetAsString() const;
    void SetAsInteger(int32_t value);
    void SetAsInt64(int64_t value);
    void SetAsFloat(double value);
    bool SetAsString(const std::string& value);
    std::string Value() const { return GetAsString(); }
    void SetValue(const std::string& value) { SetAsString(value); }

    // Pastes the clipboard's text after removing the characters the filter
    // refuses; the filtered text is written back to the clipboard.
    void PasteFiltered();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool IsFloatFilter() const { return InputFilter == ifUnsignedFloat || InputFilter == ifSignedFloat; }
    bool InCustomFilter(char c) const;
    bool InTable(char c) const;
    bool Overflow(TOverflowDir direction) const;
    void Refuse();
    void ApplyColours();

    TZELBoundLabel* label_;
    bool transparent_ = false;
};

class TTavrikEdit : public TCustomTavrikEdit {
public:
    using TCustomTavrikEdit::TCustomTavrikEdit;
};

// The text as a float, its first "." read as the locale's decimal separator;
// 0 when it is not a number.
double StrToFloatDot(const std::string& text);
// The non-empty trimmed pieces of the text between separator characters.
std::unique_ptr<TStringList> SplitAtChars(const std::string& separators, const std::string& text);
bool IsIPv4Address(const std::string& text);
bool IsIPv6Address(const std::string& text);
// Whether c is one of the characters of the list's lines (read by HexToChars).
bool CharInList(char c, const TStringList& list);
// A line of "$" and two hexadecimal digits stands for the character of that
// code; any other line for its own characters.
std::string HexToChars(const std::string& text);
