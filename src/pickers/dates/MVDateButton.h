// A timer's active days of one kind (days of the week, months, days of the
// month, years) as a line of text on a rounded face; a click opens the date
// pattern popover beside the face. Every closing of the popover hands its
// value back and raises UserChanged.
#pragma once

#include "pickers/PickerButton.h"

class MVDateWindow;
class QPainter;

class MVDateButton : public PickerButton
{
    Q_OBJECT

public:
    explicit MVDateButton(QWidget *parent = nullptr);

    qint64 date() const { return mDate; }
    // Repaints; raises nothing.
    void setDate(qint64 date);
    qint64 dateType = 0;

    QString GetDateString() const;
    // The open popover's editor, nullptr while none is open.
    MVDateWindow *dateWindow() const;

    void Paint(QPainter &g);

protected:
    QWidget *CreateEditor() override;
    void ShowEditor(QWidget *editor) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void ChangeDateCallback(quint32 value);

    qint64 mDate = 0;
};
