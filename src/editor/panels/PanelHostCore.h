// The protocol both panel hosts share (EditorPanelView, EditorPanelScrollContainer):
// the no-op test, leaving the current panel (suspended or closed, as it
// answers), linking, placing and announcing the new one. The host supplies
// only how a panel is embedded and placed.
#pragma once

#include <QPointer>
#include <QVariant>
#include <functional>

class EditorHost;
class MVEditorPanel;
class Morvantis;
class QObject;

class PanelHostCore
{
public:
    struct Links
    {
        Morvantis *morvantis = nullptr;
        EditorHost *editorWindow = nullptr;
        MVEditorPanel *parentPanel = nullptr;
    };
    using Place = std::function<void(MVEditorPanel *panel)>;

    // Shows panel with data: place embeds and places it and gives the links
    // in the host's order. A closed panel is never shown again: the host is
    // left empty and the attempt logged.
    void Show(MVEditorPanel *panel, const QVariant &data, const Place &place);
    MVEditorPanel *current() const;

    // The no-op test's comparison: texts without regard to case, else Variant::Equals.
    static bool SameData(const QVariant &a, const QVariant &b);
    // Gives the host's links where the panel has none.
    static void Link(MVEditorPanel *panel, const Links &links);

    void ForwardCopyFromFields(const QVariant &data) const;
    void ForwardCopyToFields(const QVariant &data, bool flag) const;
    void ForwardDidBecomeActive() const;
    void ForwardWillBecomeInactive() const;

private:
    void Leave(MVEditorPanel *panel);

    QPointer<MVEditorPanel> mCurrent;
    // The panel being shown; a show started from its own activation leaves it.
    QPointer<MVEditorPanel> mArriving;
    quint64 mGeneration = 0;
};
