/*
 * Tests the panel by what it paints: the panel is grabbed into an image and single pixels or rows
 * of it are checked. The fixture gives each test a fresh white panel of 120 by 80 pixels without a
 * bevel, and the expected coordinates depend on that size. Setters act on the next grab, so a
 * picture already taken keeps the earlier state.
 */
#include "logdesk/views/BitmapPanel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

QImage Picture(TBitmapPanel& panel)
{
    // grab() paints the widget into a pixmap, so no window has to be shown.
    return panel.grab().toImage();
}

QPixmap Filled(int w, int h, const QColor& colour)
{
    QPixmap pixmap(w, h);
    pixmap.fill(colour);
    return pixmap;
}

// The rows of the picture that hold dark (text) pixels: first and last.
std::pair<int, int> DarkRows(const QImage& picture)
{
    // Both stay -1 when no dark pixel is found. The two outermost pixels on each side are left
    // out, so an edge line is not taken for text.
    int first = -1, last = -1;
    for (int y = 2; y < picture.height() - 2; ++y)
        for (int x = 2; x < picture.width() - 2; ++x)
            if (picture.pixelColor(x, y).lightness() < 100) {
                if (first < 0)
                    first = y;
                last = y;
            }
    return {first, last};
}

class BitmapPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Puts the middle of the panel at (60, 40), the point the logo and caption tests measure
        // from.
        panel_.resize(120, 80);
        panel_.SetColor(Qt::white);
        panel_.SetBevelOuter(bvNone);
    }
    TBitmapPanel panel_;
};

} // namespace

TEST_F(BitmapPanelTest, TheLogoSitsWhereItsAlignmentsSay)
{
    panel_.SetLogo(Filled(10, 10, Qt::red));
    struct Case {
        TLogoHorizAlign h;
        TLogoVertAlign v;
        QPoint inside;
    };
    // Each point lies two pixels inside the edges its alignments name, well within a logo of 10 by
    // 10; the centred case uses the middle.
    const Case cases[] = {{haLeft, vaTop, {2, 2}}, {haCenter, vaCenter, {60, 40}}, {haRight, vaBottom, {117, 77}},
                          {haRight, vaTop, {117, 2}}, {haLeft, vaBottom, {2, 77}}};
    for (const auto& c : cases) {
        panel_.SetLogoHorizAlign(c.h);
        panel_.SetLogoVertAlign(c.v);
        const QImage picture = Picture(panel_);
        EXPECT_EQ(picture.pixelColor(c.inside), QColor(Qt::red)) << c.h << " " << c.v;
        // Looks at the point mirrored through the middle: (2, 2) becomes (118, 78), which must not
        // be red, so the logo is neither stretched nor repeated. The middle mirrors onto itself
        // and stays red, hence the comparison with haCenter.
        EXPECT_EQ(picture.pixelColor(60 + 60 - c.inside.x(), 40 + 40 - c.inside.y()) == QColor(Qt::red),
                  c.h == haCenter)
            << c.h << " " << c.v;
    }
}

TEST_F(BitmapPanelTest, ACaptionStartingWithABarDrawsABlankFirstLine)
{
    QFont font = panel_.font();
    font.setPixelSize(20);
    panel_.setFont(font);
    panel_.SetCaption("A");
    const auto single = DarkRows(Picture(panel_));
    ASSERT_GE(single.first, 0);
    EXPECT_LT(single.first, 40);
    EXPECT_GT(single.second, 40); // one line, centred

    // The bar separates lines. Two lines centred in 80 rows meet near row 40, so the letter falls
    // wholly below it here and wholly above it with "A|".
    panel_.SetCaption("|A");
    const auto below = DarkRows(Picture(panel_));
    EXPECT_GT(below.first, 40); // the first line is blank, "A" under the middle

    panel_.SetCaption("A|");
    const auto above = DarkRows(Picture(panel_));
    EXPECT_LT(above.second, 40);
}

TEST_F(BitmapPanelTest, TitleStripBitmapAndOwnerDrawing)
{
    panel_.SetTitle("Navigation");
    panel_.SetCaption("Hide the|navigation panel");
    panel_.SetBevelOuter(bvRaised);
    QImage picture = Picture(panel_);
    // scripts/render.sh logdesk-dbselect looks at it.
    const QString folder = qEnvironmentVariable("LOGDESK_SCREENSHOT_DIR");
    // Without the variable nothing is written; with it the picture is saved at three times its
    // size.
    if (!folder.isEmpty()) {
        EXPECT_TRUE(picture.scaled(360, 240).save(folder + "/bitmap-panel.png"));
    }
    // Resets the panel for the next grab; the two checks below still read the picture taken with
    // title, caption and bevel.
    panel_.SetCaption("");
    panel_.SetBevelOuter(bvNone);
    EXPECT_EQ(picture.pixelColor(3, 1), QColor(0, 0, 128));
    EXPECT_EQ(picture.pixelColor(3, 60), QColor(Qt::white));

    panel_.SetTitle("");
    // A tile of 4 by 4 pixels reaches (118, 78) only when it is repeated.
    panel_.SetBitmap(Filled(4, 4, Qt::green));
    picture = Picture(panel_);
    EXPECT_EQ(picture.pixelColor(3, 1), QColor(Qt::green));
    EXPECT_EQ(picture.pixelColor(118, 78), QColor(Qt::green)); // tiled over everything

    int drawn = 0;
    panel_.SetOnDrawPanel([&](TBitmapPanel&, QPainter& canvas) {
        ++drawn;
        canvas.fillRect(0, 0, 120, 80, Qt::blue);
    });
    picture = Picture(panel_);
    EXPECT_EQ(drawn, 0); // only with OwnerDraw set
    panel_.SetOwnerDraw(true);
    picture = Picture(panel_);
    // At least once, not exactly once, since a grab may paint more than one time.
    EXPECT_GE(drawn, 1);
    EXPECT_EQ(picture.pixelColor(60, 40), QColor(Qt::blue));
}

TEST_F(BitmapPanelTest, ATransparentPanelShowsWhatIsBehindIt)
{
    QWidget parent;
    parent.resize(200, 100);
    parent.setAutoFillBackground(true);
    QPalette palette = parent.palette();
    palette.setColor(QPalette::Window, Qt::yellow);
    parent.setPalette(palette);
    // Owned by its parent, which deletes it at the end of the test.
    auto* panel = new TBitmapPanel(&parent);
    panel->SetBevelOuter(bvNone);
    panel->SetColor(Qt::white);
    panel->setGeometry(10, 10, 100, 50);
    // (50, 30) in the parent lies inside the panel, which covers 10 to 109 across and 10 to 59
    // down.
    EXPECT_EQ(parent.grab().toImage().pixelColor(50, 30), QColor(Qt::white));
    panel->SetTransparent(true);
    EXPECT_EQ(parent.grab().toImage().pixelColor(50, 30), QColor(Qt::yellow));

    int left = 0;
    panel->SetOnMouseLeave([&](TBitmapPanel&) { ++left; });
    QEvent leave(QEvent::Leave);
    // sendEvent delivers at once and does not take the event over, so it may live on the stack and
    // the count is ready on the next statement.
    QCoreApplication::sendEvent(panel, &leave);
    EXPECT_EQ(left, 1);
}
