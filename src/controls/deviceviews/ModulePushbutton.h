// One module slot of a network node as a painted button: name pill, slot
// letter, module picture with its LED, the slot's function and a summary.
// Push mode raises Pressed on release; selector mode raises SelectionChanged
// when a press selects it (the owner keeps one of a group selected). Readers
// get a push button whose Press is a click.
#pragma once

#include "controls/drawing/EdgeMemo.h"

#include <QColor>
#include <QString>
#include <QWidget>

class ModulePushbutton : public QWidget
{
    Q_OBJECT

public:
    explicit ModulePushbutton(QWidget *parent = nullptr);

    // These repaint on every set, also with an unchanged value.
    QString label() const { return mLabel; }
    void setLabel(const QString &label);
    QString summary() const { return mSummary; }
    void setSummary(const QString &summary);
    quint8 moduleType() const { return mModuleType; }
    void setModuleType(quint8 type);
    QColor ledColor() const { return mLEDColor; }
    void setLEDColor(const QColor &color);
    bool pressed() const { return mPressed; }
    void setPressed(bool pressed);
    bool selected() const { return mSelected; }
    void setSelected(bool selected);

    // These show at the next repaint.
    quint8 fn = 0;
    bool fnArrow = false;
    qint64 moduleIndex = 0;
    bool selectorMode = false;

    // The function line as drawn, and whether it goes above the summary.
    QString functionText() const;
    bool functionAboveSummary() const { return fn != 2; }

    QSize sizeHint() const override { return QSize(119, 109); }

    // What Space does: Pressed, or in selector mode the selection.
    void Click();

signals:
    void Pressed(qint64 moduleIndex);
    void SelectionChanged(qint64 moduleIndex);

protected:
    void paintEvent(QPaintEvent *event) override;
    // Space, Return and Enter act as a click.
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QString mLabel;
    QString mSummary;
    quint8 mModuleType = 0;
    QColor mLEDColor { Qt::black };
    bool mPressed = false;
    bool mSelected = false;
    EdgeMemo mEdge;
};
