/*
 * Builds the editing window, places it by its anchor and reports the outcome through signals and
 * one callback. OK and, unless the window is to stay open, losing activation both run Commit,
 * which sends the text; Cancel closes without sending it. These closing paths share mClosing, so
 * whichever comes first decides and the later ones do nothing. The caller sets TestScript after
 * construction, and the window asks it again at each activation whether a test can run.
 */
#include "pickers/MVScriptWindow.h"

#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/fields/SuperTextArea.h"
#include "pickers/DravishDisplay.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShowEvent>
#include <QVBoxLayout>

// The anchor serves only for placement and is not made the parent, so whoever creates the window
// has to see to its deletion.
MVScriptWindow::MVScriptWindow(QWidget *anchor, const QString &script, bool showTest, qint64 hOffset,
                               qint64 vOffset, qint64 width, qint64 height, bool stayOpen,
                               const QVariant &data)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), mStayOpen(stayOpen)
{
    Q_UNUSED(width);
    setWindowTitle(QStringLiteral("Dravish"));
    setMinimumSize(kWidth, kHeight);
    resize(kWidth, kHeight);

    mText = new SuperTextArea(this);
    mText->setAccessibleName(QStringLiteral("Script"));
    mText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mText->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mText->setTabChangesFocus(false);
    // Key presses reach the focused text area first; the filter sees them before the area turns
    // them into text.
    mText->installEventFilter(this);

    mDisplay = new DravishDisplay(this);
    mDisplay->setAccessibleName(QStringLiteral("Script line"));
    mDisplay->setFocusPolicy(Qt::NoFocus);
    mDisplay->setFixedHeight(24);

    mTest = new SuperPushButton(QStringLiteral("Test"), this);
    mCancel = new SuperPushButton(QStringLiteral("Cancel"), this);
    mOK = new SuperPushButton(QStringLiteral("OK"), this);
    mOK->setDefault(true);
    for (SuperPushButton *button : { mTest, mCancel, mOK })
        button->setMinimumWidth(80);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(mTest);
    buttons->addStretch(1);
    buttons->addWidget(mCancel);
    buttons->addWidget(mOK);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(6);
    column->addWidget(mText, 1);
    column->addWidget(mDisplay);
    column->addLayout(buttons);

    connect(mOK, &SuperPushButton::Pressed, this, &MVScriptWindow::OKButton_Pressed);
    connect(mCancel, &SuperPushButton::Pressed, this, &MVScriptWindow::CancelButton_Pressed);
    connect(mTest, &SuperPushButton::Pressed, this, &MVScriptWindow::TestButton_Pressed);
    connect(mText, &SuperTextArea::TextChanged, this, [this] { mTest->setEnabled(!mText->toPlainText().isEmpty()); });
    connect(mText, &SuperTextArea::SelectionChanged, this, [this] { UpdateScriptDisplay(mText, *mDisplay); });

    int x = 0;
    int y = 0;
    MorvantisUIHelpers::ConvertToGlobalCoordinates(anchor, x, y);
    // With height -1, an anchor 22 px high whose global y is 100, and vOffset 0, the window's top
    // lands at 100 + 0 + 22 + 2 = 124.
    const qint64 anchorHeight = height >= 0 ? height : (anchor ? anchor->height() : 0);
    move(int(x + hOffset + 1), int(y + vOffset + anchorHeight + 2));

    mText->setMText(script);
    // The cursor goes to the start so that the display opens on the script's first line.
    QTextCursor start = mText->textCursor();
    start.setPosition(0);
    mText->setTextCursor(start);
    // Called directly so the display is filled even when moving the cursor raised no
    // SelectionChanged.
    UpdateScriptDisplay(mText, *mDisplay);
    mTest->setVisible(showTest);
    // TestScript cannot be set yet inside the constructor, so the first state depends on the text
    // alone; Activated asks the callback later.
    mTest->setEnabled(!script.isEmpty());
    userData = data;
}

void MVScriptWindow::OKButton_Pressed()
{
    Commit();
}

void MVScriptWindow::CancelButton_Pressed()
{
    if (mClosing)
        return;
    // Set before the signal and the close: closing takes the activation away, and without the flag
    // that would commit the cancelled text.
    mClosing = true;
    emit WillBeClosing();
    CloseWindow();
}

void MVScriptWindow::TestButton_Pressed()
{
    if (TestScript)
        TestScript(mText->toPlainText());
}

void MVScriptWindow::Activated()
{
    // The empty text only asks whether a test could run. The answer replaces the state set by the
    // last text change, until the text changes again.
    mTest->setEnabled(TestScript ? TestScript(QString()) : false);
}

void MVScriptWindow::DidDeactivate()
{
    if (!mStayOpen)
        Commit();
}

void MVScriptWindow::Commit()
{
    if (mClosing)
        return;
    // Set first, so the deactivation caused by closing cannot send ChangeScript a second time.
    mClosing = true;
    emit ChangeScript(mText->toPlainText());
    emit WillBeClosing();
    CloseWindow();
}

void MVScriptWindow::CloseWindow()
{
    close();
}

void MVScriptWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, such as a restore after minimising; the font
    // is set up once, at the first show made by the program.
    if (event->spontaneous() || mOpened)
        return;
    mOpened = true;
    // Opening: the code font at the default size, and no substitution that
    // would alter the script.
    QFont code = mText->font();
    code.setFamily(MorvantisUIHelpers::CODE_FONT());
    mText->setFont(code);
    mText->setAllowAutomaticTextSubstitution(false);
}

void MVScriptWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || mClosing)
        return;
    if (isActiveWindow())
        Activated();
    else
        DidDeactivate();
}

void MVScriptWindow::keyPressEvent(QKeyEvent *event)
{
    // Escape is the Cancel button's key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        mCancel->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool MVScriptWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mText && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Key_Enter is the keypad's key and confirms. The main Return key is Key_Return and passes
        // on to the text area.
        if (key->key() == Qt::Key_Enter) {
            mOK->click();
            return true;
        }
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            // Inserted by hand and then swallowed, so a plain Tab puts a tab into the script; with
            // a modifier the key passes through.
            mText->textCursor().insertText(QStringLiteral("\t"));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
