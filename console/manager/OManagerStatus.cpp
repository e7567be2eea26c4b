/*
 * Shows a connection icon and two texts in the first two places of a status bar. The icon number
 * and the texts are kept in the object, and Refresh is the one path that carries them into the
 * labels, so they can be set while no bar is attached and appear once SetStatusBar gets one. The
 * setters return early when nothing changes, which spares the redraw. The labels exist only while
 * bar_ is set; Detach deletes them and clears the pointers.
 */
#include "console/manager/OManagerStatus.h"

#include "commonlib/AnsiText.h"
#include "commonlib/MessageTable.h"
#include "commonlib/ZelConfig.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStatusBar>

namespace {

QPixmap IconPicture(uint8_t icon)
{
    static const QColor colours[] = {QColor(150, 150, 150), QColor(235, 160, 30), QColor(40, 170, 60)};
    QPixmap picture(14, 14);
    picture.fill(Qt::transparent);
    QPainter canvas(&picture);
    canvas.setRenderHint(QPainter::Antialiasing);
    // An icon number past the table, such as 3, falls back to the grey of number 0, so the index
    // stays inside the array.
    const QColor colour = colours[icon < 3 ? icon : 0];
    canvas.setBrush(colour);
    canvas.setPen(colour.darker(150));
    canvas.drawEllipse(QRectF(1, 1, 12, 12));
    return picture;
}

} // namespace

TManagerStatus::TManagerStatus(QStatusBar* bar)
{
    if (bar != nullptr)
        SetStatusBar(bar);
}

TManagerStatus::~TManagerStatus()
{
    Detach();
}

void TManagerStatus::Detach()
{
    if (bar_ == nullptr)
        return;
    // removeWidget only hides a widget and leaves its deletion to the caller. Deleting panel0_
    // takes image_ and text0_ along as its children; text1_ stands beside it and needs its own
    // delete.
    bar_->removeWidget(panel0_);
    bar_->removeWidget(text1_);
    delete panel0_;
    delete text1_;
    bar_->setToolTip(QString());
    bar_ = nullptr;
    panel0_ = nullptr;
    image_ = text0_ = text1_ = nullptr;
}

void TManagerStatus::SetStatusBar(QStatusBar* bar)
{
    Detach();
    bar_ = bar;
    if (bar_ == nullptr)
        return;
    panel0_ = new QWidget(bar_);
    panel0_->setObjectName("panManagerLogin");
    panel0_->setFixedWidth(184);
    auto* row = new QHBoxLayout(panel0_);
    row->setContentsMargins(1, 0, 0, 0);
    row->setSpacing(5);
    image_ = new QLabel(panel0_);
    text0_ = new QLabel(panel0_);
    row->addWidget(image_);
    row->addWidget(text0_, 1);
    text1_ = new QLabel(bar_);
    text1_->setObjectName("panManagerState");
    text1_->setMinimumWidth(50);
    bar_->insertWidget(0, panel0_);
    bar_->insertWidget(1, text1_, 1);
    Refresh();
}

void TManagerStatus::SetIcon(uint8_t icon)
{
    if (icon == icon_)
        return;
    icon_ = icon;
    Refresh();
}

void TManagerStatus::SetPanelText(int index, const std::string& text)
{
    std::string& kept = texts_[index == 0 ? 0 : 1];
    if (kept == text)
        return;
    kept = text;
    Refresh();
}

void TManagerStatus::SetPanelMessage(int index, int number)
{
    // A negative number matches neither branch, so SetMessages can change one panel and leave the
    // other: SetMessages(-1, 0) empties panel 1 and keeps panel 0.
    if (number > 0)
        SetPanelText(index, GlobalTranslationContainer().GetMessage(number));
    else if (number == 0)
        SetPanelText(index, std::string());
}

void TManagerStatus::SetTexts(const std::string& text0, const std::string& text1)
{
    SetPanelText(0, text0);
    SetPanelText(1, text1);
}

void TManagerStatus::SetMessages(int number0, int number1)
{
    SetPanelMessage(0, number0);
    SetPanelMessage(1, number1);
}

void TManagerStatus::ShowWelcome()
{
    const TGlobalTranslationContainer& messages = GlobalTranslationContainer();
    SetTexts(std::string(), messages.GetMessageFmt(16, {GetTradeMarkSetting()}) + " - " + messages.GetMessage(17));
}

void TManagerStatus::Refresh()
{
    if (bar_ == nullptr)
        return;
    image_->setPixmap(IconPicture(icon_));
    text0_->setText(AnsiToQString(texts_[0]));
    text1_->setText(AnsiToQString(texts_[1]));
    bar_->setToolTip(AnsiToQString(texts_[1]));
}
