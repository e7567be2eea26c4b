#pragma once

#include <QString>

class QGridLayout;
class QLabel;
class QFrame;
class QLayout;
class QProgressBar;
class QPushButton;
class QTextBrowser;
class QWidget;

// Pieces the traffic views' forms share, built in code with the object
// names the views' code and saved settings know.
namespace FormParts {

template <typename Widget>
Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A grid on widget; a negative spacing keeps the style's.
QGridLayout* gridOf(QWidget* widget, const char* name, int spacing = -1);

// The message page of a view: a warning icon beside a text, a spacer below.
QWidget* messagePage(const char* name, const char* gridName, QLabel*& icon, const char* iconName, QLabel*& text,
                     const char* textName);

// The help frame of a view: the address line, the loading bar and the
// "open in a browser" button above the page.
struct HelpFrame {
    QFrame* frame = nullptr;
    QLabel* labUrl = nullptr;
    QProgressBar* pbLoading = nullptr;
    QPushButton* pbOpenInBrowser = nullptr;
    QTextBrowser* wvHelp = nullptr;
};
HelpFrame helpFrame(const char* gridName);

// The legend of a throughput chart: "Throughput in" beside a blue swatch,
// "Throughput out" beside a green one, on the right; texts translated in
// context with the comment "Throughput legend".
QLayout* throughputLegend(const char* context);

} // namespace FormParts
