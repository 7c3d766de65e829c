// Which editor panel class the window makes for a name, and how: a maker that
// takes one value (cue mode, event-handler mode or the live page; nil for the
// rest). The panel rooms sit above the window's reach, so the application
// registers the real makers in Shared() at start-up (RegisterEditorPanels),
// one for each of KnownClasses().
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class MVEditorPanel;

using EditorPanelMaker = std::function<MVEditorPanel *(const QVariant &argument)>;

class EditorPanelTable
{
public:
    // Replaces the maker of that class name.
    void Register(const QString &panelClass, EditorPanelMaker maker);
    bool Contains(const QString &panelClass) const;
    // A new panel, hidden and unowned; none for a class the table does not list.
    MVEditorPanel *Make(const QString &panelClass, const QVariant &argument = QVariant()) const;
    QStringList Classes() const;

    // The classes the window keeps in its cache: they answer true when asked
    // to be suspended. The others are made anew and closed when left.
    static bool IsCachedClass(const QString &panelClass);
    // Every class name the window and its pages make panels by.
    static QStringList KnownClasses();
    // The table the editor window uses; RegisterEditorPanels fills it.
    static EditorPanelTable &Shared();

private:
    QHash<QString, EditorPanelMaker> mMakers;
};
