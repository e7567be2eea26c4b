#pragma once

#include <QDialog>

class QPixmap;

// The About box: the picture, the product banner, the rights notice and the
// maker's web address, which opens in the browser.
class AboutDialog : public QDialog
{
    Q_OBJECT
public:
    AboutDialog(QWidget* parent, const QString& banner, const QPixmap& picture);

private slots:
    void on_labTavrik_released();
};
