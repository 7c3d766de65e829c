#include "editor/panels/EditorPanelTable.h"

namespace {

struct Row
{
    const char *panelClass;
    bool cached;
};

// The window's panels, the two pages the DMX section makes by name and the
// ports page the Hardware page makes by name.
const Row kRows[] = {
    { "LiveWebViewPanel", true },     { "StatusEditorPanel", false },    { "CuesEditorPanel", true },
    { "GroupsEditorPanel", true },    { "ZoneListPanel", true },         { "PresetsListPanel", false },
    { "MacrosEditorPanel", true },    { "FunctionsEditorPanel", false }, { "SoundsEditorPanel", true },
    { "WebEditorPanel", true },       { "VariablesEditorPanel", false }, { "StationsEditorPanel", true },
    { "ControlsEditorPanel", true },  { "TimersEditorPanel", true },     { "TimecodeEditorPanel", true },
    { "DMXTriggersEditorPanel", true }, { "SerialEditorPanel", true },   { "MIDIEditorPanel", true },
    { "RulesEditorPanel", true },     { "GeneralEditorPanel", false },   { "HardwareEditorPanel", false },
    { "DMXEditorPanel", false },      { "PluginsEditorPanel", false },   { "DescriptionEditorPanel", false },
    { "DMXUniversesEditorPanel", false }, { "DMXFixtureEditorPanel", false }, { "PortSettingsPanel", false },
};

} // namespace

void EditorPanelTable::Register(const QString &panelClass, EditorPanelMaker maker)
{
    mMakers.insert(panelClass, std::move(maker));
}

bool EditorPanelTable::Contains(const QString &panelClass) const
{
    return mMakers.contains(panelClass);
}

MVEditorPanel *EditorPanelTable::Make(const QString &panelClass, const QVariant &argument) const
{
    const auto found = mMakers.constFind(panelClass);
    return found == mMakers.cend() ? nullptr : found.value()(argument);
}

QStringList EditorPanelTable::Classes() const
{
    QStringList classes;
    for (const Row &row : kRows)
        if (mMakers.contains(QString::fromLatin1(row.panelClass)))
            classes.append(QString::fromLatin1(row.panelClass));
    for (auto it = mMakers.cbegin(); it != mMakers.cend(); ++it)
        if (!classes.contains(it.key()))
            classes.append(it.key());
    return classes;
}

bool EditorPanelTable::IsCachedClass(const QString &panelClass)
{
    for (const Row &row : kRows)
        if (panelClass == QLatin1String(row.panelClass))
            return row.cached;
    return false;
}

QStringList EditorPanelTable::KnownClasses()
{
    QStringList classes;
    for (const Row &row : kRows)
        classes.append(QString::fromLatin1(row.panelClass));
    return classes;
}

EditorPanelTable &EditorPanelTable::Shared()
{
    static EditorPanelTable table;
    return table;
}
