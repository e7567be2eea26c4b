#pragma once

// The find bar under a text view: a search text that is searched as it is
// typed, "Match case", "Find next" and "Find previous". A text not found
// turns the edit red and says that searching again starts from the
// beginning. The bar hides itself 5 seconds after it was made unless it was
// used by then.

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace SearchFlag {
constexpr int Backwards = 1, MatchCase = 2, HighLight = 4, FromBeginning = 8;
}

class TfraSearch : public QWidget {
    Q_OBJECT
public:
    explicit TfraSearch(QWidget* parent = nullptr);

    // Runs the owner's search with the text and the flags of the controls.
    void Search();
    // A character typed in the view goes to the search text (backspace takes
    // the last one off); the bar shows and the search runs.
    void TypeCharacter(QChar c);

    QLineEdit* Edit() const { return ediFind_; }
    QLabel* Info() const { return panInfo_; }

    // text, flags, result (0 on entry): 1 when found.
    std::function<void(const QString& text, int flags, int& result)> OnSearch;

private:
    QLineEdit* ediFind_;
    QCheckBox* cbMatchCase_;
    QPushButton* butFindNext_;
    QPushButton* butFindPrevious_;
    QPushButton* butHighLight_;
    QLabel* panInfo_;
    QTimer* hide_;
    int flags_ = 0;
};
