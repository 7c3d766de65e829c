// The editor window's page for the show's timecode events ("timecode/", one
// .tcevent record each, named by its timecode as the number hhmmssff), a
// numbered-record editor without a live column: the number is column 0, shown
// as its timecode ("01:02:03:04", "(01:02:03:10)" while a new one waits), then
// Name and Action, and the event's properties below the splitter. Every
// acknowledged change sends "LOAD TIMECODE".
#pragma once

#include "editors/NumberedRecordEditorPanel.h"

class TimecodePropertiesPanel;

class TimecodeEditorPanel : public NumberedRecordEditorPanel
{
    Q_OBJECT

public:
    // Spelled as the preferences have always kept it.
    static constexpr const char *kSplitterKey = "SplitterPosiitonTimecode";

    explicit TimecodeEditorPanel(QWidget *parent = nullptr);
    ~TimecodeEditorPanel() override;

    TimecodePropertiesPanel *propertiesPanel() const { return mPropertiesPanel; }

protected:
    ResourcePtr MakePlaceholder(qint64 id) const override;
    ResourcePtr MakeNewRecord(qint64 number, bool example) const override;
    QString RecordName(const ResourcePtr &res) const override;
    QString RecordCellText(const ResourcePtr &res, int column) const override;
    QString NumberText(qint64 number) const override;
    std::optional<qint64> NumberOfText(const QString &text) const override;
    void CreateProperties() override;
    void ClearProperties() override;
    void ShowProperties(const ResourcePtr &res, Showing showing) override;
    void CopyPropertiesInto(const ResourcePtr &res) override;
    void FocusProperties() override;

private:
    TimecodePropertiesPanel *mPropertiesPanel = nullptr;
};
