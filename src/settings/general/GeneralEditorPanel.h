// The SETTINGS item "General": six topics in a list (Dravish, Indicators,
// JavaScript, Location, Timecode, Web), the chosen topic's page hosted beside
// it, one Apply and Revert for the whole of show.cfg (the section shell). The
// list is built once the file has come; every choice makes a new page. The
// editor window remembers the chosen topic.
#pragma once

#include "settings/SettingsSectionPanel.h"

class QPainter;

class GeneralEditorPanel : public SettingsSectionPanel
{
    Q_OBJECT

public:
    explicit GeneralEditorPanel(QWidget *parent = nullptr);

    void BuildSourceList() override;
    // A new page for a row text (any letter case); none for another text.
    static MVEditorPanel *GetPanelForRow(const QString &name);
    // The row picture of a topic text; empty for another text.
    static QString RowPicture(const QString &name);

    bool SettingListBox_PaintCellBackground(QPainter *g, int row);
    bool SettingListBox_PaintCellText(QPainter *g, int row);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void PageShown() override;
    QString *RememberedPage() override;
    MVEditorPanel *MakePage(const QString &name) override;

private:
    void SettingListBox_UserChanged();
};
