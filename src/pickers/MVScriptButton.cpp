/*
 * Holds one script text and paints it as a single line, while PickerButton runs the press, the
 * release and the editor's life. A text confirmed in the window comes back through ChangeScript,
 * is stored and then announced. Test requests from the window and from an Option-click both end in
 * the TestScript callback.
 */
#include "pickers/MVScriptButton.h"

#include "controls/drawing/MorvantisUIHelpers.h"
#include "pickers/MVScriptWindow.h"

#include <QPainter>

namespace {
constexpr double kHue = 0.3;
}

MVScriptButton::MVScriptButton(QWidget *parent) : PickerButton(Kind { true, true, true }, parent)
{
    setAccessibleName(QStringLiteral("Script"));
}

void MVScriptButton::setScript(const QString &script)
{
    mScript = script;
    update();
}

MVScriptWindow *MVScriptButton::scriptWindow() const
{
    return qobject_cast<MVScriptWindow *>(editor());
}

void MVScriptButton::ChangeScriptHandler(const QString &text)
{
    // Stored before the signal goes out, so a listener that calls script() reads the new text.
    setScript(text);
    update();
    emit UserChanged();
}

bool MVScriptButton::TestScriptHandler(const QString &text)
{
    return TestScript ? TestScript(text) : false;
}

QWidget *MVScriptButton::CreateEditor()
{
    auto *window = new MVScriptWindow(this, mScript, showTestScript, 0, 0, -1, -1, false, QString());
    connect(window, &MVScriptWindow::ChangeScript, this, &MVScriptButton::ChangeScriptHandler);
    window->TestScript = [this](const QString &text) { return TestScriptHandler(text); };
    return window;
}

void MVScriptButton::OptionRelease()
{
    if (TestScript)
        TestScript(mScript);
}

void MVScriptButton::Paint(QPainter &g)
{
    // The font is set before PaintFace, which measures and draws with g's font.
    QFont font = g.font();
    font.setPointSize(12);
    font.setItalic(mScript.isEmpty());
    g.setFont(font);
    const QString shown = mScript.isEmpty() ? QStringLiteral("None") : MorvantisUIHelpers::MakeSingleLineDravish(mScript);
    PaintFace(g, shown, kHue, mScript);
}

void MVScriptButton::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    Paint(g);
}
