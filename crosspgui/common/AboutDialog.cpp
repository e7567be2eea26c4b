/*
 * Lays out a fixed-size dialog as a grid whose rows each span three columns, except the last,
 * where the Close button takes the middle one. The constructor does all the building, and every
 * widget ends up owned by the dialog through its Qt parent. Afterwards only two signals matter:
 * Close accepts the dialog, and releasing the link opens the browser.
 */
#include "crosspgui/common/AboutDialog.h"

#include "crosspgui/common/BrowserOpener.h"

#include "crosspgui/common/LinkLabel.h"
#include "crosspgui/common/ProductInfo.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Returns the label it was given, so a label can be created, styled and placed in one expression.
QLabel* centred(QLabel* label, const char* name)
{
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignCenter);
    label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    return label;
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent, const QString& banner, const QPixmap& picture)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(tr("About"));
    setFixedSize(420, 407);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(9, 9, 9, 9);

    auto* frame = new QFrame(this);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    QLabel* image = centred(new QLabel(frame), "labImage");
    image->setPixmap(picture);
    image->setScaledContents(true);
    frameLayout->addWidget(image);
    grid->addWidget(frame, 0, 0, 1, 3);

    grid->addWidget(centred(new QLabel(banner, this), "labApp"), 1, 0, 1, 3);
    grid->addWidget(centred(new QLabel(rightsNotice(), this), "labCopyRights"), 2, 0, 1, 3);
    // Kept as a LinkLabel pointer because centred() returns a plain QLabel, which has no released
    // signal to connect.
    auto* link = new LinkLabel(makerWebAddress(), this);
    grid->addWidget(centred(link, "labTavrik"), 3, 0, 1, 3);
    connect(link, &LinkLabel::released, this, &AboutDialog::on_labTavrik_released);

    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("pbClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    grid->addWidget(close, 4, 1);
}

void AboutDialog::on_labTavrik_released()
{
    // The scheme is added here because the same address, without one, serves as the label's text.
    openInBrowser(QUrl(QStringLiteral("https://") + makerWebAddress()), this);
}
