/*
 * Gives dialogs a common frame: a client area above a bar with OK and Cancel, and one gate that
 * decides whether the form may close. Clicks, Escape and close() all end in done(), which refuses
 * OK while the typed text does not fit and asks CloseQuery about unsaved changes on cancel. The
 * user can switch that question off for each form; the choice is kept in the registry under the
 * application's name. A form can also be embedded in another control, whose size it then follows.
 */
#include "compo/BasicForm.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/TransConsts.h"
#include "commonlib/TranslationLookup.h"
#include "commonlib/ZelConfig.h"
#include "compo/FormEmbedding.h"
#include "compo/FormList.h"
#include "compo/Translator.h"
#include "compo/TypedTextCheck.h"
#include "compo/ZelMessageDlg.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

void reportFailure(const std::string& text)
{
    DebugWriteLog("BasicForm", text + "\r\n", 0);
}

// The OK button of the form. Every click of it (the mouse, Space, Enter on
// the default button, or a call of click() by the window's own code) passes
// through nextCheckState before a handler hears of it: a click the form's
// check refuses reaches no handler, so no descendant sends or saves what the
// page cannot hold.
class TOkButton : public QPushButton {
public:
    // The check is kept as a callable and run anew at each click, so it judges the text as it
    // stands at that moment.
    TOkButton(const QString& text, QWidget* parent, std::function<bool()> confirms)
        : QPushButton(text, parent)
        , confirms_(std::move(confirms))
    {
    }

protected:
    void nextCheckState() override
    {
        // A click that follows a refused one at once (no event loop between
        // them) is heard from here on.
        blockSignals(false);
        if (confirms_()) {
            QPushButton::nextCheckState();
            return;
        }
        // The refused click's released and clicked signals follow at once;
        // the button is heard again once control is back in the event loop.
        blockSignals(true);
        // The button is the timer's context object: if it is destroyed before control returns to
        // the event loop, the call is dropped.
        QTimer::singleShot(0, this, [this] { blockSignals(false); });
    }

private:
    std::function<bool()> confirms_;
};

} // namespace

TforBasic::TforBasic(QWidget* owner)
    : QDialog(owner)
{
    setObjectName("forBasic");
    setWindowTitle("forBasic");
    resize(400, 270);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    clientArea_ = new QWidget(this);
    // The client area takes all the stretch, while the button bar keeps its fixed height.
    layout->addWidget(clientArea_, 1);

    panNavigate = new QWidget(this);
    panNavigate->setObjectName("panNavigate");
    panNavigate->setFixedHeight(41);
    auto* navigate = new QVBoxLayout(panNavigate);
    navigate->setContentsMargins(2, 0, 2, 2);
    navigate->setSpacing(0);
    Bevel = new QFrame(panNavigate);
    Bevel->setObjectName("Bevel");
    Bevel->setFrameShape(QFrame::HLine);
    navigate->addWidget(Bevel);
    panValidate = new QWidget(panNavigate);
    panValidate->setObjectName("panValidate");
    panValidate->setFixedWidth(198);
    auto* validate = new QHBoxLayout(panValidate);
    validate->setContentsMargins(4, 4, 8, 4);
    bOK = new TOkButton("&OK", panValidate, [this] { return TypedTextFits(); });
    bOK->setObjectName("bOK");
    bOK->setFixedSize(89, 25);
    bOK->setDefault(true);
    bCancel = new QPushButton("&Cancel", panValidate);
    bCancel->setObjectName("bCancel");
    bCancel->setFixedSize(89, 25);
    // Otherwise Cancel would become the default button on getting the focus, and Enter would
    // cancel instead of confirming.
    bCancel->setAutoDefault(false);
    validate->addWidget(bOK);
    validate->addWidget(bCancel);
    navigate->addWidget(panValidate, 0, Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(panNavigate);
    connect(bOK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(bCancel, &QPushButton::clicked, this, [this] { bCancelClick(); });
    // Called from the constructor, so this class's own version runs here, not one of a descendant.
    FormCreate();
}

TforBasic::~TforBasic() = default;

void TforBasic::FormCreate()
{
    closeOnPaint_ = false;
    closeMode_ = false;
    embedded_ = false;
    confirmOnCancel_ = false;
    Registry = std::make_unique<TTavrikConfiguration>();
}

// With this answer CloseQuery lets the form go without a question; a form that wants the question
// has to report its changes.
void TforBasic::IsModified(bool& modified)
{
    modified = false;
}

// Run by the Cancel button before done(), thus before the user may still decide to stay. Escape
// and close() do not come through here.
void TforBasic::CancelAction()
{
}

// Changes the label, the icon and the flag; the button still ends the form with mrCancel.
void TforBasic::SetCloseMode(bool value)
{
    closeMode_ = value;
    bCancel->setText(AnsiToQString(CommonText(value ? "&Close" : "&Cancel")));
    bCancel->setIcon(style()->standardIcon(value ? QStyle::SP_DialogCloseButton : QStyle::SP_DialogCancelButton));
    bCancel->update();
}

void TforBasic::SetSendMode(bool value)
{
    bOK->setText(AnsiToQString(CommonText(value ? "&Send" : "&OK")));
    bOK->setIcon(value ? style()->standardIcon(QStyle::SP_ArrowRight) : QIcon());
}

void TforBasic::SetCloseOnPaint(bool value)
{
    closeOnPaint_ = value;
    // Asks for a repaint, so that a form already on screen closes too and does not wait for the
    // next paint by chance.
    update();
}

void TforBasic::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // close() leads through reject() to done(mrCancel), so the question about changes can still
    // keep the form open.
    if (closeOnPaint_)
        close();
}

// Returns at once with -1, without waiting for a result as a modal call would.
int TforBasic::FormShowAsClient(QWidget* control)
{
    embedded_ = true;
    EmbedFormInControl(this, control);
    FormResize();
    return -1;
}

void TforBasic::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TforBasic::FormResize()
{
    // setGeometry brings a resize event and so leads back here; the comparison ends that round
    // once the form fills its parent.
    if (embedded_ && parentWidget() && geometry() != parentWidget()->rect())
        setGeometry(parentWidget()->rect());
}

void TforBasic::bCancelClick()
{
    CancelAction();
    done(mrCancel);
}

// Escape and the window's close button arrive here. Going through done() keeps CloseQuery in their
// way.
void TforBasic::reject()
{
    done(mrCancel);
}

void TforBasic::done(int result)
{
    // OK clicks were checked by the button already; this catches code that calls done(mrOk)
    // directly.
    if (result == mrOk && !TypedTextFits())
        return;
    if (CloseQuery(result))
        QDialog::done(result);
}

bool TforBasic::TypedTextFits()
{
    return WindowTextFitsAnsi(this);
}

// A close request with a nonzero parameter turns the question off before closing, and it stays off
// for this form. Translation waits until the base class has handled the show event.
bool TforBasic::event(QEvent* event)
{
    if (event->type() == TCloseRequestEvent::kType) {
        if (static_cast<TCloseRequestEvent*>(event)->Parameter != 0)
            confirmOnCancel_ = false;
        event->accept();
        close();
        return true;
    }
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::Show)
        TranslateWhenShown();
    return handled;
}

void TforBasic::TranslateWhenShown()
{
    TranslateOnFirstShow(*this);
}

bool TforBasic::CloseQuery(int result)
{
    // Asks just for a cancel, with the question turned on and OK enabled. The stored preference
    // comes last, so the registry is read when nothing else has settled the matter.
    if (result != mrCancel || !confirmOnCancel_ || !bOK->isEnabled() || !ShouldConfirmCancel())
        return true;
    bool modified = false;
    IsModified(modified);
    if (!modified)
        return true;
    bool doNotShow = true;
    const bool leave
        = ZelConfirmWithCheck(TranslateResourceString("You will lose your modifications. Do you want to exit ?"),
            doNotShow, 3, taCenter, TranslateResourceString("Configuration has changed"), true);
    // The choice not to be asked again is stored whether the user leaves or stays.
    if (doNotShow)
        DisableCancelConfirmation();
    return leave;
}

// One key per application, holding one value per form named by its objectName. Forms that share an
// objectName, such as the "forBasic" set here, share the preference.
std::string CancelConfirmationKey()
{
    return "\\Software\\Tavrik\\" + QStringToAnsi(QCoreApplication::applicationName()) + "\\CancelConfMsg";
}

bool TforBasic::ShouldConfirmCancel() const
{
    try {
        const TRegistry key(CancelConfirmationKey(), HKEY_CURRENT_USER);
        // A form with no stored value gets true, so the question appears until it has been
        // switched off.
        return TZELRegistry::ReadBoolFrom(key, QStringToAnsi(objectName()), true);
    } catch (const std::exception&) {
        return true; // an unreadable preference asks
    }
}

void TforBasic::DisableCancelConfirmation()
{
    try {
        TRegistry key(CancelConfirmationKey(), HKEY_CURRENT_USER);
        key.WriteBool(QStringToAnsi(objectName()), false);
    } catch (const std::exception& e) {
        // A failed write is logged and goes no further: closing continues, and the question comes
        // up again next time.
        reportFailure("Cannot store the cancel question of " + QStringToAnsi(objectName()) + ": " + e.what());
    }
}

// Erases the whole key, so all forms of the application ask again. An exception is logged and
// reported as false.
bool ResetCancelConfirmations()
{
    try {
        TRegistry key(CancelConfirmationKey(), HKEY_CURRENT_USER);
        return key.EraseKey();
    } catch (const std::exception& e) {
        reportFailure(std::string("Cannot reset the cancel questions: ") + e.what());
    }
    return false;
}
