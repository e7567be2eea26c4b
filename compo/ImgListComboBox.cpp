#include "compo/ImgListComboBox.h"

#include "compo/ImageList.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

constexpr int kTextGap = 4;

TOwnerDrawState StateOf(const QStyleOptionViewItem& option)
{
    TOwnerDrawState state = 0;
    if (!(option.state & QStyle::State_Enabled))
        state |= OwnerDraw::Disabled;
    if (option.state & QStyle::State_Selected)
        state |= OwnerDraw::Selected;
    if (option.state & QStyle::State_HasFocus)
        state |= OwnerDraw::Focused;
    return state;
}

// Draws the popup's items through the box.
class TImgListItemDelegate : public QStyledItemDelegate {
public:
    explicit TImgListItemDelegate(TImgListComboBox* box)
        : QStyledItemDelegate(box),
          box_(box)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        TOwnerDrawState state = StateOf(option);
        if (!(index.flags() & Qt::ItemIsEnabled))
            state |= OwnerDraw::Disabled;
        box_->DrawItem(*painter, index.row(), option.rect, state);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        int height = size.height();
        box_->MeasureItem(index.row(), height);
        size.setHeight(height);
        return size;
    }

private:
    TImgListComboBox* box_;
};

} // namespace

TImgListComboBox::TImgListComboBox(QWidget* owner)
    : QComboBox(owner)
{
    clear();
    setItemDelegate(new TImgListItemDelegate(this));
}

void TImgListComboBox::SetDisplayMode(TImageDisplayMode mode)
{
    displayMode_ = mode;
    Repaint();
}

void TImgListComboBox::SetImages(TImageList* images)
{
    if (images_)
        disconnect(images_, nullptr, this, nullptr);
    images_ = images;
    if (images) {
        connect(images, &QObject::destroyed, this, [this] { Repaint(); });
        connect(images, &TImageList::changed, this, [this] { Repaint(); });
    }
    Repaint();
}

void TImgListComboBox::Repaint()
{
    if (view())
        view()->doItemsLayout();
    updateGeometry();
    update();
}

void TImgListComboBox::MeasureItem(int, int& height) const
{
    if (images_)
        height = images_->Height() + 2;
}

void TImgListComboBox::SetItemColors(TOwnerDrawState state, QColor& background, QColor& text) const
{
    if (state & OwnerDraw::Disabled) {
        background = palette().color(QPalette::Button);
        text = palette().color(QPalette::Disabled, QPalette::Text);
    } else if (state & (OwnerDraw::Selected | OwnerDraw::Focused)) {
        background = palette().color(QPalette::Highlight);
        text = palette().color(QPalette::HighlightedText);
    } else {
        background = palette().color(QPalette::Base);
        text = palette().color(QPalette::WindowText);
    }
}

void TImgListComboBox::DrawItem(QPainter& painter, int index, const QRect& rect, TOwnerDrawState state) const
{
    if (index < 0 || index >= count())
        return;
    painter.save();
    QColor background, textColor;
    SetItemColors(state, background, textColor);
    painter.fillRect(rect, background);

    QRect textArea = rect;
    if (images_) {
        int imageIndex = index;
        if (OnGetImageIndex)
            OnGetImageIndex(const_cast<TImgListComboBox*>(this), index, imageIndex);
        const int width = images_->Width();
        const QPoint at = displayMode_ == dmImageLeft ? rect.topLeft() : QPoint(rect.right() + 1 - width, rect.top());
        if (imageIndex >= 0 && imageIndex < images_->Count()) {
            painter.drawPixmap(at, images_->Picture(imageIndex));
            if (state & OwnerDraw::Disabled) {
                painter.setOpacity(0.5);
                painter.fillRect(QRect(at, QSize(width, images_->Height())), background);
                painter.setOpacity(1.0);
            }
        }
        if (displayMode_ == dmImageLeft)
            textArea.setLeft(rect.left() + width + kTextGap);
        else
            textArea.setRight(rect.right() - width - kTextGap);
    }

    TFontStyles styles = 0;
    bool separator = false;
    if (OnGetFontStyle)
        OnGetFontStyle(const_cast<TImgListComboBox*>(this), index, state, styles, textColor, separator);
    QFont font = painter.font();
    font.setBold(styles & FontStyle::Bold);
    font.setItalic(styles & FontStyle::Italic);
    font.setUnderline(styles & FontStyle::Underline);
    font.setStrikeOut(styles & FontStyle::StrikeOut);
    painter.setFont(font);
    painter.setPen(textColor);
    const int textHeight = painter.fontMetrics().height();
    const QRect line(textArea.left(), rect.top() + (rect.height() - textHeight) / 2, textArea.width(), textHeight);
    painter.setClipRect(textArea);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, itemText(index));
    painter.setClipping(false);

    if (separator) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(textArea.left(), rect.bottom(), textArea.right(), rect.bottom());
    }
    painter.restore();
}

void TImgListComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    TOwnerDrawState state = isEnabled() ? 0 : OwnerDraw::Disabled;
    if (hasFocus())
        state |= OwnerDraw::Focused;
    DrawItem(painter, currentIndex(), field, state);
}
