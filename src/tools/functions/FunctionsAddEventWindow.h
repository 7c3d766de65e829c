// The function chooser: a modal window in which the user picks a function
// call to insert (function-call mode) or an event handler to create
// (event-handler mode) from the built-in modules and the show's plug-ins and
// their instances, reading each one's help page. It hands the choice to its
// opener through one of three callbacks and closes itself; a callback left
// empty is not called.
#pragma once

#include "show/resources/ResourceManager.h"
#include "tools/functions/FunctionTreeModel.h"

#include <QDialog>
#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <optional>

class EventHandlerListModel;
class HTMLView;
class QLabel;
class QPushButton;
class ShowFileHost;
class SmartSplitter;
class StatusWheel;
class SuperListBox;

class FunctionsAddEventWindow : public QDialog
{
    Q_OBJECT

public:
    // What the chooser lists, taken from its opener's show.
    struct Sources
    {
        ResourceManager *plugins = nullptr;  // the show's PluginResourceManager
        ResourceManager *handlers = nullptr; // the show's handlers (FunctionResourceManager)
        ShowFileHost *host = nullptr;        // handed to the built-in modules
        QString resourcesFolder;             // empty: the application's resources folder
    };

    FunctionsAddEventWindow(QWidget *parent, const Sources &sources, bool eventMode);
    ~FunctionsAddEventWindow() override;

    // The opener's handlers: (window, description, target) and (window, text).
    std::function<void(FunctionsAddEventWindow *, const QJsonObject &, const QString &)> AddEventHandler;
    std::function<void(FunctionsAddEventWindow *, const QJsonObject &, const QString &)> AddFunction;
    std::function<void(FunctionsAddEventWindow *, const QString &)> AddText;

    // Centres the window over over (the opener's window) and opens it window-modally.
    void OpenOver(QWidget *over);

    // --- the form
    SuperListBox *PluginList() const { return mPluginList; }
    StatusWheel *Spinner() const { return mSpinner; }
    QPushButton *AddButton() const { return mAddButton; }
    QPushButton *CancelButton() const { return mCancelButton; }
    SuperListBox *HandlerList() const { return mHandlerList; }
    QLabel *HandlerLabel() const { return mHandlerLabel; }
    QLabel *ModuleLabel() const { return mModuleLabel; }
    QLabel *HandlerWarningLabel() const { return mHandlerWarningLabel; }
    QLabel *InUseWarningLabel() const { return mInUseWarningLabel; }
    // The help's view (a web engine view), or a blank stand-in when none could be made.
    QWidget *HelpView() const { return mHelpWidget; }
    SmartSplitter *SplitterHorizontal() const { return mSplitterHorizontal; }
    SmartSplitter *SplitterVertical() const { return mSplitterVertical; }

    // --- state the tests and the lists read
    bool eventMode() const { return mEventMode; }
    PluginPtr plugin() const { return mPlugin; }
    QString instance() const { return mInstance; }
    const QStringList &examples() const { return mExamples; }
    // The page text last handed to the help view.
    const QString &helpPage() const { return mHelpPage; }

    void DoAdd();
    // Follows the example link number (from 1); a number past the list does nothing.
    void AddExample(int number);
    void RememberRowExpandedAt(const QString &key, bool expanded);
    bool ShouldBeRowExpandedAt(const QString &key) const;
    void UpdateSplitterLimits();
    // The plug-in manager's report (kinds of ResourceManager).
    void ListDelegate(qint64 kind, const ResourceManager::ResourceList *resources);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;

private:
    void CreateControls();
    void Opening();
    void Closing();
    void BuildPluginList();
    void BuildHandlerList(const PluginResource *plugin, const QString &name, const QJsonArray &functions);
    void DisplayHelp(const std::optional<QJsonObject> &description);
    void PluginList_RowExpanding(int row);
    void PluginList_RowCollapsing(int row);
    void PluginList_UserChanged();
    void PluginList_DoublePressed();
    bool PluginList_PaintCellText(QPainter *g, int row, int x, int y);
    void HandlerList_UserChanged();
    bool HandlerList_PaintCellText(QPainter *g, int row, int x, int y);
    QList<PluginPtr> LoadRootFunctions() const;

    Sources mSources;
    bool mEventMode = false;
    QList<PluginPtr> mPlugins;
    PluginPtr mPlugin;
    QString mInstance;
    std::optional<QJsonObject> mCurrentHandler;
    QStringList mExamples;
    QString mHelpPage;
    bool mOpened = false;
    bool mClosed = false;

    FunctionTreeModel *mTree = nullptr;
    EventHandlerListModel *mHandlers = nullptr;
    QLabel *mModuleLabel = nullptr;
    SuperListBox *mPluginList = nullptr;
    StatusWheel *mSpinner = nullptr;
    SmartSplitter *mSplitterVertical = nullptr;
    QLabel *mHandlerLabel = nullptr;
    SuperListBox *mHandlerList = nullptr;
    QLabel *mHandlerWarningLabel = nullptr;
    SmartSplitter *mSplitterHorizontal = nullptr;
    ::HTMLView *mHelpView = nullptr;
    QWidget *mHelpWidget = nullptr;
    QLabel *mInUseWarningLabel = nullptr;
    QPushButton *mCancelButton = nullptr;
    QPushButton *mAddButton = nullptr;
};
