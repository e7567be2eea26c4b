#pragma once

// The owner-drawn picture lists of the module's dialogs: each entry shows a
// picture beside its text (entry i shows picture i unless OnGetImageIndex
// says otherwise), its text in the style and colour OnGetFontStyle chooses,
// an optional state picture on the other side and an optional separator
// line. The check list adds a check box before each entry.

#include "compo/ImgComponentsDef.h"

#include "compo/ImageList.h"

#include <QListWidget>
#include <QPointer>

#include <functional>


class TImgListBox : public QListWidget {
    Q_OBJECT
public:
    explicit TImgListBox(QWidget* owner = nullptr);
    // Lists the box owns go with it without a repaint of the half-gone box.
    ~TImgListBox() override;

    // The lists are forgotten when they are destroyed.
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);
    TImageList* StateImages() const { return stateImages_; }
    void SetStateImages(TImageList* images);
    TImageDisplayMode DisplayMode() const { return displayMode_; }
    void SetDisplayMode(TImageDisplayMode mode);
    // Cleared: entries of a disabled list are drawn like enabled ones.
    bool DrawDisabledState() const { return drawDisabledState_; }
    void SetDrawDisabledState(bool value);
    // The fixed height of the entries without pictures.
    void SetItemHeight(int height);

    // Draws entry index into rect; nothing outside the entries.
    void DrawItem(QPainter& painter, int index, const QRect& rect, TOwnerDrawState state) const;
    // The pictures' height + 2 when the list has pictures.
    void MeasureItem(int index, int& height) const;
    int ItemHeight() const { return itemHeight_; }

    TGetImageIndex OnGetImageIndex;
    TGetImageIndex OnGetStateImageIndex;
    TGetFontStyle OnGetFontStyle;

protected:
    void changeEvent(QEvent* event) override;

private:
    void Watch(TImageList* images);
    void Repaint();

    QPointer<TImageList> images_;
    QPointer<TImageList> stateImages_;
    TImageDisplayMode displayMode_ = dmImageLeft;
    bool drawDisabledState_ = true;
    int itemHeight_ = 16;
};

class TImgCheckListBox : public TImgListBox {
    Q_OBJECT
public:
    explicit TImgCheckListBox(QWidget* owner = nullptr);

    // An entry with its check box.
    QListWidgetItem* AddItem(const QString& text, bool checked);
    bool Checked(int index) const;
    void SetChecked(int index, bool checked);
    // The place of an entry's check box within its rectangle.
    QRect CheckRect(const QRect& entry) const;

    // After the user ticked or cleared an entry.
    std::function<void()> OnClickCheck;
};
