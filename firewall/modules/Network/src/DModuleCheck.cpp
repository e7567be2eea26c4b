/*
 * Turns the sections of an interface check answer into a two-level list, one node per section and
 * one child per distinct name in it. Module names get their caption and picture index from a fixed
 * table, while names under a group node are shown as they came. The picture indexes point into an
 * image list drawn once on construction, so the table and the drawing loop must agree. Lookups by
 * kind and name see the latest load only.
 */
#include "firewall/modules/Network/src/DModuleCheck.h"

#include "compo/ImageList.h"

#include "commonlib/MessageTable.h"
#include "commonlib/ZelParser.h"
#include "commonlib/ZelSection.h"
#include "commonlib/ZelString.h"

#include <QColor>
#include <QPainter>
#include <QPixmap>

namespace {

// One row ties a module name, matched without regard to case, to its caption and picture index. A
// non-zero message number takes the caption from the translation container instead of the row.
struct TModuleEntry {
    const char* name;
    int32_t message; // 0: the caption is not translated
    const char* caption;
    int32_t image;
};

const TModuleEntry kModules[] = {
    {"Filter", 2008, "Filter", 0},
    {"GlobalFilter", 2009, "Global Filter", 0},
    {"nat", 2010, "Nat", 1},
    {"url", 2011, "URL", 2},
    {"zel", 2012, "ZEL", 3},
    {"proxy", 0, "Proxy", 23},
    {"HTTPProxy", 2013, "Http Proxy", 23},
    {"POP3Proxy", 2014, "Pop3 Proxy", 23},
    {"SMTPProxy", 2015, "Smtp Proxy", 23},
    {"dns", 2016, "Dns", 6},
    {"dhcp", 2017, "Dhcp", 6},
    {"ntp", 2018, "Ntp", 6},
    {"snmp", 2019, "Snmp", 6},
    {"route", 2020, "Route", 7},
    {"network", 2077, "Interface default gateway", 7},
    {"autoupdate", 2046, "Livefeed", 6},
    {"dynamicdns", 2047, "Dynamic DNS", 6},
    {"pptpserver", 2048, "PPtP", 6},
    {"security", 2049, "Security", 6},
    {"logcomm", 2050, "Logs", 7},
    {"sslvpn", 2006, "VPN-SSL", 8},
    {"vpntunnel", 2007, "VPN", 9},
    {"vpnpresharedkey", 2075, "IPSec Pre-Shared Keys", 9},
    {"authentication", 2078, "Authentication", 10},
    {"pvm", 2080, "Veyrac", 8},
};

// One picture per image index the table uses: a tile of its family's colour and letter.
void AddPictures(TImageList& images)
{
    const std::pair<QColor, char> families[] = {
        {QColor(200, 60, 60), 'F'},   {QColor(60, 120, 200), 'N'}, {QColor(60, 160, 90), 'U'},
        {QColor(220, 140, 30), 'Z'},  {}, {}, {QColor(110, 110, 110), 'S'}, {QColor(40, 150, 160), 'R'},
        {QColor(140, 80, 180), 'V'},  {QColor(90, 60, 160), 'I'},  {QColor(180, 150, 40), 'A'}};
    // Each pass adds a picture, a blank one for 4, 5 and 11 to 22, because the table's image
    // numbers are positions in the list. Skipping the blanks would move the picture for 23.
    for (int i = 0; i <= 23; ++i) {
        QPixmap picture(16, 16);
        picture.fill(Qt::transparent);
        const auto& [colour, letter] = i < int(std::size(families)) ? families[i] : std::pair<QColor, char>{};
        const QColor tile = i == 23 ? QColor(170, 100, 50) : colour;
        const char glyph = i == 23 ? 'P' : letter;
        if (glyph) {
            // The painter lives in this block so that it has let go of the pixmap before the list
            // receives it.
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setBrush(tile);
            painter.setPen(Qt::NoPen);
            painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
            painter.setPen(Qt::white);
            QFont font = painter.font();
            font.setPixelSize(11);
            font.setBold(true);
            painter.setFont(font);
            painter.drawText(picture.rect(), Qt::AlignCenter, QString(QChar(glyph)));
        }
        images.Add(picture);
    }
}

uint8_t KindOf(const std::string& section)
{
    return SameText(section, "Group") ? TModuleCheckNode::kGroups : TModuleCheckNode::kModules;
}

} // namespace

TModuleCheckNode* TModuleCheckNode::FindChild(const std::string& name) const
{
    for (int i = 0; i < Children.Count(); ++i)
        if (SameText(Children.GetItem(i)->Name, name))
            return Children.GetItem(i);
    return nullptr;
}

void TModuleCheckNode::Assign(const TModuleCheckNode& other)
{
    IsSection = other.IsSection;
    Kind = other.Kind;
    Name = other.Name;
    Caption = other.Caption;
    ImageIndex = other.ImageIndex;
    Children.Assign(other.Children);
}

// Both outputs are set on every path: "NAT" matches "nat" and gives message 2010 with image 1,
// while "foo" matches no row and gives "foo" with -1.
void ModuleCaption(const std::string& name, std::string& caption, int32_t& imageIndex)
{
    for (const TModuleEntry& entry : kModules)
        if (SameText(name, entry.name)) {
            caption = entry.message ? GlobalTranslationContainer().GetMessage(entry.message) : entry.caption;
            imageIndex = entry.image;
            return;
        }
    caption = name;
    imageIndex = -1;
}

TdmModuleCheck::TdmModuleCheck() : images_(std::make_unique<TImageList>(16, 16))
{
    AddPictures(*images_);
}

// Defined here because unique_ptr needs the complete TImageList to delete it, and the header only
// forward-declares that type.
TdmModuleCheck::~TdmModuleCheck() = default;

void TdmModuleCheck::LoadFromSections(const TSections& answer)
{
    nodes_.Clear();
    TZelParser parser("\t ", "");
    std::string key;
    const TStringList sections = answer.GetSectionNames();
    for (int s = 0; s < sections.Count(); ++s) {
        const std::string& section = sections[s];
        TModuleCheckNode* node = nodes_.Add();
        node->IsSection = true;
        node->Kind = KindOf(section);
        node->Name = node->Caption = section;
        // Another section keeps the key of the one read before it.
        if (SameText(section, "Configuration") || SameText(section, "Interface"))
            key = "Module";
        else if (SameText(section, "Group"))
            key = "Group";
        const TStringList lines = answer.ReadSectionLines(section);
        for (int l = 0; l < lines.Count(); ++l) {
            parser.SetTextStr(lines[l]);
            // The key is still empty when the answer starts with a section of another name. Its
            // lines then all count as the empty name and leave a single child.
            const std::string name = key.empty() ? std::string() : parser.ReadString(key, "");
            // A name repeated within a section keeps its first spelling: "dns" then "DNS" leaves
            // one child, "dns".
            if (node->FindChild(name))
                continue;
            TModuleCheckNode* child = node->Children.Add();
            child->Kind = node->Kind;
            child->Name = name;
            if (node->Kind == TModuleCheckNode::kModules)
                ModuleCaption(name, child->Caption, child->ImageIndex);
            else
                child->Caption = name;
        }
    }
}

bool TdmModuleCheck::HasModule(uint8_t kind, const std::string& name) const
{
    for (int i = 0; i < nodes_.Count(); ++i) {
        const TModuleCheckNode* node = nodes_.GetItem(i);
        // Several sections can share a kind, so one without the name does not end the search: with
        // nat under Configuration and dns under Interface, dns is found in the second node. An
        // empty name accepts a section even without children.
        if (node->Kind == kind && (name.empty() || node->FindChild(name)))
            return true;
    }
    return false;
}
