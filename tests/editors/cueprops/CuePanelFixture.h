// A cue properties panel on a shown form with the test font, hosted by a plain
// recording host that does what the cues editor does: shows the record again
// on DataChanged with true, counts SizeChanged and RequestApply, answers
// TestScript.
#pragma once

#include "HeldQuestions.h"
#include "RecordingHooks.h"
#include "RuleTexts.h"
#include "TestFont.h"
#include "controls/SuperTextField.h"
#include "editors/cueprops/CuePropertiesPanel.h"
#include "show/records/CueResource.h"
#include "TestSupport.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

class RecordingCueHost
{
public:
    void Attach(CuePropertiesPanel *panel)
    {
        QObject::connect(panel, &CuePropertiesPanel::DataChanged, [this, panel](const ResourcePtr &record, bool refresh) {
            changes << refresh;
            records << record;
            if (refresh)
                panel->CopyToFields(QVariant::fromValue(record), true);
        });
        QObject::connect(panel, &CuePropertiesPanel::SizeChanged, [this, panel] {
            ++sizes;
            heights << panel->contentHeight();
        });
        QObject::connect(panel, &CuePropertiesPanel::RequestApply, [this] { ++applies; });
        panel->handlers.TestScript = [this](const QString &script) {
            tests << script;
            return testAnswer;
        };
    }

    QList<bool> changes;
    QList<ResourcePtr> records;
    QList<qint64> heights;
    QStringList tests;
    bool testAnswer = true;
    int sizes = 0;
    int applies = 0;
};

// A record as hosts hand it over.
inline QVariant Data(const std::shared_ptr<CueResource> &cue)
{
    return cue ? QVariant::fromValue(ResourcePtr(cue)) : QVariant();
}

inline std::shared_ptr<CueResource> MakeCue(qint64 type, qint64 id, const QStringList &rules = {})
{
    auto cue = std::make_shared<CueResource>(id);
    cue->type = type;
    cue->valid = true;
    cue->name = QStringLiteral("Opening");
    for (const QString &rule : rules)
        cue->rules << RecordText(RuleText(rule.toUtf8().constData()));
    return cue;
}

class CuePanelTest : public ::testing::Test, protected HeldQuestions
{
protected:
    void SetUp() override { TestFont::Install(); }
    void TearDown() override { delete panel; }

    // A panel of that idiom, shown and hosted.
    void Make(bool cueIdiom)
    {
        delete panel;
        panel = new CuePropertiesPanel(cueIdiom, nullptr);
        panel->resize(580, panel->height());
        host = RecordingCueHost();
        host.Attach(panel);
        panel->show();
        panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel, TestSupport::kProgramWaitMs));
    }
    void Show(const std::shared_ptr<CueResource> &record)
    {
        cue = record;
        panel->CopyToFields(Data(record), false);
    }
    // Replaces the field's text by typing, as the user does.
    void Retype(QWidget *field, const QString &text)
    {
        field->setFocus();
        // Emptied first, so that a refused key goes back to an empty field.
        if (auto *line = qobject_cast<QLineEdit *>(field)) {
            line->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
        }
        QTest::keyClicks(field, text);
    }
    static bool IsRed(const SuperTextField *field)
    {
        return field->palette().color(QPalette::Text) == QColor(255, 0, 0);
    }

    RecordingHooks hooks;
    RecordingCueHost host;
    CuePropertiesPanel *panel = nullptr;
    std::shared_ptr<CueResource> cue;
};
