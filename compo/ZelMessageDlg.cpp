#include "compo/ZelMessageDlg.h"

#include "commonlib/AnsiText.h"
#include "commonlib/IDebug.h"
#include "commonlib/TransConsts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QVBoxLayout>
#include <memory>

namespace {

constexpr int kBorderWidth = 2;
constexpr int kRowHeight = 35;
constexpr int kMemoLeft = 63;
constexpr int kMemoWidth = 330;
constexpr int kPictureWidth = 57;
constexpr int kMinimumMemoHeight = 40;

QString shared(std::string_view english)
{
    return AnsiToQString(CommonText(english));
}

QSize screenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

void reportFailure(const std::string& what, const std::string& format, const std::exception& e)
{
    DebugWriteLog("ZelMessageDlg", what + " \"" + format + "\" could not be shown: " + e.what() + "\r\n", 0);
}

} // namespace

TForZelMessageDlg::TForZelMessageDlg(const TStringList* customCaptions)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , customCaptions_(customCaptions)
{
    setObjectName("ForZelMessageDlg");
    setMinimumWidth(300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(kBorderWidth, kBorderWidth, kBorderWidth, kBorderWidth);
    layout->setSpacing(0);

    panMessage = new QWidget(this);
    panMessage->setObjectName("panMessage");
    panMessage->setFixedSize(kMemoLeft + kMemoWidth + 8, 121);
    layout->addWidget(panMessage);
    ImaPicture = new QLabel(panMessage);
    ImaPicture->setObjectName("ImaPicture");
    ImaPicture->setAlignment(Qt::AlignCenter);
    ImaPicture->setGeometry(0, 0, kPictureWidth, kMinimumMemoHeight);
    LabMessage = new QTextEdit(panMessage);
    LabMessage->setObjectName("LabMessage");
    LabMessage->setReadOnly(true);
    LabMessage->setFrameShape(QFrame::NoFrame);
    LabMessage->setFocusPolicy(Qt::NoFocus);
    LabMessage->setAcceptRichText(false);
    LabMessage->viewport()->setAutoFillBackground(false);
    LabMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LabMessage->setGeometry(kMemoLeft, 0, kMemoWidth, kMinimumMemoHeight);
    cbDoNotDisplayAgain = new QCheckBox(panMessage);
    cbDoNotDisplayAgain->setObjectName("cbDoNotDisplayAgain");
    cbDoNotDisplayAgain->hide();

    PanOk = AddButtonRow("PanOk", kRowHeight);
    BitOk = AddButton(PanOk, "BitOk", mrOk);
    PanAbortIgnore = AddButtonRow("PanAbortIgnore", kRowHeight);
    BitAbort = AddButton(PanAbortIgnore, "BitAbort", mrAbort);
    BitIgnore = AddButton(PanAbortIgnore, "BitIgnore", mrIgnore);
    PanYesno = AddButtonRow("PanYesno", kRowHeight);
    BitYes = AddButton(PanYesno, "BitYes", mrYes);
    BitNo = AddButton(PanYesno, "BitNo", mrNo);
    panOkCancel = AddButtonRow("panOkCancel", kRowHeight);
    BitOk2 = AddButton(panOkCancel, "BitOk2", mrOk);
    BitCancel2 = AddButton(panOkCancel, "BitCancel2", mrCancel);
    PanYesNoCancel = AddButtonRow("PanYesNoCancel", 31);
    BitYes2 = AddButton(PanYesNoCancel, "BitYes2", mrYes);
    BitNo2 = AddButton(PanYesNoCancel, "BitNo2", mrNo);
    BitCancel = AddButton(PanYesNoCancel, "BitCancel", mrCancel);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* TForZelMessageDlg::AddButtonRow(const char* name, int height)
{
    auto* row = new QWidget(this);
    row->setObjectName(name);
    row->setFixedHeight(height);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addStretch();
    rowLayout->addStretch();
    layout()->addWidget(row);
    return row;
}

QPushButton* TForZelMessageDlg::AddButton(QWidget* row, const char* name, int result)
{
    auto* button = new QPushButton(row);
    button->setObjectName(name);
    button->setFixedSize(75, 25);
    button->setAutoDefault(false);
    auto* rowLayout = static_cast<QHBoxLayout*>(row->layout());
    rowLayout->insertWidget(rowLayout->count() - 1, button);
    connect(button, &QPushButton::clicked, this, [this, button, result] {
        if (button == BitOk)
            BitOkClick();
        else if (modal_)
            done(result);
        else
            Dismiss();
    });
    return button;
}

void TForZelMessageDlg::BitOkClick()
{
    if (modal_)
        done(mrOk);
    else
        Dismiss();
}

void TForZelMessageDlg::Dismiss()
{
    hide();
    deleteLater();
}

void TForZelMessageDlg::ApplyCaptions(std::initializer_list<QPushButton*> row)
{
    if (!customCaptions_ || customCaptions_->Count() < static_cast<int>(row.size()))
        return;
    int i = 0;
    for (QPushButton* button : row)
        button->setText(AnsiToQString((*customCaptions_)[i++]));
}

void TForZelMessageDlg::Fill(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, bool showCheckBox,
    TAlignment alignment, bool firstIsDefault)
{
    cbDoNotDisplayAgain->setVisible(showCheckBox);
    cbDoNotDisplayAgain->setChecked(false);
    const int allowance = showCheckBox ? cbDoNotDisplayAgain->sizeHint().height() + 4 : 4;

    static const QStyle::StandardPixmap icons[] = { QStyle::SP_MessageBoxWarning, QStyle::SP_MessageBoxCritical,
        QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxQuestion };
    if (type < mtCustom)
        ImaPicture->setPixmap(style()->standardIcon(icons[type]).pixmap(32, 32));
    else
        ImaPicture->clear();

    QStringList lines;
    for (const std::string& line : SplitTextLines(text))
        lines << AnsiToQString(line);
    QTextOption option = LabMessage->document()->defaultTextOption();
    option.setAlignment(alignment == taCenter ? Qt::AlignHCenter
            : alignment == taRightJustify     ? Qt::AlignRight
                                              : Qt::AlignLeft);
    LabMessage->document()->setDefaultTextOption(option);
    LabMessage->setPlainText(lines.join(u'\n'));

    for (auto [button, english] : { std::pair { BitOk, "&OK" }, { BitOk2, "&OK" }, { BitYes, "&Yes" },
             { BitYes2, "&Yes" }, { BitNo, "&No" }, { BitNo2, "&No" }, { BitCancel, "&Cancel" },
             { BitCancel2, "&Cancel" }, { BitAbort, "&Abort" }, { BitIgnore, "&Ignore" } })
        button->setText(shared(english));
    static const char* const titles[] = { "Warning", "Error", "Information", "Confirmation" };
    setWindowTitle(type < mtCustom ? shared(titles[type]) : QString());
    cbDoNotDisplayAgain->setText(shared("Do not display this message again"));

    for (QWidget* row : { PanOk, PanAbortIgnore, PanYesno, panOkCancel, PanYesNoCancel })
        row->hide();
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setDefault(false);
    cancelButton_ = nullptr;
    const bool d = firstIsDefault;
    switch (buttons) {
    // Escape gives the harmless answer, whichever button is the default: No,
    // Cancel where there is one, Abort.
    case mbYesNo:
        PanYesno->show();
        BitYes->setDefault(d);
        BitNo->setDefault(!d);
        cancelButton_ = BitNo;
        ApplyCaptions({ BitYes, BitNo });
        break;
    case mbOK:
        PanOk->show();
        BitOk->setDefault(d);
        cancelButton_ = BitOk;
        ApplyCaptions({ BitOk });
        break;
    case mbYesNoCancel:
        PanYesNoCancel->show();
        BitYes2->setDefault(d);
        BitNo2->setDefault(!d);
        cancelButton_ = BitCancel;
        ApplyCaptions({ BitYes2, BitNo2, BitCancel });
        break;
    case mbOKCancel:
        panOkCancel->show();
        BitOk2->setDefault(d);
        BitCancel2->setDefault(!d);
        cancelButton_ = BitCancel2;
        ApplyCaptions({ BitOk2, BitCancel2 });
        break;
    case mbAbortIgnore:
        PanAbortIgnore->show();
        BitAbort->setDefault(d);
        BitIgnore->setDefault(!d);
        cancelButton_ = BitAbort;
        ApplyCaptions({ BitAbort, BitIgnore });
        break;
    default:
        break;
    }

    // Message height: one line gets the minimum; a text taller than the screen is cut and scrolls.
    // Lines count as the memo shows them, long ones wrapped.
    const QSize screen = screenSize();
    QTextDocument* document = LabMessage->document();
    document->setTextWidth(kMemoWidth);
    document->size();   // lays the text out
    int n = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        n += std::max(1, block.layout()->lineCount());
    const int h = LabMessage->fontMetrics().height();
    int memoHeight = kMinimumMemoHeight;
    if (n * h >= kMinimumMemoHeight) {
        memoHeight = std::max(kMinimumMemoHeight, n * (h + 2) + 4);
        if (screen.height() < allowance + memoHeight + kRowHeight) {
            memoHeight = screen.height() - allowance - kRowHeight - cbDoNotDisplayAgain->sizeHint().height() - 32;
            LabMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        }
    }
    LabMessage->setFixedHeight(memoHeight);
    panMessage->setFixedHeight(allowance + memoHeight);
    ImaPicture->setFixedHeight(memoHeight);
    cbDoNotDisplayAgain->adjustSize(); // placed by hand: as wide as its text
    cbDoNotDisplayAgain->move(kMemoLeft, panMessage->height() - allowance);
    adjustSize();
    move((screen.width() - width() - 2 * kBorderWidth) / 2,
        (screen.height() - panMessage->height() - kRowHeight - 2 * kBorderWidth) / 2 - 8);
}

void TForZelMessageDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TForZelMessageDlg::FormShow()
{
    for (QPushButton* button : { BitOk, BitAbort, BitIgnore, BitYes, BitNo, BitOk2, BitCancel2, BitYes2, BitNo2 }) {
        if (button->isDefault() && button->isVisibleTo(this) && button->isEnabled()) {
            button->setFocus();
            return;
        }
    }
}

void TForZelMessageDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (cancelButton_ && cancelButton_->isVisibleTo(this) && cancelButton_->isEnabled())
            cancelButton_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TForZelMessageDlg::reject()
{
    if (modal_)
        done(mrCancel);
    else
        Dismiss();
}

int ZelMessageDlgEx(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, bool& doNotShow,
    TAlignment alignment, const std::string& caption, bool firstIsDefault, bool modal,
    const TStringList* customCaptions)
{
    auto form = std::make_unique<TForZelMessageDlg>(customCaptions);
    form->Fill(text, type, buttons, doNotShow, alignment, firstIsDefault);
    if (!caption.empty())
        form->setWindowTitle(AnsiToQString(caption));
    form->SetModal(modal);
    if (!modal) {
        form->cbDoNotDisplayAgain->hide();
        form->cbDoNotDisplayAgain->setChecked(false);
        form.release()->show();
        return mrNone;
    }
    const int result = form->exec();
    doNotShow = form->cbDoNotDisplayAgain->isChecked();
    return result;
}

void ZelShowMessageFmtEx(
    const std::string& format, TFormatArgs args, bool& doNotShow, uint8_t kind, TAlignment alignment, bool modal)
{
    if (format.empty())
        return;
    try {
        const std::string text = Format(format, args);
        const TMsgDlgType type = kind == kMessageError ? mtError : kind == kMessageWarning ? mtWarning : mtInformation;
        ZelMessageDlgEx(text, type, mbOK, doNotShow, alignment, std::string(), true, modal, nullptr);
    } catch (const std::exception& e) {
        reportFailure("Message", format, e);
    }
}

void ZelShowMessageFmt(const std::string& format, TFormatArgs args, uint8_t kind, TAlignment alignment, bool modal)
{
    bool doNotShow = false;
    ZelShowMessageFmtEx(format, args, doNotShow, kind, alignment, modal);
}

void ZelShowMessage(const std::string& text, uint8_t kind, TAlignment alignment, bool modal)
{
    // Shown as it stands: a "%" in the text is no format.
    if (text.empty())
        return;
    ZelShowMessageFmt("%s", { FormatArg(text) }, kind, alignment, modal);
}

bool ZelConfirmFmtEx(const std::string& format, TFormatArgs args, bool& doNotShow, uint8_t kind, TAlignment alignment,
    const std::string& caption, bool yesIsDefault)
{
    if (format.empty())
        return false;
    try {
        const std::string text = Format(format, args);
        const TMsgDlgType type = kind == kMessageError ? mtError : kind == kMessageWarning ? mtWarning : mtConfirmation;
        const int result
            = ZelMessageDlgEx(text, type, mbYesNo, doNotShow, alignment, caption, yesIsDefault, true, nullptr);
        return result == mrOk || result == mrYes || result == mrAll || result == mrYesToAll;
    } catch (const std::exception& e) {
        reportFailure("Question", format, e);
    }
    return false;
}

bool ZelConfirmFmt(const std::string& format, TFormatArgs args, uint8_t kind, TAlignment alignment,
    const std::string& caption, bool yesIsDefault)
{
    bool doNotShow = false;
    return ZelConfirmFmtEx(format, args, doNotShow, kind, alignment, caption, yesIsDefault);
}

bool ZelConfirmWithCheck(const std::string& text, bool& doNotShow, uint8_t kind, TAlignment alignment,
    const std::string& caption, bool yesIsDefault)
{
    if (text.empty())
        return false;
    return ZelConfirmFmtEx("%s", { FormatArg(text) }, doNotShow, kind, alignment, caption, yesIsDefault);
}

bool ZelConfirm(
    const std::string& text, uint8_t kind, TAlignment alignment, const std::string& caption, bool yesIsDefault)
{
    if (text.empty())
        return false;
    return ZelConfirmFmt("%s", { FormatArg(text) }, kind, alignment, caption, yesIsDefault);
}

bool ZelWarningAbortIgnore(const std::string& text, TAlignment alignment)
{
    if (text.empty())
        return false;
    try {
        bool noCheckBox = false;
        return ZelMessageDlgEx(text, mtWarning, mbAbortIgnore, noCheckBox, alignment, std::string(), true, true,
                   nullptr)
            == mrIgnore;
    } catch (const std::exception& error) {
        DebugWriteLog("ZelMessageDlg", std::string("ZelWarningAbortIgnore: ") + error.what(), 0);
        return false;
    }
}

bool ShowQuestionDlg(const std::string& text, const std::string& caption, bool yesIsDefault)
{
    return ZelConfirm(text, kMessageInformation, taCenter, caption, yesIsDefault);
}
