#include "compo/ImgListComboBox.h"

#include "compo/ImageList.h"
#include "compo/ImgItemDraw.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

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
        box_->DrawItem(*painter, index.row(), option.rect, ItemDrawState(option, index));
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

TImgListComboBox::~TImgListComboBox()
{
    if (images_)
        disconnect(images_, nullptr, this, nullptr);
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

void TImgListComboBox::DrawItem(QPainter& painter, int index, const QRect& rect, TOwnerDrawState state) const
{
    if (index < 0 || index >= count())
        return;
    TImgItem item;
    item.Text = itemText(index);
    item.Images = images_;
    item.ImageIndex = index;
    if (images_ && OnGetImageIndex)
        OnGetImageIndex(const_cast<TImgListComboBox*>(this), index, item.ImageIndex);
    item.DisplayMode = displayMode_;
    TItemFontStyle fontStyle;
    if (OnGetFontStyle)
        fontStyle = [this, index](TOwnerDrawState s, TFontStyles& styles, QColor& color, bool& separator) {
            OnGetFontStyle(const_cast<TImgListComboBox*>(this), index, s, styles, color, separator);
        };
    DrawImgItem(painter, palette(), palette().color(QPalette::Base), rect, state, item, fontStyle);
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
