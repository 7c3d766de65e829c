// A column heading of one or more lines (separated by a backslash and an n, as typed), its bottom line underlined.
#pragma once

#include <QWidget>

class HeadingLabel : public QWidget
{
    Q_OBJECT

public:
    explicit HeadingLabel(QWidget *parent = nullptr);
    // 0 centred, 1 at the left, any other value: no text.
    qint64 alignment = 0;
    QString label() const { return mLabel; }
    void setLabel(const QString &label);
    // What it paints, its lines joined by a space: what readers hear.
    QString shownText() const;
    // The baselines of the lines from the last up, and their x (centred: the centre).
    QList<QPair<QString, QPoint>> Lines(const QFontMetrics &metrics) const;
    static QFont Font(const QFont &base);
    // The width of its widest line as painted.
    int TextWidth() const;

protected:
    void paintEvent(QPaintEvent *event) override;
private:
    QString mLabel;
};
