#pragma once

#include <QDialog>
#include <memory>
#include <string>

class QFrame;
class QPushButton;
class TTavrikConfiguration;

// The base of the dialogs: OK and Cancel at the bottom right, embeddable
// borderless in another control, a refusal at OK of typed letters the 8-bit
// page lacks (before the dialog's own checks, so nothing is sent or saved),
// and a question before a modified dialog is cancelled ("Configuration has changed"), unless the user chose never to be
// asked again for that dialog (a setting per dialog name).
class TforBasic : public QDialog {
    Q_OBJECT
public:
    explicit TforBasic(QWidget* owner = nullptr);
    ~TforBasic() override;

    // Whether the dialog's data differs from what was loaded; the base: no.
    virtual void IsModified(bool& modified);
    // Called by Cancel before the dialog ends with Cancel.
    virtual void CancelAction();

    // True: the Cancel button reads "&Close".
    void SetCloseMode(bool value);
    // True: the OK button reads "&Send", with the glyph of sending.
    void SetSendMode(bool value);
    bool CloseMode() const { return closeMode_; }
    // Set: the form closes at its next paint.
    void SetCloseOnPaint(bool value);
    // Shows the form borderless inside control; always -1.
    int FormShowAsClient(QWidget* control);
    bool IsEmbedded() const { return embedded_; }
    bool ShouldConfirmCancel() const;
    void DisableCancelConfirmation();
    void SetConfirmOnCancel(bool value) { confirmOnCancel_ = value; }
    bool ConfirmOnCancel() const { return confirmOnCancel_; }

    // Where descendants place their controls, above the buttons.
    QWidget* ClientArea() const { return clientArea_; }

    QWidget* panNavigate;
    QFrame* Bevel;
    QWidget* panValidate;
    QPushButton* bOK;
    QPushButton* bCancel;

protected:
    void done(int result) override;
    void reject() override;
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The answer to a close with result: false keeps the form open.
    virtual bool CloseQuery(int result);
    // Puts the form into the program's language the first time it is shown
    // (TranslateOnFirstShow); runs after the show handling of every descendant.
    virtual void TranslateWhenShown();

    // Settings for the use of descendants.
    std::unique_ptr<TTavrikConfiguration> Registry;

private:
    void FormCreate();
    void FormResize();
    void bCancelClick();
    // Every edit's text has its place in the 8-bit page; otherwise the first
    // one that does not is shown and named in a message, and the form stays.
    bool TypedTextFits();

    QWidget* clientArea_;
    bool confirmOnCancel_ = false;
    bool closeMode_ = false;
    bool closeOnPaint_ = false;
    bool embedded_ = false;
};

// The settings key of the per-dialog cancel questions: "\Software\Tavrik\<program>\CancelConfMsg".
std::string CancelConfirmationKey();
// Asks again before every modified dialog is cancelled: false when nothing was stored.
bool ResetCancelConfirmations();
