// A panel that writes every event it receives into a shared log as
// "<name>:<event>", so the tests read the order a host drives.
#pragma once

#include "common/values/Variant.h"
#include "editor/EditorHost.h"
#include "editor/panels/MVEditorPanel.h"

#include <QStringList>

// Two doubles for testing how a host treats its panels and controls. RecordingPanel turns its
// lifecycle overrides and its visibility and touched signals into log lines, and several panels
// can share one log, so the order across panels can be read from it. RecordingController keeps the
// device and window it is given and counts how often either is set.
class RecordingPanel : public MVEditorPanel
{
public:
    RecordingPanel(const QString &name, QStringList &log, bool suspends, QWidget *parent = nullptr)
        : MVEditorPanel(parent)
        , mName(name)
        , mLog(log)
        , mSuspends(suspends)
    {
        setObjectName(name);
        resize(300, 200);
        connect(this, &MVEditorPanel::VisibilityChanged, this,
                [this](bool visible) { note(visible ? "shown" : "hidden"); });
        connect(this, &MVEditorPanel::TouchedChanged, this,
                [this](bool touched) { note(touched ? "touched" : "untouched"); });
    }

    void CopyToFields(const QVariant &value, bool flag) override
    {
        note("copyTo " + Variant::ToString(value) + (flag ? " true" : " false"));
    }
    // Gives lines such as "a:shown" for a panel named "a". All events pass through here, so they
    // land in the order they happen.
    void note(const QString &event) { mLog << mName + ':' + event; }

protected:
    void Opening() override
    {
        note(QStringLiteral("opening device=%1 window=%2").arg(morvantis() ? 1 : 0).arg(editorWindow() ? 1 : 0));
    }
    void PanelDidBecomeActive() override { note("active " + Variant::ToString(data)); }
    void PanelDidResume() override { note("resume " + Variant::ToString(data)); }
    void PanelWillBecomeInactive() override { note("inactive"); }
    // The answer is fixed at construction, so a test can play both a panel that agrees to be
    // suspended and one that refuses.
    bool PanelWillBeSuspended() override
    {
        note(mSuspends ? "suspend yes" : "suspend no");
        return mSuspends;
    }

private:
    QString mName;
    // A reference to the test's own list, which must outlive the panel.
    QStringList &mLog;
    bool mSuspends;
};

// A control that takes the panel's device connection and window.
class RecordingController : public QWidget, public MVController
{
public:
    using QWidget::QWidget;
    Morvantis *morvantis() const override { return mMorvantis; }
    void setMorvantis(Morvantis *morvantis) override
    {
        mMorvantis = morvantis;
        ++given;
    }
    EditorHost *editorWindow() const override { return mWindow; }
    void setEditorWindow(EditorHost *window) override
    {
        mWindow = window;
        ++given;
    }
    // Both setters add to it, so handing over device and window once each gives 2.
    int given = 0;

private:
    Morvantis *mMorvantis = nullptr;
    EditorHost *mWindow = nullptr;
};
