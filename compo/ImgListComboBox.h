#pragma once

#include "compo/ImageList.h"
#include "compo/ImgComponentsDef.h"

#include <QComboBox>
#include <QPointer>

// A combo box whose items show a picture of an image list beside their text;
// item i shows picture i unless OnGetImageIndex says otherwise. Items are the
// picture's height + 2 high.
class TImgListComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TImgListComboBox(QWidget* owner = nullptr);
    // A list the box owns goes with it without a repaint of the half-gone box.
    ~TImgListComboBox() override;

    TImageDisplayMode DisplayMode() const { return displayMode_; }
    void SetDisplayMode(TImageDisplayMode mode);
    // The box forgets the list when the list is destroyed.
    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);

    // Draws item index into rect (of the popup list or the closed box).
    void DrawItem(QPainter& painter, int index, const QRect& rect, TOwnerDrawState state) const;
    // The height of an item: the pictures' height + 2, else the default.
    void MeasureItem(int index, int& height) const;

    TGetImageIndex OnGetImageIndex;
    TGetFontStyle OnGetFontStyle;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Repaint();

    TImageDisplayMode displayMode_ = dmImageLeft;
    QPointer<TImageList> images_;
};
