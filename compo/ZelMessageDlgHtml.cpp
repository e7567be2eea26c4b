/*
 * Builds a window that shows an HTML report beside a picture for its kind, above a strip with one
 * OK button. Both free functions take the same path: a dialog is created, ShowReport fills it, the
 * size is raised to the minimum and exec blocks until the user closes it. FormShowAsClient is the
 * other way in and places the dialog inside a control instead of running it modally. The button is
 * in no layout, so FormResize has to place it again after a size change.
 */
#include "compo/ZelMessageDlgHtml.h"

#include "commonlib/AnsiText.h"
#include "commonlib/TransConsts.h"
#include "compo/FormEmbedding.h"
#include "compo/ZelInfoZone.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

TforHtmlDialog::TforHtmlDialog(QWidget* owner)
    : QDialog(owner)
{
    setObjectName("forHtmlDialog");
    setWindowTitle("Information");
    setMinimumSize(300, 200);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    panInfo = new QWidget(this);
    panInfo->setObjectName("panInfo");
    auto* infoLayout = new QHBoxLayout(panInfo);
    infoLayout->setContentsMargins(4, 4, 4, 4);
    iDialogType = new QLabel(panInfo);
    iDialogType->setObjectName("iDialogType");
    iDialogType->setFixedWidth(36);
    iDialogType->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    infoLayout->addWidget(iDialogType);
    izHtmlInfo = new TZelInfoZone(panInfo);
    izHtmlInfo->setObjectName("izHtmlInfo");
    izHtmlInfo->setFrameShape(QFrame::NoFrame);
    izHtmlInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    infoLayout->addWidget(izHtmlInfo, 1);
    layout->addWidget(panInfo, 1);

    panNavigate = new QWidget(this);
    panNavigate->setObjectName("panNavigate");
    panNavigate->setFixedHeight(41);
    auto* bevel = new QFrame(panNavigate);
    bevel->setFrameShape(QFrame::HLine);
    // The strip has no layout, so the line is simply made very wide; the parent clips what sticks
    // out and no resize code is needed.
    bevel->setGeometry(0, 0, 4000, 2);
    bOK = new QPushButton(panNavigate);
    bOK->setObjectName("bOK");
    bOK->setFixedSize(89, 25);
    bOK->setDefault(true);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(panNavigate);
    // Comes last because it writes the caption of bOK, which must exist by then.
    FormCreate();
}

void TforHtmlDialog::FormCreate()
{
    bOK->setText(AnsiToQString(CommonText("&OK")));
    embedded_ = false;
}

void TforHtmlDialog::ShowReport(const std::string& html, uint8_t kind, bool centreVertically)
{
    // The vertical centring is done by a table of full height with one middle-aligned cell around
    // the report.
    izHtmlInfo->SetCaption(
        centreVertically ? "<table height=\"100%\"><tr><td valign=middle>" + html + "</td></tr></table>" : html);
    // Takes the panel's window colour, so that the report blends into the dialog.
    izHtmlInfo->SetBackgroundColor(panInfo->palette().color(QPalette::Window));
    const QStyle::StandardPixmap picture = kind == 0 ? QStyle::SP_MessageBoxWarning
        : kind == 1                                  ? QStyle::SP_MessageBoxCritical
                                                     : QStyle::SP_MessageBoxInformation;
    iDialogType->setPixmap(style()->standardIcon(picture).pixmap(32, 32));
    setWindowTitle(AnsiToQString(CommonText(kind == 0 ? "Warning" : kind == 1 ? "Error" : "Information")));
}

int TforHtmlDialog::FormShowAsClient(QWidget* control)
{
    embedded_ = true;
    EmbedFormInControl(this, control);
    FormResize();
    return -1;
}

void TforHtmlDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TforHtmlDialog::FormResize()
{
    // At a strip width of 300 the 89-pixel button starts at (300 - 89) / 2 = 105. With 8 pixels
    // above it, it ends at 33 of the strip's 41.
    bOK->move((panNavigate->width() - bOK->width()) / 2, 8);
}

void ShowHtmlDialog(const std::string& html, uint8_t kind, int width, int height, bool centreVertically)
{
    auto dialog = std::make_unique<TforHtmlDialog>();
    dialog->ShowReport(html, kind, centreVertically);
    // A request for 200 x 500 opens at 300 x 500.
    dialog->resize(std::max(width, 300), std::max(height, 200));
    dialog->exec();
}

void ZelMessageDlgHtml(const std::string& html, uint8_t kind, int width, int height, bool centreVertically)
{
    ShowHtmlDialog(html, kind, width, height, centreVertically);
}
