#include "compo/ImgListComboBox.h"

#include "compo/ImageList.h"
#include "compo/tests/TestApp.h"

#include <QAbstractItemView>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr QRgb kRed = 0xffff0000;

class ImgListComboBoxTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }
    void SetUp() override
    {
        images_ = std::make_unique<TImageList>(16, 16);
        QPixmap red(16, 16);
        red.fill(Qt::red);
        images_->Add(red);
        images_->Add(red);
        box_.addItems({"first", "second", "third"});
        box_.SetImages(images_.get());
    }

    // Item index drawn on a 200 x 18 picture.
    QImage Draw(int index, TOwnerDrawState state = 0)
    {
        QImage picture(200, 18, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        box_.DrawItem(painter, index, picture.rect(), state);
        return picture;
    }

    // The first column at which a pixel differs from the item's background.
    static int FirstInkColumn(const QImage& picture, int from)
    {
        const QRgb background = picture.pixel(picture.width() - 1, 0);
        for (int x = from; x < picture.width(); ++x)
            for (int y = 0; y < picture.height(); ++y)
                if (picture.pixel(x, y) != background)
                    return x;
        return -1;
    }

    std::unique_ptr<TImageList> images_;
    TImgListComboBox box_;
};

} // namespace

TEST_F(ImgListComboBoxTest, ItemsShowTheirPictureBesideTheTextAndArePictureHeightPlusTwoHigh)
{
    EXPECT_EQ(box_.DisplayMode(), dmImageLeft);
    int height = 0;
    box_.MeasureItem(0, height);
    EXPECT_EQ(height, 18);

    const QImage left = Draw(0);
    // Centred in the 18-pixel item: one free row above and below.
    EXPECT_NE(left.pixel(0, 0), kRed);
    EXPECT_EQ(left.pixel(0, 1), kRed);
    EXPECT_EQ(left.pixel(15, 16), kRed);
    EXPECT_NE(left.pixel(15, 17), kRed);
    EXPECT_GE(FirstInkColumn(left, 16), 16 + 4); // the text starts 4 pixels after the picture

    box_.SetDisplayMode(dmImageRight);
    const QImage right = Draw(0);
    EXPECT_EQ(right.pixel(199, 1), kRed);
    EXPECT_NE(right.pixel(0, 1), kRed);
}

TEST_F(ImgListComboBoxTest, APictureIndexOutsideTheListDrawsNoPictureButKeepsItsPlace)
{
    box_.OnGetImageIndex = [](QObject*, int item, int& image) { image = item == 1 ? 7 : image; };
    const QImage picture = Draw(1);
    EXPECT_NE(picture.pixel(0, 1), kRed);
    EXPECT_GE(FirstInkColumn(picture, 0), 16 + 4);
    // The third item has no picture of its own either.
    EXPECT_NE(Draw(2).pixel(0, 1), kRed);
}

TEST_F(ImgListComboBoxTest, FontStyleEventSetsColourAndSeparatorLine)
{
    box_.OnGetFontStyle = [](QObject*, int item, TOwnerDrawState, TFontStyles& styles, QColor& color, bool& separator) {
        styles = FontStyle::Bold;
        color = Qt::blue;
        separator = item == 0;
    };
    const QImage withLine = Draw(0);
    const QRgb background = withLine.pixel(199, 0);
    EXPECT_NE(withLine.pixel(100, 17), background); // the line along the bottom row
    EXPECT_EQ(withLine.pixel(10, 17), background);  // under the picture: no line
    EXPECT_EQ(Draw(1).pixel(100, 17), background);
    bool blueText = false;
    for (int x = 20; x < 80 && !blueText; ++x)
        for (int y = 0; y < 17 && !blueText; ++y)
            blueText = qBlue(withLine.pixel(x, y)) > 200 && qRed(withLine.pixel(x, y)) < 80;
    EXPECT_TRUE(blueText);
}

TEST_F(ImgListComboBoxTest, SelectedAndDisabledItemsTakeTheirColours)
{
    const QImage selected = Draw(0, OwnerDraw::Selected);
    EXPECT_EQ(QColor(selected.pixel(199, 0)), box_.palette().color(QPalette::Highlight));
    const QImage disabled = Draw(0, OwnerDraw::Disabled);
    EXPECT_EQ(QColor(disabled.pixel(199, 0)), box_.palette().color(QPalette::Button));
    EXPECT_NE(disabled.pixel(0, 1), kRed); // the picture blended with the background
}

TEST_F(ImgListComboBoxTest, AnImageListDestroyedLeavesTheBoxWithoutPictures)
{
    images_.reset();
    EXPECT_EQ(box_.Images(), nullptr);
    int height = 5;
    box_.MeasureItem(0, height);
    EXPECT_EQ(height, 5);
    EXPECT_EQ(FirstInkColumn(Draw(0), 0) < 16, true); // the text starts at the left edge
    box_.show();
    box_.grab(); // paints without the list
}

TEST(ImgListComboBox, AnImageListItOwnsGoesWithIt)
{
    TestApp();
    auto box = std::make_unique<TImgListComboBox>();
    box->SetImages(new TImageList(16, 16, box.get()));
    box->addItem("first");
    box->show();
    box.reset(); // the list goes while the box is half destroyed: no repaint of it
}
