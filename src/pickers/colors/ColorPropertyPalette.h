// A grid of 96 indicator colours (12 columns by 8 rows) over a strip of two
// cells, "Default" and "Other…" (the platform's colour chooser). The value keeps
// its flash pattern when a grid colour is picked. User changes raise
// ChangeColor; setting value from code is silent.
#pragma once

#include <QColor>
#include <QWidget>
#include <array>

class ColorPropertyPalette : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kColumns = 12;
    static constexpr int kRows = 8;

    explicit ColorPropertyPalette(QWidget *parent = nullptr);

    // The "Default" cell may be chosen with the mouse (keys choose it always).
    bool allowsDefault = false;

    QColor value() const { return mValue; }
    // Selects the matching cell; raises nothing.
    void setValue(const QColor &color);

    // The selection: column and row of a grid cell (-1 for none) and its kind.
    enum Kind : qint64 { GridCell = 0, DefaultCell = 1, OtherCell = 2 };
    qint64 selX() const { return mSelX; }
    qint64 selY() const { return mSelY; }
    qint64 selZ() const { return mSelZ; }
    bool customColor() const { return mCustomColor; }

    // Selects the cell of a colour, raising ChangeColor when anything changed.
    void SelectCellByColor(const QColor &color);
    // A typed key's character code: 8 and 127 choose "Default", 28 to 31 move
    // the grid selection (wrapping), up from "Default" chooses white.
    void MoveSelection(qint64 key);

    // The grid colour of a cell, pattern byte 0.
    static QColor GetColor(qint64 column, qint64 row);

    // The mouse in the control's own coordinates; false refuses the drag and
    // release that would follow.
    bool MouseDown(int x, int y);
    void MouseDrag(int x, int y);
    void MouseUp(int x, int y);

    void Paint(QPainter &g) const;

signals:
    void ChangeColor(const QColor &color);
    void ShowingColorPicker(bool showing);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int Pitch() const { return width() / kColumns; }
    void ChooseCellByColor(const QColor &color);
    void SelectCell(qint64 x, qint64 y);
    void Restore();
    void ColorPopup();

    std::array<QColor, kColumns * kRows> mColors;
    QColor mValue = QColor(0, 0, 0);
    bool mCustomColor = false;
    qint64 mSelX = -1;
    qint64 mSelY = -1;
    qint64 mSelZ = GridCell;
    // The selection and value from before the last press, for a restore.
    qint64 mPrevX = 0;
    qint64 mPrevY = 0;
    qint64 mPrevZ = 0;
    QColor mPrevValue;
    bool mPressTaken = false;
};
