// The editor window's page for the show's global rules ("rules/", one .rule
// record each), a numbered-record editor: the list's Name column and the
// rule's one-line summary under Details, and the rule's properties below the
// splitter. The live column plays nothing; every acknowledged change, a
// deletion included, sends "LOAD STATIONS". The form stays read-only after a
// selection until the rule's fresh copy has arrived.
#pragma once

#include "editors/NumberedRecordEditorPanel.h"
#include "editors/globalrules/RuleSummary.h"

#include <QHash>

class RulePropertiesPanel;
class RuleResource;

class RulesEditorPanel : public NumberedRecordEditorPanel
{
    Q_OBJECT

public:
    // Spelled as stored preferences spell it.
    static constexpr const char *kSplitterKey = "SplitterPosiitonRule";

    explicit RulesEditorPanel(QWidget *parent = nullptr);
    ~RulesEditorPanel() override;

    RulePropertiesPanel *propertiesPanel() const { return mPropertiesPanel; }
    // The Details summary of the record, kept until its rule text changes.
    const SummaryRuns &CachedRuns(const RuleResource &rule) const;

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
    struct CachedSummary
    {
        QByteArray ruleText;
        SummaryRuns runs;
    };

    RulePropertiesPanel *mPropertiesPanel = nullptr;
    // By record object; a changed rule text computes its summary again.
    mutable QHash<const RuleResource *, CachedSummary> mSummaries;
};
