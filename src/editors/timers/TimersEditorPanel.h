// The editor window's page for the show's timers ("timers/", one .timer
// record each), a numbered-record editor: the list's Name column and its
// one-line Details, and below the splitter the header, time-of-day and
// active-days sub-panels stacked in the scroll view. Running a timer from the
// live column does nothing. Every acknowledged change sends "LOAD TIMERS".
#pragma once

#include "editors/NumberedRecordEditorPanel.h"

class TimerPanelDate;
class TimerPanelHeader;
class TimerPanelTime;
class TimerResource;

class TimersEditorPanel : public NumberedRecordEditorPanel
{
    Q_OBJECT

public:
    static constexpr const char *kSplitterKey = "SplitterPositionTimer";

    explicit TimersEditorPanel(QWidget *parent = nullptr);
    ~TimersEditorPanel() override;

    TimerPanelHeader *panelHeader() const { return mPanelHeader; }
    TimerPanelTime *panelTime() const { return mPanelTime; }
    TimerPanelDate *panelDate() const { return mPanelDate; }
    // The three sub-panels' stack inside the scroll view.
    QWidget *subPanels() const { return mSubPanels; }
    std::shared_ptr<TimerResource> shownTimer() const { return mTimer; }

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
    void LayoutPanels();
    void DataChangedHandler(const std::shared_ptr<TimerResource> &timer, bool refresh);
    bool TestScriptHandler(const QString &script);

    TimerPanelHeader *mPanelHeader = nullptr;
    TimerPanelTime *mPanelTime = nullptr;
    TimerPanelDate *mPanelDate = nullptr;
    QWidget *mSubPanels = nullptr;
    std::shared_ptr<TimerResource> mTimer;
};
