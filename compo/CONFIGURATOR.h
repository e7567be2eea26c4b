#pragma once

#include "compo/BasicForm.h"
#include "compo/Translator.h"

#include <QPixmap>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class QLabel;
class QSplitter;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// Item data role of a rubric's picture index (in ilImages and ilimagesBig); -1 for none.
constexpr int kRubricImageRole = Qt::UserRole + 1;

// A settings window of rubrics: the rubric tree on the left selects the page of
// pcDetails at the rubric's position in the expanded tree, under a title bar
// with the rubric's path and picture. Descendants build the tree and the pages
// in the same order.
class TforConfigurator : public TforBasic {
    Q_OBJECT
public:
    explicit TforConfigurator(QWidget* owner = nullptr);

    virtual void ShowRubric(QTreeWidgetItem* node);
    std::string GetTitle() const;
    void SetTitle(const std::string& text);
    void UpdateTitle(QTreeWidgetItem* node);
    void DrawRubricIcon();
    void SelectRubric(int index);
    // Fills ilImages with the numbered shared pictures (16 x 16, transparent) and
    // gives the rubric at position i of the tree's flat order picture nodeImages[i].
    void SetRubricImages(std::span<const uint16_t> glyphs, std::span<const int> nodeImages);
    // The same with picture i for the rubric at position i.
    void SetRubricImages(std::span<const uint16_t> glyphs);
    // Gives node picture image of ilImages (none outside the list).
    void SetRubricImage(QTreeWidgetItem* node, int image);

    QWidget* panRubrik;
    QTreeWidget* tvRubrik;
    QSplitter* Splitter1;
    QWidget* panDetails;
    QWidget* panRubrikTitle;
    QLabel* labTitle;
    QLabel* iRubrik;
    QTabWidget* pcDetails;
    std::vector<QPixmap> ilImages;
    std::vector<QPixmap> ilimagesBig;

protected:
    void showEvent(QShowEvent* event) override;
    // A window without a translator of its own gets the rubric translator;
    // the title then shows the current rubric in the program's language.
    void TranslateWhenShown() override;

private:
    void FormShow();
    void tvRubrikChange();
};

// The help text on top of a page: rich text on a light yellow panel.
QLabel* ConfiguratorHelpZone(const QString& html, QWidget* parent);

// Adds a rubric (under parent, or at the top for none) and its page, which
// shows the help text on top when one is given; the page has a vertical layout.
QWidget* AddRubricPage(TforConfigurator& form, QTreeWidgetItem* parent, const char* caption, const char* help);

// The node at a position of the tree's flat order (every node counted, expanded or not); none beyond.
QTreeWidgetItem* NodeAtAbsoluteIndex(QTreeWidget* tree, int index);
// The position of node in the tree's flat order.
int AbsoluteIndexOf(QTreeWidgetItem* node);

// The translator of a rubric window (AttachTranslator, named name): the
// rubric texts are looked up as texts of the window's code, from the English
// ones they were created with, the tree itself left alone; filter decides for
// the other objects (none: every one translated).
TTranslator* AttachRubricTranslator(
    TforConfigurator& form, const char* name, TTranslator::TTranslateObjectEvent filter = {});
