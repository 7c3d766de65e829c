// The "Ports" page of the hardware settings: one painted row per port or
// module slot of the show's target model, and one per configured port beyond
// them, with its letter and live LED, label, type and function. It edits the
// container's working show.cfg in place (PortTableModel) and has the
// container compare it after each change. While active it follows the
// device's module map ("STAT") and port LEDs ("FPIN", stepped by BlinkClock),
// and hears "ISACTIVE_CHANGED" from the window. Clicks on the selected row
// open the type menu, the function popover of the port's kind or the name
// popover. Shell and live side here; painting PortTableDrawing.cpp; mouse
// PortTableInteraction.cpp; the type menu PortTypeMenu.cpp.
#pragma once

#include "device/controller/WebSocketObserver.h"
#include "editor/EditorHost.h"
#include "controls/drawing/IndicatorCore.h"
#include "controls/drawing/Popover.h"
#include "editor/panels/MVEditorPanel.h"
#include "settings/ports/PortTableModel.h"
#include "settings/ports/PortToolTips.h"

#include <QColor>
#include <QPointer>
#include <array>
#include <functional>

class HeadingLabel;
class HelpRegionControl;
class ListControlFillerBar;
class MVConfigEditorPanel;
class QAction;
class QLabel;
class QMenu;
class QPainter;
class SuperListBox;
class SuperSpriteButton;

class PortSettingsPanel : public MVEditorPanel, public WebSocketObserver, public SuperDelegate
{
    Q_OBJECT

public:
    static constexpr int kRowHeight = 48;

    explicit PortSettingsPanel(QWidget *parent = nullptr);
    ~PortSettingsPanel() override;

    QLabel *TitleLabel() const { return mTitleLabel; }
    SuperListBox *PortList() const { return mPortList; }
    SuperSpriteButton *TypeSyncButton() const { return mTypeSyncButton; }
    HeadingLabel *PortLabel() const { return mPortLabel; }
    HeadingLabel *LabelLabel() const { return mLabelLabel; }
    HeadingLabel *TypeLabel() const { return mTypeLabel; }
    HeadingLabel *FunctionLabel() const { return mFunctionLabel; }
    const PortTableModel &model() const { return mModel; }
    const PortToolTips &toolTips() const { return mToolTips; }
    bool isLive() const { return mIsActive; }
    static QColor UnlitLEDColor();
    QColor LiveLEDColor(qint64 port) const { return port >= 0 && port < 8 ? mLEDs.shown(int(port)) : QColor(); }
    // The open popovers, if any.
    Popover *functionPopover() const { return mFunctionPopover; }
    Popover *labelPopover() const { return mLabelPopover; }

    // Column geometry from the list's width (row coordinates).
    int portColumnLeft = 0, portColumnWidth = 0, labelColumnLeft = 0, labelColumnWidth = 0;
    int typeColumnLeft = 0, typeColumnWidth = 120, functionColumnLeft = 0, functionColumnWidth = 0;

    void CopyToFields(const QVariant &data, bool flag) override;
    void CopyFromFields(const QVariant &data) override;
    void SelectSubpanel(const QString &name) override;
    void ActivatePanel(bool active) override;
    void WebSocketMessage(quint32 identifier, const std::optional<QByteArray> &data) override;
    void Notify(const QVariant &sender, const QString &name, const QVariant &value) override;

    void CheckTouched();
    void CheckSyncButtonVisibility();
    void DoModuleSync();
    void RebuildToolTips();
    void LayoutColumns();
    // What a reader hears for a row: each cell's text as painted, the LED's
    // state and the installed module's name included.
    QString SpokenRowText(int row) const;

    // Tests: runs the type menu instead of QMenu::exec.
    std::function<QAction *(QMenu *menu)> popUpMenuRunner;
    // The rows painted since the last call (benchmark and tests).
    int TakePaintCount() { return std::exchange(mPaintCount, 0); }

protected:
    void PanelDidBecomeActive() override;
    void PanelWillBecomeInactive() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    MVConfigEditorPanel *container() const;
    void RepaintRow(int row);
    void RepaintPort(qint64 port);
    // The port cell alone, where the LED is.
    void RepaintLED(qint64 port);
    void BlinkStep(int phase);

    // ---- PortTableDrawing.cpp
    bool PortList_PaintCellBackground(QPainter *g, int row);
    bool PortList_PaintCellText(QPainter *g, int row);
    void DrawSpecialHeader(QPainter &g, qint64 tag, int width);
    void DrawPortColumn(QPainter &g, int row, qint64 port, int w, int h);
    void DrawLabelColumn(QPainter &g, int row, qint64 port, int w, int h);
    void DrawTypeColumn(QPainter &g, int row, qint64 port, int w, int h);
    void DrawFunctionColumn(QPainter &g, int row, qint64 port, int w, int h);
    QColor CellTextColor(bool open) const;
    QRect CellArea(int row, int left, int width) const;

    // ---- PortTableInteraction.cpp
    bool PortList_MouseDown(int x, int y);
    void PortList_MouseMove(int x, int y);
    void PortList_MouseExit();
    void PortList_DoublePressed();
    bool MouseDownInVirtualPortHeader(int x, int y, int right);
    void PopupFunctionWindow(int row);
    void PopupLabelWindow(int row);
    Popover *ShowPopover(QWidget *content, const QSize &size, int row, int left, int width);

    // ---- PortTypeMenu.cpp
    void PopupTypeMenu(int row);

    QLabel *mTitleLabel = nullptr;
    HelpRegionControl *mTitleHelpRegion = nullptr;
    HeadingLabel *mPortLabel = nullptr;
    HeadingLabel *mLabelLabel = nullptr;
    HeadingLabel *mTypeLabel = nullptr;
    HeadingLabel *mFunctionLabel = nullptr;
    SuperSpriteButton *mTypeSyncButton = nullptr;
    SuperListBox *mPortList = nullptr;
    ListControlFillerBar *mListCaption = nullptr;

    PortTableModel mModel;
    PortToolTips mToolTips;
    bool mIsActive = false;
    bool mRegistered = false;
    IndicatorCore::SlotLEDs mLEDs;
    QPointer<Popover> mFunctionPopover;
    QPointer<Popover> mLabelPopover;
    qint64 mCloseClickTime = 0; // microseconds
    bool mPopoverFocusTimer = false;
    int mSelectedFunctionRow = -1;
    int mSelectedLabelRow = -1;
    int mSelectedTypeRow = -1;
    int mPaintCount = 0;
};
