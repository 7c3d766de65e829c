// The small window a colour property button opens below itself: a list of the
// named indicator colours with live swatches, the colour grid for the selected
// one and its flash-pattern menu. Every edit goes at once into the owner's own
// colour list and is reported with ChangeColors; closing reverts nothing.
#pragma once

#include <QColor>
#include <QDialog>
#include <QList>
#include <QStringList>

class ColorPropertyPalette;
class QLabel;
class QMenu;
class QToolButton;
class SuperListBox;
class SuperPushButton;

class ColorPropertyWindow : public QDialog
{
    Q_OBJECT

public:
    // colors is the owner's list itself, edited in place; it must outlive the
    // window (the window is a child of anchor). Opens below anchor.
    ColorPropertyWindow(QWidget *anchor, const QStringList &names, QList<QColor> &colors,
                        const QList<qint64> &indices, bool allowsDefault, bool disableFlash);

    // Swatches in their unlit phase.
    QColor offColor = QColor(0, 0, 0);

    void SelectProperty(qint64 row);
    // The colour at index entered its unlit (off) or lit phase.
    void IndicatorUpdate(qint64 index, bool off);

    // A typed key as the list reports it (control characters for the named keys).
    void HandleKeyDown(const QString &key, bool shift);
    // Pops the pattern menu up at the pointer; the choice arrives later.
    QMenu *FlashButton_MouseDown();
    void DoneButton_Pressed();

    qint64 selectedIndex() const { return mSelectedIndex; }
    bool disableFlash() const { return mDisableFlash; }
    bool blink(qint64 index) const { return mBlink.value(index); }
    SuperListBox *source() const { return mSource; }
    ColorPropertyPalette *palette() const { return mPalette; }
    QToolButton *flashButton() const { return mFlashButton; }
    SuperPushButton *doneButton() const { return mDone; }
    // The first row showing the colour at index, -1 when none.
    int RowOfIndex(qint64 index) const;

signals:
    void ChangeColors(const QList<QColor> &colors);
    void WillBeClosing();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Source_SelectionChanged();
    bool Source_PaintCellBackground(QPainter *g, int row);
    bool Source_PaintCellText(QPainter *g, int row, int x, int y);
    void Palette_ChangeColor(const QColor &value);
    void DisplayColor(const QColor &value);
    void ChoosePattern(quint8 pattern);
    void CloseWindow();

    QStringList mNames;
    QList<qint64> mIndices;
    QList<QColor> &mColors;
    QList<bool> mBlink;
    qint64 mSelectedIndex = 0;
    bool mDisableFlash = false;

    SuperListBox *mSource = nullptr;
    ColorPropertyPalette *mPalette = nullptr;
    QLabel *mFlashLabel = nullptr;
    QToolButton *mFlashButton = nullptr;
    SuperPushButton *mDone = nullptr;
};
