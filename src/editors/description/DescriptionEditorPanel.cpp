#include "editors/description/DescriptionEditorPanel.h"

#include "common/DebugExtensions.h"
#include "controls/buttons/SuperPushButton.h"
#include "controls/drawing/Pictures.h"
#include "controls/fields/SuperTextArea.h"
#include "controls/help/HelpRegionControl.h"
#include "editor/panels/ListPanelFrame.h"
#include "editor/panels/PanelLabels.h"
#include "show/config/ShowConfig.h"

#include <QLabel>
#include <QList>
#include <QVBoxLayout>
#include <optional>

namespace {

const QString kSetting = QStringLiteral("description");

// Where each character the area shows starts in the stored text: the area
// reads CR LF, a lone CR and the paragraph and line separators as LF and a
// no-break space as a space. starts[shown.size()] is the stored text's end;
// none when the shown text is not the stored one read so.
std::optional<QList<qsizetype>> ShownStarts(const QString &stored, const QString &shown)
{
    QList<qsizetype> starts;
    starts.reserve(shown.size() + 1);
    qsizetype at = 0;
    for (const QChar c : shown) {
        if (at >= stored.size())
            return std::nullopt;
        const QChar s = stored.at(at);
        qsizetype width = 1;
        if (c == u'\n' && s == u'\r' && at + 1 < stored.size() && stored.at(at + 1) == u'\n')
            width = 2;
        else if (s != c
                 && !(c == u'\n'
                      && (s == u'\r' || s == QChar::ParagraphSeparator || s == QChar::LineSeparator))
                 && !(c == u' ' && s == QChar::Nbsp))
            return std::nullopt;
        starts.append(at);
        at += width;
    }
    if (at != stored.size())
        return std::nullopt;
    starts.append(at);
    return starts;
}

// The edited text with the stored bytes kept wherever the user changed
// nothing: the part before the first and after the last changed character.
QString KeepUnchanged(const QString &stored, const QString &shown, const QString &edited)
{
    if (edited == shown)
        return stored;
    const std::optional<QList<qsizetype>> starts = ShownStarts(stored, shown);
    if (!starts)
        return edited;
    const qsizetype most = qMin(shown.size(), edited.size());
    qsizetype prefix = 0;
    while (prefix < most && shown.at(prefix) == edited.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < most - prefix
           && shown.at(shown.size() - 1 - suffix) == edited.at(edited.size() - 1 - suffix))
        ++suffix;
    const qsizetype tail = (*starts)[shown.size() - suffix];
    return stored.left((*starts)[prefix]) + edited.mid(prefix, edited.size() - prefix - suffix)
        + stored.mid(tail);
}

} // namespace

DescriptionEditorPanel::DescriptionEditorPanel(QWidget *parent)
    : MVConfigEditorPanel(parent)
    , mIconCanvas(new QLabel(this))
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("Notes"), this))
    , mTitleHelpRegion(new HelpRegionControl(this))
    , mDescriptionField(new SuperTextArea(this))
    , mRevertButton(new SuperPushButton(QStringLiteral("Revert"), this))
    , mApplyButton(new SuperPushButton(QStringLiteral("Apply"), this))
{
    path = QStringLiteral("/show.cfg");
    setObjectName(QStringLiteral("DescriptionEditorPanel"));
    resize(561, 403);
    mIconCanvas->setObjectName(QStringLiteral("IconCanvas"));
    mIconCanvas->setFixedSize(16, 16);
    Pictures::SetPixmap(mIconCanvas, QStringLiteral("Nav_Setting_Document"));
    mTitleLabel->setObjectName(QStringLiteral("TitleLabel"));
    mTitleHelpRegion->setObjectName(QStringLiteral("TitleHelpRegion"));
    mTitleHelpRegion->setControl(mTitleLabel);
    mTitleHelpRegion->setUri(QStringLiteral("notes"));
    mTitleHelpRegion->setHelpIcon(true);
    mDescriptionField->setObjectName(QStringLiteral("DescriptionField"));
    // No caption names the area; the title does.
    mDescriptionField->setAccessibleName(QStringLiteral("Notes"));
    mDescriptionField->setTabChangesFocus(true);
    mDescriptionField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mRevertButton->setObjectName(QStringLiteral("RevertButton"));
    mRevertButton->setEnabled(false);
    mApplyButton->setObjectName(QStringLiteral("ApplyButton"));
    mApplyButton->setEnabled(false);
    mRevertButton->setFixedWidth(80);
    mApplyButton->setFixedWidth(80);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setSpacing(12);
    layout->addLayout(ListPanelFrame::TitleRow(mIconCanvas, mTitleLabel));
    layout->addWidget(mDescriptionField, 1);
    layout->addLayout(ListPanelFrame::ApplyRevertRow(mRevertButton, mApplyButton));

    connect(mDescriptionField, &SuperTextArea::TextChanged, this, &DescriptionEditorPanel::DescriptionField_TextChanged);
    connect(mApplyButton, &SuperPushButton::Pressed, this, &DescriptionEditorPanel::ApplyChanges);
    connect(mRevertButton, &SuperPushButton::Pressed, this, &DescriptionEditorPanel::RevertConfig);
    connect(this, &MVEditorPanel::TouchedChanged, this, &DescriptionEditorPanel::Event_TouchedChanged);
}

DescriptionEditorPanel::~DescriptionEditorPanel() = default;

void DescriptionEditorPanel::CopyToFields(const QVariant &, bool)
{
    // A group or list under the name reads as no text.
    if (ShowConfig *tree = config()) {
        mStoredText = tree->GetStringValue(kSetting, QString());
        mDescriptionField->setMText(mStoredText);
        mShownText = mDescriptionField->toPlainText();
    }
}

void DescriptionEditorPanel::CopyFromFields(const QVariant &)
{
    ShowConfig *tree = config();
    if (!tree) {
        DebugExtensions::Assert(QStringLiteral("Can't CopyFromFields with a nil config"));
        return;
    }
    // The area shows a lone CR as LF: what the user left as it was is stored as it came.
    tree->SetStringValue(kSetting, KeepUnchanged(mStoredText, mShownText, mDescriptionField->toPlainText()),
                         false);
}

void DescriptionEditorPanel::DescriptionField_TextChanged()
{
    // Touched by the two texts, exactly: typing the stored text back leaves nothing to apply.
    if (!config())
        return;
    CopyFromFields(QVariant());
    CheckTouched();
}

void DescriptionEditorPanel::PanelWillBecomeInactive()
{
    if (touched())
        ApplyChanges();
}

void DescriptionEditorPanel::Event_TouchedChanged(bool isTouched)
{
    mApplyButton->setEnabled(isTouched);
    mRevertButton->setEnabled(isTouched);
    mApplyButton->setDefault(isTouched);
}
