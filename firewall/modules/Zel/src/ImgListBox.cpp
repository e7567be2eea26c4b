/*
 * Draws lists whose entries carry pictures, and a variant with a check box before each entry. Each
 * list installs a delegate that takes the row height from ItemHeight and MeasureItem and paints
 * through DrawItem, which gathers the text, the pictures and the answers of the callbacks into one
 * TImgItem. In a check list the delegate also handles the ticking, and CheckRect gives the same
 * square for painting and for mouse hits. The picture lists are held by QPointer and watched, so
 * that a change or the end of one leads to a new layout.
 */
#include "firewall/modules/Zel/src/ImgListBox.h"

#include "compo/CenterBox.h"
#include "compo/ImageList.h"
#include "compo/ImgItemDraw.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// Pixels left free before the check box and again between the box and the entry.
constexpr int kCheckGap = 2;

// Draws the entries through their list; the check list's boxes before them.
class TImgListBoxDelegate : public QStyledItemDelegate {
public:
    explicit TImgListBoxDelegate(TImgListBox* list)
        : QStyledItemDelegate(list),
          list_(list)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QRect entry = option.rect;
        if (TImgCheckListBox* checks = Checks()) {
            // The box is drawn from a copy, so that clearing its selection and focus does not
            // reach the state with which the entry is drawn below.
            QStyleOptionViewItem box = option;
            box.rect = checks->CheckRect(option.rect);
            box.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
            box.state |= index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
            if (!(index.flags() & Qt::ItemIsEnabled))
                box.state &= ~QStyle::State_Enabled;
            // The fill ends one pixel before the entry begins. With an entry at x 0 and a box of
            // 13 pixels, the box covers 2 to 14, the fill runs to 16 and the entry starts at 17.
            painter->fillRect(QRect(option.rect.topLeft(), QPoint(box.rect.right() + kCheckGap, option.rect.bottom())),
                              list_->palette().color(QPalette::Base));
            list_->style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, list_);
            entry.setLeft(box.rect.right() + 1 + kCheckGap);
        }
        list_->DrawItem(*painter, index.row(), entry, ItemDrawState(option, index));
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The fixed height is only the starting value; MeasureItem replaces it when the list has
        // pictures, so pictures 20 high give rows of 22.
        int height = list_->ItemHeight();
        list_->MeasureItem(index.row(), height);
        return {QStyledItemDelegate::sizeHint(option, index).width(), height};
    }

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        TImgCheckListBox* checks = Checks();
        // Plain lists and disabled entries leave the event unhandled.
        if (!checks || !(index.flags() & Qt::ItemIsEnabled))
            return false;
        bool toggle = false;
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Only releasing the left button inside the box toggles; a click on the text does not
            // change the tick.
            toggle = mouse->button() == Qt::LeftButton
                && checks->CheckRect(option.rect).contains(mouse->position().toPoint());
        } else if (event->type() == QEvent::KeyPress) {
            toggle = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space;
        }
        if (!toggle)
            return false;
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // The new state is stored before OnClickCheck runs, so its handler already reads the
        // changed tick.
        model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        if (checks->OnClickCheck)
            checks->OnClickCheck();
        return true;
    }

private:
    // The check list, once it is built.
    TImgCheckListBox* Checks() const { return qobject_cast<TImgCheckListBox*>(list_); }

    // Not owned; the list is the parent of the delegate and deletes it.
    TImgListBox* list_;
};

} // namespace

TImgListBox::TImgListBox(QWidget* owner)
    : QListWidget(owner)
{
    clear();
    // The view may measure one entry and use its size for the rest, which fits because MeasureItem
    // ignores the index.
    setUniformItemSizes(true);
    // At this point only the base part of a check list exists, which is why the delegate looks for
    // the check list at each use and does not remember it here.
    setItemDelegate(new TImgListBoxDelegate(this));
}

TImgListBox::~TImgListBox()
{
    // Child picture lists are deleted by the base destructors after this body, and their destroyed
    // signal would otherwise still call Repaint.
    for (TImageList* images : {images_.data(), stateImages_.data()})
        if (images)
            disconnect(images, nullptr, this, nullptr);
}

void TImgListBox::Watch(TImageList* images)
{
    if (images) {
        // The QPointer is already null when destroyed arrives, so this repaint runs without the
        // pictures.
        connect(images, &QObject::destroyed, this, [this] { Repaint(); });
        connect(images, &TImageList::changed, this, [this] { Repaint(); });
    }
    Repaint();
}

void TImgListBox::SetImages(TImageList* images)
{
    // Cuts the old connections first; otherwise the former list would still trigger repaints, and
    // setting the same list twice would connect it twice.
    if (images_)
        disconnect(images_, nullptr, this, nullptr);
    images_ = images;
    Watch(images);
}

void TImgListBox::SetStateImages(TImageList* images)
{
    if (stateImages_)
        disconnect(stateImages_, nullptr, this, nullptr);
    stateImages_ = images;
    Watch(images);
}

void TImgListBox::SetDisplayMode(TImageDisplayMode mode)
{
    displayMode_ = mode;
    Repaint();
}

void TImgListBox::SetDrawDisabledState(bool value)
{
    drawDisabledState_ = value;
    Repaint();
}

void TImgListBox::SetItemHeight(int height)
{
    itemHeight_ = height;
    Repaint();
}

void TImgListBox::Repaint()
{
    // A new layout is needed besides the update, because another picture height changes the height
    // of the rows.
    doItemsLayout();
    viewport()->update();
}

void TImgListBox::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        viewport()->update();
}

void TImgListBox::MeasureItem(int, int& height) const
{
    if (images_)
        height = images_->Height() + 2;
}

void TImgListBox::DrawItem(QPainter& painter, int index, const QRect& rect, TOwnerDrawState state) const
{
    if (index < 0 || index >= count())
        return;
    auto* self = const_cast<TImgListBox*>(this);
    TImgItem entry;
    entry.Text = item(index)->text();
    entry.Images = images_;
    // Entry i starts with picture i, and the callback may replace the index in place.
    entry.ImageIndex = index;
    if (images_ && OnGetImageIndex)
        OnGetImageIndex(self, index, entry.ImageIndex);
    entry.StateImages = stateImages_;
    if (stateImages_ && OnGetStateImageIndex)
        OnGetStateImageIndex(self, index, entry.StateImageIndex);
    entry.DisplayMode = displayMode_;
    entry.DrawDisabledState = drawDisabledState_;
    TItemFontStyle fontStyle;
    if (OnGetFontStyle)
        fontStyle = [this, self, index](TOwnerDrawState s, TFontStyles& styles, QColor& color, bool& separator) {
            OnGetFontStyle(self, index, s, styles, color, separator);
        };
    DrawImgItem(painter, palette(), palette().color(QPalette::Base), rect, state, entry, fontStyle);
}

TImgCheckListBox::TImgCheckListBox(QWidget* owner)
    : TImgListBox(owner)
{
}

QListWidgetItem* TImgCheckListBox::AddItem(const QString& text, bool checked)
{
    // Passing the list as parent appends the entry and hands its ownership to the list.
    auto* entry = new QListWidgetItem(text, this);
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return entry;
}

bool TImgCheckListBox::Checked(int index) const
{
    const QListWidgetItem* entry = item(index);
    return entry && entry->checkState() == Qt::Checked;
}

void TImgCheckListBox::SetChecked(int index, bool checked)
{
    if (QListWidgetItem* entry = item(index))
        entry->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QRect TImgCheckListBox::CheckRect(const QRect& entry) const
{
    // The square is limited to the entry's height, so an indicator of 13 pixels shrinks to 10 in a
    // row 10 high.
    const int side = std::min(entry.height(), style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this));
    return {entry.left() + kCheckGap, CenteredStart(entry.top(), entry.top() + entry.height(), side), side, side};
}
