#include "pickers/MVScriptButton.h"

#include "controls/drawing/MorvantisUIHelpers.h"
#include "pickers/MVScriptWindow.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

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
    QFont font = g.font();
    font.setPointSize(12);
    font.setItalic(mScript.isEmpty());
    g.setFont(font);
    const QString shown = mScript.isEmpty() ? QStringLiteral("None") : MorvantisUIHelpers::MakeSingleLineDravish(mScript);
    const QFontMetricsF metrics(font);
    const QString label = LayOutFace(metrics, shown);
    const int w = int(preferredWidth());
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setBrush(MorvantisUIHelpers::GetPopupButtonColor(0, kHue, isEnabled(), highlighted(), QString()));
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRectF(0, 0, w, height()), 8, 8);
    g.setBrush(Qt::NoBrush);
    g.setPen(MorvantisUIHelpers::GetPopupButtonColor(1, kHue, isEnabled(), highlighted(), QString()));
    g.drawRoundedRect(QRectF(0.5, 0.5, w - 1, height() - 1), 8, 8);
    g.setPen(MorvantisUIHelpers::GetPopupButtonColor(2, kHue, isEnabled(), highlighted(), mScript));
    const int baseline = int(std::trunc(metrics.ascent() + (height() - metrics.height()) / 2));
    g.drawText(8, baseline, label);
}

void MVScriptButton::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    Paint(g);
}
