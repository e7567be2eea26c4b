/*
 * Shows one settings page at a time, chosen in a tree of rubrics. Tree and pages are tied by
 * position alone: the place of a node in the flat order of the tree is the index of its page in
 * pcDetails, and the picture lists are filled by the same order. A change of the current node goes
 * through tvRubrikChange to ShowRubric, which renews the title and the icon and then turns the
 * page. Pages and nodes therefore have to be in place before the window is shown or its pictures
 * are set.
 */
#include "compo/CONFIGURATOR.h"

#include "commonlib/AnsiText.h"
#include "commonlib/Format.h"
#include "commonlib/ZelString.h"
#include "compo/GlyphImageList.h"
#include "compo/IRes.h"
#include "compo/ImageList.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <numeric>

TforConfigurator::TforConfigurator(QWidget* owner)
    : TforBasic(owner)
{
    setObjectName("forConfigurator");
    setWindowTitle("Configurator");
    auto* layout = new QHBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = new QSplitter(Qt::Horizontal, ClientArea());
    Splitter1->setObjectName("Splitter1");
    layout->addWidget(Splitter1);

    panRubrik = new QWidget(Splitter1);
    panRubrik->setObjectName("panRubrik");
    auto* rubrikLayout = new QVBoxLayout(panRubrik);
    rubrikLayout->setContentsMargins(0, 0, 0, 0);
    tvRubrik = new QTreeWidget(panRubrik);
    tvRubrik->setObjectName("tvRubrik");
    tvRubrik->setHeaderHidden(true);
    tvRubrik->setRootIsDecorated(false);
    tvRubrik->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvRubrik->setSelectionBehavior(QAbstractItemView::SelectRows);
    rubrikLayout->addWidget(tvRubrik);
    Splitter1->addWidget(panRubrik);

    panDetails = new QWidget(Splitter1);
    panDetails->setObjectName("panDetails");
    auto* detailsLayout = new QVBoxLayout(panDetails);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    detailsLayout->setSpacing(0);
    panRubrikTitle = new QWidget(panDetails);
    panRubrikTitle->setObjectName("panRubrikTitle");
    panRubrikTitle->setFixedHeight(34);
    // Without this the label panel would not paint the white set in its palette.
    panRubrikTitle->setAutoFillBackground(true);
    QPalette white = panRubrikTitle->palette();
    white.setColor(QPalette::Window, Qt::white);
    panRubrikTitle->setPalette(white);
    auto* titleLayout = new QHBoxLayout(panRubrikTitle);
    titleLayout->setContentsMargins(2, 1, 2, 1);
    labTitle = new QLabel(panRubrikTitle);
    labTitle->setObjectName("labTitle");
    QFont titleFont("Arial");
    titleFont.setPixelSize(16);
    titleFont.setBold(true);
    labTitle->setFont(titleFont);
    QPalette grey = labTitle->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    labTitle->setPalette(grey);
    labTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titleLayout->addWidget(labTitle, 1);
    iRubrik = new QLabel(panRubrikTitle);
    iRubrik->setObjectName("iRubrik");
    iRubrik->setFixedSize(32, 32);
    // A 16 x 16 picture from ilImages is stretched to the 32 x 32 of the label.
    iRubrik->setScaledContents(true);
    titleLayout->addWidget(iRubrik);
    detailsLayout->addWidget(panRubrikTitle);
    pcDetails = new QTabWidget(panDetails);
    pcDetails->setObjectName("pcDetails");
    pcDetails->setFocusPolicy(Qt::NoFocus);
    pcDetails->setDocumentMode(true);
    // Pages are reached through the tree only.
    pcDetails->tabBar()->hide();
    detailsLayout->addWidget(pcDetails, 1);
    Splitter1->addWidget(panDetails);
    Splitter1->setSizes({ 185, 400 });

    // Mouse, keyboard and setCurrentItem all change the current item, so this one connection
    // serves them all.
    connect(tvRubrik, &QTreeWidget::currentItemChanged, this, [this] { tvRubrikChange(); });
}

void TforConfigurator::showEvent(QShowEvent* event)
{
    TforBasic::showEvent(event);
    // Runs at every show, so a window shown again opens at its first rubric and not at the one
    // last used.
    FormShow();
}

void TforConfigurator::TranslateWhenShown()
{
    TranslateOnFirstShow(*this, [this] { AttachRubricTranslator(*this, "Translator"); });
    // The title was put together from the node texts before they were translated, so it has to be
    // built again.
    if (QTreeWidgetItem* node = tvRubrik->currentItem())
        UpdateTitle(node);
}

void TforConfigurator::FormShow()
{
    tvRubrik->expandAll();
    if (tvRubrik->topLevelItemCount() > 0)
        SelectRubric(0);
}

void TforConfigurator::tvRubrikChange()
{
    if (QTreeWidgetItem* node = tvRubrik->currentItem())
        ShowRubric(node);
}

void TforConfigurator::SelectRubric(int index)
{
    QTreeWidgetItem* node = NodeAtAbsoluteIndex(tvRubrik, index);
    if (!node)
        return;
    tvRubrik->setCurrentItem(node);
    // setCurrentItem signals nothing when the node is current already, as on a second show; the
    // direct call brings up the title and the page in that case too.
    ShowRubric(node);
}

// With the rubrics A, its child A1 and then B, the flat positions are 0, 1 and 2, so B shows the
// third page.
void TforConfigurator::ShowRubric(QTreeWidgetItem* node)
{
    UpdateTitle(node);
    pcDetails->setCurrentIndex(AbsoluteIndexOf(node));
}

// The path grows from the node upwards: for Leaf under Child under Root the title is first "Child
// - Leaf", then "Root - Child - Leaf". A top rubric shows its own text only. The icon is that of
// the tree's current item.
void TforConfigurator::UpdateTitle(QTreeWidgetItem* node)
{
    const auto text = [](const QTreeWidgetItem* item) { return QStringToAnsi(item->text(0)); };
    std::string title = text(node);
    if (const QTreeWidgetItem* parent = node->parent()) {
        title = Trim(Format("%s - %s", { text(parent), title }));
        for (const QTreeWidgetItem* ancestor = parent->parent(); ancestor; ancestor = ancestor->parent())
            title = Trim(Format("%s - %s", { text(ancestor), Trim(title) }));
    }
    SetTitle(title);
    DrawRubricIcon();
}

void TforConfigurator::SetTitle(const std::string& text)
{
    // The leading space keeps the text off the edge and is part of what GetTitle returns.
    labTitle->setText(AnsiToQString(" " + text));
}

std::string TforConfigurator::GetTitle() const
{
    return QStringToAnsi(labTitle->text());
}

// Nodes are found by position, so the tree must be complete before this call. Entries of
// nodeImages beyond the last node have no effect. The old pictures are dropped first, so image
// numbers refer to the new glyphs.
void TforConfigurator::SetRubricImages(std::span<const uint16_t> glyphs, std::span<const int> nodeImages)
{
    TImageList images(16, 16);
    FillGlyphImageList(images, glyphs, true, rs16x16);
    ilImages.clear();
    for (int i = 0; i < images.Count(); ++i)
        ilImages.push_back(images.Picture(i));
    for (int index = 0; index < int(nodeImages.size()); ++index)
        if (QTreeWidgetItem* node = NodeAtAbsoluteIndex(tvRubrik, index))
            SetRubricImage(node, nodeImages[size_t(index)]);
}

void TforConfigurator::SetRubricImages(std::span<const uint16_t> glyphs)
{
    std::vector<int> inOrder(glyphs.size());
    std::iota(inOrder.begin(), inOrder.end(), 0);
    SetRubricImages(glyphs, inOrder);
}

// An image number outside ilImages changes nothing, and the node keeps the picture it had. The
// number is stored beside the icon so that DrawRubricIcon can look for a big picture under the
// same number.
void TforConfigurator::SetRubricImage(QTreeWidgetItem* node, int image)
{
    if (image < 0 || image >= int(ilImages.size()))
        return;
    node->setData(0, kRubricImageRole, image);
    node->setIcon(0, ilImages[size_t(image)]);
}

void TforConfigurator::DrawRubricIcon()
{
    const QTreeWidgetItem* node = tvRubrik->currentItem();
    if (!node)
        return;
    bool ok = false;
    const int index = node->data(0, kRubricImageRole).toInt(&ok);
    if (!ok || index < 0)
        return;
    const auto at = static_cast<size_t>(index);
    // The big picture wins when the list has one at this index. With 2 big and 5 small pictures,
    // index 1 takes the big one and index 3 the small one.
    const QPixmap* picture = at < ilimagesBig.size() ? &ilimagesBig[at]
        : at < ilImages.size()                       ? &ilImages[at]
                                                     : nullptr;
    if (!picture)
        return;
    // A picture on white gets the title bar's colour around it.
    QImage image = picture->toImage();
    // The bottom left pixel stands for the background. Pictures with an alpha channel are left as
    // they are.
    if (!image.isNull() && !image.hasAlphaChannel() && image.pixel(0, image.height() - 1) == qRgb(255, 255, 255))
        ReplaceBitmapBackground(&image, RgbToColor(panRubrikTitle->palette().color(QPalette::Window).rgb()));
    iRubrik->setPixmap(QPixmap::fromImage(image));
}

// Counts down while the iterator visits each parent before its children: index 2 goes 2, 1, 0 and
// returns the third node visited.
QTreeWidgetItem* NodeAtAbsoluteIndex(QTreeWidget* tree, int index)
{
    if (index < 0)
        return nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (index-- == 0)
            return *it;
    return nullptr;
}

// The node must be in a tree, because the walk starts from its treeWidget().
int AbsoluteIndexOf(QTreeWidgetItem* node)
{
    int index = 0;
    for (QTreeWidgetItemIterator it(node->treeWidget()); *it; ++it, ++index)
        if (*it == node)
            return index;
    return -1;
}

// The page becomes the last tab while the node becomes the last child of its parent, so rubrics
// must be added depth first. Adding A, B and then A1 under A would give the tree order A, A1, B
// but the tab order A, B, A1, and the rubrics would open the wrong pages.
QWidget* AddRubricPage(TforConfigurator& form, QTreeWidgetItem* parent, const char* caption, const char* help)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(form.tvRubrik);
    item->setText(0, caption);
    auto* page = new QWidget(form.pcDetails);
    auto* layout = new QVBoxLayout(page);
    if (help)
        layout->addWidget(ConfiguratorHelpZone(QString::fromUtf8(help), page));
    form.pcDetails->addTab(page, caption);
    return page;
}

QLabel* ConfiguratorHelpZone(const QString& html, QWidget* parent)
{
    auto* help = new QLabel(html, parent);
    help->setObjectName("lbHelp");
    help->setWordWrap(true);
    help->setTextFormat(Qt::RichText);
    help->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    help->setMargin(6);
    help->setAutoFillBackground(true);
    QPalette palette = help->palette();
    palette.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xE8));
    help->setPalette(palette);
    help->setFrameShape(QFrame::StyledPanel);
    return help;
}

// Call this when the tree is complete and still in English, since the texts are copied here. Each
// later translation starts from that copy and not from the words shown, so the language can change
// again. The node pointers are kept as well, so the nodes must last as long as the translator uses
// them.
TTranslator* AttachRubricTranslator(TforConfigurator& form, const char* name, TTranslator::TTranslateObjectEvent filter)
{
    std::vector<std::pair<QTreeWidgetItem*, std::string>> rubrics;
    for (int i = 0; QTreeWidgetItem* node = NodeAtAbsoluteIndex(form.tvRubrik, i); ++i)
        rubrics.emplace_back(node, QStringToAnsi(node->text(0)));
    return AttachTranslator(&form, name,
        [tree = form.tvRubrik, rubrics, filter = std::move(filter)](TTranslator& sender, QObject* component) {
            if (component != tree)
                return !filter || filter(sender, component);
            for (const auto& [node, english] : rubrics)
                node->setText(0, AnsiToQString(sender.TranslateText(english)));
            return false;
        });
}
