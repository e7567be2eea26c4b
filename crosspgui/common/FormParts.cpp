/*
 * Builds ready-made widget groups whose children carry object names and are handed back through
 * reference parameters or a struct. The message page, the help frame and the legend are created
 * without a parent, so the caller must put them into a window or layout that takes them over.
 */
#include "crosspgui/common/FormParts.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>

namespace FormParts {

QGridLayout* gridOf(QWidget* widget, const char* name, int spacing)
{
    // Constructing the layout with the widget installs it there, so the widget must not have a
    // layout yet and owns this one afterwards.
    auto* grid = named(new QGridLayout(widget), name);
    if (spacing >= 0)
        grid->setSpacing(spacing);
    return grid;
}

QWidget* messagePage(const char* name, const char* gridName, QLabel*& icon, const char* iconName, QLabel*& text,
                     const char* textName)
{
    auto* page = named(new QWidget, name);
    auto* grid = gridOf(page, gridName);
    // Both labels belong to the page: the caller's pointers are valid only as long as the page
    // lives.
    icon = named(new QLabel(page), iconName);
    icon->setPixmap(QPixmap(QStringLiteral(":/Resources/12x12/warning.png")));
    text = named(new QLabel(page), textName);
    grid->addWidget(icon, 0, 0);
    grid->addWidget(text, 0, 1);
    // The text column takes the spare width, and the expanding spacer in row 1 takes the spare
    // height, which keeps icon and text at the top.
    grid->setColumnStretch(1, 1);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0, 1, 2);
    return page;
}

HelpFrame helpFrame(const char* gridName)
{
    HelpFrame help;
    help.frame = named(new QFrame, "fraHelpBrowser");
    help.frame->setFrameShape(QFrame::StyledPanel);
    help.frame->setFrameShadow(QFrame::Raised);
    auto* grid = gridOf(help.frame, gridName);
    help.labUrl = named(new QLabel(help.frame), "labUrl");
    help.pbLoading = named(new QProgressBar(help.frame), "pbLoading");
    help.pbLoading->setTextVisible(false);
    help.pbOpenInBrowser = named(new QPushButton(help.frame), "pbOpenInBrowser");
    help.wvHelp = named(new QTextBrowser(help.frame), "wvHelp");
    grid->addWidget(help.labUrl, 0, 0);
    grid->addWidget(help.pbLoading, 0, 1);
    grid->addWidget(help.pbOpenInBrowser, 0, 2);
    grid->addWidget(help.wvHelp, 1, 0, 1, 3);
    // The address label gets the spare width; the bar and the button stay at their own size.
    grid->setColumnStretch(0, 1);
    return help;
}

namespace {

QLabel* swatch(Qt::GlobalColor colour)
{
    QPixmap filled(12, 12);
    filled.fill(colour);
    // No parent is needed: the label is reparented when the legend's layout is installed on a
    // widget.
    auto* label = new QLabel;
    label->setPixmap(filled);
    return label;
}

} // namespace

QLayout* throughputLegend(const char* context)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 4, 4, 4);
    row->addStretch(1);
    row->addWidget(swatch(Qt::blue));
    row->addWidget(new QLabel(QCoreApplication::translate(context, "Throughput in", "Throughput legend")));
    row->addWidget(swatch(Qt::green));
    row->addWidget(new QLabel(QCoreApplication::translate(context, "Throughput out", "Throughput legend")));
    return row;
}

} // namespace FormParts
