// The console area of a show editor window: a Dravish console (the log of
// command lines and the controller's replies, the command-context strip, an
// input with its live decoder) and a JavaScript console (the controller's own
// console page and an input), one shown at a time, with side tabs while the
// JavaScript console is enabled and a settings menu. Lines are sent to the
// controller as user 0; a function call chosen in the function chooser is
// typed into the input of the console shown.
#pragma once

#include "tools/functions/FunctionsAddEventWindow.h"
#include "transport/http/MVHTTPListener.h"

#include "device/controller/Morvantis.h"

#include <QPointer>
#include <functional>
#include <QWidget>

class CommandContextView;
class ConsoleInputField;
class DarkPlacard;
class DravishDisplay;
class QMenu;
class QPlainTextEdit;
class RibbonButton;
class HTMLView;
class SuperSpriteButton;

class ConsoleContainer : public QWidget, public MVHTTPListener
{
    Q_OBJECT

public:
    enum ConsoleType { kDravish = 0, kJavaScript = 1 };
    enum FocusCode { kNoFocus = 0, kDravishFocus = 1, kJavaScriptFocus = 2 };
    enum LineKind { kCommand = 0, kReply = 1 };
    // The log keeps its newest lines only.
    static constexpr int kLogLineLimit = 10000;
    // The limit a container made from now on keeps: kLogLineLimit unless a
    // test lowered it to prove the limit on a short log (0 restores it).
    static int LogLineLimit();
    static void SetLogLineLimit(int lines);

    explicit ConsoleContainer(QWidget *parent = nullptr);
    ~ConsoleContainer() override;

    Morvantis *morvantis() const { return mMorvantis; }
    void setMorvantis(Morvantis *device);
    QWidget *editorWindow() const { return mEditorWindow; }
    void setEditorWindow(QWidget *window) { mEditorWindow = window; }
    // What the function chooser lists (the editor window's show), asked when it opens.
    using SourcesProvider = std::function<FunctionsAddEventWindow::Sources()>;
    void setFunctionSources(SourcesProvider provider) { mSources = std::move(provider); }

    // --- operations
    void AppendMVLine(const QString &text, LineKind kind, const QColor &replyColor = {});
    void DoClear();
    void DoCopyAll();
    int FocusField() const;
    // 1 the Dravish input, 2 the JavaScript input, -1 the kind chosen last (kept in the preferences).
    void setFocusField(int code);
    void SubmitDravish(const QString &text);
    void SubmitJavaScript(const QString &text);
    void SwitchToConsoleType(int type);
    void UpdateUIMode();
    void OpenInsertFunctionDialog();
    // The chooser's callbacks.
    void AddFunction(FunctionsAddEventWindow *chooser, const QJsonObject &function, const QString &target);
    void AddText(FunctionsAddEventWindow *chooser, const QString &text);
    // The settings menu as a press builds it, and the action of its item tag.
    QMenu *SettingsButton_MenuBuild();
    void SettingsButton_MenuAction(int tag);

    void HTTP_ReceiveResponse(const QByteArray &reply, qint64 requestType, const QVariant &userData,
                              qint64 errorCode) override;

    // The script that runs a line in the console page: the line as a JSON string.
    static QString SendCommandScript(const QString &line);

    // --- controls
    DarkPlacard *DravishPlacard() const { return mDravishPlacard; }
    DarkPlacard *JavaScriptPlacard() const { return mJavaScriptPlacard; }
    // The console page's view (a web engine view); nullptr until the JavaScript console is first shown.
    QWidget *JavaScriptLogView() const { return mJavaScriptLogView; }
    ConsoleInputField *JavaScriptInputField() const { return mJavaScriptInputField; }
    RibbonButton *ClearButton() const { return mClearButton; }
    RibbonButton *InsertFunctionButton() const { return mInsertFunctionButton; }
    SuperSpriteButton *DravishButton() const { return mDravishButton; }
    SuperSpriteButton *JavaScriptButton() const { return mJavaScriptButton; }
    RibbonButton *SettingsButton() const { return mSettingsButton; }
    QPlainTextEdit *DravishLogField() const { return mDravishLogField; }
    DravishDisplay *DravishDecoder() const { return mDravishDecoder; }
    ConsoleInputField *DravishInputField() const { return mDravishInputField; }
    CommandContextView *DravishContextView() const { return mDravishContextView; }

    bool autoScroll() const { return mAutoScroll; }
    bool javaScriptEnabled() const { return mJavaScriptEnabled; }
    // The scripts run in the console page, in order (for the tests and the log).
    const QStringList &pageScripts() const { return mPageScripts; }

signals:
    // A console's command input lost the focus: the window may hand it back
    // when a click on its sidebar took it.
    void CommandLostFocus();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CreateControls();
    void Opening();
    void RunInPage(const QString &script);
    void LoadConsolePage();
    void SetTabSprites(bool dravishSelected);
    void InsertIntoInput(const QString &text);
    void DrawDravishDecorations(QPainter *g);
    void DrawJavaScriptDecorations(QPainter *g);

    QPointer<Morvantis> mMorvantis;
    QPointer<QWidget> mEditorWindow;
    SourcesProvider mSources;
    bool mAutoScroll = false;
    bool mJavaScriptEnabled = false;
    bool mOpened = false;
    QStringList mPageScripts;
    // Scripts waiting for the console page to finish loading.
    QStringList mPendingScripts;
    bool mPageLoaded = false;
    qint64 mAnswers = 0;

    DarkPlacard *mDravishPlacard = nullptr;
    DarkPlacard *mJavaScriptPlacard = nullptr;
    HTMLView *mJavaScriptPage = nullptr;
    QWidget *mJavaScriptLogView = nullptr;
    ConsoleInputField *mJavaScriptInputField = nullptr;
    RibbonButton *mClearButton = nullptr;
    RibbonButton *mInsertFunctionButton = nullptr;
    SuperSpriteButton *mDravishButton = nullptr;
    SuperSpriteButton *mJavaScriptButton = nullptr;
    RibbonButton *mSettingsButton = nullptr;
    QPlainTextEdit *mDravishLogField = nullptr;
    DravishDisplay *mDravishDecoder = nullptr;
    ConsoleInputField *mDravishInputField = nullptr;
    CommandContextView *mDravishContextView = nullptr;
};
