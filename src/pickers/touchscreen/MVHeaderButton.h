// The fields one touchscreen header position shows in rotation, listed top to
// bottom with small arrows between them; a click opens the field window beside
// it. Each change made there raises UserChanged.
#pragma once

#include "pickers/PickerButton.h"

class MVHeaderWindow;
class QPainter;

class MVHeaderButton : public PickerButton
{
    Q_OBJECT

public:
    explicit MVHeaderButton(QWidget *parent = nullptr);

    quint32 headerMask() const { return mHeaderMask; }
    // Repaints; raises nothing.
    void setHeaderMask(quint32 mask);

    MVHeaderWindow *headerWindow() const;
    void Paint(QPainter &g);

protected:
    QWidget *CreateEditor() override;
    void paintEvent(QPaintEvent *event) override;

private:
    void ChangeHeaderMask(quint32 value);
    void DrawHeaderRow(QPainter &g, int x, int &y, const QString &text);

    quint32 mHeaderMask = 0;
};
