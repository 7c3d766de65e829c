// The editor window's page for the show's shared controls ("controls/", one
// .control definition each), a numbered-record editor whose properties are the
// definitions' own panel. Details stay blank; every acknowledged change sends
// "LOAD STATIONS". The form stays read-only after a selection until the
// control's fresh copy has arrived. A paste takes shared controls only.
#pragma once

#include "editors/NumberedRecordEditorPanel.h"

class TriggerPropertiesPanel;

class ControlsEditorPanel : public NumberedRecordEditorPanel
{
    Q_OBJECT

public:
    // Spelled as stored preferences spell it.
    static constexpr const char *kSplitterKey = "SplitterPosiitonControl";

    explicit ControlsEditorPanel(QWidget *parent = nullptr);
    ~ControlsEditorPanel() override;

    TriggerPropertiesPanel *propertiesPanel() const { return mPropertiesPanel; }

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
    void RevertProperties() override;

private:
    // "CONTROL n PRESS" now, "RELEASE" once the press is answered and the button let go.
    void ObjectList_HoverPressed(int row);
    // Outside input: only a shared control with a number is pasted.
    bool ObjectList_PasteResource(ResourcePtr &res);

    TriggerPropertiesPanel *mPropertiesPanel = nullptr;
};
