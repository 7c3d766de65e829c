#include "editor/panels/EditorPanelView.h"

#include "common/colors/ColorExtensions.h"
#include "controls/drawing/Pictures.h"
#include "device/controller/Morvantis.h"
#include "editor/EditorHost.h"
#include "editor/panels/MVEditorPanel.h"

#include <QPainter>

EditorPanelView::EditorPanelView(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Editor panel"));
}

Morvantis *EditorPanelView::morvantis() const
{
    return qobject_cast<Morvantis *>(mMorvantis.data());
}

void EditorPanelView::setMorvantis(Morvantis *morvantis)
{
    mMorvantis = morvantis;
}

EditorHost *EditorPanelView::editorWindow() const
{
    return EditorHostOf(mEditorWindow);
}

void EditorPanelView::setEditorWindow(EditorHost *window)
{
    mEditorWindow = EditorHostObject(window);
}

void EditorPanelView::setShowBorder(bool show)
{
    mShowBorder = show;
    if (MVEditorPanel *panel = currentPanel())
        panel->setGeometry(PanelRect());
    update();
}

QRect EditorPanelView::PanelRect() const
{
    return mShowBorder ? rect().adjusted(1, 1, -1, -1) : rect();
}

void EditorPanelView::ShowPanel(MVEditorPanel *panel, const QVariant &data)
{
    mCore.Show(panel, data, [this](MVEditorPanel *shown) {
        if (!shown->initialized) {
            // The panel knows its device while it opens.
            shown->setMorvantis(morvantis());
            shown->setParent(this);
            shown->initialized = true;
            shown->NotifyEmbedded();
        } else if (shown->parentWidget() != this) {
            shown->setParent(this);
        }
        shown->setGeometry(PanelRect());
        PanelHostCore::Link(shown, { morvantis(), editorWindow(), parentPanel });
    });
    update();
}

void EditorPanelView::MayLeaveCurrentPanel(std::function<void(bool)> done) const
{
    if (MVEditorPanel *panel = currentPanel())
        panel->NotifyPanelMayLeave(std::move(done));
    else
        done(true);
}

void EditorPanelView::NotifyCopyFromFields(const QVariant &data)
{
    mCore.ForwardCopyFromFields(data);
}

void EditorPanelView::NotifyCopyToFields(const QVariant &data, bool flag)
{
    mCore.ForwardCopyToFields(data, flag);
}

void EditorPanelView::NotifyPanelDidBecomeActive()
{
    mCore.ForwardDidBecomeActive();
}

void EditorPanelView::NotifyPanelWillBecomeInactive()
{
    mCore.ForwardWillBecomeInactive();
}

void EditorPanelView::Refresh(bool)
{
    update();
}

void EditorPanelView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // All four edges follow the view.
    if (MVEditorPanel *panel = currentPanel())
        panel->setGeometry(PanelRect());
}

void EditorPanelView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    if (mShowBorder) {
        painter.setPen(ColorExtensions::UIColor(18));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (currentPanel() && !currentPanel()->isHidden())
        return;
    // Placed by the light picture's size in both appearances.
    const QSize size = Pictures::Size(QStringLiteral("No_Editor"));
    const QPixmap picture = Pictures::Get(QStringLiteral("No_Editor"), this);
    if (!picture.isNull())
        painter.drawPixmap(QRect(QPoint(width() / 2 - size.width() / 2, height() / 2 - size.height() / 2), size),
                           picture);
}
