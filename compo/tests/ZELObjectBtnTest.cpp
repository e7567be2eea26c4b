/*
 * Checks the object button through what it presents: the pixels of its glyph strip, its caption
 * and tooltip, and the state it is in during and after a click. Picture checks cut the enabled
 * half out of the strip and compare small areas of it with the bare program glyph, so an emblem
 * shows up as a difference in its own corner. TestApp() runs once before the first test, because
 * Qt widgets need an application object. The translation test replaces the application-wide
 * repository and shared texts, and has to undo that at its end because other tests compare with
 * those texts.
 */
#include "compo/ZELObjectBtn.h"

#include "commonlib/AnsiText.h"
#include "commonlib/FileSystemName.h"
#include "commonlib/TransConsts.h"
#include "commonlib/TranslatorRepository.h"
#include "compo/ProgramGlyphs.h"
#include "compo/Translator.h"
#include "compo/tests/TestApp.h"
#include "firewall/modules/src/model/OFWHostV2.h"
#include "firewall/modules/src/model/OFWObjectV2.h"
#include "firewall/modules/src/model/OFWUserGroupV2.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The picture the button shows when enabled: the first half of its glyph strip.
QImage Shown(TZELObjectBtn& button)
{
    const QImage& strip = button.GlyphEngine().Glyph();
    // The strip holds the enabled and the disabled picture side by side, so a strip of 64 by 32
    // gives columns 0 to 31 here and leaves 32 to 63 to the disabled state.
    return strip.copy(0, 0, strip.width() / 2, strip.height());
}

// QImage::copy fills whatever lies outside the image with blank pixels, so areas beyond both
// pictures would compare as equal. Callers therefore check that the two sizes match first.
bool SameIn(const QImage& a, const QImage& b, const QRect& area)
{
    return a.copy(area) == b.copy(area);
}

// The places of the emblems on a 32 by 32 picture (the local-first emblem
// where the global one does not cover it).
const QRect groupArea(0, 0, 12, 12), virtualArea(20, 0, 12, 12), globalArea(0, 20, 6, 12), localFirstArea(6, 14, 12, 6),
    readOnlyArea(20, 20, 12, 12), middle(12, 12, 8, 2);

class ZELObjectBtnTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApp(); }
};

// Compares each picture with its bare glyph area by area. The objects are declared before the
// buttons and so outlive them.
TEST_F(ZELObjectBtnTest, ShowsTheObjectWithItsEmblems)
{
    TFWUserGroupV2 admins(nullptr, "admins");
    admins.SetGlobal(true);
    admins.SetLocalFirst(true);
    admins.ReadOnly = true;
    admins.SetComment("Directory administrators");
    TFWHostV2 web(nullptr, "web", false);
    web.Virtual = true;
    TFWHostV2 dns(nullptr, "dns", false);
    dns.SetGlobal(true);

    // The flags say which areas must differ from the bare picture, which is not the same as what
    // the object is: the emblem set filters the object's own properties. With the set 0, admins is
    // still global and read-only, yet no area may change.
    struct Case {
        const char* name;
        TFWObjectV2* object;
        TObjectDisplayEmblemSet emblems;
        const char* picture;
        bool group, isVirtual, global, localFirst, readOnly;
    };
    const Case cases[] = {
        { "global local-first read-only user group", &admins, AllObjectDisplayEmblems, "OBJ_USER", true, false, true,
            true, true },
        { "the same without emblems", &admins, 0, "OBJ_USER", false, false, false, false, false },
        { "the same with the group emblem only", &admins, EmblemBit(obGroup), "OBJ_USER", true, false, false, false,
            false },
        { "virtual host", &web, AllObjectDisplayEmblems, "OBJ_HOST", false, true, false, false, false },
        { "global host", &dns, AllObjectDisplayEmblems, "OBJ_HOST", false, false, true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TZELObjectBtn button;
        button.SetObjectDisplayEmblem(c.emblems);
        button.SetObject(c.object);
        const QImage bare = ProgramGlyph(c.picture);
        const QImage shown = Shown(button);
        // An assertion that ends the test, since comparing areas of pictures of different sizes
        // would mean nothing.
        ASSERT_EQ(shown.size(), bare.size());
        // The middle, columns 12 to 19 and rows 12 to 13, lies outside the five emblem areas, so
        // it must stay equal in each case. This proves that the right base picture was taken, not
        // merely that something was drawn.
        EXPECT_TRUE(SameIn(shown, bare, middle));
        // A difference from the bare glyph counts as a drawn emblem, hence the negation. An
        // unexpected emblem fails just as a missing one does.
        EXPECT_EQ(!SameIn(shown, bare, groupArea), c.group);
        EXPECT_EQ(!SameIn(shown, bare, virtualArea), c.isVirtual);
        EXPECT_EQ(!SameIn(shown, bare, globalArea), c.global);
        EXPECT_EQ(!SameIn(shown, bare, localFirstArea), c.localFirst);
        EXPECT_EQ(!SameIn(shown, bare, readOnlyArea), c.readOnly);
        EXPECT_EQ(button.text().toStdString(), c.object->GetName());
        EXPECT_EQ(button.NumGlyphs(), 2);
    }

    // A fresh button without a call to SetObjectDisplayEmblem, so this part runs with the default
    // emblem set. Going from the group to the host on the same button shows that GroupPicture
    // follows the current object.
    TZELObjectBtn button;
    button.SetObject(&admins);
    EXPECT_TRUE(button.GroupPicture());
    // The labels come from CommonText, so the expected text follows the language in force. The
    // tooltip has two lines, name first, then comment.
    EXPECT_EQ(button.toolTip().toStdString(),
        CommonText("Name: ") + "admins\n" + CommonText("Comment: ") + "Directory administrators");
    button.SetObject(&web);
    EXPECT_FALSE(button.GroupPicture());
}

TEST_F(ZELObjectBtnTest, WithoutObjectShowsTheDefaults)
{
    TZELObjectBtn button;
    EXPECT_EQ(button.size(), QSize(140, 41));
    EXPECT_EQ(button.text().toStdString(), CommonText("<Choose object>"));
    EXPECT_EQ(Shown(button), ProgramGlyph("OBJ_ANY"));

    TFWHostV2 web(nullptr, "web", false);
    button.SetObject(&web);
    // Setting the default caption while an object is shown must leave the object's name in place.
    // The new caption appears only after SetObject(nullptr).
    button.SetDefaultCaption("<Choose a host>");
    EXPECT_EQ(button.text(), "web");
    button.SetObject(nullptr);
    button.SetDefaultIcon(fwoHOST);
    EXPECT_EQ(button.text(), "<Choose a host>");
    EXPECT_TRUE(button.toolTip().isEmpty());
    EXPECT_EQ(Shown(button), ProgramGlyph("OBJ_HOST"));

    struct Case {
        TFWObjectType kind;
        const char* picture;
    };
    // Several kinds share a picture: a service group looks like a service and a user group like a
    // user. The value 42, made by a cast, stands for a kind without a picture of its own and must
    // fall back to OBJ_GENERIC.
    const Case cases[] = {
        { fwoNONE, "OBJ_NONE" },
        { fwoUSER, "OBJ_USER" },
        { fwoRANGE, "OBJ_RANGE" },
        { fwoNETWORK, "OBJ_NETWORK" },
        { fwoPROTOCOL, "OBJ_PROTOCOL" },
        { fwoSERVICE, "OBJ_SERVICE" },
        { fwoSERVICEGROUP, "OBJ_SERVICE" },
        { fwoUSERGROUP, "OBJ_USER" },
        { fwoGROUP, "OBJ_GROUP" },
        { fwoANY, "OBJ_ANY" },
        { static_cast<TFWObjectType>(42), "OBJ_GENERIC" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        button.SetDefaultIcon(c.kind);
        // The whole picture is compared here, so a default icon must carry no emblem at all, not
        // even for the group kinds.
        EXPECT_EQ(Shown(button), ProgramGlyph(c.picture));
    }
}

// A settings form's empty button shows the shared text in the program's
// language, loaded from a translation file as the console loads it, also
// once it showed an object and was emptied again.
TEST_F(ZELObjectBtnTest, AnEmptyFormButtonShowsTheSharedTextInTheProgramsLanguage)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString name = folder.filePath("cockpit.fra");
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Each entry takes two lines: the key with the source text after the equals sign, then the
    // translation. The lines end in CR LF.
    file.write("Application::ResourceString::Message=<Choose object>\r\n<Choisir un objet>\r\n"
               "Application::ResourceString::Message=<Any>\r\n<Tous>\r\n"
               "Application::ResourceString::Message=<None>\r\n<Aucun>\r\n");
    // Closing writes out the buffered data, which must be on disk before the repository opens the
    // file by name.
    file.close();
    TTranslatorRepository repository;
    repository.SaveIfModified = false;
    // Has to be set before LoadFromFile, because loading is what triggers it. It refreshes the
    // shared texts, which the button created below then shows.
    repository.OnMessageLoaded = [](TTranslatorRepository&) { TranslateCommonConsts(); };
    SetApplicationRepository(&repository);
    ASSERT_TRUE(repository.LoadFromFile(QStringToPath(name)));

    QWidget form;
    TZELObjectBtn* button = NewFormObjectButton("bHost", fwoHOST, &form);
    EXPECT_EQ(button->text(), "<Choisir un objet>");
    TFWHostV2 web(nullptr, "web", false);
    button->SetObject(&web);
    EXPECT_EQ(button->text(), "web");
    button->SetObject(nullptr);
    EXPECT_EQ(button->text(), "<Choisir un objet>");
    // The pseudo-objects under their translated names.
    button->SetObject(&ObjectAny());
    // A pseudo-object is an object like any other to the button: its own translated name appears,
    // not the caption for an empty button.
    EXPECT_EQ(button->text(), "<Tous>");
    button->SetObject(&ObjectNone());
    EXPECT_EQ(button->text(), "<Aucun>");

    // The repository is a local variable, so the global pointer to it must be cleared before it
    // goes out of scope. Translating the constants again then takes the French texts out of use
    // for the tests that follow.
    SetApplicationRepository(nullptr);
    TranslateCommonConsts();
}

TEST_F(ZELObjectBtnTest, DisabledShowsTheGreyHalf)
{
    TZELObjectBtn button;
    TFWHostV2 web(nullptr, "web", false);
    button.SetObject(&web);
    // A pixel is grey when its three channels are equal: (128, 128, 128) is grey, (200, 0, 0) is
    // not. Fully transparent pixels are skipped, since their colour is never seen.
    const auto coloured = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) && (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel)))
                    return true;
            }
        return false;
    };
    // Proves first that the enabled picture has colour. Without this, a picture that was grey from
    // the start would pass the check on the disabled half.
    EXPECT_TRUE(coloured(button.GlyphEngine().StateImage(bsUp)));
    button.setEnabled(false);
    EXPECT_EQ(button.DrawState(), bsDisabled);
    EXPECT_FALSE(coloured(button.GlyphEngine().StateImage(bsDisabled)));
}

TEST_F(ZELObjectBtnTest, ClickRunsDisabledAndFocusesTheButton)
{
    QWidget form;
    auto* button = new TZELObjectBtn(&form);
    auto* edit = new QLineEdit(&form);
    form.show();
    form.activateWindow();
    edit->setFocus();
    // The focus must start elsewhere, or the check after the click would prove nothing. The form's
    // focusWidget() remembers the child last given the focus even when the window is not active,
    // so the test does not depend on the window system.
    ASSERT_EQ(form.focusWidget(), edit);
    // Starts as true so that a handler that never runs makes the test fail.
    bool enabledInClick = true;
    button->OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, button);
        enabledInClick = button->isEnabled();
    };
    button->click();
    EXPECT_FALSE(enabledInClick);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(form.focusWidget(), button);

    // A handler that throws must not leave the button disabled. Click() is called directly because
    // Qt does not support exceptions passing through its signal delivery.
    button->OnClick = [](QObject*) { throw std::runtime_error("refused"); };
    EXPECT_THROW(button->Click(), std::runtime_error);
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(ZELObjectBtnTest, LabelBesideItAndNoticeBeforeDestruction)
{
    QWidget form;
    auto* button = new TZELObjectBtn(&form);
    form.show();
    button->setGeometry(50, 60, 140, 41);
    TZELBoundLabel* label = button->EditLabel();
    EXPECT_EQ(button->LabelPosition(), lpAbove);
    EXPECT_EQ(button->LabelSpacing(), 3);
    EXPECT_EQ(label->parentWidget(), &form);
    // The label sits on the form, so its position is in form coordinates: its bottom edge ends 3
    // pixels above the button's top at 60. On the right it starts at 50 + 140 + 3 = 193.
    EXPECT_EQ(label->pos(), QPoint(50, 60 - 3 - label->height()));
    button->SetLabelPosition(lpRight);
    EXPECT_EQ(label->x(), 50 + 140 + 3);

    // The label is a child of the form, not of the button, so Qt's parent ownership would keep it
    // until the form goes. The QPointer turns null only if the button deletes its label itself.
    QPointer<TZELBoundLabel> kept = label;
    int notices = 0;
    button->OnBeforeDestroy = [&](QObject* sender) {
        EXPECT_EQ(sender, button);
        ++notices;
    };
    delete button;
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(kept.isNull());
}

} // namespace
