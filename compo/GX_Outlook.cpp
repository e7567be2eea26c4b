/*
 * Draws and runs a bar of stacked section buttons, where the open section shows its items as
 * pictures with captions. The appearance setters store a value and ask for a repaint. Layout turns
 * the state into rectangles, and both painting and HitTest call it first, so what is seen and what
 * is clicked agree. A mouse press records its hit in pressed_; Release then acts on what lies
 * under the pointer. selectedItem_ and firstShown_ are indexes into the section named by
 * selectedButton_, so Select resets them when another section opens.
 */
#include "compo/GX_Outlook.h"

#include "compo/Frame3D.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QThread>

const char* TGXCustomOutlookBar::DragFormat = "application/x-tavrik-outlook-item";

// ---- Items

void TGXOutlookItem::Changed()
{
    // An item reaches the bar through its section, so section_ must stay valid as long as the item
    // lives.
    section_->Bar()->Changed();
}

void TGXOutlookItem::SetImageIndex(int value)
{
    // An equal value stops here, so an action that reports a change without a new value causes no
    // repaint.
    if (imageIndex_ != value) {
        imageIndex_ = value;
        Changed();
    }
}

void TGXOutlookItem::SetCaption(const QString& value)
{
    if (caption_ != value) {
        caption_ = value;
        Changed();
    }
}

void TGXOutlookItem::SetEnabled(bool value)
{
    if (enabled_ != value) {
        enabled_ = value;
        Changed();
    }
}

void TGXOutlookItem::SetVisible(bool value)
{
    if (visible_ != value) {
        visible_ = value;
        Changed();
    }
}

// Links the item to an action and takes values from it. Null just breaks the old link and leaves
// caption, enabled state and visibility as they were.
void TGXOutlookItem::SetAction(QAction* action)
{
    // The old link goes first, or a replaced action would keep writing its text and state into
    // this item.
    QObject::disconnect(actionLink_);
    action_ = action;
    if (!action)
        return;
    ActionChange(action, true);
    // Caption, enabled state and visibility follow the action while they are
    // still the action's own.
    actionLink_ = QObject::connect(action, &QAction::changed, section_->Bar(),
        [this, action, text = action->text(), enabled = action->isEnabled(), visible = action->isVisible()]() mutable {
            // The captured values hold the action's state at its last report, and the three
            // properties are compared separately. With action and item both at "Open", a change to
            // "Save" reaches the item; an item caption set to "Files" differs from "Open" and
            // stays.
            if (caption_ == text)
                SetCaption(action->text());
            if (enabled_ == enabled)
                SetEnabled(action->isEnabled());
            if (visible_ == visible)
                SetVisible(action->isVisible());
            // Stored after the comparisons, so that the next change is measured against this one.
            text = action->text();
            enabled = action->isEnabled();
            visible = action->isVisible();
        });
}

// With keepDefaults, what the item was given earlier wins: a caption that is not empty, or an
// enabled or visible flag already turned off, is not replaced. Without it, all three come from the
// action.
void TGXOutlookItem::ActionChange(QAction* action, bool keepDefaults)
{
    if (!keepDefaults || caption_.isEmpty())
        SetCaption(action->text());
    if (!keepDefaults || enabled_)
        SetEnabled(action->isEnabled());
    if (!keepDefaults || visible_)
        SetVisible(action->isVisible());
}

void TGXOutlookItem::Click()
{
    // OnClick replaces the action rather than adding to it; with neither set, the click does
    // nothing.
    if (OnClick)
        OnClick(this);
    else if (action_)
        action_->trigger();
}

void TGXOutlookItem::Assign(const TGXOutlookItem& other)
{
    // SetAction comes first because it may fill in values from the action; the plain copies after
    // it then put the other item's state in place.
    SetAction(other.action_);
    imageIndex_ = other.imageIndex_;
    caption_ = other.caption_;
    enabled_ = other.enabled_;
    visible_ = other.visible_;
    Changed();
}

// ---- Sections

TGXOutlookItem* TGXOutlookItems::Add()
{
    // Items are held by pointer, so the returned address stays valid while more are added, until
    // Clear.
    items_.push_back(std::make_unique<TGXOutlookItem>(this));
    bar_->Changed();
    return items_.back().get();
}

void TGXOutlookItems::Clear()
{
    items_.clear();
    // selectedItem_ belongs to the open section, so clearing another one leaves it alone. For the
    // open one it would point past the emptied list.
    if (bar_->SelectedButton() == index_)
        bar_->SetSelectedItem(-1);
    bar_->Changed();
}

void TGXOutlookItems::SetCaption(const QString& value)
{
    caption_ = value;
    bar_->Changed();
}

void TGXOutlookItems::SetVisible(bool value)
{
    if (visible_ == value)
        return;
    // Set before the call, because SectionVisibilityChanged reads it to decide whether another
    // section has to open.
    visible_ = value;
    bar_->SectionVisibilityChanged(this);
}

void TGXOutlookItems::Assign(const TGXOutlookItems& other)
{
    Clear();
    caption_ = other.caption_;
    // The items are copied into new ones that belong to this section, not shared with the other.
    for (const auto& item : other.items_)
        Add()->Assign(*item);
}

// ---- Bar

TGXCustomOutlookBar::TGXCustomOutlookBar(QWidget* parent)
    : QWidget(parent)
    , buttonFont_(font())
    , selectedFont_(font())
    , highlightFont_(font())
    , disabledFont_(font())
    , buttonColor_(palette().color(QPalette::Button))
{
    resize(100, 300);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::Dark));
    setPalette(colours);
    // Tells Qt not to clear the widget before painting, so paintEvent must cover the whole
    // rectangle itself, as its first fillRect does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves arrive only while a button is down, and the highlight would not
    // follow the pointer.
    setMouseTracking(true);
    disabledFont_.setItalic(true);
}

TGXCustomOutlookBar::~TGXCustomOutlookBar() = default;

TGXOutlookItems* TGXCustomOutlookBar::AddSection()
{
    // The index is the count before the section is added, so it equals its place in sections_,
    // which SectionVisibilityChanged relies on. The first section added is opened without a call
    // to OnChange.
    sections_.push_back(std::make_unique<TGXOutlookItems>(this, SectionCount()));
    TGXOutlookItems* section = sections_.back().get();
    section->Color = buttonColor_;
    if (selectedButton_ < 0) {
        selectedButton_ = 0;
        update();
    }
    return section;
}

void TGXCustomOutlookBar::ClearSections()
{
    sections_.clear();
    selectedButton_ = -1;
    selectedItem_ = -1;
    update();
}

int TGXCustomOutlookBar::VisibleSectionCount() const
{
    int count = 0;
    for (const auto& section : sections_)
        count += section->Visible();
    return count;
}

// Opens a section with no item selected and its list at the top. Unlike SetSelectedButton it takes
// -1 for none and does not slide. OnChange runs last, so its handler sees the new state.
void TGXCustomOutlookBar::Select(int index)
{
    selectedButton_ = index;
    selectedItem_ = -1;
    firstShown_ = 0;
    update();
    if (OnChange)
        OnChange(this);
}

void TGXCustomOutlookBar::SetSelectedButton(int index)
{
    // A negative index becomes 0 while some section is visible and -1 otherwise. An index past the
    // end, or the one already open, is ignored without OnChange.
    if (index < 0)
        index = VisibleSectionCount() > 0 ? 0 : -1;
    if (index >= SectionCount() || index == selectedButton_)
        return;
    // The slide needs a section at both ends and a bar on screen. It runs before Select because
    // the button positions are worked out from the old selectedButton_.
    if (SmoothScrolling && index >= 0 && selectedButton_ >= 0 && isVisible())
        Slide(selectedButton_, index);
    Select(index);
}

void TGXCustomOutlookBar::Slide(int from, int to)
{
    Layout();
    const int distance = itemArea_.height();
    sliding_ = true;
    slideFrom_ = from;
    slideTo_ = to;
    // The buttons move 5 pixels a step: an area 23 high gives offsets 5, 10, 15 and 20. The full
    // distance is not drawn here, since the layout after Select puts the buttons there.
    for (slideOffset_ = 5; slideOffset_ < distance; slideOffset_ += 5) {
        repaint();
        // User input is held back, so a click cannot open another section in the middle of the
        // slide; other events still run.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (ScrollDelay > 0)
            QThread::msleep(static_cast<unsigned long>(ScrollDelay));
    }
    // Back to the resting values, so that paintEvent draws the items again and stops shifting
    // buttons.
    sliding_ = false;
    slideFrom_ = slideTo_ = -1;
    slideOffset_ = 0;
}

// Selects an item of the open section, or none for a negative index. A hidden item counts as none,
// while an index past the end is ignored. OnChange runs only if the selection changes.
void TGXCustomOutlookBar::SetSelectedItem(int index)
{
    if (index < 0)
        index = -1;
    if (selectedButton_ < 0)
        return;
    TGXOutlookItems* section = GetSection(selectedButton_);
    if (index >= 0 && index < section->Count() && !section->GetItem(index)->Visible())
        index = -1;
    if (index == selectedItem_ || index >= section->Count())
        return;
    selectedItem_ = index;
    if (index >= 0) {
        // Called for capacity_, which may be out of date after a resize or a change of style.
        Layout();
        if (firstShown_ >= index)
            firstShown_ = index;
        else if (index > firstShown_ + capacity_ - 1)
            firstShown_ = index - capacity_;
        firstShown_ = std::max(firstShown_, 0);
    }
    update();
    if (OnChange)
        OnChange(this);
}

// When the open section is hidden, the nearest visible one above takes over, then the nearest
// below, then none. With sections 0 to 3, 1 already hidden and 2 open, hiding 2 opens 0.
void TGXCustomOutlookBar::SectionVisibilityChanged(TGXOutlookItems* section)
{
    if (section->Index() == selectedButton_ && !section->Visible()) {
        int next = -1;
        for (int i = section->Index() - 1; i >= 0 && next < 0; --i)
            if (GetSection(i)->Visible())
                next = i;
        for (int i = section->Index() + 1; i < SectionCount() && next < 0; ++i)
            if (GetSection(i)->Visible())
                next = i;
        Select(next);
    }
    update();
}

void TGXCustomOutlookBar::SetImages(const TGXImages* images)
{
    // The pointer is kept, not a copy, so the images must live as long as the bar uses them; null
    // means no pictures.
    images_ = images;
    update();
}

void TGXCustomOutlookBar::SetBackground(const QImage& picture)
{
    background_ = picture;
    update();
}

void TGXCustomOutlookBar::SetButtonFont(const QFont& font)
{
    buttonFont_ = font;
    update();
}

void TGXCustomOutlookBar::SetSelectedFont(const QFont& font)
{
    selectedFont_ = font;
    update();
}

void TGXCustomOutlookBar::SetItemHightlightFont(const QFont& font)
{
    highlightFont_ = font;
    update();
}

void TGXCustomOutlookBar::SetItemDisabledFont(const QFont& font)
{
    disabledFont_ = font;
    update();
}

void TGXCustomOutlookBar::SetItemTextColors(
    const QColor& normal, const QColor& highlighted, const QColor& selected, const QColor& disabled)
{
    normalText_ = normal;
    highlightText_ = highlighted;
    selectedText_ = selected;
    disabledText_ = disabled;
    update();
}

void TGXCustomOutlookBar::SetColor(const QColor& colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colour);
    setPalette(colours);
    update();
}

void TGXCustomOutlookBar::SetButtonColor(const QColor& colour)
{
    buttonColor_ = colour;
    update();
}

void TGXCustomOutlookBar::SetItemHightlightColor(const QColor& colour)
{
    highlightColor_ = colour;
    update();
}

void TGXCustomOutlookBar::SetFrameStyle(TGXOutlookFrameStyle style)
{
    frameStyle_ = style;
    update();
}

void TGXCustomOutlookBar::SetScrollBtnStyle(TGXScrollBtnStyle style)
{
    scrollStyle_ = style;
    update();
}

void TGXCustomOutlookBar::SetSpacing(int value)
{
    // This changes the item rectangles, yet update is enough, because Layout runs again before the
    // next paint or hit test.
    spacing_ = value;
    update();
}

void TGXCustomOutlookBar::SetTopSpacing(int value)
{
    topSpacing_ = value;
    update();
}

void TGXCustomOutlookBar::SetWordWrap(bool value)
{
    wordWrap_ = value;
    update();
}

void TGXCustomOutlookBar::SetStripAccChar(bool value)
{
    stripAccChar_ = value;
    update();
}

int TGXCustomOutlookBar::ButtonHeight() const
{
    // The sample has a capital and a letter that reaches below the baseline, so all section
    // buttons are equally high whatever their captions.
    return QFontMetrics(buttonFont_).boundingRect(QStringLiteral("Wg")).height() + 8;
}

QSize TGXCustomOutlookBar::PictureSize() const
{
    // Without images a place of 32 by 32 is still reserved, so items keep an area to click.
    return images_ ? images_->ImageSize : QSize(32, 32);
}

QString TGXCustomOutlookBar::ShownCaption(const TGXOutlookItem& item) const
{
    QString text = item.Caption();
    // Turns "&Open" into "Open" for display; the stored caption keeps its ampersand.
    if (stripAccChar_)
        text.remove('&');
    return text;
}

// Works out the rectangles for painting and HitTest from the current size and state. Sections
// stack from the top; the open one pushes those after it to the bottom edge, and its items fill
// the space between. Whatever is not shown keeps an empty rectangle, which cannot be hit.
void TGXCustomOutlookBar::Layout()
{
    const QRect client = rect().adjusted(1, 1, -1, -1);
    const int buttonHeight = ButtonHeight();
    // Cleared first, because the early return and the break below would otherwise leave old
    // rectangles that still react to clicks.
    upScroll_ = downScroll_ = itemArea_ = QRect();
    int y = client.top();
    int visibleAfter = VisibleSectionCount();
    for (int i = 0; i < SectionCount(); ++i) {
        TGXOutlookItems* section = GetSection(i);
        for (int j = 0; j < section->Count(); ++j)
            section->GetItem(j)->PictureRect = section->GetItem(j)->TextRect = QRect();
        if (!section->Visible()) {
            section->ButtonRect = QRect();
            continue;
        }
        --visibleAfter;
        section->ButtonRect = QRect(client.left(), y, client.width(), buttonHeight);
        y += buttonHeight;
        if (i != selectedButton_)
            continue;
        // visibleAfter now counts the visible sections below this one, whose buttons need room at
        // the bottom. In a bar 300 high, client runs from 1 to 298; with buttons of 24 and the
        // first of three sections open, the items get 25 to 250 and the other buttons start at 251
        // and 275.
        const int bottom = client.bottom() + 1 - visibleAfter * buttonHeight;
        itemArea_ = QRect(client.left(), y, client.width(), std::max(bottom - y, 0));
        y = bottom;
    }
    // No area is left when the open section is hidden or the buttons use up the height; capacity_
    // then keeps its previous value.
    if (!itemArea_.isValid() || selectedButton_ < 0)
        return;

    const QSize picture = PictureSize();
    const QFontMetrics metrics(font());
    const int textHeight = metrics.boundingRect(QStringLiteral("Wg")).height();
    // An estimate from one-line captions; the lower limit of 1 prevents a division by zero. An
    // area 226 high with text 16, picture 32 and spacing 4 gives 226 / 64, so 3.
    capacity_ = itemArea_.height() / std::max(textHeight + picture.height() + spacing_ + 12, 1);
    TGXOutlookItems* section = GetSection(selectedButton_);
    const bool rows = frameStyle_ == fsRowRaised || frameStyle_ == fsRowLowered || frameStyle_ == fsRowButton;
    y = itemArea_.top() + topSpacing_;
    for (int i = firstShown_; i < section->Count(); ++i) {
        TGXOutlookItem* item = section->GetItem(i);
        if (!item->Visible())
            continue;
        // A wrapped caption is measured at the width TextRect will have, with its height left
        // open.
        const int height = wordWrap_ ? metrics
                                           .boundingRect(QRect(0, 0, client.width() - 4, 10000),
                                               Qt::AlignHCenter | Qt::TextWordWrap, ShownCaption(*item))
                                           .height()
                                     : textHeight;
        const int itemHeight = picture.height() + 4 + height + spacing_;
        // The first item that does not fit whole ends the list and brings up the down button: a
        // square in the corner for sbButton, otherwise a strip across the area.
        if (y + itemHeight >= itemArea_.bottom() + 1) {
            const int s = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            downScroll_ = scrollStyle_ == sbButton
                ? QRect(QPoint(itemArea_.right() - s - 4, itemArea_.bottom() - s - 4), QSize(s, s))
                : QRect(itemArea_.left(), itemArea_.bottom() - 10, itemArea_.width(), 11);
            break;
        }
        item->TextRect = QRect(
            QPoint(client.left() + 2, y + picture.height() + 8), QPoint(client.right() - 2, y + itemHeight - 1));
        // Leaves 4 pixels around the picture. With client starting at 1 and 98 wide, a picture of
        // 32 gets a rectangle from 30 and is drawn at 34.
        item->PictureRect = QRect(
            client.left() + (client.width() - picture.width()) / 2 - 4, y, picture.width() + 8, picture.height() + 8);
        // Row styles stretch the area for clicks and highlight across the bar. Without editing it
        // covers the caption too; with editing the caption needs its own area, because HitTest
        // tries PictureRect first and a rename starts from a hit on the text.
        if (rows) {
            item->PictureRect.setLeft(1);
            item->PictureRect.setRight(client.right());
            if (!AllowEditing)
                item->PictureRect.setBottom(item->TextRect.bottom());
        }
        y += itemHeight;
    }
    if (firstShown_ > 0) {
        const int s = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        upScroll_ = scrollStyle_ == sbButton
            ? QRect(QPoint(itemArea_.right() - s - 4, itemArea_.top() + 4), QSize(s, s))
            : QRect(itemArea_.left(), itemArea_.top() - 1, itemArea_.width(), 11);
    }
}

// The scroll buttons are tried before all else because they lie over the item area; for them index
// 1 means up and 0 down. A point on nothing gives the default hit.
TGXCustomOutlookBar::THit TGXCustomOutlookBar::HitTest(QPoint point)
{
    Layout();
    if (upScroll_.contains(point))
        return { hkScroll, 1 };
    if (downScroll_.contains(point))
        return { hkScroll, 0 };
    for (int i = 0; i < SectionCount(); ++i)
        if (GetSection(i)->ButtonRect.contains(point))
            return { hkSection, i };
    if (selectedButton_ >= 0) {
        TGXOutlookItems* section = GetSection(selectedButton_);
        for (int i = 0; i < section->Count(); ++i) {
            if (section->GetItem(i)->PictureRect.contains(point))
                return { hkItem, i };
            if (section->GetItem(i)->TextRect.contains(point))
                return { hkText, i };
        }
    }
    return {};
}

void TGXCustomOutlookBar::paintEvent(QPaintEvent*)
{
    if (selectedButton_ < 0 && SectionCount() > 0)
        selectedButton_ = 0;
    Layout();
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    DrawFrame3D(painter, rect(), palette().color(QPalette::Dark), palette().color(QPalette::Light));

    for (int i = 0; i < SectionCount(); ++i) {
        TGXOutlookItems* section = GetSection(i);
        if (!section->Visible())
            continue;
        QRect button = section->ButtonRect;
        // While sliding, the buttons between the two sections travel with the block.
        if (sliding_) {
            // ButtonRect still holds the places from before the slide. Going from 0 to 2, buttons
            // 1 and 2 rise by slideOffset_; going from 2 to 0, the same two move down.
            const bool down = slideTo_ > slideFrom_;
            if (down && i > slideFrom_ && i <= slideTo_)
                button.translate(0, -slideOffset_);
            else if (!down && i > slideTo_ && i <= slideFrom_)
                button.translate(0, slideOffset_);
        }
        const bool pressed = pressed_ == THit { hkSection, i };
        painter.fillRect(button, buttonColor_);
        const QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Dark);
        // Swapping light and dark makes the button look pushed in; the caption moves by one pixel
        // to match.
        DrawFrame3D(painter, button, pressed ? dark : light, pressed ? light : dark);
        // AddSection starts a section with the bar's button colour, so the swatch appears once the
        // two differ.
        if (section->Color.isValid() && section->Color != buttonColor_) {
            const QRect swatch(button.left() + 4, button.top() + (button.height() - 15) / 2, 15, 15);
            painter.fillRect(swatch, section->Color);
            painter.setPen(palette().color(QPalette::Dark));
            painter.drawRect(swatch.adjusted(0, 0, -1, -1));
        }
        painter.setFont(buttonFont_);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(
            pressed ? button.translated(1, 1) : button, Qt::AlignCenter | Qt::TextSingleLine, section->Caption());
        // Items are left out during a slide, as their rectangles do not move with the buttons.
        if (i == selectedButton_ && !sliding_)
            PaintItems(painter, *section);
    }
}

void TGXCustomOutlookBar::PaintItems(QPainter& painter, TGXOutlookItems& section)
{
    const QRect area = itemArea_;
    if (!background_.isNull()) {
        // Tiles from the top left and cuts the last column and row to what remains: an area 98
        // wide and a picture 40 wide give tiles of 40, 40 and 18.
        for (int y = area.top(); y <= area.bottom(); y += background_.height())
            for (int x = area.left(); x <= area.right(); x += background_.width())
                painter.drawImage(QPoint(x, y), background_,
                    QRect(0, 0, std::min(background_.width(), area.right() + 1 - x),
                        std::min(background_.height(), area.bottom() + 1 - y)));
    } else {
        painter.fillRect(area, palette().color(QPalette::Window));
    }
    DrawFrame3D(painter, area.adjusted(-1, 0, 1, 0), Qt::black, palette().color(QPalette::Light));

    const bool buttonStyles = frameStyle_ == fsButton || frameStyle_ == fsRowButton;
    for (int i = 0; i < section.Count(); ++i) {
        TGXOutlookItem* item = section.GetItem(i);
        // Layout left this item out: it is hidden, scrolled off the top or does not fit below.
        if (item->PictureRect.isNull())
            continue;
        QFont itemFont = font();
        QColor itemText = normalText_;
        const bool hotOrPressed = hot_ == THit { hkItem, i } || pressed_ == THit { hkItem, i };
        // While an item is pressed it takes over the selected look, though the press itself does
        // not change selectedItem_.
        const bool selected = (i == selectedItem_ && pressed_.kind != hkItem) || pressed_ == THit { hkItem, i };
        auto frame = [&](bool sunken) {
            const QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Shadow);
            DrawFrame3D(
                painter, item->PictureRect.adjusted(0, 0, -1, -1), sunken ? dark : light, sunken ? light : dark);
        };
        auto highlight = [&] {
            if (highlightColor_.isValid())
                painter.fillRect(item->PictureRect, highlightColor_);
            itemFont = highlightFont_;
            itemText = highlightText_;
        };
        // A disabled item gets neither frame nor highlight, even when it is the selected one.
        if (!item->Enabled()) {
            itemFont = disabledFont_;
            itemText = disabledText_;
        } else {
            if (hotOrPressed && frameStyle_ != fsNone) {
                const bool pressing = pressed_.kind == hkItem;
                // Lowered styles sink the item under the pointer; the others raise it and sink it
                // during a press. In the button styles a selected item stays sunken under the
                // pointer.
                if ((frameStyle_ == fsLowered || frameStyle_ == fsRowLowered) || pressing) {
                    highlight();
                    frame(true);
                } else {
                    highlight();
                    frame(buttonStyles && i == selectedItem_);
                }
            }
            // Comes after the highlight, so the selected font and colour win when the pointer is
            // on the selected item.
            if (selected) {
                if (buttonStyles)
                    frame(true);
                itemFont = selectedFont_;
                itemText = selectedText_;
            }
        }
        // An index outside the list, such as -1, leaves the picture out but keeps its space.
        if (images_ && item->ImageIndex() >= 0 && item->ImageIndex() < static_cast<int>(images_->Pictures.size()))
            painter.drawPixmap(item->PictureRect.left() + 4, item->PictureRect.top() + 4,
                images_->Pictures[static_cast<size_t>(item->ImageIndex())]);
        painter.setFont(itemFont);
        // A text colour that is not valid gives way to the palette's, with the disabled shade for
        // a disabled item.
        painter.setPen(itemText.isValid()
                ? itemText
                : palette().color(item->Enabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        const QString text = ShownCaption(*item);
        if (wordWrap_)
            painter.drawText(item->TextRect, Qt::AlignHCenter | Qt::TextWordWrap, text);
        else
            painter.drawText(item->TextRect, Qt::AlignHCenter | Qt::TextSingleLine,
                QFontMetrics(itemFont).elidedText(text, Qt::ElideRight, item->TextRect.width()));
    }
    // Drawn after the items because the scroll buttons overlap them, which matches the order in
    // HitTest.
    if (!downScroll_.isNull())
        PaintScrollButton(painter, downScroll_, false, pressed_ == THit { hkScroll, 0 });
    if (!upScroll_.isNull())
        PaintScrollButton(painter, upScroll_, true, pressed_ == THit { hkScroll, 1 });
}

void TGXCustomOutlookBar::PaintScrollButton(QPainter& painter, QRect rect, bool up, bool pressed)
{
    painter.fillRect(rect, buttonColor_);
    const QColor light = scrollStyle_ == sbButton ? QColor(Qt::white) : palette().color(QPalette::Light);
    const QColor dark = scrollStyle_ == sbButton ? QColor(Qt::black) : palette().color(QPalette::Dark);
    DrawFrame3D(painter, rect.adjusted(0, 0, -1, -1), pressed ? dark : light, pressed ? light : dark);
    // This is the top left corner of the arrow, which is 7 pixels wide. A rect that starts at 10
    // and is 16 wide gives 10 + 8 - 3 = 15, so the tip is at 18.
    const QPoint centre = QPoint(rect.left() + rect.width() / 2 - 3, rect.top() + rect.height() / 2 - 1)
        + (pressed ? QPoint(1, 1) : QPoint(0, 0));
    const QPolygon arrow = up ? QPolygon({ centre + QPoint(0, 3), centre + QPoint(6, 3), centre + QPoint(3, 0) })
                              : QPolygon({ centre, centre + QPoint(6, 0), centre + QPoint(3, 3) });
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawPolygon(arrow);
    // PaintItems runs in the middle of the section loop, and a brush left black would fill the
    // swatch outlines of later sections.
    painter.setBrush(Qt::NoBrush);
}

void TGXCustomOutlookBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressPoint_ = event->position().toPoint();
    // A pending rename is committed before the hit is handled, while editing_ still refers to the
    // open section.
    if (editing_ >= 0)
        AcceptRename();
    const THit hit = HitTest(pressPoint_);
    if (AllowEditing) {
        // Renaming takes two presses: one on an item makes it the candidate, and a later one on
        // its caption opens the edit box. A press outside the items withdraws the candidate.
        if (hit.kind != hkItem && hit.kind != hkText)
            editCandidate_ = -1;
        else if (hit.kind == hkText && hit.index == editCandidate_)
            StartRename(hit.index);
        else
            editCandidate_ = hit.index;
    }
    pressed_ = hit;
    hot_ = {};
    update();
}

void TGXCustomOutlookBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // The pointer must travel the platform's drag distance from the press, so a slightly unsteady
    // click stays a click.
    if (AutomaticDrag && (event->buttons() & Qt::LeftButton) && pressed_.kind == hkItem
        && (point - pressPoint_).manhattanLength() >= QApplication::startDragDistance()) {
        const int item = pressed_.index;
        // Carries out the click at the press point, so an enabled item is selected before the drag
        // starts.
        BeginDrag(pressPoint_);
        auto* drag = new QDrag(this);
        // QDrag takes ownership of the data, hence the release.
        drag->setMimeData(DragData(item).release());
        drag->exec(Qt::CopyAction);
        // exec returns when the drag is over. The button's release went to the drag and not to
        // mouseReleaseEvent, so the end is handled here.
        EndDrag(mapFromGlobal(QCursor::pos()));
        return;
    }
    const THit hit = HitTest(point);
    if (!(hit == hot_)) {
        hot_ = hit;
        update();
    }
}

void TGXCustomOutlookBar::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (hot_.kind != hkNone) {
        hot_ = {};
        update();
    }
}

void TGXCustomOutlookBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    Release(event->position().toPoint(), true, false);
}

// Completes a click at point, for the mouse and for both ends of a drag. askChanging lets
// OnChanging veto a click on a section or item; BeginDrag passes false. dragEnd marks a drop.
// pressed_ and hot_ are cleared even after a veto.
void TGXCustomOutlookBar::Release(QPoint point, bool askChanging, bool dragEnd)
{
    const THit hit = HitTest(point);
    bool canChange = true;
    if (askChanging && (hit.kind == hkSection || hit.kind == hkItem) && OnChanging)
        OnChanging(this, canChange);
    if (canChange) {
        TGXOutlookItems* section = selectedButton_ >= 0 ? GetSection(selectedButton_) : nullptr;
        switch (hit.kind) {
        case hkSection:
            // A click on the section already open changes nothing here, yet OnSectionClick still
            // runs.
            SetSelectedButton(hit.index);
            if (OnSectionClick)
                OnSectionClick(this, GetSection(hit.index));
            break;
        case hkItem: {
            TGXOutlookItem* item = section->GetItem(hit.index);
            if (dragEnd) {
                // After a drop the selection stays only if the target is the selected item and is
                // enabled.
                if (!(hit.index == selectedItem_ && item->Enabled()))
                    SetSelectedItem(-1);
                item->Click();
            } else if (item->Enabled()) {
                // The selection moves first, so the click handler finds this item selected.
                SetSelectedItem(hit.index);
                item->Click();
            } else if (!askChanging) {
                SetSelectedItem(-1); // a drag that starts on a disabled item
            }
            if (OnItemClick)
                OnItemClick(this, item);
            break;
        }
        case hkScroll:
            // Only the lower end is limited here, since the down button exists only while an item
            // is left below. firstShown_ counts hidden items too, so a step may pass over one.
            firstShown_ = std::max(firstShown_ + (hit.index == 1 ? -1 : 1), 0);
            break;
        case hkText: {
            TGXOutlookItem* item = section->GetItem(hit.index);
            // A click on the caption selects the item without running its Click.
            if (item->Enabled())
                SetSelectedItem(hit.index);
            if (OnItemTextClick)
                OnItemTextClick(this, item);
            break;
        }
        case hkNone:
            break;
        }
    }
    pressed_ = {};
    hot_ = {};
    update();
}

// Packs tag, section and item as text: tag 7 on item 2 of section 0 becomes "7,0,2". item must be
// a valid index in the open section. The caption goes along as plain text for targets that do not
// know the format.
std::unique_ptr<QMimeData> TGXCustomOutlookBar::DragData(int item) const
{
    auto data = std::make_unique<QMimeData>();
    const TGXOutlookItem* dragged = GetSection(selectedButton_)->GetItem(item);
    data->setData(DragFormat, QStringLiteral("%1,%2,%3").arg(dragged->Tag).arg(selectedButton_).arg(item).toLatin1());
    data->setText(ShownCaption(*dragged));
    return data;
}

// Reads the first field that DragData wrote. Without the format, tag is left alone; if the field
// is not a number the result is also false, but tag is then 0.
bool TGXCustomOutlookBar::DraggedTag(const QMimeData& data, int& tag)
{
    if (!data.hasFormat(DragFormat))
        return false;
    bool ok = false;
    tag = data.data(DragFormat).split(',').value(0).toInt(&ok);
    return ok;
}

void TGXCustomOutlookBar::BeginDrag(QPoint point)
{
    // Kept aside because Release clears pressed_; putting it back keeps the item drawn as pressed
    // during the drag.
    const THit hit = HitTest(point);
    Release(point, false, false);
    pressed_ = hit;
}

void TGXCustomOutlookBar::EndDrag(QPoint point)
{
    Release(point, true, true);
}

void TGXCustomOutlookBar::StartRename(int item)
{
    // The edit box is made on first use and then reused; as a child of the bar it is deleted with
    // it.
    if (!renameEdit_) {
        renameEdit_ = new QLineEdit(this);
        renameEdit_->setFrame(false);
        renameEdit_->installEventFilter(this);
    }
    TGXOutlookItem* edited = GetSection(selectedButton_)->GetItem(item);
    editing_ = item;
    renameEdit_->setGeometry(
        edited->TextRect.left(), edited->TextRect.top(), edited->TextRect.width(), renameEdit_->sizeHint().height());
    renameEdit_->setText(edited->Caption());
    renameEdit_->selectAll();
    renameEdit_->show();
    renameEdit_->setFocus();
}

void TGXCustomOutlookBar::AcceptRename()
{
    if (editing_ < 0)
        return;
    TGXOutlookItem* item = GetSection(selectedButton_)->GetItem(editing_);
    // Reset before the calls below, so that a nested AcceptRename ends at the check above.
    editing_ = -1;
    renameEdit_->hide();
    item->SetCaption(renameEdit_->text());
    setFocus();
    if (OnItemTextChange)
        OnItemTextChange(this, item);
}

// The caption stays as it was and OnItemTextChange is not called. The edit box must exist, as it
// does when its own key press leads here.
void TGXCustomOutlookBar::CancelRename()
{
    editing_ = -1;
    renameEdit_->hide();
}

bool TGXCustomOutlookBar::eventFilter(QObject* watched, QEvent* event)
{
    // Enter and Escape end the rename and go no further; other keys pass on to the edit box.
    if (watched == renameEdit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            AcceptRename();
            return true;
        }
        if (key == Qt::Key_Escape) {
            CancelRename();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ApplyOutlookBarStyle(TGXCustomOutlookBar* bar)
{
    if (!bar)
        return;
    // $91784B and $A6916F in the platform's blue-green-red order.
    const QColor background(0x4B, 0x78, 0x91);
    // QColor takes red, green and blue, so the bytes appear in reverse: $A6916F becomes 0x6F,
    // 0x91, 0xA6.
    const QColor itemHighlight(0x6F, 0x91, 0xA6);
    bar->SetColor(background);
    bar->SetItemHightlightColor(itemHighlight);
    bar->SetFrameStyle(fsRowButton);
    const QFont regular("Arial", 10);
    QFont bold = regular;
    bold.setBold(true);
    // Ordinary items use the widget's font, and Layout measures captions with it; the section
    // buttons keep buttonFont_.
    bar->setFont(regular);
    bar->SetItemHightlightFont(regular);
    bar->SetSelectedFont(bold);
    bar->SetItemDisabledFont(regular);
    // The order is normal, highlighted, selected, disabled; disabled text shares the highlight's
    // colour.
    bar->SetItemTextColors(Qt::white, Qt::white, Qt::yellow, itemHighlight);
}
