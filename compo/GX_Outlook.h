#pragma once

#include <QAction>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QMimeData;
class TGXCustomOutlookBar;
class TGXOutlookItems;

enum TGXOutlookFrameStyle { fsRaised, fsLowered, fsButton, fsNone, fsRowRaised, fsRowLowered, fsRowButton };
enum TGXScrollBtnStyle { sbButton, sbSlider };

// The pictures of an outlook bar's items: one size for all (not owned by the bar).
struct TGXImages {
    QSize ImageSize { 32, 32 };
    std::vector<QPixmap> Pictures;
};

// One item of a section: a picture and a caption, optionally bound to an action.
class TGXOutlookItem {
public:
    explicit TGXOutlookItem(TGXOutlookItems* section)
        : section_(section)
    {
    }
    ~TGXOutlookItem() { QObject::disconnect(actionLink_); }
    TGXOutlookItem(const TGXOutlookItem&) = delete;
    TGXOutlookItem& operator=(const TGXOutlookItem&) = delete;

    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& value);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    int Tag = 0;
    void* Data = nullptr;
    QAction* Action() const { return action_; }
    // Binds the item to the action (or frees the link): the item takes the
    // action's caption, enabled state and visibility and follows them.
    void SetAction(QAction* action);
    void ActionChange(QAction* action, bool keepDefaults);
    std::function<void(TGXOutlookItem* sender)> OnClick;

    // OnClick when set, otherwise the action.
    void Click();
    void Assign(const TGXOutlookItem& other);

    // Set by the layout, used by hit tests; empty while the item is not shown.
    QRect PictureRect, TextRect;

private:
    void Changed();

    TGXOutlookItems* section_;
    int imageIndex_ = -1;
    QString caption_;
    bool enabled_ = true;
    bool visible_ = true;
    QPointer<QAction> action_;
    QMetaObject::Connection actionLink_;
};

// A section: a caption button and its items.
class TGXOutlookItems {
public:
    TGXOutlookItems(TGXCustomOutlookBar* bar, int index)
        : bar_(bar)
        , index_(index)
    {
    }

    TGXOutlookItem* Add();
    TGXOutlookItem* GetItem(int index) const { return items_.at(static_cast<size_t>(index)).get(); }
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear();
    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& value);
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    QColor Color;
    int Index() const { return index_; }
    TGXCustomOutlookBar* Bar() const { return bar_; }
    void Assign(const TGXOutlookItems& other);

    // Set by the layout; invalid while the section is hidden.
    QRect ButtonRect;

private:
    TGXCustomOutlookBar* bar_;
    int index_;
    QString caption_;
    bool visible_ = true;
    std::vector<std::unique_ptr<TGXOutlookItem>> items_;
};

// A vertical navigation bar of stacked section buttons; the open section shows
// its items as pictures with captions, with scroll buttons when they do not fit.
class TGXCustomOutlookBar : public QWidget {
public:
    // What a point of the bar is.
    enum THitKind { hkNone, hkSection, hkItem, hkText, hkScroll };
    struct THit {
        THitKind kind = hkNone;
        int index = -1;
        bool operator==(const THit&) const = default;
    };

    explicit TGXCustomOutlookBar(QWidget* parent = nullptr);
    ~TGXCustomOutlookBar() override;

    TGXOutlookItems* AddSection();
    TGXOutlookItems* GetSection(int index) const { return sections_.at(static_cast<size_t>(index)).get(); }
    int SectionCount() const { return static_cast<int>(sections_.size()); }
    void ClearSections();
    int VisibleSectionCount() const;

    int SelectedButton() const { return selectedButton_; }
    void SetSelectedButton(int index);
    int SelectedItem() const { return selectedItem_; }
    void SetSelectedItem(int index);
    int FirstShownItem() const { return firstShown_; }

    const TGXImages* Images() const { return images_; }
    void SetImages(const TGXImages* images);
    const QImage& Background() const { return background_; }
    void SetBackground(const QImage& picture);
    void SetButtonFont(const QFont& font);
    void SetSelectedFont(const QFont& font);
    void SetItemHightlightFont(const QFont& font);
    void SetItemDisabledFont(const QFont& font);
    // The text colour of the items, normal (in the widget's font), highlighted,
    // selected and disabled; an invalid colour leaves that text to the palette.
    void SetItemTextColors(const QColor& normal, const QColor& highlighted, const QColor& selected,
        const QColor& disabled);
    void SetColor(const QColor& colour);
    void SetButtonColor(const QColor& colour);
    // An invalid colour is clNone: no fill.
    void SetItemHightlightColor(const QColor& colour);
    void SetFrameStyle(TGXOutlookFrameStyle style);
    void SetScrollBtnStyle(TGXScrollBtnStyle style);
    void SetSpacing(int value);
    void SetTopSpacing(int value);
    void SetWordWrap(bool value);
    void SetStripAccChar(bool value);

    bool SmoothScrolling = true;
    int ScrollDelay = 5;
    bool AllowEditing = false;
    // Dragging an item starts by itself (automatic drag mode).
    bool AutomaticDrag = false;

    std::function<void(QObject*sender, TGXOutlookItem*item)> OnItemClick, OnItemTextClick, OnItemTextChange;
    std::function<void(QObject* sender, TGXOutlookItems* section)> OnSectionClick;
    std::function<void(QObject* sender)> OnChange;
    std::function<void(QObject* sender, bool& canChange)> OnChanging;

    // Lays the bar out as the drawing does (button, item and scroll rectangles).
    void Layout();
    THit HitTest(QPoint point);
    int Capacity() const { return capacity_; }
    QRect ItemArea() const { return itemArea_; }
    QRect UpScrollRect() const { return upScroll_; }
    QRect DownScrollRect() const { return downScroll_; }
    // The caption as drawn (ampersands removed with StripAccChar).
    QString ShownCaption(const TGXOutlookItem& item) const;
    QLineEdit* RenameEdit() const { return renameEdit_; }
    // The data a dragged item carries: its kind (the item's Tag), section and index.
    static const char* DragFormat;
    std::unique_ptr<QMimeData> DragData(int item) const;
    // The kind of the item that data carries; false for other data.
    static bool DraggedTag(const QMimeData& data, int& tag);
    // A drag begun (by code or by the mouse) at a point, and its end.
    void BeginDrag(QPoint point);
    void EndDrag(QPoint point);

    // Told by items and sections that something shown changed.
    void Changed() { update(); }
    void SectionVisibilityChanged(TGXOutlookItems* section);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int ButtonHeight() const;
    QSize PictureSize() const;
    void Select(int index);
    void Slide(int from, int to);
    // The release steps at a point; changing: ask OnChanging.
    void Release(QPoint point, bool askChanging, bool dragEnd);
    void AcceptRename();
    void CancelRename();
    void StartRename(int item);
    void PaintItems(QPainter& painter, TGXOutlookItems& section);
    void PaintScrollButton(QPainter& painter, QRect rect, bool up, bool pressed);

    std::vector<std::unique_ptr<TGXOutlookItems>> sections_;
    int selectedButton_ = -1;
    int selectedItem_ = -1;
    int firstShown_ = 0;
    QRect upScroll_, downScroll_, itemArea_;
    QImage background_;
    QFont buttonFont_, selectedFont_, highlightFont_, disabledFont_;
    QColor buttonColor_, highlightColor_;
    QColor normalText_, highlightText_, selectedText_, disabledText_;
    TGXOutlookFrameStyle frameStyle_ = fsButton;
    TGXScrollBtnStyle scrollStyle_ = sbButton;
    int spacing_ = 10;
    int topSpacing_ = 4;
    bool wordWrap_ = false;
    bool stripAccChar_ = true;
    THit pressed_, hot_;
    bool sliding_ = false;
    int slideFrom_ = -1, slideTo_ = -1, slideOffset_ = 0;
    int editCandidate_ = -1;
    int editing_ = -1;
    QLineEdit* renameEdit_ = nullptr;
    const TGXImages* images_ = nullptr;
    int capacity_ = 0;
    QPoint pressPoint_;
};

class TFEGXOutlookBar : public TGXCustomOutlookBar {
public:
    using TGXCustomOutlookBar::TGXCustomOutlookBar;
};

// The look of the outlook bars of the module libraries: the outlook
// background and item highlight colours, row buttons, Arial 10 items in white
// (selected: yellow and bold; disabled: the highlight colour). Nothing without a bar.
void ApplyOutlookBarStyle(TGXCustomOutlookBar* bar);
