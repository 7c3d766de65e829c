// A form's caption: at least its column's width and never narrower than its
// text. A least width set on a label (setMinimumWidth) replaces the text's own,
// so a narrow form cut a longer caption ("End of Stream Action:") down to the
// column's width.
#pragma once

#include <QLabel>

class FormCaption : public QLabel
{
    Q_OBJECT

public:
    explicit FormCaption(const QString &text = QString(), QWidget *parent = nullptr, int columnWidth = 0);

    int columnWidth() const { return mColumnWidth; }
    void setColumnWidth(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int mColumnWidth = 0;
};
