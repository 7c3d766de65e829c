#include "editor/config/ModelEditorPanel.h"

#include "common/DebugExtensions.h"
#include "common/colors/ColorExtensions.h"
#include "controls/display/StatusBubbleControl.h"
#include "controls/drawing/GraphicsExtensions.h"
#include "controls/drawing/Pictures.h"
#include "controls/lists/ListCheckBox.h"
#include "controls/lists/SuperListBox.h"
#include "device/DeviceExtensions.h"
#include "device/controller/Morvantis.h"
#include "editor/panels/PanelLabels.h"
#include "show/config/ShowConfig.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr qint64 kModelMask = 0xF0F0;
constexpr int kCheckColumn = 40;
constexpr int kPictureColumn = 185;
// The design's row height; rows grow past it only when a description needs more.
constexpr int kRowHeight = 100;
// The title's baseline; the description wraps from x 10 within the cell less 32.
constexpr int kTextLeft = 10;
constexpr int kTitleBaseline = 32;
constexpr int kTextRightRoom = 32;
constexpr int kBottomRoom = 6;

// The design's 11 points are 11 pixels: four lines fit a row of the design's width.
QFont DescriptionFont(QFont font)
{
    font.setPixelSize(11);
    return font;
}

QRect CheckboxRect(const QRect &cell)
{
    return QRect(cell.left() + (cell.width() - 16) / 2, cell.top() + (cell.height() - 16) / 2, 16, 16);
}

} // namespace

const QList<qint64> &ModelEditorPanel::Models()
{
    static const QList<qint64> models { 160, 176, 224, 208, 8256, 8272, 8304, 8352, 8368, 8208, 0 };
    return models;
}

ModelEditorPanel::ModelEditorPanel(QWidget *parent)
    : MVConfigEditorPanel(parent)
    , mTitleLabel(PanelLabels::Bold(QStringLiteral("Preferred Hardware Model"), this))
    , mDescriptionLabel(new QLabel(QStringLiteral("Set the preferred hardware model of Morvantis that will be used "
                                                  "with this show file.  Setting the model allows Ostrand Vavazi to "
                                                  "properly indicate a model's hardware capabilities."),
                                   this))
    , mStatusBubble(new StatusBubbleControl(this))
    , mModelList(new SuperListBox(this))
{
    path = QStringLiteral("/show.cfg");
    setObjectName(QStringLiteral("ModelEditorPanel"));
    resize(620, 500);
    mStatusBubble->align = 2;
    mStatusBubble->setFixedHeight(24);
    mDescriptionLabel->setWordWrap(true);
    mModelList->setObjectName(QStringLiteral("ModelList"));
    mModelList->setAccessibleName(QStringLiteral("Hardware models"));
    mModelList->setColumnCount(3);
    mModelList->setHeaderHidden(true);
    mModelList->setColumnWidths(QStringLiteral("%1,%2,*").arg(kCheckColumn).arg(kPictureColumn));
    mModelList->setDefaultRowHeight(kRowHeight);
    // The descriptions wrap to their column: its width sets the rows' height.
    mModelList->viewport()->installEventFilter(this);
    // The tick is on the accessibility bus and Space ticks the row with the
    // keys; an arrow only moves the keys, so browsing changes no model.
    mModelList->setRowNameColumn(2);
    mModelList->setCheckColumn(0);
    connect(mModelList, &SuperListBox::CheckPressed, this, &ModelEditorPanel::PickRow);
    mModelList->handlers.KeyDown = [this](const QString &key) {
        if (key == QChar(30) || key == QChar(31)) {
            MoveKeysRow(key == QChar(31) ? 1 : -1);
            return true;
        }
        return key != QStringLiteral(" ");
    };
    mModelList->handlers.CellClick = [this](int row, int column, int x, int y) {
        if (column != 0)
            return false;
        const QRect cell = mModelList->CellRect(row, 0);
        if (!CheckboxRect(QRect(QPoint(), cell.size())).adjusted(-4, -4, 4, 4).contains(x, y))
            return false;
        PickRow(row);
        return true;
    };
    mModelList->handlers.PaintCellText = [this](QPainter *g, int row, int column, int, int, bool) {
        return ModelList_PaintCellText(g, row, column);
    };
    // The painted title and description are what a screen reader reads of the row.
    mModelList->listModel()->SetAccessibleTextMaker([this](int row, int column) -> std::optional<QString> {
        if (column != 2)
            return std::nullopt;
        const qint64 model = mModelList->RowData(row).toLongLong();
        return RowTitle(model) + QLatin1Char('\n') + DeviceExtensions::GetDescriptionFromID(model);
    });
    AddModelsToList();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(mTitleLabel);
    layout->addWidget(mDescriptionLabel);
    layout->addWidget(mStatusBubble);
    layout->addWidget(mModelList, 1);
    connect(mModelList, &SuperListBox::UserChanged, this, &ModelEditorPanel::ModelList_UserChanged);
}

MVConfigEditorPanel *ModelEditorPanel::container() const
{
    return qobject_cast<MVConfigEditorPanel *>(parentPanel.data());
}

void ModelEditorPanel::AddModelsToList()
{
    for (qint64 model : Models()) {
        const int row = mModelList->AddRow(QStringList { QString(), QString(), DeviceExtensions::GetModelFromID(model) });
        mModelList->setRowData(row, model);
        mModelList->setCellTag(row, 0, false);
    }
}

bool ModelEditorPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mModelList->viewport() && event->type() == QEvent::Resize)
        FitRowHeight();
    return MVConfigEditorPanel::eventFilter(watched, event);
}

int ModelEditorPanel::DescriptionWidth() const
{
    // The third column takes what the first two leave of the rows' width.
    const int column = mModelList->viewport()->width() - kCheckColumn - kPictureColumn;
    return qMax(1, column - kTextRightRoom);
}

int ModelEditorPanel::RowHeightNeeded(qint64 model) const
{
    const QFont plain = DescriptionFont(mModelList->font());
    QFont bold = plain;
    bold.setBold(true);
    // The printer's lines are a bold line's height apart from the title's baseline.
    const TitleLines title = LayOutTitle(model, DescriptionWidth());
    const int titleLines = int(title.lines.size()) + (title.liveApart ? 1 : 0);
    const QFontMetricsF plainMetrics(plain);
    const double top = kTitleBaseline + titleLines * QFontMetricsF(bold).height() - plainMetrics.ascent();
    const QRectF text = plainMetrics.boundingRect(QRectF(0, 0, DescriptionWidth(), 1e6),
                                                  Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                                  DeviceExtensions::GetDescriptionFromID(model));
    return int(std::ceil(top + text.height())) + kBottomRoom;
}

void ModelEditorPanel::FitRowHeight()
{
    // The list's rows are all one height: the tallest description sets it.
    int height = kRowHeight;
    for (qint64 model : Models())
        height = qMax(height, RowHeightNeeded(model));
    if (height != mModelList->defaultRowHeight())
        mModelList->setDefaultRowHeight(height);
}

QString ModelEditorPanel::RowTitle(qint64 model) const
{
    QString title
        = DeviceExtensions::GetModelFromID(model) + QLatin1Char(' ') + DeviceExtensions::GetNameFromID(model);
    if (model == LiveModel())
        title += QStringLiteral("  (LIVE)");
    return title;
}

bool ModelEditorPanel::RowTicked(int row) const
{
    return mModelList->CellTag(row, 0).toBool();
}

qint64 ModelEditorPanel::GetSelectedModel() const
{
    for (int row = 0; row < mModelList->RowCount(); ++row)
        if (RowTicked(row))
            return mModelList->RowData(row).toLongLong();
    return 0;
}

qint64 ModelEditorPanel::LiveModel() const
{
    Morvantis *device = morvantis();
    return device && device->isRealDevice ? (device->model & kModelMask) : -1;
}

void ModelEditorPanel::ConfigPanelDidBecomeActive()
{
    mStatusBubble->setVisible(LiveModel() >= 0);
}

void ModelEditorPanel::CopyToFields(const QVariant &, bool)
{
    MVConfigEditorPanel *parent = container();
    if (!parent || !parent->config())
        return;
    mOriginalModel = parent->config()->GetIntValue(QStringLiteral("preferredModel"), 0);
    mUserPicked = false;
    DoSelectModel(mOriginalModel);
}

void ModelEditorPanel::CopyFromFields(const QVariant &)
{
    MVConfigEditorPanel *parent = container();
    ShowConfig *tree = parent ? parent->config() : nullptr;
    DebugExtensions::Assert(tree != nullptr, QStringLiteral("Can't CopyFromFields with a nil config"));
    // A value no row shows stays as it was read until the user picks a row.
    if (!tree || !mUserPicked)
        return;
    tree->SetIntValue(QStringLiteral("preferredModel"), GetSelectedModel());
}

void ModelEditorPanel::DoApply()
{
    if (mUserPicked)
        mOriginalModel = GetSelectedModel();
    UpdateStatusBubble();
}

void ModelEditorPanel::DoRevert()
{
    mUserPicked = false;
    DoSelectModel(mOriginalModel);
    UpdateStatusBubble();
}

void ModelEditorPanel::DoSelectModel(qint64 model)
{
    bool matched = false;
    for (int row = 0; row < mModelList->RowCount(); ++row) {
        const bool tick = mModelList->RowData(row).toLongLong() == model;
        matched = matched || tick;
        mModelList->setCellTag(row, 0, tick);
    }
    if (!matched && mModelList->RowCount() > 0)
        mModelList->setCellTag(mModelList->RowCount() - 1, 0, true);
    // The keys come into the list on the ticked row, which a reader names first.
    for (int row = 0; row < mModelList->RowCount(); ++row)
        if (RowTicked(row))
            mModelList->selectionModel()->setCurrentIndex(mModelList->listModel()->index(row, 2),
                                                          QItemSelectionModel::NoUpdate);
    if (MVConfigEditorPanel *parent = container())
        parent->setTouched(model != mOriginalModel);
    UpdateStatusBubble();
}

void ModelEditorPanel::DoSelectRow(int row)
{
    if (row < 0 || row >= mModelList->RowCount())
        return;
    if (MVConfigEditorPanel *parent = container())
        parent->setTouched(mModelList->RowData(row).toLongLong() != mOriginalModel);
}

void ModelEditorPanel::PickRow(int row)
{
    if (row < 0 || row >= mModelList->RowCount())
        return;
    for (int other = 0; other < mModelList->RowCount(); ++other)
        mModelList->setCellTag(other, 0, other == row);
    mModelList->setSelectedRow(-1);
    mUserPicked = true;
    DoSelectRow(row);
}

void ModelEditorPanel::MoveKeysRow(int step)
{
    const int count = mModelList->RowCount();
    if (count == 0)
        return;
    const QModelIndex current = mModelList->currentIndex();
    const int row = current.isValid() ? qBound(0, current.row() + step, count - 1) : (step > 0 ? 0 : count - 1);
    const QModelIndex target = mModelList->listModel()->index(row, 2);
    mModelList->selectionModel()->setCurrentIndex(target, QItemSelectionModel::NoUpdate);
    mModelList->scrollTo(target);
}

void ModelEditorPanel::ModelList_UserChanged()
{
    const int row = mModelList->selectedRow();
    if (row >= 0)
        PickRow(row);
}

void ModelEditorPanel::UpdateStatusBubble()
{
    if (mStatusBubble->isHidden())
        return;
    const bool matches = GetSelectedModel() == LiveModel();
    mStatusBubble->status = matches ? 0 : 1;
    mStatusBubble->setCaption(matches ? QStringLiteral("Selected model matches live hardware.")
                                      : QStringLiteral("Selected model does not match live hardware."));
}

bool ModelEditorPanel::ModelList_PaintCellText(QPainter *g, int row, int column)
{
    const QRect cell(QPoint(), mModelList->CellRect(row, column).size());
    if (column == 0) {
        ListCheckBox::Draw(g, CheckboxRect(cell), RowTicked(row), mModelList);
    } else if (column == 1) {
        RowPicture(g, row, cell);
    } else {
        RowDescription(g, row, cell);
    }
    return true;
}

void ModelEditorPanel::RowPicture(QPainter *g, int row, const QRect &cell)
{
    QString name = DeviceExtensions::GetThumbnailFromID(mModelList->RowData(row).toLongLong());
    // The small product pictures are the product pictures drawn 80 px high.
    if (!Pictures::Exists(name) && name.endsWith(QLatin1String("_Tiny")))
        name = name.chopped(5) + QStringLiteral("_80H");
    const QSize size = Pictures::Size(name);
    const QPixmap picture = Pictures::Get(name, mModelList);
    if (picture.isNull())
        return;
    g->drawPixmap(QRect(QPoint(cell.left() + (cell.width() - size.width()) / 2,
                               cell.top() + (cell.height() - size.height()) / 2),
                        size),
                  picture);
}

void ModelEditorPanel::RowDescription(QPainter *g, int row, const QRect &cell)
{
    const qint64 model = mModelList->RowData(row).toLongLong();
    g->setFont(DescriptionFont(g->font()));
    const int width = cell.width() - kTextRightRoom;
    const TitleLines title = LayOutTitle(model, width);
    const bool live = model == LiveModel();
    const auto printLive = [g] {
        g->setPen(ColorExtensions::UIColor(38));
        GraphicsExtensions::PrintBold(*g, QStringLiteral("(LIVE)\\n"));
        g->setPen(ColorExtensions::UIColor(22));
    };
    GraphicsExtensions::PrintOrigin(*g, kTextLeft, kTitleBaseline, 99999);
    for (qsizetype i = 0; i < title.lines.size(); ++i) {
        const bool last = i == title.lines.size() - 1;
        if (last && live && !title.liveApart) {
            GraphicsExtensions::PrintBold(*g, title.lines.at(i) + QStringLiteral("  "));
            printLive();
        } else {
            GraphicsExtensions::PrintBold(*g, title.lines.at(i) + QStringLiteral("\\n"));
        }
    }
    if (live && title.liveApart)
        printLive();
    GraphicsExtensions::Print(*g, DeviceExtensions::GetDescriptionFromID(model), width, true);
}

ModelEditorPanel::TitleLines ModelEditorPanel::LayOutTitle(qint64 model, int width) const
{
    // One line, "  (LIVE)" after it, as designed; a page too narrow for it
    // wraps the title, and the mark takes a line of its own when it must.
    QFont bold = DescriptionFont(mModelList->font());
    bold.setBold(true);
    const QString title
        = DeviceExtensions::GetModelFromID(model) + QLatin1Char(' ') + DeviceExtensions::GetNameFromID(model);
    TitleLines laid;
    QTextLayout layout(title, bold);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        laid.lines << title.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    if (model == LiveModel())
        laid.liveApart
            = QFontMetricsF(bold).horizontalAdvance(laid.lines.last() + QStringLiteral("  (LIVE)")) > width;
    return laid;
}
