// The splitter bar: a QSplitter with two panes (the owner's containers, each
// with its own layout) and a handle of its own. The bar keeps itself within
// limits and snap zones: every move, whether a drag step, setPosition,
// setProportion or behave, runs moveDistance and then sets the panes' sizes.
// Positions, limits and offsets are in the coordinates of the splitter's
// parent, so owners keep their design numbers; position() is the handle's
// near edge. QSplitter's own limits stay out of the way (collapsible panes,
// minimum 0).
#pragma once

#include <QColor>
#include <QPointer>
#include <QSplitter>
#include <QVariant>
#include <vector>

class QPainter;
class SmartSplitterHandle;

class SmartSplitter : public QSplitter
{
    Q_OBJECT

public:
    explicit SmartSplitter(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~SmartSplitter() override;

    // --- layout settings
    bool isVertical = false;
    qint64 MinLimit = 0;
    qint64 MaxLimit = 0;
    qint64 MinLimitOffset = 0;
    qint64 MaxLimitOffset = 0;
    bool StopAtMinOffset = false;
    bool StopAtMaxOffset = false;
    bool StayProportional = false;
    bool DisableLiveDrag = false;
    bool showWarningsDialogs = false;
    qint64 handleCount = 0;
    bool handleDimple = false;
    bool handleLarge = false;
    qint64 HandleType = 0;
    bool Debug = false;
    // The bar keeps its distance from the parent's far edge: on a resize the
    // after pane keeps its extent and resetPosition measures from that edge.
    bool LockedToFarEdge = false;
    void setLockedToFarEdge(bool locked);

    // --- attached panes
    void attach(QWidget *pane);
    // Every pane touches the bar, so each pane qualifies whatever the distance.
    void attachNearbyControls(qint64 distance);
    void setAttachedControlBehavior(QWidget *pane, qint64 code);
    void setAttachedControlMinSizeVisible(QWidget *pane, qint64 pixels);
    void setAttachedControlNormallyVisible(QWidget *pane, bool visible);
    void setAttachedControlShouldCenter(QWidget *pane, bool center);
    void setAttachedControlShouldMove(QWidget *pane, bool move);
    void setAttachedControlShouldResize(QWidget *pane, bool resize);
    void unAttach(QWidget *pane, bool quiet = false);
    void unAttachAllControls();
    int attachedCount() const { return int(mRows.size()); }
    // Tab and page panels, group boxes, text controls and lists.
    static bool controlCommonlyHasEmbeddedControls(const QObject *object);

    // --- moving
    void behave();
    void moveDistance(qint64 distance, bool relayout);
    qint64 position() const;
    double proportion() const { return proportionValue; }
    void reInitializeSmartSplitter();
    void resetPosition();
    void setPosition(qint64 position);
    void setProportion(const QVariant &value);

    // --- limits and looks
    void setConceal(bool conceal);
    void setDebug(bool on);
    void setHandleType(qint64 style);
    void setLimits(qint64 minimum, qint64 maximum, qint64 minimumOffset, qint64 maximumOffset);
    void setMinLimit(qint64 value);
    void setMaxLimit(qint64 value);
    void setMinLimitOffset(qint64 value);
    void setMaxLimitOffset(qint64 value);
    void setMinLimitOffset(QWidget *object);
    void setMaxLimitOffset(QWidget *object);
    void setMinAttachedControl(QWidget *object, bool ifFurther);
    void setMaxAttachedControl(QWidget *object, bool ifFurther);

    // --- state read by owners and tests
    bool atMinLimit() const { return mAtMinLimit; }
    bool atMaxLimit() const { return mAtMaxLimit; }
    bool concealed() const { return mConceal; }
    qint64 proportionMin() const { return mProportionMin; }
    qint64 proportionMax() const { return mProportionMax; }
    qint64 barExtent() const;
    qint64 windowExtent() const;
    bool initialized() const { return mInitialized; }
    // Whether the bar draws in its active greys.
    bool activeLook() const;
    // Paints the grip on a bar of w × h whose top edge in its parent is top.
    void drawHandle(QPainter &painter, int w, int h, int top) const;

signals:
    void Closing();
    void MouseDown(qint64 x, qint64 y);
    void MouseDrag(qint64 x, qint64 y);
    void MouseEnter();
    void MouseUp(qint64 x, qint64 y);
    void Moved(qint64 distance);
    void Opening();
    void Paint(QPainter *graphics);
    void UpdateLimits();
    void UserMoved(qint64 distance);

protected:
    QSplitterHandle *createHandle() override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend class SmartSplitterHandle;
    struct Row
    {
        QPointer<QWidget> control;
        bool behind = false;
        qint64 minSizeVisible = 2;
        bool normallyVisible = true;
        bool center = false;
        bool move = false;
        bool resize = false;
        qint64 size = 0;
        // Children of the pane that the bar hid; shown again when it has room.
        QList<QPointer<QWidget>> hidden;
    };

    void initializeSmartSplitter();
    void assignLimits();
    void assignCursor();
    bool warningIfNonAttached(const QString &operation);
    void warningForControlNotAttached(QWidget *object, const QString &operation);
    void refreshDebugCanvas(bool immediately);
    void warn(const QString &line) const;
    void adjustAttachedControls(qint64 distance, bool relayout);
    void applyBarPosition();
    void applyPaneRules(const Row &row);
    Row *rowOf(QWidget *pane);
    qint64 objectPosition(QWidget *object) const;
    qint64 objectExtent(QWidget *object) const;
    QWidget *mainWidget(QWidget *pane) const;
    bool suggestWhetherControlShouldResize(QWidget *pane) const;
    qint64 suggestMinSizeControlShouldBeVisible(QWidget *pane) const;
    qint64 suggestOffsetSizeForControl(QWidget *pane) const;
    qint64 actualPosition() const;
    void Event_MouseDown(qint64 x, qint64 y);
    void Event_MouseDrag(qint64 x, qint64 y);
    void Event_MouseUp(qint64 x, qint64 y);
    void Event_MouseEnter();

    std::vector<Row> mRows;
    QPointer<QWidget> mMinAttachedControl;
    QPointer<QWidget> mMaxAttachedControl;
    bool mInitialized = false;
    bool mInitializing = false;
    bool mMinLimitPropSet = false;
    bool mMaxLimitPropSet = false;
    bool mMinLimitOffsetPropSet = false;
    bool mMaxLimitOffsetPropSet = false;
    qint64 mProportionMin = 0;
    qint64 mProportionMax = 0;
    double proportionValue = 0;
    double proportionAtOpen = 0;
    qint64 positionAtOpen = 0;
    qint64 windowSizeAtOpen = 0;
    qint64 windowSizeLast = 0;
    bool mAtMinLimit = false;
    bool mAtMaxLimit = false;
    bool mouseDownTriggered = false;
    qint64 mouseDownX = 0;
    qint64 mouseDownY = 0;
    qint64 positionAtMouseDown = 0;
    bool mConceal = false;
    // Where the bar stands while the panes have not followed it yet.
    qint64 mBarPosition = 0;
    bool mBarAhead = false;

public:
    // The grip's greys and dimple tables, set by the set-up.
    QColor colorLight, colorLightDisabled, colorMedium, colorMediumDisabled, colorDark, colorDarkDisabled;
    double dimplePixelValue[6][6] = {};
    double dimplePixelValueDisabled[6][6] = {};
};
