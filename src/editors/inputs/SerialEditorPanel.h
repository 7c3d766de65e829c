// The editor window's page for the show's serial triggers ("serial/", one .serial
// record each), a numbered-record editor without a live column: Number, Name
// and the trigger's Details line, and its properties below the splitter. Every
// acknowledged change sends "LOAD SERIAL". The form stays read-only after a
// selection until the trigger's fresh copy has arrived.
#pragma once

#include "editors/NumberedRecordEditorPanel.h"

class SerialPropertiesPanel;

class SerialEditorPanel : public NumberedRecordEditorPanel
{
    Q_OBJECT

public:
    // Spelled as stored preferences spell it.
    static constexpr const char *kSplitterKey = "SplitterPosiitonSerial";

    explicit SerialEditorPanel(QWidget *parent = nullptr);
    ~SerialEditorPanel() override;

    SerialPropertiesPanel *propertiesPanel() const { return mPropertiesPanel; }
    // File > New reads "New Serial Trigger…".
    void MenuBarSelected() override;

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
    SerialPropertiesPanel *mPropertiesPanel = nullptr;
};
