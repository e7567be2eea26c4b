/*
 * Builds a page with a warning picture beside a wrapping message, held at the top of whatever
 * space it gets. The constructor creates the whole layout once; setMessage() only replaces the
 * label's text.
 */
#include "crosspgui/common/UnavailableWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

UnavailableWidget::UnavailableWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UnavailableWidget"));
    resize(400, 300);
    setWindowTitle(tr("Form"));
    auto* gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);
    auto* gridLayout1 = new QGridLayout;
    gridLayout1->setObjectName(QStringLiteral("gridLayout1"));
    gridLayout1->setHorizontalSpacing(6);
    gridLayout1->setVerticalSpacing(6);
    gridLayout1->setContentsMargins(0, 0, 0, 0);
    auto* labelImage = new QLabel(this);
    labelImage->setObjectName(QStringLiteral("labelImage"));
    labelImage->setPixmap(QPixmap(QStringLiteral(":/Resources/12x12/warning.png")));
    // Keeps the picture from growing wider than its own size, which leaves the remaining width to
    // the message.
    labelImage->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    gridLayout1->addWidget(labelImage, 0, 0);
    labelMessage = new QLabel(this);
    labelMessage->setObjectName(QStringLiteral("labelMessage"));
    labelMessage->setWordWrap(true);
    // The label opens links in the message itself, so no slot has to handle them.
    labelMessage->setOpenExternalLinks(true);
    gridLayout1->addWidget(labelMessage, 0, 1);
    gridLayout->addLayout(gridLayout1, 0, 0);
    // The expanding spacer in row 1 takes the spare height; without it the message row would
    // stretch.
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
}

void UnavailableWidget::setMessage(const QString& text)
{
    labelMessage->setText(text);
}
