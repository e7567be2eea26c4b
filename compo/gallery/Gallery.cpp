// A window that shows every widget of the component library and every picture
// of the picture library, for a person to look at. With --render FILE it
// draws the window into a PNG file instead and ends.
#include "commonlib/TransConsts.h"
#include "compo/ClicLabel.h"
#include "compo/GX_Outlook.h"
#include "compo/GroupBoxEx.h"
#include "compo/IRes.h"
#include "compo/PasswordButton.h"
#include "compo/ReliefLabel.h"
#include "compo/TavrikButtons.h"
#include "compo/TavrikEdit.h"
#include "compo/ZELBitBtn.h"
#include "compo/ZELButton.h"
#include "compo/ZELDuration.h"
#include "compo/ZELIPEdit.h"
#include "compo/ZELObjectBtn.h"
#include "compo/ZELSpeedPanel.h"
#include "compo/ZelCustomBitBtn.h"
#include "compo/ZelSimpleSplitter.h"
#include "firewall/modules/src/model/OFWUserGroupV2.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cstdio>

namespace {

// The load result is ignored, so a missing picture library leaves pictures empty but does not stop
// the gallery.
QImage Picture(TTavrikRes index, TResourcesSize size = rsOrigin)
{
    QImage picture;
    LoadResBitmap(index, &picture, size, false, true, clNone);
    return picture;
}

// Lives outside OutlookBar because the bar is given its address and goes on using it after that
// function has returned.
TGXImages outlookPictures;

QWidget* OutlookBar(QWidget* parent)
{
    // The order matters: the items below refer to these pictures by position, 0 to 3 for the first
    // section and 4 and 5 for the second.
    for (TTavrikRes index : { nrList_Host_32x32, nrList_Network_32x32, nrList_Service_32x32, nrList_User_32x32,
             nrFirewall_New_Blue_74x32, nrWeb_32x32 })
        outlookPictures.Pictures.push_back(QPixmap::fromImage(Picture(index, rs32x32)));
    auto* bar = new TFEGXOutlookBar(parent);
    bar->SetImages(&outlookPictures);
    bar->SmoothScrolling = false;
    ApplyOutlookBarStyle(bar);
    const char* sections[] = { "Objects", "Appliances", "Links" };
    const char* items[][4]
        = { { "&Hosts", "Networks", "Services", "Users" }, { "Appliance", "Web", nullptr, nullptr }, {} };
    for (int s = 0; s < 3; ++s) {
        TGXOutlookItems* section = bar->AddSection();
        section->SetCaption(sections[s]);
        // A null entry ends a section early, so "Links", whose row is all null, stays an empty
        // section.
        for (int i = 0; i < 4 && items[s][i]; ++i) {
            TGXOutlookItem* item = section->Add();
            item->SetCaption(items[s][i]);
            // "Web" is item 1 of section 1 and takes picture 1 * 4 + 1 = 5. This fits because the
            // first section uses its four places in full.
            item->SetImageIndex(s * 4 + i);
        }
    }
    // Disables "Users", to show how a disabled item looks.
    bar->GetSection(0)->GetItem(3)->SetEnabled(false);
    bar->SetSelectedItem(1);
    bar->setFixedWidth(110);
    return bar;
}

// Fills a group box with the edit fields and small buttons at fixed coordinates. No layout moves
// them, so a new widget must fit inside the minimum size set here or that size must grow with it.
QWidget* Edits(QWidget* parent)
{
    auto* box = new TGroupBoxEx(parent);
    box->setTitle("Edits");
    // The widest row ends at 150 + 170 = 320, which leaves 10 pixels of margin.
    box->setMinimumSize(330, 250);
    auto* number = new TTavrikEdit(box);
    number->setGeometry(10, 40, 120, 22);
    number->EditLabel()->SetCaption("Port (1 to 65535)");
    number->InputFilter = ifUnsignedInteger;
    number->ValueMin = "1";
    number->ValueMax = "65535";
    number->SetValue("8080");
    number->SetAlignText(Qt::AlignRight);
    auto* mac = new TTavrikEdit(box);
    mac->setGeometry(150, 40, 160, 22);
    mac->EditLabel()->SetCaption("MAC address");
    mac->InputFilter = ifMACAddress;
    mac->SetValue("00:11:22:33:44:55");
    auto* ip = new TZELIPEdit(box);
    ip->setGeometry(10, 90, 140, 22);
    ip->SetIpAddress("192.168.1.254");
    // This field and the duration get plain labels of their own, set 18 pixels above the top of
    // the field.
    auto* ipLabel = new QLabel("IPv4 address", box);
    ipLabel->move(10, 72);
    auto* duration = new TZELDurationEdit(box);
    duration->setGeometry(150, 90, 170, 22);
    // The units offered run from seconds to hours, with minutes as the one in use.
    duration->SetMinDurationStyle(adSecond);
    duration->SetMaxDurationStyle(adHour);
    duration->SetDurationStyle(adMinute);
    duration->SetValue(15);
    auto* durationLabel = new QLabel("Duration", box);
    durationLabel->move(150, 72);
    auto* path = new QLineEdit("/var/lib/tavrik", box);
    path->setGeometry(10, 140, 200, 24);
    auto* folder = new TButtonEllipsis(box);
    folder->resize(25, 24);
    folder->SetNoCaption(true);
    folder->SetEllipsisDialog(edOpenDirectory);
    folder->SetAssociate(path);
    auto* colour = new TButtonEllipsis(box);
    colour->setGeometry(250, 140, 60, 24);
    colour->SetEllipsisDialog(edColorPalette);
    colour->SetAsColor(0x0000C0);
    auto* menuButton = new TButtonMenu(box);
    menuButton->setGeometry(10, 180, 89, 26);
    menuButton->setText("Co&lumns");
    menuButton->SetGlyph(QImage(), 1);
    // The menu is a child of its button and is deleted together with it.
    auto* menu = new QMenu(menuButton);
    menu->addAction("Name");
    menuButton->PopupMenu = menu;
    auto* repeat = new TButtonRepeat(box);
    repeat->setGeometry(110, 180, 26, 26);
    repeat->setArrowType(Qt::UpArrow);
    auto* disabled = new TTavrikEdit(box);
    disabled->setGeometry(150, 182, 160, 22);
    disabled->SetValue("disabled edit");
    disabled->setEnabled(false);
    disabled->SetLabelIsVisible(false);
    auto* password = new TZELPasswordButton(box);
    password->move(10, 214);
    password->Title = "CA Passphrase";
    password->DoubleInput = true;
    return box;
}

// Stacks the group boxes with a check box in their title, the labels and the speed panel in one
// column. Inside the boxes and the panel the children sit at fixed positions.
QWidget* Groups(QWidget* parent)
{
    auto* column = new QWidget(parent);
    auto* layout = new QVBoxLayout(column);
    auto* filter = new TGroupBoxEx(column);
    filter->setTitle("Date filter");
    filter->Advanced().SetBitmap(Picture(nrFilter_16x16));
    filter->CheckBox().SetActivate(true);
    filter->CheckBox().SetChecked(true);
    filter->setMinimumSize(300, 80);
    auto* from = new TTavrikEdit(filter);
    from->setGeometry(12, 40, 120, 22);
    from->SetLabelIsVisible(false);
    from->SetValue("2026/12/21");
    // The date field can be edited only while the title's check box is checked. Capturing bare
    // pointers works because the field is a child of the filter and the handler is kept in the
    // filter itself.
    filter->OnCheckBoxChange = [filter, from](QObject*) { from->setEnabled(filter->CheckBox().Checked()); };
    layout->addWidget(filter);
    auto* off = new TGroupBoxEx(column);
    off->setTitle("Version filter (disabled)");
    off->CheckBox().SetActivate(true);
    // Disables the whole box, and with it its children.
    off->setEnabled(false);
    off->setMinimumSize(300, 50);
    layout->addWidget(off);

    auto* title = new TReliefLabel(column);
    title->setText("Appliance");
    title->SetCaption2("VG-400 9.1");
    title->SetFlatStyle(TFlatStyle::fsBottom);
    title->setMinimumHeight(22);
    layout->addWidget(title);
    auto* relief = new TReliefLabel(column);
    relief->setText("Relief caption");
    relief->SetBevel(bvRaised);
    // Changes a copy of the label's font and sets it for the first caption only.
    QFont big = relief->font();
    big.setPointSize(14);
    big.setBold(true);
    relief->SetCaption1Font(big);
    relief->setMinimumHeight(26);
    layout->addWidget(relief);
    auto* link = new TClicLabel(column);
    link->setText("www.tavrik.invalid");
    layout->addWidget(link);

    auto* speed = new TZELSpeedPanel(column);
    speed->setMinimumHeight(56);
    speed->SetCaption("   ");
    auto* choice = new QLabel("<b>Manager mode</b><br>one appliance", speed);
    // Starts 60 pixels in, so that the left side is free for the glyph.
    choice->move(60, 8);
    speed->AttachLabel(choice);
    speed->SetGlyph(Picture(nrConnect_Firewall_32x32));
    speed->SetLayout(blGlyphLeft);
    layout->addWidget(speed);
    return column;
}

// Lays the buttons out in a grid: four glyph buttons in row 0, the owner-drawn and the picture
// button in row 1, and the object buttons in row 2. The owner-drawn button spans two columns,
// which is why the picture button starts in column 2.
QWidget* Buttons(QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    // The gap between rows also has to hold the bound label of the object button in the last row.
    grid->setVerticalSpacing(22);
    grid->setContentsMargins(8, 24, 8, 8); // room for the bound label above the first row
    const TTavrikRes glyphs[] = { nrAdd_14x14, nrModify_16x16, nrRemove_14x14, nrOk_16x16 };
    for (int i = 0; i < 4; ++i) {
        auto* button = new TZELBitBtn(box);
        button->SetZELResourceSize(rs16x16);
        button->SetZELResource(glyphs[i]);
        // The last of the four shows the disabled look, with a text of its own.
        if (i == 3) {
            button->setText("Disabled");
            button->setEnabled(false);
        }
        // Only the first button shows a bound label; the others get an empty caption.
        button->EditLabel()->SetCaption(i == 0 ? "Bound label" : "");
        button->setMinimumHeight(30);
        grid->addWidget(button, 0, i);
    }
    auto* own = new TZelCustomBitBtn(box);
    own->setText("Owner-drawn button with a long caption");
    QImage pair;
    LoadResGlyphPair(nrConnect_32x32, &pair, rs16x16, false, clNone);
    own->SetGlyph(pair);
    // The loaded image holds two glyphs side by side in one picture, and this count tells the
    // button to split it.
    own->SetNumGlyphs(2);
    own->setMinimumSize(160, 34);
    grid->addWidget(own, 1, 0, 1, 2);
    auto* picture = new TZELButton(box);
    // One picture for each look of the button: at rest, under the mouse and pressed.
    picture->SetBitmapUp(Picture(nrRound_Button_Up_432x432, rs32x32));
    picture->SetBitmapOver(Picture(nrRound_Button_Gold_432x432, rs32x32));
    picture->SetBitmapDown(Picture(nrRound_Button_Down_432x432, rs32x32));
    picture->SetAutoSize(true);
    grid->addWidget(picture, 1, 2);

    // Object buttons: an object with all its emblems, and none.
    static TFWUserGroupV2 admins(nullptr, "admins");
    admins.SetGlobal(true);
    admins.SetLocalFirst(true);
    admins.ReadOnly = true;
    auto* object = new TZELObjectBtn(box);
    // The button is given the address of admins, which is static so that it is still there after
    // this function returns.
    object->SetObject(&admins);
    object->EditLabel()->SetCaption("Object button");
    object->setMinimumSize(140, 41);
    grid->addWidget(object, 2, 0);
    // Gets no object, so it shows how the button looks when empty.
    auto* none = new TZELObjectBtn(box);
    none->setMinimumSize(140, 41);
    grid->addWidget(none, 2, 1);
    return box;
}

QWidget* PictureGrid(QWidget* parent)
{
    auto* box = new TGroupBoxEx(parent);
    // Index 0 is not a picture, so the count leaves it out and the loop below starts at 1.
    box->setTitle(QStringLiteral("The %1 pictures of resmod").arg(TavrikResCount - 1));
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(8, 20, 8, 8);
    grid->setSpacing(2);
    for (int index = 1; index < TavrikResCount; ++index) {
        QImage picture;
        auto* cell = new QLabel(box);
        // Pictures are fitted into 32 x 32 with their proportions kept: 64 x 32 becomes 32 x 16.
        // If a load fails the cell stays blank but keeps its place and its tool tip, so the
        // missing picture can be identified by name.
        if (LoadResBitmap(static_cast<TTavrikRes>(index), &picture, rsOrigin, false, false, clNone))
            cell->setPixmap(QPixmap::fromImage(picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        cell->setToolTip(QString::fromLatin1(ResNames[index]));
        cell->setFixedSize(34, 34);
        cell->setAlignment(Qt::AlignCenter);
        // Rows hold 22 cells: index 22 lands in row 0, column 21, and index 23 in row 1, column 0.
        grid->addWidget(cell, (index - 1) / 22, (index - 1) % 22);
    }
    return box;
}

} // namespace

// Builds the window and either runs it for the user or draws it into a file. Without --render the
// result is that of the event loop. With it, 0 means the file was written, 1 that it could not be
// written and 2 that the file name was missing.
int main(int argc, char** argv)
{
    // Must come before the widgets and pixmaps, which Qt allows only once the application object
    // exists.
    QApplication app(argc, argv);
    TranslateCommonConsts();
    QString render;
    // Qt has already taken out the options it knows itself, so -platform offscreen can be combined
    // with --render.
    const QStringList arguments = app.arguments();
    const int at = arguments.indexOf("--render");
    if (at >= 0) {
        if (at + 1 >= arguments.size()) {
            std::fprintf(stderr, "usage: compo-gallery [--render FILE.png]\n");
            return 2;
        }
        render = arguments[at + 1];
    }
    // Only a warning: the widgets can be looked at without their pictures.
    if (!LoadResLibrary())
        std::fprintf(stderr, "resmod.so was not found beside the program: the pictures stay empty\n");

    // Declared after app, so it is destroyed first, together with the child widgets it owns.
    QWidget window;
    window.setWindowTitle("Component gallery");
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(OutlookBar(&window));
    // Vertical puts the widgets above one another: the component columns on top and the picture
    // grid below, with a horizontal handle between them.
    auto* splitter = new TZelSimpleSplitter(Qt::Vertical, &window);
    auto* top = new QWidget(splitter);
    auto* columns = new QHBoxLayout(top);
    auto* left = new QVBoxLayout;
    left->addWidget(Edits(top));
    left->addWidget(Buttons(top));
    columns->addLayout(left);
    columns->addWidget(Groups(top));
    splitter->addWidget(top);
    splitter->addWidget(PictureGrid(splitter));
    // Gives the handle enough thickness for its grip to be seen.
    splitter->setHandleWidth(8);
    layout->addWidget(splitter);
    window.show();
    if (render.isEmpty())
        return app.exec();
    // Takes the size the layouts ask for, then lets the pending resize and layout events run, so
    // that the grab shows the finished arrangement.
    window.resize(window.sizeHint());
    app.processEvents();
    // The format is given outright, so the file is a PNG whatever its name ends in.
    if (!window.grab().save(render, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(render));
        return 1;
    }
    return 0;
}
