#pragma once

#include "commonlib/FileSystemName.h"
#include "commonlib/ZelColors.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <string>

class QLineEdit;
class QMenu;

enum TAssociateAlign { aaLeft, aaRight };

// A file filter as the message table writes it ("Text (*.txt)|*.txt|All|*.*")
// as Qt's filter list.
QStringList QtFilters(const std::string& filter);
enum TEllipsisDialog { edCustom, edOpenDirectory, edOpenFile, edColorPalette, edSaveFile, edRandom };

// A bitmap button that can belong to an edit control beside it (its
// associate), placed flush against it.
class TCustomZELButton : public QPushButton {
public:
    explicit TCustomZELButton(QWidget* parent = nullptr);

    // The button's own value.
    const std::string& Text() const { return text_; }
    virtual void SetText(const std::string& value) { text_ = value; }
    QWidget* Associate() const { return associate_; }
    // Taken only when it has the same parent as the button.
    void SetAssociate(QWidget* value);
    TAssociateAlign AssociateAlign() const { return align_; }
    void SetAssociateAlign(TAssociateAlign value);
    bool NoCaption() const { return noCaption_; }
    void SetNoCaption(bool value);
    // The glyph strip and its number of glyphs (normal, then disabled).
    void SetGlyph(const QImage& glyph, int numGlyphs);
    const QImage& Glyph() const { return glyph_; }
    int NumGlyphs() const { return numGlyphs_; }

    void PlaceNextTo(QWidget* control);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string text_;
    QPointer<QWidget> associate_;
    TAssociateAlign align_ = aaRight;
    bool noCaption_ = false;
    QImage glyph_;
    int numGlyphs_ = 1;
};

// Fills its edit (or its own Text) from a folder, file, colour or random-number
// dialog. A chosen folder or file is the file system's name (Path); Text is
// the 8-bit text that shows it.
class TButtonEllipsis : public TCustomZELButton {
public:
    explicit TButtonEllipsis(QWidget* parent = nullptr);

    void SetText(const std::string& value) override;
    // The folder or file that the edit names, or the button's own.
    TPath Path() const;
    void SetPath(const TPath& path);
    TEllipsisDialog EllipsisDialog() const { return dialog_; }
    void SetEllipsisDialog(TEllipsisDialog value);
    // Delphi filter text: "Text files (*.txt)|*.txt|All files|*.*".
    std::string FileFilter;
    QFileDialog::Options FileOptions;
    // 1-based index of the filter chosen first (0 also the first).
    int FileFilterIndex = 0;
    std::string FileDialogTitle;
    QColorDialog::ColorDialogOptions ColorDialogOptions;
    // Set by each click: whether it changed the value.
    bool ValueChanged = false;

    // Text as an integer ("$" hexadecimal too), 0 when it is not a number.
    int32_t GetAsInteger() const;
    // Text becomes "$" and the colour as 8 upper-case hexadecimal digits.
    void SetAsColor(TColor color);
    // The colour swatch of the colour dialog kind.
    QRect SwatchRect() const;

    // Runs the dialog, then OnClick.
    void Click();
    std::function<void(QObject* sender)> OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The associate as an edit; none without one, std::bad_cast for another control.
    QLineEdit* Edit() const;
    // The folder or file chosen in the dialog of its kind, starting at start; empty when none was.
    QString ChooseFile(const QString& start);

    TEllipsisDialog dialog_ = edCustom;
    TPath path_;
};

// Drops its pop-up menu down below itself.
class TButtonMenu : public TCustomZELButton {
public:
    explicit TButtonMenu(QWidget* parent = nullptr);

    QPointer<QMenu> PopupMenu;
    // Where the menu opens: below the button, left-aligned, never left of the screen.
    QPoint MenuPosition() const;
    void Click();
    std::function<void(QObject* sender)> OnClick;
};

// A speed button that repeats its click while held: after InitRepeatPause,
// then every RepeatPause milliseconds.
class TButtonRepeat : public QToolButton {
public:
    explicit TButtonRepeat(QWidget* parent = nullptr);

    int InitRepeatPause() const { return initPause_; }
    // Never below 50.
    void SetInitRepeatPause(int value) { initPause_ = std::max(value, 50); }
    int RepeatPause() const { return pause_; }
    void SetRepeatPause(int value) { pause_ = value; }
    // Absent until the first press.
    QTimer* RepeatTimer() const { return timer_; }

    std::function<void(QObject* sender)> OnMouseLeave;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void TimerExpired();

    QTimer* timer_ = nullptr;
    bool repeat_ = true;
    int initPause_ = 400;
    int pause_ = 100;
};
