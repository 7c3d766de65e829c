// Up/down arrows that step the integer of a linked text field within a
// range, or report the presses when no field is linked.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QToolButton;

class SuperUpDownArrows : public QWidget
{
    Q_OBJECT

public:
    explicit SuperUpDownArrows(QWidget *parent = nullptr);

    qint64 minimum = 0;
    qint64 maximum = 0;
    QLineEdit *textField() const { return mTextField; }
    void setTextField(QLineEdit *field) { mTextField = field; }

    void Up();
    void Down();

    QToolButton *upButton() const { return mUp; }
    QToolButton *downButton() const { return mDown; }

signals:
    void DownPressed();
    void UpPressed();

private:
    void Step(int delta);

    QPointer<QLineEdit> mTextField;
    QToolButton *mUp = nullptr;
    QToolButton *mDown = nullptr;
};
