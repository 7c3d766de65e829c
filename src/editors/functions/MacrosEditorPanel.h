// The editor window's page for the show's macros ("macros/", one .macro record
// each): the macro list (live column with its play button, number, name and
// the script on one line, a red bullet before a disabled macro's script), and
// below the splitter the macro properties, which edit the selected row's
// working copy in place. The rest is the shared page of numbered records:
// Apply, a change of row, leaving and suspending store the macro, and every
// acknowledged store, move or deletion re-lists "macros/" and sends
// "LOAD MACROS". The play button has the device run "M<number>".
#pragma once

#include "editors/NumberedRecordEditorPanel.h"

class MacroPropertiesPanel;

class MacrosEditorPanel : public NumberedRecordEditorPanel
{
    Q_OBJECT

public:
    static constexpr const char *kSplitterKey = "SplitterPositionMacro";

    explicit MacrosEditorPanel(QWidget *parent = nullptr);
    ~MacrosEditorPanel() override;

    MacroPropertiesPanel *propertiesPanel() const { return mPropertiesPanel; }

protected:
    ResourcePtr MakePlaceholder(qint64 id) const override;
    ResourcePtr MakeNewRecord(qint64 number, bool example) const override;
    QString RecordName(const ResourcePtr &res) const override;
    QString RecordCellText(const ResourcePtr &res, int column) const override;
    bool PaintRecordCell(QPainter *g, int row, int column, int x, int y) override;
    void CreateProperties() override;
    void ClearProperties() override;
    void ShowProperties(const ResourcePtr &res, Showing showing) override;
    void CopyPropertiesInto(const ResourcePtr &res) override;
    void FocusProperties() override;
    void RunRecord(const MVResourceListRowDataRef &data) override;
    void resizeEvent(QResizeEvent *event) override;
    // The scroll view's resizes (the splitter moved): the properties follow.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The properties fill the scroll view less 16 pixels, at least 200 high.
    void AdjustLayout();

    MacroPropertiesPanel *mPropertiesPanel = nullptr;
};
