// The warning picture beside an input whose value has a problem; its tooltip
// is the warning. Showing or hiding it adds its text to, or removes it from,
// the warning lists of its nearest panel or window; an icon without a parent
// only changes its visibility.
#pragma once

#include <QWidget>

class WarningIconCanvas : public QWidget
{
    Q_OBJECT

public:
    explicit WarningIconCanvas(QWidget *parent = nullptr);

    bool Show() const { return isVisible(); }
    void setShow(bool show);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
