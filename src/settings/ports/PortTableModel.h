// The rows and rules of the ports table, without a widget: which rows the
// table has (a port index, or a header), each port's effective type and
// warnings, the type change with its companion keys, the module sync, the
// type menu's lines and the cells' texts. It edits the container's working
// show.cfg in place and keeps no copy.
#pragma once

#include <QList>
#include <QString>
#include <array>

class ShowConfig;

class PortTableModel
{
public:
    // Row tags below 0.
    static constexpr qint64 kUnavailableHeader = -1;
    static constexpr qint64 kFixedTerminalsHeader = -2;
    static constexpr quint8 kUnknownModule = 240;

    struct TypeEntry
    {
        qint64 code;
        const char *name;
    };
    // The 16 types the page knows, in menu order.
    static const QList<TypeEntry> &TypeTable();

    // One line of the type menu.
    struct MenuLine
    {
        enum Kind { Header, Separator, Item };
        Kind kind;
        QString text;
        qint64 code = 0;
        bool checked = false;
    };

    // A piece of a cell's text; a line break inside starts the next line.
    struct Run
    {
        QString text;
        bool bold = false;
    };

    // The working copy (not owned); rebuilds the rows from it.
    void Fill(ShowConfig *config);
    ShowConfig *config() const { return mConfig; }
    qint64 modelID() const { return mModelID; }
    // The model's physical ports, -1 for a model without a known count.
    qint64 portCount() const { return mPortCount; }
    QString Title() const;
    const QList<qint64> &rowTags() const { return mRows; }
    qint64 TagOfRow(int row) const;
    // The first row showing port (or header) tag; -1 when none does.
    int RowOfTag(qint64 tag) const;

    static QString PortPath(qint64 port);
    qint64 EffectiveType(qint64 port) const;
    quint32 Warnings(qint64 port) const;
    bool Available(qint64 port) const { return port < mPortCount; }

    // ---- The device's module map (slots 0 to 7)
    const std::array<quint8, 8> &moduleMap() const { return mModuleMap; }
    // The module of a port's slot; 240 past the map's eight entries.
    quint8 ModuleAt(qint64 port) const;
    // Takes one slot of a "STAT": the reported module while the edited show
    // is running, else "unknown". True when the slot changed.
    bool TakeModule(int slot, quint8 reported, bool running);
    // Some configured port's type does not suit its slot's module.
    bool SyncWanted() const;

    // ---- Edits
    // Writes "type" and the keys the new kind needs, removing the others;
    // false (and nothing written) when the type is unchanged.
    bool ChangePortType(const QString &path, qint64 newType);
    // Sets each reported slot's type from its module; the ports changed.
    QList<qint64> ModuleSync();
    // Removes the port records past the model's ports, last first; the count removed.
    int RemoveUnavailablePorts();

    // ---- Texts
    QList<MenuLine> TypeMenu(qint64 port) const;
    static QString PortLetter(qint64 port);
    // The port's name, or the faint "Port A" placeholder (placeholder true).
    QString LabelText(qint64 port, bool &placeholder) const;
    // The function cell's text in print blocks at (x, baseline y) of the cell.
    struct Block
    {
        int x;
        int y;
        QList<Run> runs;
    };
    QList<Block> FunctionBlocks(qint64 port, int cellWidth) const;
    // The function cell's picture; empty for none.
    QString FunctionPicture(qint64 port) const;
    // The warning texts of the Port, Type and Function cells; empty for none.
    QString PortToolTip(qint64 port) const;
    QString TypeToolTip(qint64 port) const;
    QString FunctionToolTip(qint64 port) const;
    // The function cell shows the DMX family's settings.
    static bool IsDMXFamily(qint64 type);

private:
    ShowConfig *mConfig = nullptr;
    qint64 mModelID = 0;
    qint64 mPortCount = -1;
    QList<qint64> mRows;
    std::array<quint8, 8> mModuleMap { kUnknownModule, kUnknownModule, kUnknownModule, kUnknownModule,
                                        kUnknownModule, kUnknownModule, kUnknownModule, kUnknownModule };
    QList<quint8> mapList() const;
    int AppendTypesForModel(QList<MenuLine> &menu, qint64 current, bool supported, qint64 skip, qint64 only) const;
    QList<Block> ChannelBlocks(qint64 port, int channels, int columns, int cellWidth, bool letters) const;
};
