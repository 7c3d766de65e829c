/*
 * Shared help for the MIDI and serial input editors: one function connects a properties form to
 * its editor and places it in the scroll view, the other paints the details cell of a list row.
 */
#include "editors/inputs/InputEventPanels.h"

#include "controls/containers/ScrollContainer.h"
#include "controls/drawing/Pictures.h"
#include "device/controller/Morvantis.h"
#include "editor/lists/MVResourceListBox.h"
#include "editors/NumberedRecordEditorPanel.h"
#include "editors/inputs/InputEventPropertiesPanel.h"

#include <QPainter>

namespace InputEventPanels {

void Embed(NumberedRecordEditorPanel *panel, InputEventPropertiesPanel *form,
           const std::function<void(const std::shared_ptr<Resource> &, bool)> &changed,
           const std::function<void()> &apply)
{
    // The panel is the context object, so Qt drops these connections when either the form or the
    // panel is destroyed.
    QObject::connect(form, &InputEventPropertiesPanel::DataChanged, panel, changed);
    QObject::connect(form, &InputEventPropertiesPanel::RequestApply, panel, apply);
    // The form keeps a plain pointer to the panel and must not run a test after the panel is gone.
    // The device is looked up at each test, and without one the result is false.
    form->testScript = [panel](const QString &script) {
        Morvantis *device = panel->morvantis();
        return device && device->TestDravish(script);
    };
    ScrollContainer *view = panel->ScrollView();
    view->EmbedPanel(form, 0, 0, true);
    // Read after embedding, so a height changed by it is the one that counts.
    view->setContentHeight(form->height());
}

void PaintDetails(QPainter *g, MVResourceListBox *list, int row, int x, int y, bool disabled,
                  const SummaryRuns &runs)
{
    QColor color, background;
    list->GetRowColors(list->RowSelected(row), color, background);
    g->setPen(color);
    // A disabled event gets a red bullet, and its text moves 16 to the right to make room: x = 4
    // becomes 20.
    if (disabled) {
        // The painter stands at the cell's corner.
        g->drawPixmap(QPointF(-2, 0), Pictures::Get(QStringLiteral("Bullet_Red"), list));
        x += 16;
    }
    Summary::Print(*g, x, y, runs);
}

} // namespace InputEventPanels
