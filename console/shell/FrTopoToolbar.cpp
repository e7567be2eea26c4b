/*
 * Fills an outlook-style bar with the object kinds a user can place, one coloured section per
 * category, and tracks which kind is selected. Attach links the frame to its toolbar object and
 * builds the sections through Fill. Each item carries its kind in Tag, so clicks, SelectKind and
 * SelectedKind work by kind and not by caption. One section number indexes the colours, icons,
 * pictures and category sets, so these must keep the same order.
 */
#include "console/shell/FrTopoToolbar.h"

#include "console/shell/ODesktop.h"

#include "console/project/OObjects.h"

#include "commonlib/AnsiText.h"
#include "commonlib/ZelString.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>

#include <array>

namespace {

// Every kind in the order the sections list them; each section takes those of its category.
constexpr std::array<uint8_t, 57> ItemOrder = {
    58, 52, 53, 54, 55, 56, 57, 11, 12, 13, 14, 15, 16, 17, 18, 50, 51, 48, 49, 43, 44, 45, 46, 47, 0,  33, 1,  35, 2,
    3,  4,  36, 5,  6,  7,  37, 8,  38, 9,  39, 10, 34, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 59};

// Kinds that are never placed by hand.
bool IsUnplaceable(uint8_t kind)
{
    // Leaves out 0 to 10, 33, 35 to 39 and 58. Kind 34 lies between the excluded ones but can be
    // placed.
    return kind <= 10 || kind == 33 || (kind >= 35 && kind <= 39) || kind == 58;
}

constexpr int kSectionCount = 5;   // the sixth category ("Many") has no section
// $00BBGGRR of each section.
constexpr std::array<uint32_t, kSectionCount> SectionColours = {0x00CECEFF, 0x00FFCED6, 0x00CEFFE3, 0x00FFFDCE,
                                                                0x00CEF5FF};

QColor FromBgr(uint32_t value)
{
    // Red is in the lowest byte and the top byte is ignored: 0x00FFCED6 gives red 214, green 206,
    // blue 255.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// The picture of a category's items, drawn on the section's colour.
QPixmap CategoryPicture(int section)
{
    // Needs one icon per section, in section order; a new section needs an entry here as well as a
    // colour.
    static const QStyle::StandardPixmap icons[] = {QStyle::SP_DriveNetIcon, QStyle::SP_ComputerIcon,
                                                   QStyle::SP_DirLinkIcon, QStyle::SP_DriveHDIcon,
                                                   QStyle::SP_FileDialogInfoView};
    QPixmap picture(32, 32);
    // A new pixmap has undefined content, so the corners outside the rounded square must be
    // cleared.
    picture.fill(Qt::transparent);
    QPainter canvas(&picture);
    canvas.setRenderHint(QPainter::Antialiasing);
    canvas.setBrush(FromBgr(SectionColours[static_cast<size_t>(section)]).darker(115));
    canvas.setPen(Qt::NoPen);
    canvas.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    // An offset of 4 centres the 24-pixel icon in the 32-pixel picture.
    canvas.drawPixmap(4, 4, QApplication::style()->standardIcon(icons[section]).pixmap(24, 24));
    return picture;
}

} // namespace

std::vector<uint8_t> TopoToolbarKinds(int section)
{
    // Walks ItemOrder, so the result keeps that order and not the numeric one. The section must be
    // from 0 to kSectionCount - 1.
    std::vector<uint8_t> kinds;
    for (uint8_t kind : ItemOrder)
        if (!IsUnplaceable(kind) && KindInSet(kind, CategoryKinds[static_cast<size_t>(section)]))
            kinds.push_back(kind);
    return kinds;
}

TfrmTopoToolbar::TfrmTopoToolbar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("frmTopoToolbar");
    setMinimumSize(100, 70);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    gxbTopoToolbar = new TFEGXOutlookBar(this);
    gxbTopoToolbar->setObjectName("gxbTopoToolbar");
    gxbTopoToolbar->AutomaticDrag = true;
    gxbTopoToolbar->SetWordWrap(true);
    layout->addWidget(gxbTopoToolbar);
    // Pushed in section order, so a picture's index equals its section number; Fill relies on this
    // for the image index.
    for (int section = 0; section < kSectionCount; ++section)
        pictures_.Pictures.push_back(CategoryPicture(section));
    gxbTopoToolbar->SetImages(&pictures_);
    gxbTopoToolbar->OnItemClick = [this](QObject*, TGXOutlookItem* item) { SelectKind(static_cast<uint8_t>(item->Tag)); };
    // Opening a section drops the item selection, so SelectedKind answers kKindNone until an item
    // is picked.
    gxbTopoToolbar->OnSectionClick = [this](QObject*, TGXOutlookItems*) { gxbTopoToolbar->SetSelectedItem(-1); };
}

void TfrmTopoToolbar::Attach(TTopoToolbar& toolbar)
{
    toolbar_ = &toolbar;
    toolbar.Frame = this;
    Fill();
    // The sections were rebuilt, so the toolbar starts with no kind selected.
    gxbTopoToolbar->SetSelectedItem(-1);
}

void TfrmTopoToolbar::Fill()
{
    // Without this a second call would add all the sections again.
    gxbTopoToolbar->ClearSections();
    for (int section = 0; section < kSectionCount; ++section) {
        TGXOutlookItems* items = gxbTopoToolbar->AddSection();
        items->SetCaption(AnsiToQString(CategoryDisplayName(section)));
        items->Color = FromBgr(SectionColours[static_cast<size_t>(section)]);
        for (uint8_t kind : TopoToolbarKinds(section)) {
            TGXOutlookItem* item = items->Add();
            item->SetCaption(AnsiToQString(KindDisplayName(kind)));
            item->SetImageIndex(section);
            // The kind travels with the item here; the caption is for display only.
            item->Tag = kind;
        }
    }
    gxbTopoToolbar->SetSelectedButton(0);
}

void TfrmTopoToolbar::SetViewType(TViewType type)
{
    // Remembered for all types, though only the flat and topological ones change which sections
    // are shown.
    viewType_ = type;
    if (type != vtFlat && type != vtTopological)
        return;
    for (int section = 0; section < gxbTopoToolbar->SectionCount(); ++section) {
        TGXOutlookItems* items = gxbTopoToolbar->GetSection(section);
        bool visible = true;
        if (type == vtFlat) {
            const std::string caption = QStringToAnsi(items->Caption());
            // Stays -1 when the caption equals none of the category names; the loop ends at the
            // first match.
            int named = -1;
            for (int category = 0; category < kCategoryCount && named < 0; ++category)
                if (SameText(caption, std::string(CategoryNames[static_cast<size_t>(category)])))
                    named = category;
            // In the flat view category 0 and unmatched captions stay visible, while a match at 1
            // or above hides the section. The topological view shows all of them.
            visible = named <= 0;
        }
        items->SetVisible(visible);
    }
}

uint8_t TfrmTopoToolbar::SelectedKind() const
{
    const int section = gxbTopoToolbar->SelectedButton();
    const int item = gxbTopoToolbar->SelectedItem();
    // The item index counts within the selected section, so it is checked against that section's
    // own count. With no section or no item selected the answer is kKindNone.
    if (section < 0 || item < 0 || item >= gxbTopoToolbar->GetSection(section)->Count())
        return kKindNone;
    return static_cast<uint8_t>(gxbTopoToolbar->GetSection(section)->GetItem(item)->Tag);
}

void TfrmTopoToolbar::SelectKind(uint8_t kind)
{
    // Takes the first item whose Tag matches, in section order. Hidden sections are searched too.
    for (int section = 0; section < gxbTopoToolbar->SectionCount(); ++section) {
        TGXOutlookItems* items = gxbTopoToolbar->GetSection(section);
        for (int i = 0; i < items->Count(); ++i)
            if (kind != kKindNone && items->GetItem(i)->Tag == kind) {
                // Section and item are set as a pair, since the index i has meaning only within
                // this section; SelectedKind reads them back the same way.
                gxbTopoToolbar->SetSelectedButton(section);
                gxbTopoToolbar->SetSelectedItem(i);
                return;
            }
    }
    // Reached for kKindNone and for a kind that has no item: the item selection is cleared and the
    // open section is left as it is.
    gxbTopoToolbar->SetSelectedItem(-1);
}
