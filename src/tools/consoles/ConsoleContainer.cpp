/*
 * Puts two consoles on one spot and shows one at a time, with one settings menu and a set of saved
 * preferences for both. A line typed for the Dravish console is written to the log, sent to the
 * device with this object as listener, and answered through HTTP_ReceiveResponse, which writes the
 * reply behind it. A JavaScript line becomes a script for the device's own console page and waits
 * in a queue until that page has loaded. The controls are made in the constructor, but preferences
 * are read and a console chosen only at the first show. Which placard is hidden records which
 * console is up, and the switching code relies on it.
 */
#include "tools/consoles/ConsoleContainer.h"

#include "common/DebugExtensions.h"
#include "common/files/PreferencesModule.h"
#include "controls/buttons/RibbonButton.h"
#include "controls/buttons/SuperSpriteButton.h"
#include "controls/display/DarkPlacard.h"
#include "controls/drawing/DesktopUIExtensions.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/drawing/Pictures.h"
#include "controls/HTMLView.h"
#include "device/controller/Morvantis.h"
#include "pickers/DravishDisplay.h"
#include "tools/consoles/CommandContextView.h"
#include "tools/consoles/ConsoleInputField.h"
#include "tools/functions/FunctionHelpPage.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <atomic>
#include <utility>
#include <QTextCursor>
#include <QPlainTextEdit>

namespace {

const QString kAutoScrollKey = QStringLiteral("ConsoleAutoScroll");
const QString kJavaScriptKey = QStringLiteral("JavaScriptConsoleEnabled");
// Holds a ConsoleType value, 0 or 1. SwitchToConsoleType writes it, while Opening and
// setFocusField(-1) read it back.
const QString kActiveTypeKey = QStringLiteral("ActiveConsoleType");

// Locks of DesktopUIExtensions: left 1, top 2, right 4, bottom 8.
constexpr qint64 kAll = 15, kLeftRightBottom = 13, kTopRight = 6, kLeftTop = 3, kLeftTopRight = 7;

// The consoles' one dark look, in both appearances.
const QColor kMarker(0x66, 0x66, 0x66);
const QColor kCommandColor(0x00, 0xFF, 0x00);
const QColor kError(0xDD, 0x00, 0x00);
const QColor kReplyColor(0xAA, 0xAA, 0xAA);
// Besides plain log text, this colours the rules on both placards and the console's own notices,
// such as a line that was not sent.
const QColor kLogText(0x88, 0x88, 0x88);

// Read when a container creates its log field, so a change reaches only containers made
// afterwards.
std::atomic<int> gLogLineLimit { ConsoleContainer::kLogLineLimit };

// The log and the prompts painted on the placards share this font, so the prompt matches the lines
// above it.
QFont CodeFont()
{
    QFont font(MorvantisUIHelpers::CODE_FONT());
    font.setPointSize(12);
    return font;
}

// SetPosition is given width and height negated, so callers here write plain positive sizes.
void Place(QWidget *control, int left, int top, int width, int height, qint64 locks)
{
    DesktopUIExtensions::SetPosition(control, left, top, -width, -height, locks);
}

} // namespace

ConsoleContainer::ConsoleContainer(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The coordinates in CreateControls are written for this size, so it is set first. The
    // placards, for example, run from x 32 to 608 and leave 12 pixels at the right.
    resize(620, 274);
    CreateControls();
}

ConsoleContainer::~ConsoleContainer() = default;

// Later children lie above earlier ones, so the placards are made first as the ground for the
// rest. The decoder is made before the Dravish input because the input's signal is connected to
// it.
void ConsoleContainer::CreateControls()
{
    mDravishPlacard = new DarkPlacard(this);
    mDravishPlacard->setObjectName(QStringLiteral("DravishPlacard"));
    Place(mDravishPlacard, 32, 8, 576, 252, kAll);
    mDravishPlacard->hide();
    connect(mDravishPlacard, &DarkPlacard::DrawDecorations, this, &ConsoleContainer::DrawDravishDecorations);

    mJavaScriptPlacard = new DarkPlacard(this);
    mJavaScriptPlacard->setObjectName(QStringLiteral("JavaScriptPlacard"));
    // The same rectangle as the Dravish placard: the two replace each other and are not meant to
    // be shown together.
    Place(mJavaScriptPlacard, 32, 8, 576, 252, kAll);
    mJavaScriptPlacard->hide();
    connect(mJavaScriptPlacard, &DarkPlacard::DrawDecorations, this, &ConsoleContainer::DrawJavaScriptDecorations);

    // Made when the JavaScript console is first shown: the page loads only then.
    mJavaScriptLogView = nullptr;

    mJavaScriptInputField = new ConsoleInputField(ConsoleInputField::Kind::JavaScript, this);
    mJavaScriptInputField->setObjectName(QStringLiteral("JavaScriptInputField"));
    mJavaScriptInputField->setAccessibleName(QStringLiteral("JavaScript command"));
    Place(mJavaScriptInputField, 57, 239, 547, 18, kLeftRightBottom);
    mJavaScriptInputField->hide();
    connect(mJavaScriptInputField, &ConsoleInputField::Submitted, this, &ConsoleContainer::SubmitJavaScript);
    connect(mJavaScriptInputField, &ConsoleInputField::FocusLost, this, &ConsoleContainer::CommandLostFocus);

    mClearButton = new RibbonButton(this);
    mClearButton->setObjectName(QStringLiteral("ClearButton"));
    mClearButton->setCaption(QStringLiteral("Clear"));
    Place(mClearButton, 501, 14, 72, 20, kTopRight);
    connect(mClearButton, &RibbonButton::Action, this, &ConsoleContainer::DoClear);

    mInsertFunctionButton = new RibbonButton(this);
    mInsertFunctionButton->setObjectName(QStringLiteral("InsertFunctionButton"));
    mInsertFunctionButton->setCaption(QStringLiteral("Insert Function Call"));
    Place(mInsertFunctionButton, 357, 14, 136, 20, kTopRight);
    connect(mInsertFunctionButton, &RibbonButton::Action, this, &ConsoleContainer::OpenInsertFunctionDialog);

    mDravishButton = new SuperSpriteButton(this);
    mDravishButton->setObjectName(QStringLiteral("DravishButton"));
    mDravishButton->setAccessibleName(QStringLiteral("Dravish Console"));
    Place(mDravishButton, 13, 8, 19, 60, kLeftTop);
    connect(mDravishButton, &SuperSpriteButton::Action, this, [this] { SwitchToConsoleType(kDravish); });

    mJavaScriptButton = new SuperSpriteButton(this);
    mJavaScriptButton->setObjectName(QStringLiteral("JavaScriptButton"));
    mJavaScriptButton->setAccessibleName(QStringLiteral("JavaScript Console"));
    Place(mJavaScriptButton, 13, 68, 19, 65, kLeftTop);
    connect(mJavaScriptButton, &SuperSpriteButton::Action, this, [this] { SwitchToConsoleType(kJavaScript); });

    mSettingsButton = new RibbonButton(this);
    mSettingsButton->setObjectName(QStringLiteral("SettingsButton"));
    mSettingsButton->setAccessibleName(QStringLiteral("Console settings"));
    Place(mSettingsButton, 580, 14, 20, 20, kTopRight);
    Pictures::Bind(mSettingsButton,
                   [this] { mSettingsButton->setIcon(Pictures::Get(QStringLiteral("Ribbon_Settings"), mSettingsButton)); });
    mSettingsButton->MenuBuild = [this] { return SettingsButton_MenuBuild(); };
    // A null item becomes tag 0, which SettingsButton_MenuAction ignores.
    connect(mSettingsButton, &RibbonButton::MenuAction, this,
            [this](QAction *item) { SettingsButton_MenuAction(item ? item->data().toInt() : 0); });
    // Tab walks the strip as it reads, left to right.
    setTabOrder(mInsertFunctionButton, mClearButton);
    setTabOrder(mClearButton, mSettingsButton);

    mDravishLogField = new QPlainTextEdit(this);
    mDravishLogField->setObjectName(QStringLiteral("DravishLogField"));
    mDravishLogField->setAccessibleName(QStringLiteral("Dravish log"));
    Place(mDravishLogField, 36, 42, 568, 163, kAll);
    mDravishLogField->setReadOnly(true);
    // The newest lines only; the field drops the oldest itself.
    mDravishLogField->setMaximumBlockCount(LogLineLimit());
    mDravishLogField->setFrameShape(QFrame::NoFrame);
    mDravishLogField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mDravishLogField->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mDravishLogField->setFont(CodeFont());
    mDravishLogField->setStyleSheet(QStringLiteral(
        "QPlainTextEdit { background-color:#222222; color:#888888; border:none; selection-background-color:#555555; }"
        // A slim light knob on the log's own dark ground, in both appearances.
        "QScrollBar:vertical { background:#222222; width:9px; margin:2px 1px; }"
        "QScrollBar::handle:vertical { background:#888888; border-radius:3px; min-height:24px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height:0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background:none; }"));
    mDravishLogField->hide();
    // A scroll area gets its mouse events at the viewport, not at the field itself, so the filter
    // has to sit there. It covers the click that changes no selection and therefore raises no
    // selectionChanged.
    mDravishLogField->viewport()->installEventFilter(this);
    connect(mDravishLogField, &QPlainTextEdit::selectionChanged, this, [this] {
        // A selection is for copying; a plain click hands the focus back to the input.
        if (!mDravishLogField->isVisible())
            return;
        if (mDravishLogField->textCursor().hasSelection())
            mDravishLogField->setFocus();
        else
            mDravishInputField->setFocus();
    });

    mDravishDecoder = new DravishDisplay(this);
    mDravishDecoder->setObjectName(QStringLiteral("DravishDecoder"));
    mDravishDecoder->setAccessibleName(QStringLiteral("Decoded command"));
    mDravishDecoder->consoleMode = true;
    Place(mDravishDecoder, 47, 237, 557, 20, kLeftRightBottom);
    mDravishDecoder->hide();

    mDravishInputField = new ConsoleInputField(ConsoleInputField::Kind::Dravish, this);
    mDravishInputField->setObjectName(QStringLiteral("DravishInputField"));
    mDravishInputField->setAccessibleName(QStringLiteral("Dravish command"));
    Place(mDravishInputField, 53, 216, 551, 18, kLeftRightBottom);
    mDravishInputField->hide();
    connect(mDravishInputField, &ConsoleInputField::Submitted, this, &ConsoleContainer::SubmitDravish);
    connect(mDravishInputField, &ConsoleInputField::FocusLost, this, &ConsoleContainer::CommandLostFocus);
    // textChanged also fires for text set by code, so a function call put in by InsertIntoInput is
    // decoded without a further call.
    connect(mDravishInputField, &QLineEdit::textChanged, mDravishDecoder, &DravishDisplay::setCodeString);

    mDravishContextView = new CommandContextView(this);
    mDravishContextView->setObjectName(QStringLiteral("DravishContextView"));
    // The strip reaches to x 573 and so crosses the place of the Insert Function Call and Clear
    // buttons (357 to 573). SwitchToConsoleType therefore hides those two whenever it brings up
    // the Dravish console.
    Place(mDravishContextView, 44, 18, 529, 14, kLeftTopRight);
    mDravishContextView->hide();

    // The tabs stand in the form; the opening hides them while the JavaScript
    // console is off, moving the Dravish console to their place.
    for (RibbonButton *button : { mClearButton, mInsertFunctionButton })
        button->hide();
    SetTabSprites(true);
}

bool ConsoleContainer::eventFilter(QObject *watched, QEvent *event)
{
    // A plain click into the log (nothing selected) hands the focus back to the input.
    if (watched == mDravishLogField->viewport() && event->type() == QEvent::MouseButtonRelease
        && !mDravishLogField->textCursor().hasSelection())
        mDravishInputField->setFocus();
    // The base class's answer is returned, so the log still handles the release itself.
    return QWidget::eventFilter(watched, event);
}

// Opening waits for the first show because DoClear asks isVisible, which is false for children of
// a container not yet shown. The flag is set before the call, so a show event arriving meanwhile
// cannot start it twice.
void ConsoleContainer::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!mOpened) {
        mOpened = true;
        Opening();
    }
}

// The layout is settled before a console is chosen. While the JavaScript console is off the stored
// type is passed over: a stored 1 still opens the Dravish console, and the switch then stores 0.
void ConsoleContainer::Opening()
{
    mAutoScroll = PreferencesModule::BooleanValue(kAutoScrollKey, true);
    mJavaScriptEnabled = PreferencesModule::BooleanValue(kJavaScriptKey, false);
    UpdateUIMode();
    const qint64 type = PreferencesModule::IntegerValue(kActiveTypeKey, 0);
    SwitchToConsoleType(mJavaScriptEnabled ? int(type) : kDravish);
    AppendMVLine(QStringLiteral(" "), kCommand);
    DoClear();
}

// --- device and page

void ConsoleContainer::setMorvantis(Morvantis *device)
{
    mMorvantis = device;
    mDravishContextView->setMorvantis(device);
    // Without a log view there is nothing to load yet; SwitchToConsoleType loads the page when it
    // makes the view.
    if (device && mJavaScriptLogView)
        LoadConsolePage();
}

// Does nothing without a device or a page. An empty address leaves the current page and its loaded
// flag as they are.
void ConsoleContainer::LoadConsolePage()
{
    if (!mMorvantis || !mJavaScriptPage)
        return;
    const QString address = mMorvantis->GetPreferredAddress();
    if (!address.isEmpty()) {
        // Cleared before the load starts, so scripts given in the meantime are queued for the new
        // page instead of running in the one being left.
        mPageLoaded = false;
        mJavaScriptPage->LoadURL(QUrl(QStringLiteral("http://") + address + QStringLiteral("/console")));
    }
}

// A script is recorded in every case, then run, queued until the load ends, or, with no page made
// yet, dropped. Dropping an early setAutoscroll does no harm, because SwitchToConsoleType sends
// the current setting when it brings the page up.
void ConsoleContainer::RunInPage(const QString &script)
{
    mPageScripts.append(script);
    // Run before the device's page is there, a script would meet the blank one.
    if (!mJavaScriptPage)
        return;
    if (mPageLoaded)
        mJavaScriptPage->RunJavaScript(script);
    else
        mPendingScripts.append(script);
}

QString ConsoleContainer::SendCommandScript(const QString &line)
{
    // The line as a JSON string: the page receives it exactly as typed.
    const QByteArray array = QJsonDocument(QJsonArray { QJsonValue(line) }).toJson(QJsonDocument::Compact);
    // A JSON document holds an array or object at its top, so the line travels in a one-element
    // array whose brackets are cut off here. The line say "hi" becomes ["say \"hi\""], and the
    // result is sendCommand("say \"hi\"");
    return QStringLiteral("sendCommand(") + QString::fromUtf8(array.mid(1, array.size() - 2)) + QStringLiteral(");");
}

// --- the Dravish log

int ConsoleContainer::LogLineLimit()
{
    return gLogLineLimit.load();
}

void ConsoleContainer::SetLogLineLimit(int lines)
{
    // Negative numbers count like 0 and bring back kLogLineLimit.
    gLogLineLimit.store(lines > 0 ? lines : kLogLineLimit);
}

// A command starts a new line; a reply is added to the end of the last one, so a command and its
// answer read as "# command → reply". Line feeds inside the text start new lines, which count
// towards the log's limit.
void ConsoleContainer::AppendMVLine(const QString &text, LineKind kind, const QColor &replyColor)
{
    QTextDocument *document = mDravishLogField->document();
    // The text is written through a cursor on the document, which works although the field is
    // read-only for the user.
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat plain;
    plain.setForeground(kLogText);
    plain.setFont(CodeFont());
    if (kind == kReply) {
        // The input's selection and caret are read before the log changes and put back afterwards,
        // so a reply arriving while the user types does not disturb them.
        const int inputStart = mDravishInputField->selectionStart();
        const int inputLength = mDravishInputField->selectedText().size();
        const int caret = mDravishInputField->cursorPosition();
        QTextCharFormat arrow = plain;
        arrow.setFontPointSize(11);
        cursor.insertText(QStringLiteral(" "), plain);
        cursor.insertText(QString(QChar(0x2192)), arrow);
        cursor.insertText(QStringLiteral(" "), plain);
        QTextCharFormat reply = plain;
        // A colour from the caller wins; the default argument is an invalid QColor and means none
        // was given. Otherwise the start of the text decides: "error: x" turns red, while the same
        // text with a space in front stays grey.
        reply.setForeground(replyColor.isValid()                                          ? replyColor
                                : text.startsWith(QStringLiteral("Error:"), Qt::CaseInsensitive) ? kError
                                                                                                  : kReplyColor);
        cursor.insertText(text, reply);
        // selectionStart is -1 when nothing is selected, and then only the caret is restored.
        // setSelection itself leaves the caret at the end of the selection.
        if (inputStart >= 0 && inputLength > 0)
            mDravishInputField->setSelection(inputStart, inputLength);
        else
            mDravishInputField->setCursorPosition(caret);
    } else {
        // An empty document already has one block, so the first line after a clear goes into it
        // and no blank line is left at the top.
        if (!document->isEmpty())
            cursor.insertBlock();
        QTextCharFormat marker = plain;
        marker.setForeground(kMarker);
        marker.setFontWeight(QFont::Bold);
        cursor.insertText(QStringLiteral("# "), marker);
        QTextCharFormat command = plain;
        command.setForeground(kCommandColor);
        cursor.insertText(text, command);
    }
    // The maximum is read after the insertion, because the new lines have raised it. With auto
    // scroll off the view stays where the user left it.
    if (mAutoScroll)
        mDravishLogField->verticalScrollBar()->setValue(mDravishLogField->verticalScrollBar()->maximum());
}

// Asks isVisible, so only the console really on screen is cleared, and nothing happens while the
// container is not shown. The JavaScript log belongs to the page, which has to clear it by script.
void ConsoleContainer::DoClear()
{
    if (mDravishLogField->isVisible())
        mDravishLogField->clear();
    else if (mJavaScriptLogView && mJavaScriptLogView->isVisible())
        RunInPage(QStringLiteral("clearLog();"));
}

void ConsoleContainer::DoCopyAll()
{
    // Copies at most the first 99999 characters, counted from the top of the log, without the
    // colours.
    QApplication::clipboard()->setText(mDravishLogField->toPlainText().left(99999));
}

// An empty line is recorded and logged but not sent. The command is logged before sending because
// the device can answer inside SendDravish, and that reply must land behind its own command.
void ConsoleContainer::SubmitDravish(const QString &text)
{
    mDravishInputField->Record(text);
    AppendMVLine(text, kCommand);
    if (mMorvantis && !text.isEmpty()) {
        // A device that answers a request it refuses at once (error 110) has said why already.
        const qint64 answered = mAnswers;
        if (!mMorvantis->SendDravish(text, this, QVariant(), 0) && mAnswers == answered)
            AppendMVLine(QStringLiteral("Not sent: the controller cannot be reached."), kReply, kLogText);
    }
    mDravishInputField->ResetHistoryPosition();
}

void ConsoleContainer::HTTP_ReceiveResponse(const QByteArray &reply, qint64, const QVariant &, qint64 errorCode)
{
    // Counted before the error check, since an error also writes a line and SubmitDravish must see
    // it as an answer.
    ++mAnswers;
    if (errorCode != 0) {
        DebugExtensions::Log(QStringLiteral("Received error ") + QString::number(errorCode)
                             + QStringLiteral(" in ConsoleContainer HTTP_ReceiveResponse"));
        AppendMVLine(QStringLiteral("No reply (error ") + QString::number(errorCode) + QLatin1Char(')'), kReply, kLogText);
        return;
    }
    // An empty reply still writes its arrow, which shows that the device has answered.
    AppendMVLine(QString::fromUtf8(reply), kReply);
}

void ConsoleContainer::SubmitJavaScript(const QString &text)
{
    // Unlike in the Dravish console, an empty line leaves no trace here, not even in the input's
    // history.
    if (text.isEmpty())
        return;
    mJavaScriptInputField->Record(text);
    RunInPage(SendCommandScript(text));
    mJavaScriptInputField->ResetHistoryPosition();
}

// --- which console

void ConsoleContainer::SetTabSprites(bool dravishSelected)
{
    const QString dravish = dravishSelected ? QStringLiteral("Dravish_Tab_Sprite_Selected") : QStringLiteral("Dravish_Tab_Sprite_Normal");
    const QString javaScript = dravishSelected ? QStringLiteral("JavaScript_Tab_Sprite_Normal") : QStringLiteral("JavaScript_Tab_Sprite_Selected");
    mDravishButton->setSprite(Pictures::Get(dravish, mDravishButton));
    // The dark picture has the same name with a suffix, for example
    // Dravish_Tab_Sprite_Selected_Dark, so each tab state needs both pictures.
    mDravishButton->setDarkSprite(Pictures::Get(dravish + QStringLiteral("_Dark"), mDravishButton));
    mJavaScriptButton->setSprite(Pictures::Get(javaScript, mJavaScriptButton));
    mJavaScriptButton->setDarkSprite(Pictures::Get(javaScript + QStringLiteral("_Dark"), mJavaScriptButton));
}

// The choice is saved even when the wanted console is already up; the early return then leaves
// controls and focus alone. isHidden is asked because it tells what was set on the placard itself,
// whether or not the window is on screen. Both placards start hidden, so the first call does the
// full switch.
void ConsoleContainer::SwitchToConsoleType(int type)
{
    if (type == kDravish) {
        PreferencesModule::SetIntegerValue(kActiveTypeKey, 0);
        if (!mDravishPlacard->isHidden())
            return;
        SetTabSprites(true);
        for (QWidget *control : { static_cast<QWidget *>(mInsertFunctionButton), static_cast<QWidget *>(mClearButton),
                                  static_cast<QWidget *>(mJavaScriptInputField), static_cast<QWidget *>(mJavaScriptPlacard) })
            control->hide();
        if (mJavaScriptLogView)
            mJavaScriptLogView->hide();
        for (QWidget *control : { static_cast<QWidget *>(mDravishPlacard), static_cast<QWidget *>(mDravishContextView),
                                  static_cast<QWidget *>(mDravishLogField), static_cast<QWidget *>(mDravishInputField),
                                  static_cast<QWidget *>(mDravishDecoder) })
            control->show();
        mDravishInputField->setFocus();
        mDravishInputField->ResetHistoryPosition();
    } else if (type == kJavaScript) {
        PreferencesModule::SetIntegerValue(kActiveTypeKey, 1);
        if (!mJavaScriptPlacard->isHidden())
            return;
        SetTabSprites(false);
        for (QWidget *control : { static_cast<QWidget *>(mDravishContextView), static_cast<QWidget *>(mDravishLogField),
                                  static_cast<QWidget *>(mDravishInputField), static_cast<QWidget *>(mDravishDecoder),
                                  static_cast<QWidget *>(mDravishPlacard) })
            control->hide();
        if (!mJavaScriptPage) {
            mJavaScriptPage = HTMLView::Make(HTMLView::Kind::ConsolePage, this);
            // The callback is set before LoadConsolePage runs below, so the end of the first load
            // is not missed.
            if (mJavaScriptPage)
                mJavaScriptPage->OnLoaded([this] {
                    mPageLoaded = true;
                    // The queue is emptied before its scripts run, in the order they were given,
                    // so a later load of another device's page does not repeat them.
                    for (const QString &script : std::exchange(mPendingScripts, {}))
                        mJavaScriptPage->RunJavaScript(script);
                });
        }
        if (mJavaScriptPage && !mJavaScriptLogView) {
            // The page loads only once the JavaScript console is shown, and gets no bridge.
            mJavaScriptLogView = mJavaScriptPage->widget();
            mJavaScriptLogView->setObjectName(QStringLiteral("JavaScriptLogView"));
            mJavaScriptLogView->setAccessibleName(QStringLiteral("JavaScript console"));
            // Measured from the placard as it is now, since the container may have been resized
            // since it was made. At the original size this gives x 36, width 568 and height 187,
            // ending at 229, just above the rule at 232.
            Place(mJavaScriptLogView, mJavaScriptPlacard->x() + 4, 42, mJavaScriptPlacard->width() - 8,
                  mJavaScriptPlacard->height() - 65, kAll);
            // A view made this late would lie on top of its siblings and could cover the input.
            mJavaScriptLogView->stackUnder(mJavaScriptInputField);
            LoadConsolePage();
        }
        for (QWidget *control : { static_cast<QWidget *>(mJavaScriptPlacard), static_cast<QWidget *>(mInsertFunctionButton),
                                  static_cast<QWidget *>(mClearButton), static_cast<QWidget *>(mJavaScriptInputField),
                                  mJavaScriptLogView })
            if (control)
                control->show();
        mJavaScriptInputField->setFocus();
        // Sent at each real switch because the setting may have changed while there was no page to
        // tell. The page is normally still loading the first time, so the script waits in the
        // queue.
        RunInPage(mAutoScroll ? QStringLiteral("setAutoscroll( true );") : QStringLiteral("setAutoscroll( false );"));
        mJavaScriptInputField->ResetHistoryPosition();
    } else {
        // Any other type shows and saves nothing; only the history positions are reset.
        mDravishInputField->ResetHistoryPosition();
        mJavaScriptInputField->ResetHistoryPosition();
    }
}

// Runs only when the setting and the tabs disagree. The tabs start out shown, so an enabled
// JavaScript console keeps the first layout, while a disabled one hides them and moves the Dravish
// placard from x 32 to the tab's 13. SetLeft's result for the placard is passed on so that the
// strip, log, input and decoder follow it. The JavaScript controls stay put.
void ConsoleContainer::UpdateUIMode()
{
    using DesktopUIExtensions::SetLeft;
    const QList<QWidget *> others { mDravishContextView, mDravishLogField, mDravishInputField, mDravishDecoder };
    if (mJavaScriptEnabled && mJavaScriptButton->isHidden()) {
        mDravishButton->show();
        mJavaScriptButton->show();
        const int shift = SetLeft(mDravishPlacard, DesktopUIExtensions::Right(mDravishButton), false);
        for (QWidget *control : others)
            SetLeft(control, shift, true);
    }
    if (!mJavaScriptEnabled && !mJavaScriptButton->isHidden()) {
        mDravishButton->hide();
        mJavaScriptButton->hide();
        const int shift = SetLeft(mDravishPlacard, mDravishButton->x(), false);
        for (QWidget *control : others)
            SetLeft(control, shift, true);
    }
}

int ConsoleContainer::FocusField() const
{
    // The window's focusWidget is asked, not hasFocus, because it still names the input while
    // another window is active.
    const QWidget *focus = window() ? window()->focusWidget() : nullptr;
    if (!mDravishInputField->isHidden() && focus == mDravishInputField)
        return kDravishFocus;
    if (!mJavaScriptInputField->isHidden() && focus == mJavaScriptInputField)
        return kJavaScriptFocus;
    return kNoFocus;
}

void ConsoleContainer::setFocusField(int code)
{
    if (code == -1) {
        // Turning the JavaScript console off stores the Dravish type through SwitchToConsoleType,
        // so -1 does not bring it back on by itself afterwards.
        code = PreferencesModule::IntegerValue(kActiveTypeKey, 0) == kJavaScript ? kJavaScriptFocus : kDravishFocus;
    }
    if (code == kDravishFocus) {
        SwitchToConsoleType(kDravish);
        // Set again because SwitchToConsoleType returns early, without touching the focus, when
        // this console is already up.
        mDravishInputField->setFocus();
    } else if (code == kJavaScriptFocus) {
        // Asking for the JavaScript input also turns its console on and saves that. The tabs are
        // put in place before the switch, so the user has a way back.
        if (!mJavaScriptEnabled) {
            mJavaScriptEnabled = true;
            PreferencesModule::SetBooleanValue(kJavaScriptKey, true);
            UpdateUIMode();
        }
        SwitchToConsoleType(kJavaScript);
        mJavaScriptInputField->setFocus();
    }
}

// --- settings menu

QMenu *ConsoleContainer::SettingsButton_MenuBuild()
{
    // Check marks and enabled states are worked out while building, so a menu kept from an earlier
    // press would show old ones. The tags are what SettingsButton_MenuAction switches on and do
    // not follow the order of the items.
    auto *menu = new QMenu(this);
    const auto add = [menu](const QString &text, int tag) {
        QAction *item = menu->addAction(text);
        item->setData(tag);
        return item;
    };
    add(QStringLiteral("Clear Log"), 3);
    // DoCopyAll reads only the Dravish log, so the item is off while the JavaScript log is up.
    add(QStringLiteral("Copy Log to Clipboard"), 4)->setEnabled(!mJavaScriptLogView || mJavaScriptLogView->isHidden());
    add(QStringLiteral("Insert Function Call\u2026"), 7);
    menu->addSeparator();
    QAction *dravish = add(QStringLiteral("Dravish Console"), 5);
    dravish->setCheckable(true);
    dravish->setChecked(!mDravishLogField->isHidden());
    dravish->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    QAction *javaScript = add(QStringLiteral("JavaScript Console"), 6);
    javaScript->setCheckable(true);
    // The view does not exist before the JavaScript console is first shown, which counts as
    // unchecked.
    javaScript->setChecked(mJavaScriptLogView && !mJavaScriptLogView->isHidden());
    javaScript->setShortcut(QKeySequence(QStringLiteral("Ctrl+J")));
    menu->addSeparator();
    QAction *scroll = add(QStringLiteral("Auto Scroll Log"), 2);
    scroll->setCheckable(true);
    scroll->setChecked(mAutoScroll);
    QAction *enable = add(QStringLiteral("Enable JavaScript Console"), 1);
    enable->setCheckable(true);
    enable->setChecked(mJavaScriptEnabled);
    return menu;
}

void ConsoleContainer::SettingsButton_MenuAction(int tag)
{
    switch (tag) {
    case 4:
        DoCopyAll();
        break;
    case 3:
        DoClear();
        break;
    case 7:
        OpenInsertFunctionDialog();
        break;
    case 5:
        setFocusField(kDravishFocus);
        break;
    case 6:
        setFocusField(kJavaScriptFocus);
        break;
    case 2:
        // The Dravish log looks at the flag at its next line, so turning it on does not scroll at
        // once; the page keeps its own setting and has to be told.
        mAutoScroll = !mAutoScroll;
        RunInPage(mAutoScroll ? QStringLiteral("setAutoscroll( true );") : QStringLiteral("setAutoscroll( false );"));
        PreferencesModule::SetBooleanValue(kAutoScrollKey, mAutoScroll);
        break;
    case 1:
        mJavaScriptEnabled = !mJavaScriptEnabled;
        PreferencesModule::SetBooleanValue(kJavaScriptKey, mJavaScriptEnabled);
        // Done before UpdateUIMode hides the tabs, or the JavaScript console could stay up with no
        // tab left to leave it.
        if (!mJavaScriptEnabled)
            SwitchToConsoleType(kDravish);
        UpdateUIMode();
        break;
    default:
        break;
    }
}

// --- placards

void ConsoleContainer::DrawDravishDecorations(QPainter *g)
{
    // Positions are relative to the placard, 8 pixels below the container's top. At height 252 the
    // lower rule is at 200, the prompt's baseline at 219 beside the input, and the filled band
    // from 226 to 250 lies behind the decoder. Moving one of these controls means changing the
    // numbers here as well.
    const int w = mDravishPlacard->width(), h = mDravishPlacard->height();
    g->setPen(kLogText);
    g->drawLine(4, 30, w - 8, 30);
    g->drawLine(4, h - 52, w - 8, h - 52);
    g->setFont(CodeFont());
    g->setPen(kMarker);
    g->drawText(9, h - 33, QStringLiteral("#"));
    g->fillRect(2, h - 26, w - 4, 24, QColor(0x33, 0x33, 0x33));
}

void ConsoleContainer::DrawJavaScriptDecorations(QPainter *g)
{
    // The lower rule and the prompt are measured from the bottom edge, so they stay with the input
    // when the placard grows. At height 252 they are at 224 and 242.
    const int w = mJavaScriptPlacard->width(), h = mJavaScriptPlacard->height();
    g->setPen(kLogText);
    g->drawLine(4, 30, w - 8, 30);
    g->drawLine(4, h - 28, w - 8, h - 28);
    g->setFont(CodeFont());
    g->setPen(kMarker);
    // The full-width prompt, or ">" where no installed font has that sign.
    const QChar prompt(0xFF1E);
    g->drawText(9, h - 10, QFontMetrics(g->font()).inFont(prompt) ? QString(prompt) : QStringLiteral(">"));
}

// --- inserting a function call

void ConsoleContainer::OpenInsertFunctionDialog()
{
    // The sources are asked for at each opening, so the chooser lists the show as it is now;
    // without a provider it gets empty ones.
    auto *chooser = new FunctionsAddEventWindow(window(), mSources ? mSources() : FunctionsAddEventWindow::Sources(), false);
    chooser->AddFunction = [this](FunctionsAddEventWindow *window, const QJsonObject &function, const QString &target) {
        AddFunction(window, function, target);
    };
    chooser->AddText = [this](FunctionsAddEventWindow *window, const QString &text) { AddText(window, text); };
    // The editor window is held by a QPointer, which turns null when that window is deleted; the
    // chooser then opens over this container's own window.
    chooser->OpenOver(mEditorWindow ? mEditorWindow.data() : window());
}

void ConsoleContainer::AddFunction(FunctionsAddEventWindow *, const QJsonObject &function, const QString &target)
{
    const QString name = FunctionHelpPage::Text(function, QStringLiteral("name"), QStringLiteral("?"));
    QString params = FunctionHelpPage::Text(function, QStringLiteral("params"));
    static const QRegularExpression names(QStringLiteral("([a-z0-9\\_-]+)"), QRegularExpression::CaseInsensitiveOption);
    // Marks each parameter as a placeholder to be filled in, leaving commas and spaces alone:
    // "cue, fade-time" becomes "__cue__, __fade-time__". Letters, digits, underscores and hyphens
    // belong to a name.
    params.replace(names, QStringLiteral("__\\1__"));
    const QString prefix = target.isEmpty() ? QString() : target + QLatin1Char('.');
    const QString call = prefix + name + QLatin1Char('(') + params + QStringLiteral(");");
    // With target Main and function go(cue) the JavaScript input gets Main.go(__cue__); and the
    // Dravish input the same text in square brackets.
    InsertIntoInput(mDravishInputField->isHidden() ? call : QLatin1Char('[') + call + QLatin1Char(']'));
}

void ConsoleContainer::AddText(FunctionsAddEventWindow *, const QString &text)
{
    InsertIntoInput(text);
}

// Replaces the selection, or inserts at the caret when there is none. With "a b" and the b
// selected, start is 2 and length 1; inserting "[f();]" gives "a [f();]" with the caret at 2 + 6 =
// 8.
void ConsoleContainer::InsertIntoInput(const QString &text)
{
    ConsoleInputField *field = mDravishInputField->isHidden() ? mJavaScriptInputField : mDravishInputField;
    const bool selected = field->hasSelectedText();
    const int start = selected ? field->selectionStart() : field->cursorPosition();
    const int length = selected ? int(field->selectedText().size()) : 0;
    const QString old = field->text();
    // setText drops the selection and moves the caret, so the start, the length and the old text
    // are all taken before it.
    field->setText(old.left(start) + text + old.mid(start + length));
    const int caret = start + int(text.size());
    field->setCursorPosition(caret);
    // The Dravish input also keeps a saved selection, which is set to the new caret with length 0
    // so that it does not refer to the text before the insertion.
    if (field == mDravishInputField)
        field->setSavedSelection(caret, 0);
}
