/*
 * Shows the plug-in's Markdown in a stacked layout: index 0 is the rendered page, or a label where
 * there is no web view, and the text field lies behind it. BuildPage turns the plug-in's info into
 * the page; EditModeEnter copies the same info into the field. While editing, each change goes
 * straight into the shared plug-in, so applying only leaves the editor and rebuilds the page,
 * whereas cancelling has to revert the plug-in.
 */
#include "tools/plugins/PluginReadmeView.h"

#include "common/colors/Appearance.h"
#include "controls/HTMLView.h"
#include "controls/drawing/Pictures.h"
#include "controls/fields/SuperTextArea.h"
#include "show/resources/PluginResource.h"
#include "tools/plugins/PluginReadme.h"

#include <QLabel>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QToolButton>

PluginReadmeView::PluginReadmeView(QWidget *parent)
    : MVEditorPanel(parent)
    , mInfoView(HTMLView::Make(HTMLView::Kind::Readme, this))
    , mCodeField(new SuperTextArea(this))
    , mEditButton(new QToolButton(this))
{
    setObjectName(QStringLiteral("PluginReadmeView"));
    auto *stack = new QStackedLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    if (mInfoView) {
        mInfoView->widget()->setObjectName(QStringLiteral("InfoView"));
        stack->addWidget(mInfoView->widget());
    } else {
        mNoViewLabel = new QLabel(QStringLiteral("The readme cannot be shown here."), this);
        mNoViewLabel->setObjectName(QStringLiteral("InfoView"));
        mNoViewLabel->setAlignment(Qt::AlignCenter);
        stack->addWidget(mNoViewLabel);
    }
    mCodeField->setObjectName(QStringLiteral("CodeField"));
    mCodeField->setAccessibleName(QStringLiteral("Readme"));
    mCodeField->setTabChangesFocus(true);
    mCodeField->setAllowAutomaticTextSubstitution(false);
    stack->addWidget(mCodeField);
    // Changes outside an edit are dropped, so text left over in the hidden field cannot reach the
    // plug-in now shown.
    connect(mCodeField, &SuperTextArea::TextChanged, this, [this] {
        if (!mEditMode || !mPlugin)
            return;
        mPlugin->info = mCodeField->toPlainText();
        CheckTouched();
    });

    mEditButton->setObjectName(QStringLiteral("EditButton"));
    mEditButton->setAccessibleName(QStringLiteral("Edit Readme"));
    mEditButton->setIcon(Pictures::Icon(QStringLiteral("Plugin_Edit")));
    mEditButton->setIconSize(QSize(32, 32));
    mEditButton->setAutoRaise(true);
    mEditButton->setFocusPolicy(Qt::NoFocus);
    mEditButton->setVisible(false);
    connect(mEditButton, &QToolButton::clicked, this, &PluginReadmeView::EditModeEnter);
    // The page shown is built again in the new appearance; an edit in progress keeps its text.
    connect(&Appearance::instance(), &Appearance::changed, this, [this] {
        if (!mEditMode)
            BuildPage();
    });
}

void PluginReadmeView::setDeveloperMode(bool on)
{
    mDeveloperMode = on;
    mEditButton->setVisible(on && !mEditMode);
    // The button is in no layout and overlaps the stacked widgets, so it must be raised to stay on
    // top of them.
    mEditButton->raise();
}

// Showing the same plug-in again keeps an open editor open and only rebuilds the page behind it.
void PluginReadmeView::ShowPlugin(const std::shared_ptr<PluginResource> &plugin)
{
    // An edit begun on one plug-in never continues on another.
    if (mEditMode && plugin != mPlugin)
        LeaveEditMode();
    mPlugin = plugin;
    BuildPage();
}

void PluginReadmeView::BuildPage()
{
    if (!mPlugin || !mPlugin->valid)
        return;
    const std::optional<QString> page = PluginReadme::PageFor(mPlugin->info, Appearance::IsDark());
    if (!page)
        return;
    mPage = *page;
    if (mInfoView)
        mInfoView->ShowHTML(mPage);
}

void PluginReadmeView::EditModeEnter()
{
    if (!mPlugin)
        return;
    mEditMode = true;
    mEditButton->hide();
    mCodeField->setMText(mPlugin->info);
    static_cast<QStackedLayout *>(layout())->setCurrentWidget(mCodeField);
    // Sent after mEditMode is set, because the panel answers by reading editMode() to name its
    // buttons.
    emit UpdateApplyButtons();
}

void PluginReadmeView::LeaveEditMode()
{
    mEditMode = false;
    // Index 0 is whichever was added first, the web view or the label.
    static_cast<QStackedLayout *>(layout())->setCurrentIndex(0);
    mEditButton->setVisible(mDeveloperMode);
    mEditButton->raise();
}

void PluginReadmeView::EditModeApply()
{
    // The text is already in the plug-in, so nothing is copied here. The panel calls this for a
    // readme tab that is not being edited, too; leaving the mode then changes nothing.
    LeaveEditMode();
    BuildPage();
    CheckTouched();
    emit UpdateApplyButtons();
}

void PluginReadmeView::EditModeCancel()
{
    if (mPlugin)
        mPlugin->Revert();
    LeaveEditMode();
    CheckTouched();
    emit UpdateApplyButtons();
}

void PluginReadmeView::CheckTouched()
{
    if (mPlugin)
        emit Touched(mPlugin->Touched());
}

// The button is placed by hand: at a width of 540 it starts at 496 and ends at 528.
void PluginReadmeView::resizeEvent(QResizeEvent *event)
{
    MVEditorPanel::resizeEvent(event);
    // 12 pixels from the top and right edges, over the page.
    mEditButton->setGeometry(width() - 44, 12, 32, 32);
    mEditButton->raise();
}
