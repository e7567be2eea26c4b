#pragma once

#include "commonlib/Format.h"
#include "commonlib/StringList.h"

#include <QDialog>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QWidget;

// Dialog types, in the platform's order.
enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Button sets: bit 0 Yes, 1 No, 2 OK, 3 Cancel, 4 Abort, 5 Retry, 6 Ignore, 7 All,
// 8 No to all, 9 Yes to all, 10 Help. Only the five whole sets below show buttons.
using TMsgDlgButtons = uint16_t;
constexpr TMsgDlgButtons mbYesNo = 3;
constexpr TMsgDlgButtons mbOK = 4;
constexpr TMsgDlgButtons mbYesNoCancel = 11;
constexpr TMsgDlgButtons mbOKCancel = 12;
constexpr TMsgDlgButtons mbAbortIgnore = 80;

// Modal results.
enum TModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10
};

// Text alignment: 0 left, 1 right, 2 centred.
enum TAlignment { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

// Message kinds of the short routines: 0 warning, 1 error, other values
// information (boxes) or confirmation (questions).
constexpr uint8_t kMessageWarning = 0;
constexpr uint8_t kMessageError = 1;
constexpr uint8_t kMessageInformation = 2;

using TFormatArgs = std::initializer_list<FormatArg>;

// The message box: the text in a read-only memo beside the icon of its type, an
// optional "Do not display this message again" check box and one of five button rows.
class TForZelMessageDlg : public QDialog {
public:
    // customCaptions: lent, not owned, may be none.
    explicit TForZelMessageDlg(const TStringList* customCaptions = nullptr);

    // Fills the box (icon, text, captions, title, button row, sizes, place).
    void Fill(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, bool showCheckBox,
        TAlignment alignment, bool firstIsDefault);
    void SetModal(bool modal) { modal_ = modal; }
    bool IsModal() const { return modal_; }

    QWidget* panMessage;
    QLabel* ImaPicture;
    QTextEdit* LabMessage;
    QCheckBox* cbDoNotDisplayAgain;
    QWidget* PanOk;
    QPushButton* BitOk;
    QWidget* PanAbortIgnore;
    QPushButton* BitAbort;
    QPushButton* BitIgnore;
    QWidget* PanYesno;
    QPushButton* BitYes;
    QPushButton* BitNo;
    QWidget* panOkCancel;
    QPushButton* BitOk2;
    QPushButton* BitCancel2;
    QWidget* PanYesNoCancel;
    QPushButton* BitYes2;
    QPushButton* BitNo2;
    QPushButton* BitCancel;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void FormShow();
    void BitOkClick();
    // A box shown without waiting goes once answered.
    void Dismiss();
    QWidget* AddButtonRow(const char* name, int height);
    QPushButton* AddButton(QWidget* row, const char* name, int result);
    void ApplyCaptions(std::initializer_list<QPushButton*> row);

    const TStringList* customCaptions_;
    QPushButton* cancelButton_ = nullptr;
    bool modal_ = true;
};

void ZelShowMessage(
    const std::string& text, uint8_t kind = kMessageInformation, TAlignment alignment = taCenter, bool modal = true);
void ZelShowMessageFmt(const std::string& format, TFormatArgs args, uint8_t kind = kMessageInformation,
    TAlignment alignment = taCenter, bool modal = true);
void ZelShowMessageFmtEx(const std::string& format, TFormatArgs args, bool& doNotShow,
    uint8_t kind = kMessageInformation, TAlignment alignment = taCenter, bool modal = true);
bool ZelConfirm(const std::string& text, uint8_t kind = kMessageInformation, TAlignment alignment = taCenter,
    const std::string& caption = std::string(), bool yesIsDefault = true);
bool ZelConfirmFmt(const std::string& format, TFormatArgs args, uint8_t kind = kMessageInformation,
    TAlignment alignment = taCenter, const std::string& caption = std::string(), bool yesIsDefault = true);
bool ZelConfirmWithCheck(const std::string& text, bool& doNotShow, uint8_t kind = kMessageInformation,
    TAlignment alignment = taCenter, const std::string& caption = std::string(), bool yesIsDefault = true);
bool ZelConfirmFmtEx(const std::string& format, TFormatArgs args, bool& doNotShow, uint8_t kind = kMessageInformation,
    TAlignment alignment = taCenter, const std::string& caption = std::string(), bool yesIsDefault = true);
// A question box with Yes and No under caption; true for Yes.
bool ShowQuestionDlg(const std::string& text, const std::string& caption, bool yesIsDefault = true);
// A modal warning with the buttons Abort and Ignore; true when the user chose
// Ignore. Nothing is shown for an empty text (false); a box that cannot be
// shown is logged and gives false.
bool ZelWarningAbortIgnore(const std::string& text, TAlignment alignment);
// The modal result, 0 for a box shown without waiting. The check box is shown when
// doNotShow comes in true; a modal box hands its final tick back in doNotShow.
int ZelMessageDlgEx(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, bool& doNotShow,
    TAlignment alignment, const std::string& caption, bool firstIsDefault, bool modal,
    const TStringList* customCaptions);
