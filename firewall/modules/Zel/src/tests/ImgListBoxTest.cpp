// The picture lists of the module's dialogs: where the picture, the text,
// the state picture and the separator line go, the disabled look, and the
// check boxes of the check list.

#include "firewall/modules/Zel/src/ImgListBox.h"

#include "compo/ImageList.h"
#include "compo/tests/TestApp.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Qt::red and Qt::blue as opaque ARGB values, in the form QImage::pixel returns, so they compare
// directly.
constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kBlue = 0xff0000ff;

QPixmap Filled(Qt::GlobalColor colour)
{
    QPixmap picture(16, 16);
    picture.fill(colour);
    return picture;
}

// Draws single entries into an image and looks at the pixels, without showing a window. The list
// is declared after the image lists and is therefore destroyed before them.
class ImgListBoxTest : public ::testing::Test {
protected:
    // The application must exist before the fixture is constructed, because list_ is a widget
    // member; SetUp would be too late.
    static void SetUpTestSuite() { TestApp(); }
    void SetUp() override
    {
        // Two pictures for three entries: the third has none of its own, which a test below relies
        // on.
        images_ = std::make_unique<TImageList>(16, 16);
        images_->Add(Filled(Qt::red));
        images_->Add(Filled(Qt::red));
        states_ = std::make_unique<TImageList>(16, 16);
        states_->Add(Filled(Qt::blue));
        list_.addItems({"first", "second", "third"});
    }

    // Entry index drawn on a 200 x 18 picture.
    QImage Draw(int index, TOwnerDrawState state = 0)
    {
        // With 18 rows, a centred picture of 16 covers rows 1 to 16 and leaves rows 0 and 17 free.
        QImage picture(200, 18, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        list_.DrawItem(painter, index, picture.rect(), state);
        return picture;
    }

    // The first column from which a pixel is neither the background nor colour.
    static int FirstTextColumn(const QImage& picture, QRgb background)
    {
        // Columns form the outer loop, so the first hit is the leftmost one. Pure red and blue are
        // skipped so that the pictures are not taken for text; -1 means nothing else was drawn.
        for (int x = 0; x < picture.width(); ++x)
            for (int y = 0; y < picture.height(); ++y)
                if (const QRgb p = picture.pixel(x, y); p != background && p != kRed && p != kBlue)
                    return x;
        return -1;
    }
    QRgb Base() const { return list_.palette().color(QPalette::Base).rgba(); }

    std::unique_ptr<TImageList> images_;
    std::unique_ptr<TImageList> states_;
    TImgListBox list_;
};

TEST_F(ImgListBoxTest, ThePictureSideMovesTheText)
{
    struct Case {
        const char* what;
        bool images;
        TImageDisplayMode mode;
        int picture; // the column of the main picture, -1 for none
        // The text has to start at textFrom or later, but before textBefore.
        int textFrom, textBefore;
    };
    // A picture on the left takes columns 0 to 15 and the text follows from 20. On the right the
    // picture ends in column 199, and the text starts at the left edge as it does without
    // pictures.
    const Case cases[] = {
        {"no pictures", false, dmImageLeft, -1, 0, 4},
        {"picture left", true, dmImageLeft, 0, 20, 24},
        {"picture right", true, dmImageRight, 199, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list_.SetImages(c.images ? images_.get() : nullptr);
        list_.SetDisplayMode(c.mode);
        const QImage picture = Draw(0);
        if (c.picture >= 0) {
            EXPECT_EQ(picture.pixel(c.picture, 1), kRed);
            EXPECT_EQ(picture.pixel(c.picture, 0), Base()) << "centred: a free row above";
        }
        const int text = FirstTextColumn(picture, Base());
        EXPECT_GE(text, c.textFrom);
        EXPECT_LT(text, c.textBefore);
    }
    int height = 16;
    // height goes in as the row's height and comes back changed: the last case left pictures set,
    // so 16 becomes 18, the picture plus a free row above and below.
    list_.MeasureItem(0, height);
    EXPECT_EQ(height, 18);
}

TEST_F(ImgListBoxTest, AnIndexBeyondThePicturesDrawsNoneButKeepsTheTextsPlace)
{
    list_.SetImages(images_.get());
    // Index 9 lies beyond the two pictures.
    list_.OnGetImageIndex = [](QObject*, int, int& image) { image = 9; };
    const QImage picture = Draw(0);
    EXPECT_EQ(picture.pixel(0, 8), Base());
    EXPECT_GE(FirstTextColumn(picture, Base()), 20);
    // Without the event the entry's own index picks the picture, and index 2 is past the last one.
    list_.OnGetImageIndex = nullptr;
    EXPECT_NE(Draw(2).pixel(0, 8), kRed) << "the third entry has no picture of its own";
}

TEST_F(ImgListBoxTest, TheStatePictureGoesToTheOtherSide)
{
    list_.SetImages(images_.get());
    list_.SetStateImages(states_.get());
    EXPECT_NE(Draw(0).pixel(199, 8), kBlue) << "no state picture without the event";
    // Entry 0 gets the only state picture; the others get index 5, which does not exist.
    list_.OnGetStateImageIndex = [](QObject*, int item, int& image) { image = item == 0 ? 0 : 5; };
    EXPECT_EQ(Draw(0).pixel(199, 8), kBlue);
    EXPECT_NE(Draw(1).pixel(199, 8), kBlue) << "outside the state pictures";
    // Moving the main picture to the right sends the state picture to the left.
    list_.SetDisplayMode(dmImageRight);
    const QImage right = Draw(0);
    EXPECT_EQ(right.pixel(0, 8), kBlue);
    EXPECT_EQ(right.pixel(199, 8), kRed);
}

TEST_F(ImgListBoxTest, TheFontStyleEventDrawsTheSeparatorUnderItsEntryOnly)
{
    list_.SetImages(images_.get());
    // The last three parameters are filled in by the handler. The colour is set for whichever
    // entry is drawn, the separator only for entry 1.
    list_.OnGetFontStyle = [](QObject*, int item, TOwnerDrawState, TFontStyles&, QColor& colour, bool& separator) {
        colour = Qt::blue;
        separator = item == 1;
    };
    const QImage lined = Draw(1);
    // Row 17 is the last of the 18, where the separator runs. Column 100 lies on it, while column
    // 10 is below the picture.
    EXPECT_NE(lined.pixel(100, 17), Base());
    EXPECT_EQ(lined.pixel(10, 17), Base()) << "the line starts after the picture";
    EXPECT_EQ(Draw(0).pixel(100, 17), Base());
    bool blue = false;
    // Smoothed letters blend with the background, so a strongly blue pixel is enough. Starting at
    // column 20 leaves out the picture, and stopping before row 17 leaves out the separator, which
    // could otherwise pass for text.
    for (int x = 20; x < 80 && !blue; ++x)
        for (int y = 0; y < 17 && !blue; ++y)
            blue = qBlue(lined.pixel(x, y)) > 200 && qRed(lined.pixel(x, y)) < 80;
    EXPECT_TRUE(blue) << "the text in the chosen colour";
}

TEST_F(ImgListBoxTest, ADisabledListFadesItsEntriesUnlessToldNotTo)
{
    list_.SetImages(images_.get());
    const QRgb face = list_.palette().color(QPalette::Button).rgba();
    const QImage disabled = Draw(0, OwnerDraw::Disabled);
    // The corner at (199, 0) is free of text and picture, so it shows the plain background: the
    // button colour when disabled.
    EXPECT_EQ(disabled.pixel(199, 0), face);
    EXPECT_NE(disabled.pixel(0, 8), kRed) << "the picture faded";
    // The same Disabled state is drawn again, now with the look of an enabled entry.
    list_.SetDrawDisabledState(false);
    const QImage plain = Draw(0, OwnerDraw::Disabled);
    EXPECT_EQ(plain.pixel(199, 0), Base());
    EXPECT_EQ(plain.pixel(0, 8), kRed);
    EXPECT_EQ(QColor(Draw(0, OwnerDraw::Selected).pixel(199, 0)), list_.palette().color(QPalette::Highlight));
}

TEST_F(ImgListBoxTest, AnImageListDestroyedIsForgotten)
{
    list_.SetImages(images_.get());
    list_.SetStateImages(states_.get());
    // Destroyed while the list still refers to them. It has to drop both pointers, or the
    // measuring and drawing below would use freed memory.
    images_.reset();
    states_.reset();
    EXPECT_EQ(list_.Images(), nullptr);
    EXPECT_EQ(list_.StateImages(), nullptr);
    int height = 16;
    list_.MeasureItem(0, height);
    // Without pictures the height passed in is kept, and the text moves back to the left edge.
    EXPECT_EQ(height, 16);
    EXPECT_LT(FirstTextColumn(Draw(0), Base()), 4);
}

TEST(ImgCheckListBox, OnlyTheCheckBoxTogglesItsEntry)
{
    // This test does not use the fixture, so it has to create the application itself before the
    // widget.
    TestApp();
    TImgCheckListBox list;
    list.AddItem("Weak", false);
    list.AddItem("Strong", true);
    int clicks = 0;
    list.OnClickCheck = [&] { ++clicks; };
    list.resize(200, 80);
    list.show();
    // The entry rectangles used for the clicks need a list that is laid out, so the test stops
    // here if the window does not appear.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QRect entry = list.visualItemRect(list.item(0));
    // Both rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.CheckRect(entry).center());
    EXPECT_TRUE(list.Checked(0));
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(entry.right() - 10, entry.center().y()));
    EXPECT_TRUE(list.Checked(0)) << "a click on the text selects only";
    EXPECT_EQ(clicks, 1);
    list.setCurrentRow(1);
    // The space key acts on the current row. "Strong" started checked, so it becomes unchecked,
    // and the event counts the key like a click.
    QTest::keyClick(list.viewport(), Qt::Key_Space);
    EXPECT_FALSE(list.Checked(1));
    EXPECT_EQ(clicks, 2);
}

} // namespace
