#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class GraphSeries;
class QPainter;

// Base of the hand-drawn charts: a plot area with a title above it, an axis
// title below it and a legend of the series to its right.
class Graph : public QWidget {
    Q_OBJECT
public:
    explicit Graph(QWidget *parent = nullptr);
    ~Graph() override;

    const QString &title() const { return m_title; }
    void setTitle(const QString &title);
    const QString &axisTitle() const { return m_axisTitle; }
    void setAxisTitle(const QString &axisTitle);

    const QList<GraphSeries *> &series() const { return m_series; }
    // Deletes every series.
    void clear();

    // The plot area, both corners inclusive.
    QRect plotRect() const;
    // Size of the legend box.
    QSize legendRect() const;
    // The largest number of values of any series.
    int pointCount() const;
    // The end of the value scale: the largest value + 2, rounded.
    int scaleMax() const;

protected:
    void paintEvent(QPaintEvent *event) override;

    virtual void drawBackground(QPainter &painter);
    virtual void drawExtra(QPainter &painter);
    virtual void drawTitle(QPainter &painter);
    virtual void drawLegend(QPainter &painter);
    virtual void drawAxisTitle(QPainter &painter);
    virtual void drawPlot(QPainter &painter) = 0;
    virtual int leftMargin() const;
    virtual int topMargin() const;
    virtual int rightMargin() const;
    virtual int bottomMargin() const;

    // Draws the text centred over the plot area, on the baseline.
    void drawCenteredText(QPainter &painter, const QString &text, int baseline);
    // Single-line text sizes in the widget's font.
    int textWidth(const QString &text) const;
    int textHeight(const QString &text) const;

    QList<GraphSeries *> m_series;

private:
    QString m_title;
    QString m_axisTitle;
};
