// The "Preferred Hardware Model" page of the hardware settings: eleven show
// controller models, one ticked, stored as "preferredModel" in the container's
// show.cfg. On a real device the connected model's row says "(LIVE)" and a
// bubble tells whether the ticked model matches it. A configured value that no
// row matches ticks the generic row and stays in the file until the user picks.
#pragma once

#include "editor/panels/ApplyRevertDelegate.h"
#include "editor/panels/MVConfigEditorPanel.h"

#include <QStringList>

class QLabel;
class QPainter;
class StatusBubbleControl;
class SuperListBox;

class ModelEditorPanel : public MVConfigEditorPanel, public ApplyRevertDelegate
{
    Q_OBJECT

public:
    explicit ModelEditorPanel(QWidget *parent = nullptr);

    // The row values: a model ID with the revision bits cleared (AND 0xF0F0).
    static const QList<qint64> &Models();

    QLabel *TitleLabel() const { return mTitleLabel; }
    QLabel *DescriptionLabel() const { return mDescriptionLabel; }
    SuperListBox *ModelList() const { return mModelList; }
    StatusBubbleControl *StatusBubble() const { return mStatusBubble; }
    qint64 originalModel() const { return mOriginalModel; }
    bool RowTicked(int row) const;

    void CopyToFields(const QVariant &data, bool flag) override;
    void CopyFromFields(const QVariant &data) override;
    void DoApply() override;
    void DoRevert() override;

    qint64 GetSelectedModel() const;
    void DoSelectModel(qint64 model);
    void DoSelectRow(int row);
    // The user picks a row, by a click on it or on its checkbox.
    void PickRow(int row);
    void UpdateStatusBubble();
    // The connected device's model value; -1 offline.
    qint64 LiveModel() const;

protected:
    void ConfigPanelDidBecomeActive() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MVConfigEditorPanel *container() const;
    void AddModelsToList();
    // The wrap width of the descriptions, and the row height a model's description needs at it.
    int DescriptionWidth() const;
    int RowHeightNeeded(qint64 model) const;
    void FitRowHeight();
    // The row's bold title as read ("  (LIVE)" on the connected model's row).
    QString RowTitle(qint64 model) const;
    // The title's lines within a width, and whether "(LIVE)" takes a line of its own.
    struct TitleLines
    {
        QStringList lines;
        bool liveApart = false;
    };
    TitleLines LayOutTitle(qint64 model, int width) const;
    // Moves the row with the keys by step rows, ticking nothing.
    void MoveKeysRow(int step);
    void ModelList_UserChanged();
    bool ModelList_PaintCellText(QPainter *g, int row, int column);
    void RowPicture(QPainter *g, int row, const QRect &cell);
    void RowDescription(QPainter *g, int row, const QRect &cell);

    QLabel *mTitleLabel = nullptr;
    QLabel *mDescriptionLabel = nullptr;
    StatusBubbleControl *mStatusBubble = nullptr;
    SuperListBox *mModelList = nullptr;
    qint64 mOriginalModel = 0;
    // Only a row the user picked is written back.
    bool mUserPicked = false;
};
