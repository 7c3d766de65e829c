/*
 * Colours a label's text through a Keeper, a child object of the label that remembers the tone and
 * applies it again whenever the appearance changes. No other record exists: Set and Of both look
 * the keeper up on the label, and its absence means no tone.
 */
#include "controls/display/LabelTones.h"

#include "common/colors/Appearance.h"

#include <QLabel>

namespace {

// The object name by which KeeperOf finds the keeper among the label's direct children.
const char *const kName = "LabelTone";

// Held by the label while it shows a tone, so that a flip colours it again.
class Keeper : public QObject
{
public:
    Keeper(QLabel *label, ColorExtensions::Tone tone)
        : QObject(label)
        , tone(tone)
    {
        setObjectName(QString::fromLatin1(kName));
        // With this as context the connection ends with the keeper, so a later flip cannot call
        // into a deleted one.
        connect(&Appearance::instance(), &Appearance::changed, this, [this] { Apply(); });
    }

    // The label is the keeper's parent: it goes with the label.
    void Apply()
    {
        auto *label = static_cast<QLabel *>(parent());
        QPalette palette = label->palette();
        const QColor colour = ColorExtensions::ToneColor(tone);
        palette.setColor(QPalette::Active, QPalette::WindowText, colour);
        palette.setColor(QPalette::Inactive, QPalette::WindowText, colour);
        label->setPalette(palette);
    }

    ColorExtensions::Tone tone;
};

Keeper *KeeperOf(const QLabel *label)
{
    return label->findChild<Keeper *>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly);
}

} // namespace

namespace LabelTones {

void Set(QLabel *label, std::optional<ColorExtensions::Tone> tone)
{
    if (!label)
        return;
    Keeper *keeper = KeeperOf(label);
    if (!tone) {
        delete keeper;
        // An empty palette sets no role, so the label inherits all its colours again; other
        // colours set on its palette go too.
        label->setPalette(QPalette());
        return;
    }
    if (!keeper)
        keeper = new Keeper(label, *tone);
    // Needed for a keeper that already exists; a new one has the tone from its constructor.
    keeper->tone = *tone;
    keeper->Apply();
}

std::optional<ColorExtensions::Tone> Of(const QLabel *label)
{
    const Keeper *keeper = label ? KeeperOf(label) : nullptr;
    return keeper ? std::optional(keeper->tone) : std::nullopt;
}

} // namespace LabelTones
