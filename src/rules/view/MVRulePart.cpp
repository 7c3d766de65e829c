#include "rules/view/MVRulePart.h"

#include "common/Exception.h"
#include "common/colors/ColorExtensions.h"
#include "common/text/StringExtensions.h"
#include "controls/drawing/MorvantisUIHelpers.h"
#include "controls/drawing/Pictures.h"
#include "rules/view/MVRuleView.h"

#include <QFontMetricsF>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {

const QString kChoose = QStringLiteral("Choose…");
const QString kNone = QStringLiteral("None");
constexpr double kScriptHue = 0.3;

double HueOf(const MVRulePhrase *phrase)
{
    if (!phrase)
        return 0.3;
    switch (phrase->type) {
    case MVRulePhrase::Whenever:
        return 0.8;
    case MVRulePhrase::And:
    case MVRulePhrase::Or:
        return 0.7;
    case MVRulePhrase::Set:
        return 0.9;
    case MVRulePhrase::To:
        return 0.5;
    case MVRulePhrase::Function:
        return phrase->code() == 255 ? 0.0 : 0.3;
    default:
        return 0.3;
    }
}

void SetStyle(QPainter &g, bool bold, bool italic, bool underline)
{
    QFont font = g.font();
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    g.setFont(font);
}

qint64 Cut(qreal value)
{
    return qint64(std::floor(value));
}

// (20 - text height) / 2 + y + ascent
qreal Baseline(const QPainter &g, qint64 y)
{
    const QFontMetricsF metrics(g.font());
    return (MVRulePart::kRowHeight - metrics.height()) / 2 + qreal(y) + metrics.ascent();
}

} // namespace

MVRulePart::MVRulePart(MVRuleView *view)
    : mParentView(view)
{ }

MVRulePart::~MVRulePart()
{
    delete menu.data();
}

MVRulePart::Ptr MVRulePart::MakeStaticText(MVRuleView *view, const QString &text, qint64 variation, bool newLine)
{
    auto part = std::make_shared<MVRulePart>(view);
    part->type = StaticText;
    part->text = text;
    part->variation = variation;
    part->newLine = newLine;
    return part;
}

MVRulePart::Ptr MVRulePart::OnParameter(MVRuleView *view, PartType type, const MVRulePhrasePtr &phrase, qint64 index)
{
    if (!phrase)
        throw RuntimeException(QStringLiteral("Nil object: no phrase"));
    auto part = std::make_shared<MVRulePart>(view);
    part->value = phrase->Param(index);
    part->type = type;
    part->phrase = phrase;
    part->phraseIndex = index;
    return part;
}

MVRulePart::Ptr MVRulePart::MakeMenu(MVRuleView *view, const MVRulePhrasePtr &phrase, qint64 index, QMenu *menu,
                                     qint64 variation)
{
    Ptr part = OnParameter(view, Menu, phrase, index);
    part->menu = menu;
    part->variation = variation;
    return part;
}

MVRulePart::Ptr MVRulePart::MakeMenu(MVRuleView *view, const MVRulePhrasePtr &phrase, qint64 index,
                                     const QString &menuText, qint64 variation)
{
    Ptr part = OnParameter(view, Menu, phrase, index);
    part->text = menuText;
    part->variation = variation;
    return part;
}

MVRulePart::Ptr MVRulePart::MakeTextField(MVRuleView *view, const MVRulePhrasePtr &phrase, qint64 index)
{
    Ptr part = OnParameter(view, TextField, phrase, index);
    part->isTextField = true;
    return part;
}

MVRulePart::Ptr MVRulePart::MakeRowButton(MVRuleView *view, qint64 index, ButtonType kind, const QString &text)
{
    auto part = std::make_shared<MVRulePart>(view);
    part->type = RowButton;
    part->index = index;
    part->variation = kind;
    part->value = text;
    part->visible = false;
    return part;
}

MVRulePart::Ptr MVRulePart::MakeSpacer(MVRuleView *view, qint64 width)
{
    auto part = std::make_shared<MVRulePart>(view);
    part->type = Spacer;
    part->width = width;
    return part;
}

MVRulePart::Ptr MVRulePart::MakeScriptButton(MVRuleView *view, const MVRulePhrasePtr &phrase, qint64 index)
{
    return OnParameter(view, ScriptButton, phrase, index);
}

QString MVRulePart::PictureName(qint64 buttonType)
{
    switch (buttonType) {
    case Remove:
        return QStringLiteral("Delete_Sprite");
    case AddAnd:
        return QStringLiteral("And_Sprite");
    case AddOr:
        return QStringLiteral("Or_Sprite");
    case AddThen:
        return QStringLiteral("Then_Sprite");
    default:
        return QStringLiteral("Menu_Sprite");
    }
}

void MVRulePart::Refresh() const
{
    if (mParentView)
        mParentView->update();
}

QString MVRulePart::MenuLabel(double *hue) const
{
    if (value.isEmpty())
        return kChoose;
    if (variation & NamesMenu)
        return value;
    const qint64 id = qint64(MVRulePhrase::NumericValue(value));
    if (!IsMenuItemEnabled(id) && hue)
        *hue = 0.0;
    return StringForMenuItemID(id);
}

QString MVRulePart::ScriptLabel(QPainter &g) const
{
    if (value.isEmpty())
        return kNone;
    const QString line = MorvantisUIHelpers::MakeSingleLineDravish(value);
    const qint64 reserve = hoverButtonsVisible ? 112 : 6;
    const qint64 room = (mParentView ? mParentView->width() : 0) - x - 16 - reserve;
    const QFontMetricsF metrics(g.font());
    return StringExtensions::Truncate(
        line, [&metrics](const QString &text) { return metrics.horizontalAdvance(text); }, room);
}

QString MVRulePart::ShownText() const
{
    switch (type) {
    case StaticText:
        return text;
    case Menu:
        return MenuLabel(nullptr);
    case TextField:
        return value;
    case ScriptButton:
        return value.isEmpty() ? kNone : MorvantisUIHelpers::MakeSingleLineDravish(value);
    default:
        return QString();
    }
}

void MVRulePart::DrawPill(QPainter &g, const QString &label, double hue)
{
    const QFontMetricsF metrics(g.font());
    width = Cut(metrics.horizontalAdvance(label) + 16);
    height = kRowHeight;
    if (variation & WarningTint && type == Menu)
        hue = 0.0;
    QPainterPath pill;
    pill.addRoundedRect(QRectF(qreal(x) + 0.5, qreal(y) + 0.5, qreal(width) - 1, kRowHeight - 1), 8, 8);
    g.fillPath(pill, MorvantisUIHelpers::GetPopupButtonColor(0, hue, enabled, highlighted, label));
    g.setPen(MorvantisUIHelpers::GetPopupButtonColor(1, hue, enabled, highlighted, label));
    g.drawPath(pill);
    g.setPen(MorvantisUIHelpers::GetPopupButtonColor(2, hue, enabled, highlighted, label));
    g.drawText(QPointF(qreal(x + 8), qreal(Cut(Baseline(g, y)))), label);
}

void MVRulePart::Draw(QPainter &g, qint64 atX, qint64 atY)
{
    x = atX;
    y = atY;
    switch (type) {
    case StaticText: {
        SetStyle(g, variation & Bold, variation & Italic, variation & Underline);
        g.setPen(ColorExtensions::UIColor(variation & Red ? 40 : 4));
        g.drawText(QPointF(qreal(x), qreal(Cut(Baseline(g, y)))), text);
        SetStyle(g, variation & Bold, variation & Italic, false);
        width = Cut(QFontMetricsF(g.font()).horizontalAdvance(text));
        height = kRowHeight;
        break;
    }
    case Menu: {
        double hue = HueOf(phrase.get());
        SetStyle(g, false, value.isEmpty(), false);
        const QString label = MenuLabel(&hue);
        DrawPill(g, label, hue);
        SetStyle(g, false, false, false);
        break;
    }
    case TextField: {
        SetStyle(g, true, false, false);
        width = Cut(QFontMetricsF(g.font()).horizontalAdvance(value) + 12);
        height = kRowHeight;
        const QRectF box(qreal(x) + 0.5, qreal(y) + 1.5, qreal(width) - 1, 17);
        g.fillRect(box, ColorExtensions::UIColor(3));
        g.setPen(ColorExtensions::UIColor(4));
        g.drawRect(box);
        if (highlighted)
            g.fillRect(QRectF(qreal(x + 2), qreal(y + 3), qreal(width - 4), 14), mParentView->palette().highlight());
        g.setPen(ColorExtensions::UIColor(45));
        g.drawText(QPointF(qreal(x + 5), Baseline(g, y)), value);
        break;
    }
    case RowButton: {
        const QString name = PictureName(variation);
        switch (variation) {
        case Remove:
            width = 16;
            break;
        case AddAnd:
            width = 42;
            break;
        case AddOr:
            width = 35;
            break;
        case AddThen:
            width = 48;
            break;
        default:
            width = Pictures::Size(name).width();
        }
        height = kRowHeight;
        if (!visible)
            break;
        const QPixmap strip = Pictures::Get(name, mParentView);
        const qreal ratio = strip.devicePixelRatio();
        const qint64 frame = !mHover ? 32 : highlighted ? 16 : 0;
        g.drawPixmap(QRectF(qreal(x + 2), qreal(y + 2), qreal(width), 16), strip,
                     QRectF(0, qreal(frame) * ratio, qreal(width) * ratio, 16 * ratio));
        break;
    }
    case Spacer:
        height = kRowHeight;
        break;
    case ScriptButton: {
        SetStyle(g, false, value.isEmpty(), false);
        const QString label = ScriptLabel(g);
        DrawPill(g, label, kScriptHue);
        SetStyle(g, false, false, false);
        break;
    }
    default:
        break;
    }
}

bool MVRulePart::TestHover(qint64 atX, qint64 atY, bool show)
{
    if (type != RowButton)
        return false;
    const bool inBand = atY >= y && atY <= y + height;
    if (visible != (inBand || show)) {
        visible = inBand || show;
        Refresh();
    }
    if (!inBand) {
        mHover = false;
        Refresh();
        return false;
    }
    const bool over = atX >= x && atX <= x + width;
    if (over != mHover) {
        mHover = over;
        Refresh();
    }
    return true;
}
