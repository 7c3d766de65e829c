// The editor window's page for the show's channel and fixture groups
// ("groups/", one .group record each), a numbered-record editor: the list's
// Name and Channels/Fixtures columns (the members cell shows its whole text as
// a tooltip), the live column's play button sending "U12", and the group
// properties panel below the splitter. Every acknowledged change sends
// "LOAD GROUPS".
#pragma once

#include "editors/NumberedRecordEditorPanel.h"

class GroupPropertiesPanel;
class GroupResource;

class GroupsEditorPanel : public NumberedRecordEditorPanel
{
    Q_OBJECT

public:
    static constexpr const char *kSplitterKey = "SplitterPositionGroup";

    explicit GroupsEditorPanel(QWidget *parent = nullptr);
    ~GroupsEditorPanel() override;

    GroupPropertiesPanel *propertiesPanel() const { return mPropertiesPanel; }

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

private:
    GroupPropertiesPanel *mPropertiesPanel = nullptr;
};
