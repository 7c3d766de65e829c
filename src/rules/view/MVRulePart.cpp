/*
 * Builds the parts of a rule sentence and measures and paints them. The factories fill in the
 * plain fields that the other methods read according to the part's type. Measure turns text and
 * style into a width, and the painting goes through it first, so that the stored place and size
 * are current when the pointer is tested against them later. Widths and laid-out text come from
 * the Fonts passed in, which caches both per style. TestHover keeps the two bits, shown and lit,
 * that pick what a row button paints.
 */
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
#include <cmath>

namespace {

const QString kChoose = QStringLiteral("Choose…");
const QString kNone = QStringLiteral("None");
constexpr double kScriptHue = 0.3;

// The hue a menu pill starts from. A Function phrase with code 255 gets 0.0, the same hue that a
// disabled choice and the WarningTint bit force later.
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

// Rounds down, also below zero: 41.9 gives 41 and -0.5 gives -1, where a plain cast would give 0.
qint64 Cut(qreal value)
{
    return qint64(std::floor(value));
}

// (20 - text height) / 2 + y + ascent
qreal Baseline(const QFontMetricsF &metrics, qint64 y)
{
    // With a text height of 16, an ascent of 12 and y = 38 this is 2 + 38 + 12 = 52.
    return (MVRulePart::kRowHeight - metrics.height()) / 2 + qreal(y) + metrics.ascent();
}

} // namespace

MVRulePart::MVRulePart(MVRuleView *view)
    : mParentView(view)
{ }

MVRulePart::~MVRulePart()
{
    // The QPointer is null when Qt has already deleted the menu, and deleting null does nothing.
    // Parts made from menu text have no menu here.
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
    // Checked here because Param is called on the phrase right below.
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
    // With a ready menu set, labels, enabled states and the popup come from its actions, and text
    // stays empty.
    part->menu = menu;
    part->variation = variation;
    return part;
}

MVRulePart::Ptr MVRulePart::MakeMenu(MVRuleView *view, const MVRulePhrasePtr &phrase, qint64 index,
                                     const QString &menuText, qint64 variation)
{
    Ptr part = OnParameter(view, Menu, phrase, index);
    // Here text holds the lines of the whole menu, while value holds the current choice.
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

// For a row button the general fields carry other things: variation is the ButtonType and value
// the text handed to the view's PressRowButton on release, along with index. It starts hidden
// until TestHover shows it.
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
    // Measure leaves this width alone, and the height stays 0.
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

// The list position is the style value itself: 0 plain, 1 bold, 2 italic, 3 both. The order of
// appending must therefore follow the Bold and Italic bits.
MVRulePart::Fonts::Fonts(const QFont &base)
{
    this->base = base;
    for (int style = 0; style < 4; ++style) {
        QFont font = base;
        font.setBold(style & Bold);
        font.setItalic(style & Italic);
        fonts.append(font);
        metrics.append(QFontMetricsF(font));
    }
}

// Gives the text of the current choice and, for a disabled choice, sets the caller's hue to 0.0.
// Callers that want just the text pass null.
QString MVRulePart::MenuLabel(double *hue) const
{
    if (value.isEmpty())
        return kChoose;
    // In a menu of names the value is the label, so there is no id to look up.
    if (variation & NamesMenu)
        return value;
    // A menu's value stays as made: its label is looked up once.
    if (!mLabelKnown) {
        const qint64 id = qint64(MVRulePhrase::NumericValue(value));
        mLabel = StringForMenuItemID(id);
        mLabelEnabled = IsMenuItemEnabled(id);
        mLabelKnown = true;
    }
    if (!mLabelEnabled && hue)
        *hue = 0.0;
    return mLabel;
}

// Shortens the script to what fits between the part and the view's right edge. It reads x, so
// Measure has to store the place before calling it.
QString MVRulePart::ScriptLabel(const QFontMetricsF &metrics) const
{
    if (value.isEmpty())
        return kNone;
    const QString line = MorvantisUIHelpers::MakeSingleLineDravish(value);
    // More room is kept free while the hover buttons show. In a view 600 wide with the part at x =
    // 100, the text gets 600 - 100 - 16 - 6 = 478 pixels, or 372 during hover.
    const qint64 reserve = hoverButtonsVisible ? 112 : 6;
    const qint64 room = (mParentView ? mParentView->width() : 0) - x - 16 - reserve;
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
        // The whole line, not the shortened label: this text must not depend on the view's width
        // or on hover.
        return value.isEmpty() ? kNone : MorvantisUIHelpers::MakeSingleLineDravish(value);
    default:
        return QString();
    }
}

qreal MVRulePart::Fonts::Width(int style, const QString &text) const
{
    // The mask drops Underline and Red, which do not select a font, and keeps the index within the
    // four tables.
    QHash<QString, qreal> &widths = mWidths[style & 3];
    const auto found = widths.constFind(text);
    if (found != widths.constEnd())
        return found.value();
    // Typed and renamed texts would otherwise pile up, since the cache outlives a single paint.
    // Clearing costs just a new measurement.
    if (widths.size() > 4096)
        widths.clear();
    return widths.insert(text, metrics[style & 3].horizontalAdvance(text)).value();
}

void MVRulePart::Fonts::DrawText(QPainter &g, int style, const QPointF &at, const QString &text) const
{
    QHash<QString, QStaticText> &texts = mTexts[style & 3];
    auto found = texts.find(text);
    if (found == texts.end()) {
        if (texts.size() > 4096)
            texts.clear();
        QStaticText laidOut(text);
        // Without this Qt guesses the format, and a name that looks like markup would lose its
        // tags.
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(QTransform(), fonts[style & 3]);
        found = texts.insert(text, laidOut);
    }
    g.setFont(fonts[style & 3]);
    // Static text is placed by its top left corner, so the ascent turns the baseline into the top.
    g.drawStaticText(QPointF(at.x(), at.y() - metrics[style & 3].ascent()), found.value());
}

// The index into Fonts for this part. Empty menus and script buttons are italic because they show
// a placeholder instead of a value.
int MVRulePart::Style() const
{
    switch (type) {
    case StaticText:
        return int(variation & (Bold | Italic));
    case TextField:
        return int(Bold);
    case Menu:
    case ScriptButton:
        return value.isEmpty() ? int(Italic) : 0;
    default:
        return 0;
    }
}

// Stores the place first, then the width for the type. Any change to the paddings here has to
// match the text offsets used in Draw and DrawPill.
void MVRulePart::Measure(const Fonts &fonts, qint64 atX, qint64 atY)
{
    x = atX;
    y = atY;
    if (type != Spacer)
        height = kRowHeight;
    const int style = Style();
    switch (type) {
    case StaticText:
        width = Cut(fonts.Width(style, text));
        break;
    case Menu:
        // 8 pixels on each side; DrawPill starts the text at x + 8.
        width = Cut(fonts.Width(style, MenuLabel(nullptr))) + 16;
        break;
    case TextField:
        width = Cut(fonts.Width(style, value)) + 12;
        break;
    case RowButton:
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
            width = Pictures::Size(PictureName(variation)).width();
        }
        break;
    case ScriptButton:
        // The shortened label follows the view's width, so it is measured directly and not through
        // the width cache.
        width = Cut(fonts.metrics[style].horizontalAdvance(ScriptLabel(fonts.metrics[style])) + 16);
        break;
    default:
        break;
    }
}

void MVRulePart::DrawPill(QPainter &g, const Fonts &fonts, const QString &label, double hue)
{
    // The type is tested too because the same bit means Italic in a static text and AddOr in a row
    // button.
    if (variation & WarningTint && type == Menu)
        hue = 0.0;
    g.setBrush(MorvantisUIHelpers::GetPopupButtonColor(0, hue, enabled, highlighted, label));
    g.setPen(MorvantisUIHelpers::GetPopupButtonColor(1, hue, enabled, highlighted, label));
    // The half pixel puts the one-pixel outline on whole pixels, and the minus one keeps it inside
    // the part's width.
    g.drawRoundedRect(QRectF(qreal(x) + 0.5, qreal(y) + 0.5, qreal(width) - 1, kRowHeight - 1), 8, 8);
    g.setBrush(Qt::NoBrush);
    g.setPen(MorvantisUIHelpers::GetPopupButtonColor(2, hue, enabled, highlighted, label));
    const int style = Style();
    fonts.DrawText(g, style, QPointF(qreal(x + 8), qreal(Cut(Baseline(fonts.metrics[style], y)))), label);
}

// The Fonts made here live for this one call, so nothing cached is reused; a paint of many parts
// should use the overload below.
void MVRulePart::Draw(QPainter &g, qint64 atX, qint64 atY)
{
    const Fonts fonts(g.font());
    Draw(g, fonts, atX, atY);
}

void MVRulePart::Draw(QPainter &g, const Fonts &fonts, qint64 atX, qint64 atY)
{
    Measure(fonts, atX, atY);
    const int style = Style();
    const QFontMetricsF &metrics = fonts.metrics[style];
    switch (type) {
    case StaticText: {
        g.setPen(ColorExtensions::UIColor(variation & Red ? 40 : 4));
        const QPointF at(qreal(x), qreal(Cut(Baseline(metrics, y))));
        if (variation & Underline) {
            // A laid-out text keeps its own idea of where the underline runs.
            QFont font = fonts.fonts[style];
            font.setUnderline(true);
            g.setFont(font);
            g.drawText(at, text);
        } else {
            fonts.DrawText(g, style, at, text);
        }
        break;
    }
    case Menu: {
        double hue = HueOf(phrase.get());
        const QString label = MenuLabel(&hue);
        DrawPill(g, fonts, label, hue);
        break;
    }
    case TextField: {
        const QRectF box(qreal(x) + 0.5, qreal(y) + 1.5, qreal(width) - 1, 17);
        g.fillRect(box, ColorExtensions::UIColor(3));
        g.setPen(ColorExtensions::UIColor(4));
        g.drawRect(box);
        // Filled after the box and before the text, so the selection colour lies behind the words.
        if (highlighted)
            g.fillRect(QRectF(qreal(x + 2), qreal(y + 3), qreal(width - 4), 14), mParentView->palette().highlight());
        g.setPen(ColorExtensions::UIColor(45));
        fonts.DrawText(g, style, QPointF(qreal(x + 5), Baseline(metrics, y)), value);
        break;
    }
    case RowButton: {
        // A hidden button has been measured all the same and keeps its place, so the row does not
        // shift when it appears.
        if (!visible)
            break;
        const QPixmap strip = Pictures::Get(PictureName(variation), mParentView);
        const qreal ratio = strip.devicePixelRatio();
        // The strip stacks frames 16 high: 0 for hovered, 16 for hovered and pressed, 32 for not
        // hovered. The source rectangle is in device pixels, so at a ratio of 2 the last frame
        // starts at 64.
        const qint64 frame = !mHover ? 32 : highlighted ? 16 : 0;
        g.drawPixmap(QRectF(qreal(x + 2), qreal(y + 2), qreal(width), 16), strip,
                     QRectF(0, qreal(frame) * ratio, qreal(width) * ratio, 16 * ratio));
        break;
    }
    case ScriptButton:
        DrawPill(g, fonts, ScriptLabel(metrics), kScriptHue);
        break;
    default:
        break;
    }
}

// Returns true when the pointer is level with this row button, even beside it. With show set the
// button stays visible outside that band; it lights up when the pointer is on the button itself.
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
        // A button that was not lit needs no repaint to stay unlit.
        if (mHover) {
            mHover = false;
            Refresh();
        }
        return false;
    }
    const bool over = atX >= x && atX <= x + width;
    if (over != mHover) {
        mHover = over;
        Refresh();
    }
    return true;
}
