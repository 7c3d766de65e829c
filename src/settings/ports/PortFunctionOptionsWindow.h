// The function popovers of the ports table. Each edits one port's keys in the
// container's working show.cfg at once (no Apply, no Cancel), re-reads every
// key after a change and sets its controls without raising their change
// events, and tells its delegate: "DATA_CHANGED" after each refresh (DMX,
// MIDI, serial) and "WINDOW_CLOSED" once when its popover closes (all).
#pragma once

#include <QPointer>
#include <QVariant>
#include <QWidget>

class Morvantis;
class Popover;
class QFormLayout;
class QLabel;
class ShowConfig;
class SuperDelegate;
class SuperPopupMenu;
class SuperTextField;

class PortFunctionOptionsWindow : public QWidget
{
    Q_OBJECT

public:
    PortFunctionOptionsWindow(ShowConfig *config, const QString &path, Morvantis *device, SuperDelegate *delegate,
                              const QVariant &userData);

    // The popover of an effective port type, filled; none for a type without one.
    static PortFunctionOptionsWindow *Make(qint64 type, ShowConfig *config, const QString &path, Morvantis *device,
                                           SuperDelegate *delegate);
    // Its popover: "WINDOW_CLOSED" goes out once when it closes.
    void Attach(Popover *popover);
    // The delegate is going: nothing more is sent to it.
    void DropDelegate() { mDelegate = nullptr; }
    QLabel *Heading() const { return mHeading; }
    const QString &path() const { return mPath; }

protected:
    virtual void Opening() = 0;
    void NotifyDataChanged();
    // A caption and its control as one row of the form; the caption names it.
    void AddRow(const QString &caption, QWidget *control);
    SuperPopupMenu *NewMenu(const QString &itemList);
    qint64 Int(const char *key, qint64 fallback) const;
    void SetInt(const QString &key, qint64 value);
    void Remove(const QStringList &keys);

    ShowConfig *mConfig;
    QString mPath;
    Morvantis *mMorvantis = nullptr; // kept for the kinds that need it
    SuperDelegate *mDelegate;
    QVariant mUserData;
    QLabel *mHeading = nullptr;
    QFormLayout *mForm = nullptr;

private:
    void Event_Closing();
    bool mClosedSent = false;
};

// DMX input and output, station bus and RS-485 serial: the DMX family.
class DMXOptionsWindow : public PortFunctionOptionsWindow
{
    Q_OBJECT

public:
    using PortFunctionOptionsWindow::PortFunctionOptionsWindow;
    SuperPopupMenu *DirectionMenu() const { return mDirectionMenu; }
    SuperPopupMenu *UniverseMenu() const { return mUniverseMenu; }
    SuperPopupMenu *RateMenu() const { return mRateMenu; }
    SuperPopupMenu *HubIDMenu() const { return mHubIDMenu; }
    SuperPopupMenu *PortMenu() const { return mPortMenu; }

protected:
    void Opening() override;

private:
    void PopulateUIFromConfig();
    void DirectionMenu_UserChanged();
    SuperPopupMenu *mDirectionMenu = nullptr;
    SuperPopupMenu *mUniverseMenu = nullptr;
    SuperPopupMenu *mRateMenu = nullptr;
    SuperPopupMenu *mHubIDMenu = nullptr;
    SuperPopupMenu *mPortMenu = nullptr;
};

// One "portID" menu: the MIDI module (MIDI1 to MIDI8) and the RS-232 module (COM1 to COM8).
class PortIDOptionsWindow : public PortFunctionOptionsWindow
{
    Q_OBJECT

public:
    using PortFunctionOptionsWindow::PortFunctionOptionsWindow;
    SuperPopupMenu *PortMenu() const { return mPortMenu; }
    SuperPopupMenu *FunctionMenu() const { return mFunctionMenu; }

protected:
    void Build(const QString &heading, const QString &portPrefix, const QString &function);
    void PopulateUIFromConfig();

private:
    SuperPopupMenu *mPortMenu = nullptr;
    SuperPopupMenu *mFunctionMenu = nullptr;
};

class MIDIOptionsWindow : public PortIDOptionsWindow
{
    Q_OBJECT

public:
    using PortIDOptionsWindow::PortIDOptionsWindow;

protected:
    void Opening() override;
};

class SerialOptionsWindow : public PortIDOptionsWindow
{
    Q_OBJECT

public:
    using PortIDOptionsWindow::PortIDOptionsWindow;

protected:
    void Opening() override;
};

// Channels of a module, each a mode menu and an output number: the 8-channel
// I/O module and the quad relay module. Opening sets the port's function.
class ChannelOptionsWindow : public PortFunctionOptionsWindow
{
    Q_OBJECT

public:
    using PortFunctionOptionsWindow::PortFunctionOptionsWindow;
    SuperPopupMenu *ChannelMenu(int i) const { return mMenus.value(i); }
    SuperTextField *ChannelField(int i) const { return mFields.value(i); }

protected:
    void Build(const QString &heading, int channels, bool letters, const QString &modes, qint64 function);
    void PopulateUIFromConfig();

private:
    QString ChannelPath(int i, const char *key) const;
    QList<SuperPopupMenu *> mMenus;
    QList<SuperTextField *> mFields;
    qint64 mFunction = 0;
};

class IOOptionsWindow : public ChannelOptionsWindow
{
    Q_OBJECT

public:
    using ChannelOptionsWindow::ChannelOptionsWindow;

protected:
    void Opening() override;
};

class RelayOptionsWindow : public ChannelOptionsWindow
{
    Q_OBJECT

public:
    using ChannelOptionsWindow::ChannelOptionsWindow;

protected:
    void Opening() override;
};
