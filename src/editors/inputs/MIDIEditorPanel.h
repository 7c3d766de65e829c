// The editor window's page for the show's MIDI events ("midi/", one .midi
// record each), a numbered-record editor without a live column: Number, Name
// and the event's Details line, and its properties below the splitter. Every
// acknowledged change sends "LOAD MIDI". The form stays read-only after a
// selection until the event's fresh copy has arrived.
#pragma once

#include "editors/NumberedRecordEditorPanel.h"

class MIDIPropertiesPanel;

class MIDIEditorPanel : public NumberedRecordEditorPanel
{
    Q_OBJECT

public:
    // Spelled as stored preferences spell it.
    static constexpr const char *kSplitterKey = "SplitterPosiitonMIDI";

    explicit MIDIEditorPanel(QWidget *parent = nullptr);
    ~MIDIEditorPanel() override;

    MIDIPropertiesPanel *propertiesPanel() const { return mPropertiesPanel; }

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

private:
    MIDIPropertiesPanel *mPropertiesPanel = nullptr;
};
